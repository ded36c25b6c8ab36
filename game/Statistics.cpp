// SPDX-License-Identifier: GPL-3.0-or-later
// Counting a game's figures from the rules' events (game/Statistics.h).
#include "game/Statistics.h"

#include <algorithm>
#include <cstdio>

#include "game/Classes.h"
#include "game/State.h"

namespace {

// Owners and CurPlayer index Now and InGame, so a number outside 0..MaxPlayers - 1 must be turned
// away before it is used.
bool IsPlayer(int p) { return p >= 0 && p < MaxPlayers; }

// Armour points damage takes off an object: no more than it has.
int ArmourTaken(int obj, int damage) {
  // Objects are numbered from 1, so 0 means no target; the range is tested before the table is
  // read.
  if (obj <= 0 || obj > MaxObjects || !IsPresent(ObjTable[obj])) return 0;
  // A hit of 5 on an object with 3 armour counts as 3, which keeps overkill out of the damage
  // figures.
  return std::min<int>(damage, ObjTable[obj].Armor);
}

}  // namespace

// The match must already be set up: the seats are read from PlayerKind here and stay fixed until
// the next call. The tallies are cleared before TakeRows, so the first rows show the fleets as
// they stand with every count at zero.
void TGameStatistics::Start(bool fromLoad) {
  HasStarted = true;
  CountedFromLoad = fromLoad;
  Taken.clear();
  for (int p = 0; p < MaxPlayers; ++p) {
    Now[p] = {};
    InGame[p] = PlayerKind[p] != pkNone;
  }
  TakeRows(smStart);
}

// Searches from the newest row back. The pointer leads into Taken, so it holds only until the next
// row is added or Start clears the list.
const TStatRow* TGameStatistics::LastRow(int player) const {
  for (auto it = Taken.rbegin(); it != Taken.rend(); ++it)
    if (it->Player == player) return &*it;
  return nullptr;
}

// Copies each running tally into a row, then adds up the fleets in one pass over the object table.
// The copies keep a row as it was while Now counts on.
void TGameStatistics::TakeRows(TStatMoment moment) {
  TStatRow rows[MaxPlayers];
  for (int p = 0; p < MaxPlayers; ++p) {
    rows[p].Turn = TurnNumber;
    rows[p].Player = p;
    rows[p].Moment = moment;
    rows[p].Tally = Now[p];
  }
  for (int i = 1; i <= MaxObjects; ++i) {
    const TObjRec& o = ObjTable[i];
    if (!IsPresent(o) || !IsPlayer(o.Owner)) continue;
    TStatRow& r = rows[o.Owner];
    r.Armour += o.Armor;
    if (IsShip(o.Cls))
      ++r.Ships;
    else if (IsCannon(o.Cls))
      ++r.Cannons;
    else
      ++r.Strongholds;
  }
  // A seated player with no objects left still gets a row, with zeros for the fleet, so each
  // moment has one row per seated player, in player order.
  for (int p = 0; p < MaxPlayers; ++p)
    if (InGame[p]) Taken.push_back(rows[p]);
}

void TGameStatistics::Drifted(int obj, int /*fromX*/, int /*fromY*/, int toX, int toY) {
  const TObjRec& o = ObjTable[obj];
  if (!IsPlayer(o.Owner)) return;
  TPlayerTally& t = Now[o.Owner];
  ++t.Drifts;
  // Told on the new cell before it does its harm (game/Drift.cpp).
  // The whole byte, as the rules test it: a wreck's mark spares the ship.
  switch (MapCells[toX][toY].Ter) {
    // A ship with 1 armour left adds 1 here, not 2.
    case terMine:
      ++t.MinesStruck;
      t.DamageTaken += ArmourTaken(obj, 2);
      break;
    case terReef:
      if (!GoesReef(o.Cls)) t.DamageTaken += ArmourTaken(obj, 1);
      break;
    case terRock:
      // A rock costs the ship all the armour it has left.
      t.DamageTaken += o.Armor;
      break;
    default:
      break;
  }
}

// A salvo counts as a whole: 3 rounds with hit set add 3 to both Rounds and RoundsHit, however
// many of them struck.
void TGameStatistics::SalvoFired(int player, int /*x*/, int /*y*/, int rounds, bool hit) {
  if (!IsPlayer(player) || rounds <= 0) return;
  TPlayerTally& t = Now[player];
  ++t.Salvoes;
  t.Rounds += rounds;
  if (hit) {
    ++t.SalvoesHit;
    t.RoundsHit += rounds;
  }
}

void TGameStatistics::SalvoHit(int /*x*/, int /*y*/, int damage, int target) {
  // Told before the damage is done: the target still has its armour.
  const int taken = ArmourTaken(target, damage);
  if (IsPlayer(CurPlayer)) Now[CurPlayer].DamageDealt += taken;
  // A positive figure means ArmourTaken found the target present, so its owner is looked up only
  // then. A player who hits his own object has it in both dealt and taken.
  if (taken > 0 && IsPlayer(ObjTable[target].Owner)) Now[ObjTable[target].Owner].DamageTaken += taken;
}

// Class and owner come from the event rather than from the table. The loss is counted whatever the
// cause.
void TGameStatistics::Sunk(int /*obj*/, int cls, int owner, int /*x*/, int /*y*/, TSinkCause cause) {
  if (IsPlayer(owner)) {
    TPlayerTally& lost = Now[owner];
    (IsShip(cls) ? lost.ShipsLost : IsCannon(cls) ? lost.CannonsLost : lost.StrongholdsLost) += 1;
  }
  // Only a salvo earns the current player a win, and never over an object of his own: that is a
  // loss alone. The closing rows come after both counts, so they include the citadel.
  if (cause == skSalvo && IsPlayer(CurPlayer) && CurPlayer != owner) {
    TPlayerTally& won = Now[CurPlayer];
    (IsShip(cls) ? won.ShipsSunk : IsCannon(cls) ? won.CannonsSunk : won.StrongholdsTaken) += 1;
  }
  // The game is over with the citadel: its last picture.
  if (cls == clsCitadel) TakeRows(smEnd);
}

void TGameStatistics::Built(int /*obj*/, int cls, int owner, int /*x*/, int /*y*/, int /*builder*/) {
  if (!IsPlayer(owner)) return;
  TPlayerTally& t = Now[owner];
  (IsShip(cls) ? t.ShipsBuilt : IsCannon(cls) ? t.CannonsBuilt : t.FortsBuilt) += 1;
}

// The mine is credited to the owner of the object that laid it.
void TGameStatistics::MineLaid(int obj, int /*x*/, int /*y*/) {
  if (IsPlayer(ObjTable[obj].Owner)) ++Now[ObjTable[obj].Owner].MinesLaid;
}

// Turns that pass before Start add no rows.
void TGameStatistics::TurnPassed(int /*prev*/, int /*next*/) {
  if (HasStarted) TakeRows(smTurn);
}

void TGameStatistics::GameStarted() { Start(false); }

// ---- CSV ----

std::string CsvField(const std::string& text) {
  // Text without these characters goes out unchanged; a"b comes out as "a""b".
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

namespace {

// The row's own columns: name and value, one line each.
struct TCsvColumn {
  const char* Name;
  // Header and rows both walk CsvColumns, so a new entry there gives a column its name and its
  // figure in the same place.
  int (*Value)(const TStatRow&);
};

// clang-format off
const TCsvColumn CsvColumns[] = {
//  name                 value
  {"armour",             [](const TStatRow& r) { return r.Armour; }},
  {"ships",              [](const TStatRow& r) { return r.Ships; }},
  {"strongholds",        [](const TStatRow& r) { return r.Strongholds; }},
  {"cannons",            [](const TStatRow& r) { return r.Cannons; }},
  {"salvoes",            [](const TStatRow& r) { return r.Tally.Salvoes; }},
  {"salvoes_hit",        [](const TStatRow& r) { return r.Tally.SalvoesHit; }},
  {"rounds",             [](const TStatRow& r) { return r.Tally.Rounds; }},
  {"rounds_hit",         [](const TStatRow& r) { return r.Tally.RoundsHit; }},
  {"damage_dealt",       [](const TStatRow& r) { return r.Tally.DamageDealt; }},
  {"damage_taken",       [](const TStatRow& r) { return r.Tally.DamageTaken; }},
  {"ships_lost",         [](const TStatRow& r) { return r.Tally.ShipsLost; }},
  {"cannons_lost",       [](const TStatRow& r) { return r.Tally.CannonsLost; }},
  {"strongholds_lost",   [](const TStatRow& r) { return r.Tally.StrongholdsLost; }},
  {"ships_sunk",         [](const TStatRow& r) { return r.Tally.ShipsSunk; }},
  {"cannons_sunk",       [](const TStatRow& r) { return r.Tally.CannonsSunk; }},
  {"strongholds_taken",  [](const TStatRow& r) { return r.Tally.StrongholdsTaken; }},
  {"ships_built",        [](const TStatRow& r) { return r.Tally.ShipsBuilt; }},
  {"cannons_built",      [](const TStatRow& r) { return r.Tally.CannonsBuilt; }},
  {"forts_built",        [](const TStatRow& r) { return r.Tally.FortsBuilt; }},
  {"mines_laid",         [](const TStatRow& r) { return r.Tally.MinesLaid; }},
  {"mines_struck",       [](const TStatRow& r) { return r.Tally.MinesStruck; }},
  {"drifts",             [](const TStatRow& r) { return r.Tally.Drifts; }},
};
// clang-format on

const char* const MomentNames[] = {"start", "turn", "end"};

}  // namespace

// The leading names go in as given, so one that holds a comma must already be quoted. The five
// fixed names must keep the order in which StatisticsCsvRows writes their values.
std::string StatisticsCsvHeader(const std::vector<std::string>& leading) {
  std::string line;
  for (const std::string& name : leading) line += name + ',';
  line += "turn,player,moment,counted_from,hit_rate";
  for (const TCsvColumn& c : CsvColumns) line += std::string(",") + c.Name;
  return line + "\r\n";
}

std::string StatisticsCsvRows(const TGameStatistics& stats, const TCsvLeading& leading) {
  std::string out;
  for (const TStatRow& r : stats.Rows()) {
    // An empty std::function tests false; calling it would throw.
    if (leading) out += leading(r);
    char rate[16];
    // One hit in three salvoes gives 0.3333; the rate never passes 1, so the buffer is large
    // enough.
    std::snprintf(rate, sizeof rate, "%.4f", r.Tally.HitRate());
    // MomentNames is indexed by the value of TStatMoment, so the two must stay in the same order.
    out += std::to_string(r.Turn) + ',' + std::to_string(r.Player) + ',' + MomentNames[r.Moment] + ',' +
           (stats.FromLoad() ? "load" : "start") + ',' + rate;
    for (const TCsvColumn& c : CsvColumns) out += ',' + std::to_string(c.Value(r));
    out += "\r\n";
  }
  return out;
}

std::string StatisticsCsv(const TGameStatistics& stats) { return StatisticsCsvHeader() + StatisticsCsvRows(stats); }
