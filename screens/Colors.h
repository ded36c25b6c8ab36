// SPDX-License-Identifier: GPL-3.0-or-later
// The named colours the screens draw with; on the 8-bit surface each lands on
// its own palette entry. The game's inks (InkBlue, InkBrown, InkSand) and the
// player colours live with the game state.
#pragma once

#include "graphics/Color.h"

constexpr TColor Black = RGB(0, 0, 0);
constexpr TColor White = RGB(255, 255, 255);
constexpr TColor Silver = RGB(192, 192, 192);
constexpr TColor Grey = RGB(128, 128, 128);
constexpr TColor Navy = RGB(0, 0, 128);
constexpr TColor Lime = RGB(0, 255, 0);
constexpr TColor Green = RGB(0, 128, 0);
constexpr TColor Red = RGB(255, 0, 0);
constexpr TColor Maroon = RGB(128, 0, 0);

// The armour pips: every pip of an object at full armour, the pips a damaged
// object has left, and the armour it has lost. They differ in lightness (L*
// about 88, 65 and 0), so that they read without telling hues apart.
constexpr TColor PipFull = Lime;
constexpr TColor PipDamaged = RGB(241, 125, 18);  // amber, an entry of the fire ramp
constexpr TColor PipLost = Black;
// The colour of pip 1..maxArmor of an object with armor left.
constexpr TColor ArmorPipColor(int pip, int armor, int maxArmor) {
  if (pip > armor) return PipLost;
  return armor >= maxArmor ? PipFull : PipDamaged;
}
