// SPDX-License-Identifier: GPL-3.0-or-later
// Painters of the game's objects and player pictures for the asset
// generator: the fourteen classes in each player's colours, the wrecks, the
// player-kind pictures, the wind roses and the thirteen panel buttons.
//
// Every painter draws one frame into a Cairo context whose origin is the
// frame's top-left corner, on a fully transparent surface of the frame's size
// (the sizes below). Pixels left with less than half cover become the
// transparent key; everything else is mapped to the nearest palette colour.
#pragma once

#include <cairo.h>

namespace art {

// Frame sizes, in pixels.
constexpr int ObjectW = 48, ObjectH = 48;  // classes 1..14, drawn at (+8, +4) in a 64-pixel cell
constexpr int WreckW = 44, WreckH = 40;    // drawn at (+10, +12) in the cell
constexpr int PlayerKindW = 32, PlayerKindH = 32;
constexpr int WindRoseW = 79, WindRoseH = 79;      // top-left at (screen width - 103, 25)
constexpr int RoseBezelW = 117, RoseBezelH = 117;  // top-left at (screen width - 122, 6)

// cls 1..14, player 0..3.
void PaintObject(cairo_t* cr, int cls, int player);
void PaintWreck(cairo_t* cr, int player);
// kind 0 absent, 1 person, 2 computer.
void PaintPlayerKind(cairo_t* cr, int kind);
void PaintWindRose(cairo_t* cr, int player);
// The dark bezel the wind rose sits in, under its letters and dots.
void PaintRoseBezel(cairo_t* cr);

// Panel button 1..13 in look 0 normal, 1 hovered, 2 pressed; the frame's
// size and where its quadrilateral lies in it come from ButtonFrameSize.
void ButtonFrameSize(int button, int& w, int& h);
void PaintButton(cairo_t* cr, int button, int look);

}  // namespace art
