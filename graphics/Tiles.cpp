// SPDX-License-Identifier: GPL-3.0-or-later
// Laying tiles over the surface (see Tiles.h).
#include "graphics/Tiles.h"

#include <algorithm>
#include <cstdint>

// 8-bit frames only, as the surface is.
void DrawCutAtEdge(const TSprite& sprite, TDrawSurface& surface, int x, int y) {
  if (sprite.Current < 0 || sprite.Current >= sprite.StoredCount) return;
  const TFrameRec* rec = sprite.Frames[size_t(sprite.Current)].get();
  if (!rec || rec->Format != pf8bit || surface.PixelFormat != pf8bit) return;
  const int w = int(rec->Width), h = int(rec->Height);
  int left = x, top = y;
  if (sprite.Anchor & afCenterX) {
    left -= w / 2;
  } else if (sprite.Anchor & afRight) {
    left -= w;
  }
  if (sprite.Anchor & afCenterY) {
    top -= h / 2;
  } else if (sprite.Anchor & afBottom) {
    top -= h;
  }
  const int sw = surface.Width, sh = surface.Height;
  const bool whole = left >= 0 && top >= 0 && left <= sw - w && top <= sh - h;
  const bool off = left >= sw || top >= sh || left <= -w || top <= -h;
  if (whole || off) return;
  // The runs as the record lays them out: column, rows down, length, pixels.
  const uint8_t* p = RunsOf(*rec);
  int row = top;
  for (uint32_t k = 0; k < rec->RunCount; ++k) {
    const int offset = p[0], len = p[2];
    row += p[1];
    const uint8_t* pixels = p + 3;
    p = pixels + len;
    if (row < 0 || row >= sh) continue;
    const int start = left + offset;  // the run's first column on the surface
    const int from = std::max(start, 0), to = std::min(start + len, sw);
    if (from < to) std::copy(pixels + (from - start), pixels + (to - start), surface.ScanLines[row] + from);
  }
}

void LayTiles(TSprite& sprite, TDrawSurface& surface, const std::function<int(int, int)>& frameAt, int step,
              int columns, int rows) {
  for (int j = 0; j <= rows; ++j) {
    for (int i = 0; i <= columns; ++i) {
      sprite.SelectFrame(frameAt(i, j));
      sprite.Draw(surface, step * i, step * j, 0);
      DrawCutAtEdge(sprite, surface, step * i, step * j);
    }
  }
}
