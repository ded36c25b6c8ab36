// SPDX-License-Identifier: GPL-3.0-or-later
// How the field tells owners apart: each player's colour as the options
// choose it (the classic four, or four that colour-blind eyes tell apart),
// the objects' pictures turned into those colours, and the base each object
// stands on, in its owner's colour and, with the colour-blind colours, in a
// shape of the owner's own.
#pragma once

#include <cstdint>

#include "game/Form1.h"
#include "graphics/Color.h"

// The five inks of a player's colour as the sprite set paints it: the
// colour itself, then its shades from the darkest to the palest.
struct TOwnerInks {
  TColor Own, Deep, Dark, Light, Pale;
};
constexpr int InkCount = 5;

// The classic colours and the shades our palette holds of each (its ramps
// of the four player colours, step for step).
// clang-format off
constexpr TOwnerInks ClassicInks[MaxPlayers] = {
  // own               deep               dark                light                 pale
  {RGB(255, 0, 0),   RGB(88, 0, 0),   RGB(190, 22, 18),  RGB(255, 112, 100), RGB(255, 192, 182)},  // red
  {RGB(0, 0, 255),   RGB(0, 0, 78),   RGB(40, 62, 200),  RGB(112, 142, 255), RGB(192, 206, 255)},  // blue
  {RGB(0, 255, 0),   RGB(0, 88, 0),   RGB(40, 190, 40),  RGB(142, 255, 140), RGB(210, 255, 208)},  // lime
  {RGB(255, 0, 255), RGB(88, 0, 88),  RGB(190, 22, 190), RGB(255, 122, 255), RGB(255, 200, 255)},  // fuchsia
};
// clang-format on

// Colours that stay apart under protanopia, deuteranopia and tritanopia
// (tests/owner_colours_test.cpp simulates them), each an entry of our
// palette; all are light enough to stand out on the sea.
constexpr TColor ColourBlindColors[MaxPlayers] = {
    RGB(222, 94, 15),    // vermilion
    RGB(255, 230, 119),  // pale yellow
    RGB(107, 164, 146),  // bluish green
    RGB(255, 0, 255),    // fuchsia
};

// The base shapes, one per player with the colour-blind colours; every
// player's base is round with the classic ones.
enum TBaseShape : uint8_t { bsRound, bsDiamond, bsSquare, bsSwallowtail };

// Player p's colour and base shape as the options have them now.
TColor ShownPlayerColor(int p);
TBaseShape ShownBaseShape(int p);
// The inks player p's pictures show in now.
TOwnerInks ShownInks(int p);

// The palette map that turns the inks of a picture painted in player
// painted's classic colours into the inks owner shows in; every other index
// stays. False when the map would change nothing.
bool OwnerInkMap(TDrawSurface& surface, int painted, int owner, uint8_t (&map)[256]);

// Frame n, painted in player painted's colours, with its top-left at (x, y),
// in the colours owner shows in.
void DrawOwnedFrame(const TForm1& form, int n, int painted, int owner, int x, int y);

// The base under an object of owner at the cell drawn at (px, py).
void DrawOwnerBase(const TForm1& form, int owner, int px, int py);
