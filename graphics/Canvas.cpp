// SPDX-License-Identifier: GPL-3.0-or-later
// Rectangles, pixels, copies and the nearest palette entry of a colour.
#include "graphics/Canvas.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "graphics/DrawSurf.h"

TCanvas::TCanvas(TBitmap& owner) : Owner(owner) {}

TCanvas::~TCanvas() = default;

void TCanvas::SetBrushColor(TColor color) {
  Brush = color;
  BrushMode = bsSolid;
}

uint8_t TCanvas::NearestIndex(TColor color) {
  const TLogPalette* palette = Owner.Palette().get();
  if (NearestFor.get() != palette) {
    // The cache holds its palette, so a freed palette's memory can never come
    // back as a new palette that the cache would take for the old one.
    Nearest.clear();
    NearestFor = Owner.Palette();
  }
  if (auto hit = Nearest.find(color); hit != Nearest.end()) return hit->second;
  int best = 0, bestDistance = INT_MAX;
  for (int i = 0; i < 256; ++i) {
    const TPaletteEntry& e = palette->Entries[i];
    const int dr = e.Red - RedOf(color), dg = e.Green - GreenOf(color), db = e.Blue - BlueOf(color);
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) bestDistance = distance, best = i;
    if (distance == 0) break;  // the first exact entry wins
  }
  return Nearest[color] = static_cast<uint8_t>(best);
}

void TCanvas::PutPixel(int x, int y, TColor color) {
  if (x < 0 || y < 0 || x >= Owner.Width() || y >= Owner.Height()) return;
  uint8_t* row = Owner.ScanLine(y);
  switch (Owner.PixelFormat()) {
    case pf8bit:
      row[x] = NearestIndex(color);
      break;
    case pf24bit:
      row[3 * x] = uint8_t(BlueOf(color));
      row[3 * x + 1] = uint8_t(GreenOf(color));
      row[3 * x + 2] = uint8_t(RedOf(color));
      break;
    default:
      break;  // the game draws on 8- and 24-bit pictures only
  }
}

void TCanvas::FillSpan(int y, int x0, int x1, TColor color) {
  if (y < 0 || y >= Owner.Height()) return;
  x0 = std::max(x0, 0);
  x1 = std::min(x1, Owner.Width());
  if (x0 >= x1) return;
  if (Owner.PixelFormat() == pf8bit) {
    std::memset(Owner.ScanLine(y) + x0, NearestIndex(color), size_t(x1 - x0));
    return;
  }
  for (int x = x0; x < x1; ++x) PutPixel(x, y, color);
}

void TCanvas::FillRect(const TRect& r) {
  // Only the rows on the picture: a rectangle may reach far beyond it.
  const int top = std::max(r.Top, 0), bottom = std::min(r.Bottom, Owner.Height());
  for (int y = top; y < bottom; ++y) FillSpan(y, r.Left, r.Right, Brush);
}

void TCanvas::FrameRect(const TRect& r) {
  if (r.Right <= r.Left || r.Bottom <= r.Top) return;
  FillSpan(r.Top, r.Left, r.Right, Brush);
  FillSpan(r.Bottom - 1, r.Left, r.Right, Brush);
  const int top = std::max(r.Top + 1, 0), bottom = std::min(r.Bottom - 1, Owner.Height());
  for (int y = top; y < bottom; ++y) {
    PutPixel(r.Left, y, Brush);
    PutPixel(r.Right - 1, y, Brush);
  }
}

void TCanvas::SetPixel(int x, int y, TColor color) { PutPixel(x, y, color); }

void TCanvas::CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect) {
  TBitmap& from = source.Owner;
  // The part of the copy that lies on both pictures, as offsets from the
  // rectangles' top-left corners.
  const int64_t w = std::min(int64_t(dest.Right) - dest.Left, int64_t(sourceRect.Right) - sourceRect.Left);
  const int64_t h = std::min(int64_t(dest.Bottom) - dest.Top, int64_t(sourceRect.Bottom) - sourceRect.Top);
  const int64_t col0 = std::max({int64_t(0), -int64_t(dest.Left), -int64_t(sourceRect.Left)});
  const int64_t col1 = std::min({w, int64_t(Owner.Width()) - dest.Left, int64_t(from.Width()) - sourceRect.Left});
  const int64_t row0 = std::max({int64_t(0), -int64_t(dest.Top), -int64_t(sourceRect.Top)});
  const int64_t row1 = std::min({h, int64_t(Owner.Height()) - dest.Top, int64_t(from.Height()) - sourceRect.Top});
  if (col0 >= col1 || row0 >= row1) return;

  if (from.PixelFormat() == Owner.PixelFormat()) {
    const int bpp = Owner.BytesPerPixel();
    const size_t bytes = size_t(col1 - col0) * size_t(bpp);
    // Within one picture a copy downward goes bottom-up so that rows still
    // to be read are not overwritten first.
    const bool bottomUp = &from == &Owner && dest.Top > sourceRect.Top;
    for (int64_t k = row0; k < row1; ++k) {
      const int64_t row = bottomUp ? row1 - 1 - (k - row0) : k;
      std::memmove(Owner.ScanLine(int(dest.Top + row)) + (dest.Left + col0) * bpp,
                   from.ScanLine(int(sourceRect.Top + row)) + (sourceRect.Left + col0) * bpp, bytes);
    }
    return;
  }
  for (int64_t row = row0; row < row1; ++row) {
    const int sy = int(sourceRect.Top + row), dy = int(dest.Top + row);
    for (int64_t col = col0; col < col1; ++col) {
      const int sx = int(sourceRect.Left + col), dx = int(dest.Left + col);
      if (from.PixelFormat() == pf8bit) {
        const TPaletteEntry& e = from.Palette()->Entries[from.ScanLine(sy)[sx]];
        PutPixel(dx, dy, RGB(e.Red, e.Green, e.Blue));
      } else if (from.PixelFormat() == pf24bit) {
        const uint8_t* p = from.ScanLine(sy) + 3 * sx;
        PutPixel(dx, dy, RGB(p[2], p[1], p[0]));
      }
    }
  }
}
