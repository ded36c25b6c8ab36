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
  if (NearestFor != palette) {
    Nearest.clear();
    NearestFor = palette;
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
  for (int y = r.Top; y < r.Bottom; ++y) FillSpan(y, r.Left, r.Right, Brush);
}

void TCanvas::FrameRect(const TRect& r) {
  if (r.Right <= r.Left || r.Bottom <= r.Top) return;
  FillSpan(r.Top, r.Left, r.Right, Brush);
  FillSpan(r.Bottom - 1, r.Left, r.Right, Brush);
  for (int y = r.Top + 1; y < r.Bottom - 1; ++y) {
    PutPixel(r.Left, y, Brush);
    PutPixel(r.Right - 1, y, Brush);
  }
}

void TCanvas::SetPixel(int x, int y, TColor color) { PutPixel(x, y, color); }

void TCanvas::CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect) {
  TBitmap& from = source.Owner;
  const int w = std::min(dest.Right - dest.Left, sourceRect.Right - sourceRect.Left);
  const int h = std::min(dest.Bottom - dest.Top, sourceRect.Bottom - sourceRect.Top);
  const bool sameFormat = from.PixelFormat() == Owner.PixelFormat();
  const int bpp = Owner.BytesPerPixel();
  for (int row = 0; row < h; ++row) {
    const int sy = sourceRect.Top + row, dy = dest.Top + row;
    if (sy < 0 || sy >= from.Height() || dy < 0 || dy >= Owner.Height()) continue;
    for (int col = 0; col < w; ++col) {
      const int sx = sourceRect.Left + col, dx = dest.Left + col;
      if (sx < 0 || sx >= from.Width() || dx < 0 || dx >= Owner.Width()) continue;
      if (sameFormat) {
        std::memcpy(Owner.ScanLine(dy) + dx * bpp, from.ScanLine(sy) + sx * bpp, size_t(bpp));
      } else if (from.PixelFormat() == pf8bit) {
        const TPaletteEntry& e = from.Palette()->Entries[from.ScanLine(sy)[sx]];
        PutPixel(dx, dy, RGB(e.Red, e.Green, e.Blue));
      } else if (from.PixelFormat() == pf24bit) {
        const uint8_t* p = from.ScanLine(sy) + 3 * sx;
        PutPixel(dx, dy, RGB(p[2], p[1], p[0]));
      }
    }
  }
}
