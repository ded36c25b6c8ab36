// SPDX-License-Identifier: GPL-3.0-or-later
// The story of a game in figures: what each player fired, hit, built and
// lost, and the fleets' strength at every turn, counted from the rules'
// events alone, so that a film played back counts exactly what the game did.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/MatchTypes.h"
#include "game/RuleEvents.h"

// What a player has done so far; every figure counts from the start or load.
struct TPlayerTally {
  int Salvoes = 0, SalvoesHit = 0;  // salvoes with at least one round
  int Rounds = 0, RoundsHit = 0;    // rounds in them, and in those that hit
  int DamageDealt = 0;              // armour points the player's hits took off
  int DamageTaken = 0;              // armour points lost to hits, mines, reefs and rocks
  int ShipsLost = 0, CannonsLost = 0, StrongholdsLost = 0;
  int ShipsSunk = 0, CannonsSunk = 0, StrongholdsTaken = 0;  // by the player's salvoes
  int ShipsBuilt = 0, CannonsBuilt = 0, FortsBuilt = 0;
  int MinesLaid = 0, MinesStruck = 0;
  int Drifts = 0;  // cells a storm drove the player's ships

  // Salvoes that hit, of those fired: 0..1, 0 before any.
  double HitRate() const { return Salvoes > 0 ? double(SalvoesHit) / Salvoes : 0.0; }
  bool operator==(const TPlayerTally&) const = default;
};

// When a row was taken.
enum TStatMoment : uint8_t {
  smStart = 0,  // the game's start, or its load
  smTurn = 1,   // a turn has just begun
  smEnd = 2,    // a citadel has just fallen
};

// One player at one moment: the fleet as it stands and the tally so far.
struct TStatRow {
  int Turn = 0;  // TurnNumber then
  int Player = 0;
  TStatMoment Moment = smTurn;
  int Armour = 0;  // the armour of every object the player has
  int Ships = 0, Strongholds = 0, Cannons = 0;
  TPlayerTally Tally;
  bool operator==(const TStatRow&) const = default;
};

class TGameStatistics final : public TRuleEvents {
public:
  // Forgets everything and takes the first rows from the match as it stands:
  // a new game, a loaded one (counted from its load), a film's start.
  void Start(bool fromLoad);

  bool Started() const { return HasStarted; }
  bool FromLoad() const { return CountedFromLoad; }
  const std::vector<TStatRow>& Rows() const { return Taken; }
  const TPlayerTally& Tally(int player) const { return Now[player]; }
  // The players seated when counting began.
  bool Seated(int player) const { return InGame[player]; }
  // The last row of player, as the fleet stood then; nullptr before any.
  const TStatRow* LastRow(int player) const;

  void Drifted(int obj, int fromX, int fromY, int toX, int toY) override;
  void SalvoFired(int player, int x, int y, int rounds, bool hit) override;
  void SalvoHit(int x, int y, int damage, int target) override;
  void Sunk(int obj, int cls, int owner, int x, int y, TSinkCause cause) override;
  void Built(int obj, int cls, int owner, int x, int y, int builder) override;
  void MineLaid(int obj, int x, int y) override;
  void TurnPassed(int prev, int next) override;
  void GameStarted() override;

private:
  void TakeRows(TStatMoment moment);

  bool HasStarted = false, CountedFromLoad = false;
  bool InGame[MaxPlayers] = {};
  TPlayerTally Now[MaxPlayers];
  std::vector<TStatRow> Taken;
};

// ---- The rows as comma-separated values ----
// A field as CSV holds it: quoted, with its quotes doubled, when it holds a
// comma, a quote or a line break.
std::string CsvField(const std::string& text);
// The header line; leading names the columns put before the row's own
// (the simulator's seed and levels).
std::string StatisticsCsvHeader(const std::vector<std::string>& leading = {});
// One line per row, each after its leading fields (CSV fields, each with
// its comma after it).
using TCsvLeading = std::function<std::string(const TStatRow&)>;
std::string StatisticsCsvRows(const TGameStatistics& stats, const TCsvLeading& leading = {});
// The whole file the statistics screen saves.
std::string StatisticsCsv(const TGameStatistics& stats);
