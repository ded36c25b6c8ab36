// SPDX-License-Identifier: GPL-3.0-or-later
// The marks the field lays over its cells: every object's status bars, the
// selected object's sailing and fire ranges and a monitor's work sites, and
// the coordinate labels. Shared by the field drawing's two files.
#pragma once

#include "game/Form1.h"
#include "game/FrameStep.h"

namespace field {

// Where map cell (x, y) stands on the screen, ignoring any fly animation.
inline int CellPX(int x) { return PosMod(x - ViewX, MapWidth) * CellSize; }
inline int CellPY(int y) { return PosMod(y - ViewY, MapHeight) * CellSize; }

// Status, armour, rounds, salvo and work progress of every object on the map.
void DrawObjectMarks(const TForm1& form);
// The selected object's sailing range, its targets (those the frame step
// counts for its CanFire) and, for a monitor with an order pending, where it
// may build or lay a mine.
void DrawSelectedMarks(const TForm1& form);
// The cell each monitor is building a fort or laying a mine on.
void DrawWorkSites(const TForm1& form);
// Column and row numbers along the top and left edges.
void DrawCoordLabels(const TForm1& form);

}  // namespace field
