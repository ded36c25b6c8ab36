// SPDX-License-Identifier: GPL-3.0-or-later
// Who takes part in a salvo at a cell: the one walk that the salvo's own
// gathering (SumAllDamage) and the questions of the field's clicks share.
#pragma once

#include "game/Classes.h"
#include "game/Sailing.h"
#include "game/State.h"

// The longest range of any class: no line of fire is longer.
constexpr int LongestRange = 6;

// Calls shooter(i, o) for every object i of the player to move with rounds
// in its salvo (Salvo != 0, whether laid or being resolved) whose lines reach
// (x, y) within its range, in LineScan's order.
template <class TShooter>
void ForEachSalvoShooter(int x, int y, TShooter&& shooter) {
  LineScan(x, y, LongestRange, [&](int cx, int cy, int k) {
    if (MapCells[cx][cy].Obj == 0) return;
    const int i = SeekSHIP(cx, cy);
    TObjRec& o = ObjTable[i];
    if (i == 0 || o.Owner != CurPlayer || o.Salvo == 0 || k > TShip[o.Cls].Range) return;
    shooter(i, o);
  });
}
