// SPDX-License-Identifier: GPL-3.0-or-later
// The bitmap, the drawing surface with its row table, and the palette file.
#include "graphics/DrawSurf.h"

#include <algorithm>
#include <cstring>

#include "graphics/Canvas.h"
#include "graphics/RawFile.h"

// ---- TBitmap ---------------------------------------------------------------

TBitmap::TBitmap() : Pal(DefaultPalette()) {}

// The destructor is defined here, where Canvas.h is included, because destroying CanvasObj needs
// the complete TCanvas type and the header only declares it.
TBitmap::~TBitmap() = default;

int TBitmap::BytesPerPixel() const {
  switch (Format) {
    case pf15bit:
    case pf16bit:
      return 2;
    case pf24bit:
      return 3;
    case pf32bit:
    case pfCustom:
      return 4;
    default:
      return 1;
  }
}

// Shared by the three setters. Negative sizes become 0, and the pixel buffer is replaced, so row
// pointers taken earlier no longer hold.
void TBitmap::Reshape(int width, int height, TPixelFormat format) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  // The old byte size must be read before Format changes, because BytesPerPixel() depends on it.
  const int oldStride = Stride, oldH = H, oldBpp = BytesPerPixel();
  std::vector<uint8_t> old = std::move(Pixels);
  W = width;
  H = height;
  Format = format;
  // Rows are padded to four bytes, as device-independent bitmaps are.
  Stride = (W * BytesPerPixel() + 3) & ~3;
  Pixels.assign(size_t(Stride) * size_t(H), 0);
  // Rows are carried over as raw bytes, so only the pixel size has to match: going from 8 to 24
  // bits leaves a zeroed picture, while 15 to 16 bits keeps the bytes unconverted. Widening an
  // 8-bit bitmap from 5 to 10 pixels copies the old 8-byte stride into rows of 12.
  if (oldBpp == BytesPerPixel()) {
    const int keep = std::min(oldStride, Stride);
    for (int y = 0; y < std::min(oldH, H); ++y) std::memcpy(ScanLine(y), old.data() + size_t(y) * oldStride, keep);
  }
}

void TBitmap::SetWidth(int width) { Reshape(width, H, Format); }

void TBitmap::SetHeight(int height) { Reshape(W, height, Format); }

void TBitmap::SetPixelFormat(TPixelFormat format) { Reshape(W, H, format); }

// A null handle selects the default palette, so Pal is never null.
void TBitmap::SetPalette(TPaletteHandle palette) { Pal = palette ? std::move(palette) : DefaultPalette(); }

TCanvas& TBitmap::Canvas() {
  if (!CanvasObj) CanvasObj = std::make_unique<TCanvas>(*this);
  return *CanvasObj;
}

TPaletteHandle TBitmap::DefaultPalette() {
  static const TPaletteHandle palette = [] {
    auto p = std::make_shared<TLogPalette>();
    int i = 0;
    // The cube fills entries 0 to 215 at index 36r + 6g + b: r = 1, g = 2, b = 3 gives entry 51
    // with the colour (51, 102, 153).
    for (int r = 0; r < 6; ++r)
      for (int g = 0; g < 6; ++g)
        for (int b = 0; b < 6; ++b, ++i) p->Entries[i] = {uint8_t(51 * r), uint8_t(51 * g), uint8_t(51 * b), 0};
    // The remaining 40 entries, 216 to 255, are greys from 8 to 242 in steps of 6.
    for (int k = 0; i < 256; ++i, ++k) {
      const uint8_t v = uint8_t(8 + k * 6);
      p->Entries[i] = {v, v, v, 0};
    }
    return p;
  }();
  return palette;
}

// ---- TDrawSurface ----------------------------------------------------------

TDrawSurface::TDrawSurface() { SetBitmap(std::make_unique<TBitmap>()); }

TDrawSurface::~TDrawSurface() {
  FreeScanLines();
  Bitmap.reset();
}

void TDrawSurface::SetBitmap(std::unique_ptr<TBitmap> bitmap) {
  Bitmap = std::move(bitmap);
  if (Bitmap) {
    Width = Bitmap->Width();
    Height = Bitmap->Height();
    PixelFormat = Bitmap->PixelFormat();
  } else {
    Width = 0;
    Height = 0;
  }
  UpdateScanLines();
}

// With no bitmap the requested width is simply kept; otherwise UpdateScanLines() overwrites it
// with the bitmap's own, so -5 ends up as 0.
void TDrawSurface::SetWidth(int32_t width) {
  Width = width;
  if (Bitmap) Bitmap->SetWidth(width);
  UpdateScanLines();
}

void TDrawSurface::SetHeight(int32_t height) {
  Height = height;
  if (Bitmap) Bitmap->SetHeight(height);
  UpdateScanLines();
}

void TDrawSurface::SetPixelFormat(uint8_t format) {
  if (Bitmap) Bitmap->SetPixelFormat(static_cast<TPixelFormat>(format));
  PixelFormat = format;
  UpdateScanLines();
}

void TDrawSurface::SetPalette(TPaletteHandle palette) {
  if (Bitmap) Bitmap->SetPalette(std::move(palette));
  UpdateScanLines();
}

TPaletteHandle TDrawSurface::GetPalette() const { return Bitmap ? Bitmap->Palette() : nullptr; }

TCanvas& TDrawSurface::GetCanvas() {
  if (!Bitmap) SetBitmap(std::make_unique<TBitmap>());
  return Bitmap->Canvas();
}

// Has to run after every change that may move the bitmap's pixels, since the table holds raw
// pointers into them.
void TDrawSurface::UpdateScanLines() {
  FreeScanLines();
  if (!Bitmap) return;
  ScanLines.resize(size_t(Bitmap->Height()));
  for (int y = 0; y < Bitmap->Height(); ++y) ScanLines[size_t(y)] = Bitmap->ScanLine(y);
  // The cached values follow the bitmap, whatever was asked for.
  Width = Bitmap->Width();
  Height = Bitmap->Height();
  PixelFormat = Bitmap->PixelFormat();
}

void TDrawSurface::FreeScanLines() {
  ScanLines.clear();
  ScanLines.shrink_to_fit();
}

void TDrawSurface::Draw(TPresentTarget& target, int sx, int sy, int width, int height, int tx, int ty) {
  if (!Bitmap) return;
  const bool palettised = Bitmap->PixelFormat() == pf8bit;
  // The palette goes out as a plain pointer that the bitmap keeps alive during the call.
  target.Present(*Bitmap, sx, sy, width, height, tx, ty, palettised ? Bitmap->Palette().get() : nullptr);
}

// ---- The palette file ------------------------------------------------------

TPaletteHandle LoadPalette(TRawFile& file) {
  auto palette = std::make_shared<TLogPalette>();
  uint8_t bytes[1024] = {};
  file.Read(bytes, sizeof bytes);
  file.IOResult();  // a short file is read as far as it goes
  for (int i = 0; i < 256; ++i) {
    // Entry i comes from bytes 4i to 4i + 2; the file's fourth byte is dropped for the fixed flag.
    palette->Entries[i] = {bytes[4 * i], bytes[4 * i + 1], bytes[4 * i + 2], pcNoCollapse};
  }
  palette->Version = 0x300;
  palette->NumEntries = 256;
  return palette;
}
