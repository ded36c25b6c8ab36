// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a part of the 8-bit drawing surface as an RGB PNG file, each pixel
// shown in its palette colour, optionally enlarged for a closer look.
#pragma once

#include <string>

#include "graphics/DrawSurf.h"

// The w x h rectangle at (x, y) of the surface, each pixel drawn as a
// zoom x zoom square. The rectangle must lie on the surface. False when the
// surface has no palette or the file could not be written.
bool WriteSurfacePng(const TDrawSurface& surface, int x, int y, int w, int h, int zoom, const std::string& path);
