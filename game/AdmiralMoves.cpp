// SPDX-License-Identifier: GPL-3.0-or-later
// Where the Admiral's ships and cannons go: every cell CanMoveTo allows now
// (a harbour's two cells every way in a storm included), weighed against
// staying.
#include "game/AdmiralMoves.h"

#include <algorithm>

#include "game/AdmiralTargets.h"
#include "game/Classes.h"
#include "game/Sailing.h"

namespace {

// What one cell nearer the quarry is worth to a hunter, and one nearer a
// repair berth to a damaged ship, in the same coin as a point of damage.
constexpr float HuntPull = 0.08f;
// In the assault the pull is stronger.
constexpr float AssaultPull = 0.25f;
constexpr float HomePull = 0.3f;
// How far a cell with no route on counts, for a ship that leaves dead ends:
// further than any route, so that any cell with one beats staying.
constexpr int DeadEnd = 64;

// Sailing distance by a field for object o of passage kind `kind`, -1 when
// it gives no way: a cell the field was not worked out for counts as further
// than any the ship can reach. A ship where no route starts (a storm drove a
// heavy ship onto a shallow) gives no way from its cell; one that leaves dead
// ends heads for any cell that has one.
int Steps(const TAdmiralChart::TField& field, int kind, const TObjRec& o, int x, int y, bool leaves) {
  const uint16_t d = field.Get(kind, x, y);
  const uint16_t here = field.Get(kind, o.X, o.Y);
  if (leaves && kind >= 0 && here == TAdmiralChart::Far && !field.Steps[kind].empty())
    return d == TAdmiralChart::Far ? DeadEnd : std::min<int>(d, DeadEnd - 1);
  if (d != TAdmiralChart::Far) return int(d);
  return here == TAdmiralChart::Far ? -1 : here + 7;
}

}  // namespace

TBerth ChooseBerth(const TAdmiralChart& chart, const TFleetPlan& plan, int i) {
  const TObjRec& o = ObjTable[i];
  const int kind = PassageOf(o.Cls);
  const bool repairing = o.AiTask == aiRepair;
  const bool canFire = o.Shots > 0 && !repairing;
  const float worth = DamageWorth(chart, o);
  // A battered ship keeps out of harm's way more, save in the assault.
  const bool battered = 2 * o.Armor <= TShip[o.Cls].MaxArmor;
  const bool guard = plan.Guards[i] != 0;
  // A fleet that wins the race sails in heedless: every turn it spends
  // keeping out of harm's way is one the raiders gain.
  const float heed = plan.Strike && !guard && !repairing     ? 0.0f
                     : (plan.Assault || guard) && !repairing ? chart.Style().AssaultDanger
                                                             : (battered ? 2.0f : 1.0f);
  const float pull = plan.Assault ? AssaultPull : HuntPull;

  // Nearest own stronghold, for a cannon that keeps to its home.
  auto homeGap = [&](int x, int y) {
    int best = 99;
    for (int s = 1; s <= MaxObjects; ++s) {
      const TObjRec& f = ObjTable[s];
      if (f.Owner == o.Owner && IsStronghold(f.Cls)) best = std::min(best, CellDistance(f.X, f.Y, x, y));
    }
    return best;
  };
  auto steps = [&](const TAdmiralChart::TField& field, int x, int y) {
    return Steps(field, kind, o, x, y, chart.Style().LeavesDeadEnds);
  };
  // What a cell is worth to stand on at the end of the turn.
  auto place = [&](int x, int y) {
    float s = -heed * chart.Threat(x, y) * worth - StormLoss(chart, o.Cls, o.Armor, x, y) * worth;
    if (repairing && plan.HasHome) {
      const int d = steps(plan.Home, x, y);
      if (d >= 0) s -= HomePull * d;
      if (d == 0 && x == o.X && y == o.Y) s += 1.0f;  // in the berth: stay to be repaired
    } else if (guard) {
      if (const int d = steps(plan.Guard, x, y); d >= 0) s -= AssaultPull * d;
    } else if (IsShip(o.Cls) && plan.Quarry != 0) {
      if (const int d = steps(plan.Hunt, x, y); d >= 0) s -= pull * std::max(d, plan.Line);
    } else if (IsCannon(o.Cls)) {
      s -= 0.3f * std::max(0, homeGap(x, y) - 3);
    }
    return s;
  };
  auto fireAt = [&](int x, int y) {
    if (!canFire) return 0.0f;
    float v = 0.0f;
    BestTarget(chart, i, x, y, v);
    return o.Shots * v;
  };

  std::vector<std::pair<int, int>> cells = ReachableCells(i);
  if (o.MoveState == 1) cells.clear();
  // Sail, then fire from the new cell.
  TBerth best{o.X, o.Y, false};
  float bestScore = place(o.X, o.Y) + fireAt(o.X, o.Y) + 0.01f;  // staying wins a tie
  for (const auto& [x, y] : cells) {
    const float s = place(x, y) + fireAt(x, y);
    if (s > bestScore) best = {x, y, false}, bestScore = s;
  }
  // Or fire from here, then sail where it is best to stand.
  const float here = fireAt(o.X, o.Y);
  if (here > 0.0f && !cells.empty()) {
    TBerth alt{o.X, o.Y, true};
    float altPlace = place(o.X, o.Y) + 0.01f;
    for (const auto& [x, y] : cells) {
      const float s = place(x, y);
      if (s > altPlace) alt = {x, y, true}, altPlace = s;
    }
    if (here + altPlace > bestScore) best = alt;
  }
  return best;
}
