// SPDX-License-Identifier: GPL-3.0-or-later
// The Admiral's strongholds and monitors: when a stronghold fires and when it
// keeps still to finish a build or to be repaired, what it builds, and the
// forts and mines its monitors lay where the rules allow.
#include <algorithm>

#include "game/AdmiralFleet.h"
#include "game/AdmiralTargets.h"
#include "game/Classes.h"
#include "game/FilmCompanion.h"
#include "game/Form1.h"
#include "game/Placement.h"
#include "game/Turns.h"

namespace {

// Danger below which a stronghold expects to finish a build, and a monitor
// an order.
constexpr float QuietSea = 0.3f;

// Turns a build still needs, this one included.
int TurnsLeft(const TObjRec& f) { return TShip[TaskOrder(f.Task)].BuildTurns - TaskTurns(f.Task); }

bool OwnRepairComing(const TObjRec& f) {
  for (int i = 1; i <= MaxObjects; ++i) {
    const TObjRec& o = ObjTable[i];
    if (o.Owner != f.Owner) continue;
    if (o.AiTask == aiRepair && CellDistance(o.X, o.Y, f.X, f.Y) <= 6) return true;
    if (&o != &f && o.Armor < TShip[o.Cls].MaxArmor && CellDistance(o.X, o.Y, f.X, f.Y) <= 1) return true;
  }
  return false;
}

// A sea cell on one of the lines of own citadel c, 2 to 6 cells out, where an
// attacker could stand to fire at it.
bool GuardsCitadel(const TObjRec& c, int x, int y) {
  bool on = false;
  LineScan(c.X, c.Y, 6, [&](int cx, int cy, int k) { on = on || (k >= 2 && cx == x && cy == y); });
  return on;
}

}  // namespace

bool OrderMonitorWork(TForm1& form, const TAdmiralChart& chart, const TFleetPlan& plan, int i) {
  if (!MonitorCanTakeOrder(i)) return false;
  const TObjRec& o = ObjTable[i];
  if (chart.Threat(o.X, o.Y) > QuietSea || o.AiTask == aiRepair) return false;
  // A fort where the fleet waits for its stragglers: a harbour at the front.
  const uint16_t d = plan.Quarry ? plan.Hunt.Get(PassageOf(o.Cls), o.X, o.Y) : TAdmiralChart::Far;
  const bool atFront = !plan.Assault && d != TAdmiralChart::Far && d <= plan.Line + 4;
  for (int dir = 0; dir < 8; ++dir) {
    const int x = o.X + DirDX[dir], y = o.Y + DirDY[dir];
    if (x < 0 || x >= MapWidth || y < 0 || y >= MapHeight || MapCells[x][y].Obj != 0) continue;
    if (RuleBuildForts == 1 && atFront && MapCells[x][y].Ter == terLand && form.OrderMonitor(i, x, y, 2) &&
        NoteFilmOrder(i))
      return true;
  }
  // Mines on the cells an attacker of the own citadel would fire from.
  if (RuleLayMines != 1) return false;
  for (int c = 1; c <= MaxObjects; ++c) {
    const TObjRec& cit = ObjTable[c];
    if (cit.Owner != o.Owner || cit.Cls != clsCitadel || CellDistance(cit.X, cit.Y, o.X, o.Y) > 3) continue;
    for (int dir = 0; dir < 8; ++dir) {
      const int x = o.X + DirDX[dir], y = o.Y + DirDY[dir];
      if (x < 0 || x >= MapWidth || y < 0 || y >= MapHeight || MapCells[x][y].Obj != 0) continue;
      if (MapCells[x][y].Ter == terSea && GuardsCitadel(cit, x, y) && form.OrderMonitor(i, x, y, 1) && NoteFilmOrder(i))
        return true;
    }
  }
  return false;
}

void StrongholdFire(TForm1& form, TAdmiralChart& chart, int i) {
  const TObjRec& f = ObjTable[i];
  if (f.Shots == 0) return;
  const int max = TShip[f.Cls].MaxArmor;
  if (f.Task != 0) {
    // A sound stronghold keeps still to finish its build; a battered one
    // gives it up and fights.
    if (TurnsLeft(f) <= 2 || 2 * f.Armor > max) return;
  } else if (f.Cls == clsCitadel && f.Armor < max) {
    // A damaged citadel mends a point a turn by keeping still, more than its
    // one round would do; only an enemy citadel in range is worth more.
    float v = 0.0f;
    const int j = BestTarget(chart, i, f.X, f.Y, v);
    if (j == 0 || ObjTable[j].Cls != clsCitadel) return;
  }
  FireAway(form, chart, i);
}

void OrderBuilds(TForm1& form, const TAdmiralChart& chart) {
  for (int i = 1; i <= MaxObjects; ++i) {
    const TObjRec& f = ObjTable[i];
    if (f.Owner != chart.Me() || !IsStronghold(f.Cls) || f.Task != 0) continue;
    if (f.Armor < TShip[f.Cls].MaxArmor || chart.Threat(f.X, f.Y) > QuietSea || OwnRepairComing(f)) continue;
    if (f.Cls == clsCitadel && RuleBuildShips == 1 && form.OrderBuild(i, clsDreadnought)) NoteFilmOrder(i);
    if (f.Cls == clsFort && RuleBuildCannons == 1 && form.OrderBuild(i, clsKingCannon)) NoteFilmOrder(i);
  }
}
