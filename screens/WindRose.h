// SPDX-License-Identifier: GPL-3.0-or-later
// The wind as the rose tells it: the name under the rose and the arrow across
// it, which runs from the point the wind comes from to the one it blows
// towards (the way a breeze sails best and a storm drives the ships).
#pragma once

#include <cstdint>
#include <string>

#include "graphics/Color.h"

struct TWindReading {
  std::string Label;  // "BREEZE W", "STORM NE", "CALM": named, as sailors do, by where it comes from
  int Towards;        // the arrow's direction 0..7 (DirDX, DirDY: 0 north, then clockwise); -1 for none
  TColor Arrow;       // white for a breeze, red for a storm
};

// Wind 0..7 is a breeze towards that direction, 8 a calm, -1..-8 a storm
// towards -Wind - 1; any other value is no wind the game draws, and gets
// neither arrow nor name of a direction.
TWindReading ReadWind(int32_t wind);
