// SPDX-License-Identifier: GPL-3.0-or-later
// The questions placement asks: where a stronghold may stand, and which
// strongholds lie near a cell.
#pragma once

// Land with no object within five cells and at least three shallows around.
bool CanSetFort(int x, int y);
// The sum of the Obj codes in the square of radius r around (x, y).
int SumTip(int x, int y, int r);
// The first stronghold of owner in the square of radius r around (x, y),
// row by row; its index goes to idx.
bool SeekArrFort(int x, int y, int owner, int r, int& idx);
// Does any present player have a stronghold within r cells of (x, y)?
bool ArrAnyFort(int x, int y, int r);
// A new fort may stand on (x, y): no stronghold within three cells.
inline bool FortSiteFree(int x, int y) { return !ArrAnyFort(x, y, 3); }
