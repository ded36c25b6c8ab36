// SPDX-License-Identifier: GPL-3.0-or-later
// The surface through its palette into RGB rows, enlarged, then to PNG and
// to disk whole, so that an interrupted run leaves no half picture.
#include "tools/screen-shots/PngFile.h"

#include <cstdint>
#include <vector>

#include "files/SafeFile.h"
#include "graphics/PngFile.h"

bool WriteSurfacePng(const TDrawSurface& surface, int x, int y, int w, int h, int zoom, const std::string& path) {
  const TPaletteHandle palette = surface.GetPalette();
  if (!palette || surface.PixelFormat != pf8bit || w <= 0 || h <= 0 || zoom < 1 || x < 0 || y < 0 ||
      x + w > surface.Width || y + h > surface.Height)
    return false;
  const int outW = w * zoom, outH = h * zoom;
  const size_t rowBytes = size_t(outW) * 3;
  std::vector<uint8_t> rgb(rowBytes * size_t(outH));
  for (int row = 0; row < outH; ++row) {
    const uint8_t* from = surface.ScanLines[size_t(y + row / zoom)] + x;
    uint8_t* to = rgb.data() + size_t(row) * rowBytes;
    for (int col = 0; col < outW; ++col) {
      const TPaletteEntry& e = palette->Entries[from[col / zoom]];
      to[3 * col] = e.Red;
      to[3 * col + 1] = e.Green;
      to[3 * col + 2] = e.Blue;
    }
  }
  std::string png;
  return EncodeRgbPng(outW, outH, rgb.data(), ptrdiff_t(rowBytes), png).empty() && WriteWholeFile(path, png).empty();
}
