// SPDX-License-Identifier: GPL-3.0-or-later
// Painters of the battle's passing pictures (frames frMuzzleFlash to frRuin
// of graphics/Frames.h), each into a transparent frame of the geometry
// table's size: 48 x 48 over an object, 64 x 64 for a whole cell.
#pragma once

#include <cairo.h>

namespace art {

// Step 0 the flash, 1 the smoke after it; 48 x 48 at (+8, +4).
void PaintMuzzleFlash(cairo_t* cr, int step);
// Steps 0..3 of a hit: fireball, burst, flames in smoke, smoke; 64 x 64 at (0, 0).
void PaintExplosion(cairo_t* cr, int step);
// Flicker 0 or 1 of the flames of a damaged object; 48 x 48 at (+8, +4).
void PaintFire(cairo_t* cr, int flicker);
// Hull 0 small, 1 medium, 2 large, step 0..2; 48 x 48 at (+8, +4).
void PaintSinking(cairo_t* cr, int hull, int step);
// The ruin of a fallen citadel or fort; 48 x 48 at (+8, +4).
void PaintRuin(cairo_t* cr);

}  // namespace art
