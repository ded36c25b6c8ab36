// SPDX-License-Identifier: GPL-3.0-or-later
// What map generation reads back from the land grid and the terrain.
#pragma once

#include <cstdint>

// The land levels of cell (x, y)'s four quarters, summed.
int CntLand(int x, int y);
// Cells of terrain t (whole Ter byte) in the square of radius r around (x, y).
int SumLand(int x, int y, int r, uint8_t t);
