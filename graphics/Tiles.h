// SPDX-License-Identifier: GPL-3.0-or-later
// Tiles laid over the whole surface from the sprite set, the ones at its
// right and bottom edges cut where the surface ends.
#pragma once

#include <functional>

#include "graphics/DrawSurf.h"
#include "graphics/Sprites.h"

// The part on the surface of the sprite's current frame drawn at (x, y),
// when the frame straddles the surface's edge (the blitters leave out a frame
// that does not fit wholly, and Draw has drawn one that does).
void DrawCutAtEdge(const TSprite& sprite, TDrawSurface& surface, int x, int y);

// Frame frameAt(i, j) at (step * i, step * j) for columns + 1 by rows + 1
// tiles, so that the last column and row cover what is left of the surface.
void LayTiles(TSprite& sprite, TDrawSurface& surface, const std::function<int(int, int)>& frameAt, int step,
              int columns, int rows);
