// SPDX-License-Identifier: GPL-3.0-or-later
// The constant tables of the object classes and the player colours.
#include "game/Classes.h"

// clang-format off
const TShipRow TShip[15] = {
  // Name           Armor Fire Hit% Range Calm Breeze Storm Build
  {"",                  0,   0,   0,   0,   0,   0,   0,   0},
  {"Cutte",             2,   1,  25,   1,   1,   4,   2,   2},
  {"Brig",              3,   1,  25,   2,   1,   4,   2,   3},
  {"Frigate",           5,   2,  25,   4,   0,   6,   2,   7},
  {"Battleship",        6,   3,  25,   5,   0,   5,   2,   9},
  {"Flagship",          7,   3,  25,   5,   0,   5,   2,  10},
  {"Corvette",          3,   1,  25,   3,   2,   6,   2,   4},
  {"Steamship",         4,   2,  25,   2,   2,   4,   2,   6},
  {"Dreadnought",       5,   2,  25,   4,   3,   4,   2,   8},
  {"Monitor",           7,   1,  25,   2,   2,   3,   2,   7},
  {"Cannon",            4,   1,  30,   1,   3,   3,   3,   4},
  {"Big Cannon",        3,   1,  35,   2,   2,   2,   2,   6},
  {"King Cannon",       3,   1,  40,   3,   1,   1,   1,   8},
  {"Fort",              7,   3,  50,   5,   0,   0,   0,   0},
  {"Citadel",           9,   1,  75,   6,   0,   0,   0,   0},
};
// clang-format on

const TColor PlayerColors[MaxPlayers] = {
    RGB(255, 0, 0),    // red
    RGB(0, 0, 255),    // blue
    RGB(0, 255, 0),    // lime
    RGB(255, 0, 255),  // fuchsia
};
