// SPDX-License-Identifier: GPL-3.0-or-later
// PNG files of our pictures, encoded in memory by libpng: the 8-bit surface
// as a colour-mapped picture in its own palette, and plain RGB pictures for
// the developer tools, RGBA ones for pictures with a transparent ground (the
// desktop icons). Writing the bytes out is the caller's, so that each
// can do it whole or not at all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "graphics/DrawSurf.h"

// w x h palette indices, rows stride bytes apart, as an 8-bit colour-mapped
// PNG of all 256 entries, so that every pixel is exactly its palette colour;
// entries from palette.NumEntries on are black. Returns "" with the file's
// bytes in png, else the reason (png then empty).
std::string EncodeIndexedPng(int w, int h, const uint8_t* pixels, ptrdiff_t stride, const TLogPalette& palette,
                             std::string& png);

// w x h pixels of three bytes (red, green, blue), rows stride bytes apart, as
// an 8-bit RGB PNG. Returns as above.
std::string EncodeRgbPng(int w, int h, const uint8_t* rgb, ptrdiff_t stride, std::string& png);

// w x h pixels of four bytes (red, green, blue, alpha; not premultiplied),
// rows stride bytes apart, as an 8-bit RGBA PNG. Returns as above.
std::string EncodeRgbaPng(int w, int h, const uint8_t* rgba, ptrdiff_t stride, std::string& png);
