// SPDX-License-Identifier: GPL-3.0-or-later
// How the computer picks its targets and attack positions, fires its
// salvoes one round at a time, clears mines, and when its strongholds hold
// their fire.
#include "game/Targets.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "game/Classes.h"
#include "game/Form1.h"
#include "game/Reach.h"
#include "game/Sailing.h"

namespace {

// The lower, the sooner the computer shoots at it: weak and quiet objects
// first, and a citadel above all.
int TargetScore(const TObjRec& j) { return 3 * j.Armor - 2 * j.Shots - (j.Cls == clsCitadel ? 6 : 0); }

}  // namespace

bool SelectTarget(int i, int x, int y, int& tx, int& ty) {
  int best = 0, bestScore = 0;
  LineScan(x, y, TShip[ObjTable[i].Cls].Range, [&](int cx, int cy, int) {
    const uint8_t code = MapCells[cx][cy].Obj;
    if (code == 0 || CellOwner(code) == CurPlayer) return;
    const int j = SeekSHIP(cx, cy);
    if (j == 0) return;
    const int score = TargetScore(ObjTable[j]);
    if (best == 0 || score < bestScore) best = j, bestScore = score;
  });
  if (best == 0) return false;
  tx = ObjTable[best].X;
  ty = ObjTable[best].Y;
  return true;
}

bool SelectMine(int i, int x, int y, int& tx, int& ty) {
  bool found = false;
  LineScan(x, y, TShip[ObjTable[i].Cls].Range, [&](int cx, int cy, int) {
    if (found || MapCells[cx][cy].Ter != terMine) return;
    tx = cx;
    ty = cy;
    found = true;
  });
  return found;
}

bool CanMoveAndAttake(int i, int& mx, int& my) {
  const TObjRec& o = ObjTable[i];
  const int range = TShip[o.Cls].Range;
  const TReachableCells cells(i);
  // The best target each cell offers, as SelectTarget would pick it there:
  // the lowest score among the enemy objects on its lines within range.
  constexpr int none = std::numeric_limits<int>::max();
  std::vector<int> best(cells.Count(), none);
  for (int j = 1; j <= MaxObjects; ++j) {
    const TObjRec& t = ObjTable[j];
    if (!IsPresent(t) || CellDistance(o.X, o.Y, t.X, t.Y) > cells.Reach() + range) continue;
    const uint8_t code = MapCells[t.X][t.Y].Obj;
    if (code == 0 || CellOwner(code) == CurPlayer || SeekSHIP(t.X, t.Y) != j) continue;
    const int score = TargetScore(t);
    LineScan(t.X, t.Y, range, [&](int cx, int cy, int) {
      const int n = cells.NumberOf(cx, cy);
      if (n >= 0) best[n] = std::min(best[n], score);
    });
  }
  // The cell with the weakest target, the earlier one of equals.
  bool any = false;
  int bestScore = 0;
  for (int n = 0; n < cells.Count(); ++n) {
    if (best[n] == none || (any && best[n] >= bestScore)) continue;
    any = true;
    bestScore = best[n];
    mx = cells.X(n);
    my = cells.Y(n);
  }
  return any;
}

void TForm1::FireOneRound(int i, int tx, int ty) {
  DoWhat(acSalvo, i, 0, 2);
  Events().ComputerActed();
  FireAtCell(tx, ty);
  Events().ComputerActed();
}

void TForm1::FireAllBy1(int i) {
  TObjRec& o = ObjTable[i];
  int tx = 0, ty = 0;
  while (!Closing && o.Shots > 0 && o.AiTask != aiRepair && SelectTarget(i, o.X, o.Y, tx, ty)) {
    View2Ship(tx, ty);
    FireOneRound(i, tx, ty);
  }
}

void TForm1::FireAllByMine() {
  for (int i = 1; i <= MaxObjects; ++i) {
    TObjRec& o = ObjTable[i];
    if (o.Owner != CurPlayer || o.AiTask == aiRepair || o.Cls >= clsFort) continue;
    int tx = 0, ty = 0;
    while (!Closing && o.Shots > 0 && SelectMine(i, o.X, o.Y, tx, ty)) {
      ShowObject(i);
      View2Ship(tx, ty);
      FireOneRound(i, tx, ty);
    }
  }
}

void TForm1::View2Ship(int x, int y) { Events().ComputerLooksAt(x, y); }

bool FortBeFire(int i) {
  const TObjRec& o = ObjTable[i];
  if (o.Task != taskNone) {
    // A healthy stronghold holds its fire to finish what it builds.
    const int r = TShip[TaskOrder(o.Task)].BuildTurns - TaskTurns(o.Task);
    return !((r == 1 && o.Armor > 2) || (r < 4 && o.Armor > 4) || (r < 6 && o.Armor > 6));
  }
  return TShip[o.Cls].MaxArmor - o.Armor < 4 && ArrDamageShip(o.X, o.Y) == 0;
}

int ArrDamageShip(int x, int y) {
  int damaged = 0;
  for (int d = 0; d < 8; ++d) {
    int nx = x + DirDX[d], ny = y + DirDY[d];
    if (!WrapCell(nx, ny)) continue;
    const uint8_t code = MapCells[nx][ny].Obj;
    if (code == 0 || CellOwner(code) != CurPlayer) continue;
    const TObjRec& o = ObjTable[SeekSHIP(nx, ny)];
    if (o.Armor < TShip[o.Cls].MaxArmor) ++damaged;
  }
  return damaged;
}

void TForm1::ShowObject(int i) { Events().ComputerTakesUp(i); }
