// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/Reach.h"

#include <algorithm>
#include <cassert>

#include "game/Classes.h"
#include "game/Sailing.h"
#include "game/State.h"

namespace {

// Number + 1 of each reachable cell, 0 elsewhere. One set is in use at a time
// (the computer judges one object at a time); each set clears its own marks.
uint16_t CellNumber[MaxMapCols][MaxMapRows] = {};
bool InUse = false;

}  // namespace

TReachableCells::TReachableCells(int i) : Numbers(CellNumber) {
  assert(!InUse);
  InUse = true;
  const TObjRec& o = ObjTable[i];
  // A cell reached a second way (only a small map that wraps allows it) is
  // judged the same both times and could never beat itself: once will do.
  auto add = [&](int x, int y) {
    if (CellNumber[x][y] != 0) return;
    Cells.push_back({static_cast<uint8_t>(x), static_cast<uint8_t>(y)});
    CellNumber[x][y] = static_cast<uint16_t>(Cells.size());
  };
  add(o.X, o.Y);
  for (int d = 0; d < 8; ++d) {
    // Not SailLength: the classic computer looks no further than the wind
    // allows, so in a storm it does not see the cells a harbour's creep adds.
    const int L = GetMaxMove(o.Cls, o.X, o.Y) - UntiMove(d, o.Cls);
    for (int k = 1; k <= L; ++k) {
      int x = o.X + k * DirDX[d], y = o.Y + k * DirDY[d];
      if (!WrapCell(x, y)) break;
      if (!CanMoveTo(o.X, o.Y, x, y, o.Cls)) continue;
      add(x, y);
      Farthest = std::max(Farthest, CellDistance(o.X, o.Y, x, y));
    }
  }
}

TReachableCells::~TReachableCells() {
  for (const TCellAt& c : Cells) CellNumber[c.X][c.Y] = 0;
  InUse = false;
}
