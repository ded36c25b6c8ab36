// SPDX-License-Identifier: GPL-3.0-or-later
// Queries of the screen layout that read the state only (Modes.cpp).
#pragma once

// The panel button whose quadrilateral holds (x, y) from the panel's corner
// (edges included), 1..ButtonCount, or 0.
int GetIndOBJ(int x, int y);
