// SPDX-License-Identifier: GPL-3.0-or-later
// Colours as the game writes them: RGB(r, g, b) = r + 256 g + 65536 b.
#pragma once

#include <cstdint>

using TColor = uint32_t;

constexpr TColor RGB(int r, int g, int b) { return TColor(r) + 256u * TColor(g) + 65536u * TColor(b); }
constexpr int RedOf(TColor c) { return int(c & 0xFF); }
constexpr int GreenOf(TColor c) { return int((c >> 8) & 0xFF); }
constexpr int BlueOf(TColor c) { return int((c >> 16) & 0xFF); }
