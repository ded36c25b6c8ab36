// SPDX-License-Identifier: GPL-3.0-or-later
// The Admiral's chart of the sea for one turn: who stands where, how many
// enemy hits each cell may draw in the enemies' next turns, the harbours, and
// sailing distances to where its ships are bound. It only reads the game.
#pragma once

#include <cstdint>
#include <vector>

#include "game/Classes.h"
#include "game/State.h"

// How a ship class passes the sea: 0 open water only, 1 also shallows,
// 2 also shallows and reefs; -1 for what does not sail.
constexpr int PassageOf(int cls) {
  if (!IsShip(cls)) return -1;
  if (GoesReef(cls)) return 2;
  return GoesShallow(cls) ? 1 : 0;
}

// What sets the Admiral apart from the Captain, who plays as the Admiral
// first did, choice for choice.
struct TAdmiralStyle {
  // Reads an enemy's hit percentage only as a person sees it: the class's
  // starting value under the rules; the Captain reads the true one.
  bool FairSight = false;
  // A ship on a cell from which no route leads on sails off it when it may.
  bool LeavesDeadEnds = false;
  // The share of the fleet's rounds that must be up before it closes in,
  // and how many cells out from the quarry's waters it waits for them.
  float Gathered = 0.6f;
  int StageRing = 8;
  // A quarry whose guns bring at least this many expected hits on its own
  // cell is a defence: the fleet gathers as the Captain's does before it.
  float DefendedAt = 1e9f;
  // How much of the danger a ship heeds when the fleet goes in for the kill.
  float AssaultDanger = 0.35f;
  // An enemy this near the own citadel is a raider.
  int RaidReach = 8;
  // Raiders call ships home, from no further than GuardReach, until they
  // bring GuardOdds times the raiders' rounds.
  int GuardReach = 24;
  int GuardOdds = 2;
  // Weighs the race for the citadels each turn: strikes when its own lands
  // first, calls ships home when the enemy's would.
  bool Races = false;
};
// The style a computer level plays with.
TAdmiralStyle StyleOf(TComputerLevel level);

class TAdmiralChart {
public:
  static constexpr uint16_t Far = 0xFFFF;  // no way there

  // Reads the map for player `me` (CurPlayer).
  explicit TAdmiralChart(int me, TAdmiralStyle style = {});

  int Me() const { return Player; }
  const TAdmiralStyle& Style() const { return Manner; }
  // The hit percentage of object o (at most 100) as the chart's player may
  // know it: its own exactly; an enemy's by the style.
  int HitPercent(const TObjRec& o) const;
  // The player's own citadel, 0 when it has none.
  int Citadel() const { return OwnCitadel; }
  // The object on (x, y), 0 when none.
  int At(int x, int y) const { return Objects[Cell(x, y)]; }
  // Expected enemy hits on (x, y) if the enemies turn on it in their next turns.
  float Threat(int x, int y) const { return Danger[Cell(x, y)]; }
  // Within two cells of any stronghold: a storm neither drives a ship off it
  // nor stops it sailing two cells.
  bool Harbour(int x, int y) const { return Harbours[Cell(x, y)] != 0; }

  // The object table changed on the map (a move, a loss): looks again at
  // where everything stands.
  void Restock();
  // Enemy object `gone`, as it was just before it sank, threatens no more.
  void Forget(const TObjRec& gone);

  // Sailing distance in cells, for ships of passage kind 0..2, from (x, y) to
  // the nearest of the cells a field was seeded with; Far when none is reachable.
  // NOLINTNEXTLINE(bugprone-reserved-identifier): __i0 is the compiler's own name, in copying Steps
  struct TField {
    std::vector<uint16_t> Steps[3];
    uint16_t Get(int kind, int x, int y) const;
  };
  // Where a field starts, by passage kind.
  struct TSeeds {
    std::vector<int> Cells[3];
  };
  // The cells within `reach` of (x, y) that each kind may stop on.
  TSeeds Around(int x, int y, int reach) const;
  // The cells from which every class of a kind could fire at (x, y): on its
  // lines, within the kind's shortest range. A kind with none is seeded
  // with the cells around it instead.
  TSeeds FiringCells(int x, int y) const;
  // A field from the seeds, worked out only as far as the cells of `wanted`
  // (object indices: where they stand and six cells beyond) need, and no
  // further than `limit` steps; a kind with no wanted object is left out.
  TField FieldTo(const TSeeds& seeds, const std::vector<int>& wanted, int limit = Far) const;

private:
  int Cell(int x, int y) const { return x * MaxMapRows + y; }
  // Adds (sign 1) or removes (-1) the hits enemy object o may bring.
  void Footprint(const TObjRec& o, float sign);

  int Player;
  TAdmiralStyle Manner;
  int OwnCitadel = 0;
  std::vector<int16_t> Objects;
  std::vector<float> Danger;
  std::vector<uint8_t> Harbours;
  std::vector<uint8_t> Passage;  // bit k: a ship of passage kind k may sail over the cell
  std::vector<int32_t> Stamp;    // cells one footprint has already counted
  int32_t StampNow = 0;
  mutable std::vector<int32_t> Wanted;  // cells a field is being worked out for
  mutable int32_t WantedNow = 0;
};

// The expected loss of armour a storm would bring a ship of class cls with
// `armor` left on (x, y) at the start of its next turn (a rock counts all of
// it), over the 48 storms the wind can draw.
float StormLoss(const TAdmiralChart& chart, int cls, int armor, int x, int y);
