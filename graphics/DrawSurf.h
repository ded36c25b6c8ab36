// SPDX-License-Identifier: GPL-3.0-or-later
// The off-screen drawing surface: an 8-bit palettised picture as wide as the
// screen and 20 rows taller, drawn into by the canvas and, row by row, by the
// sprite blitters; and the palette file that gives its 256 colours.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/Color.h"

class TCanvas;
class TRawFile;

// Pixel format codes, also stored in the sprite set file.
enum TPixelFormat : uint8_t {
  pfDevice = 0,
  pf1bit = 1,
  pf4bit = 2,
  pf8bit = 3,  // palette indices: the game's format
  pf15bit = 4,
  pf16bit = 5,
  pf24bit = 6,  // bytes blue, green, red
  pf32bit = 7,
  pfCustom = 8,
};

struct TPaletteEntry {
  uint8_t Red = 0, Green = 0, Blue = 0, Flags = 0;
};

constexpr uint8_t pcNoCollapse = 4;  // the flags every game palette entry carries

struct TLogPalette {
  uint16_t Version = 0x300;
  uint16_t NumEntries = 256;
  TPaletteEntry Entries[256] = {};
};

// A palette as handed around: shared by the surface, the background picture
// and whoever presents them, and freed with the last of them.
using TPaletteHandle = std::shared_ptr<const TLogPalette>;

// Our own device-independent bitmap: rows of pixels top to bottom, a colour
// table and a canvas. Resizing keeps the pixels that still fit.
class TBitmap {
public:
  TBitmap();
  ~TBitmap();
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int Width() const { return W; }
  int Height() const { return H; }
  TPixelFormat PixelFormat() const { return Format; }
  void SetWidth(int width);
  void SetHeight(int height);
  void SetPixelFormat(TPixelFormat format);

  void SetPalette(TPaletteHandle palette);
  const TPaletteHandle& Palette() const { return Pal; }

  int BytesPerPixel() const;
  int RowBytes() const { return Stride; }
  uint8_t* ScanLine(int y) { return Pixels.data() + size_t(y) * size_t(Stride); }
  const uint8_t* ScanLine(int y) const { return Pixels.data() + size_t(y) * size_t(Stride); }

  TCanvas& Canvas();

  // The palette a new 8-bit bitmap starts with: a 6 x 6 x 6 colour cube and
  // a ramp of greys, so that a game without its palette file is still seen.
  static TPaletteHandle DefaultPalette();

private:
  void Reshape(int width, int height, TPixelFormat format);

  int W = 0, H = 0, Stride = 0;
  TPixelFormat Format = pf8bit;
  std::vector<uint8_t> Pixels;
  TPaletteHandle Pal;
  std::unique_ptr<TCanvas> CanvasObj;
};

// Where the surface is shown: the window, or a test that looks at it.
class TPresentTarget {
public:
  virtual ~TPresentTarget() = default;
  // Copy w x h pixels from (sx, sy) of the bitmap to (tx, ty). palette is the
  // surface's palette for an 8-bit bitmap, null otherwise.
  virtual void Present(const TBitmap& bitmap, int sx, int sy, int w, int h, int tx, int ty,
                       const TLogPalette* palette) = 0;
};

class TDrawSurface {
public:
  TDrawSurface();
  ~TDrawSurface();
  TDrawSurface(const TDrawSurface&) = delete;
  TDrawSurface& operator=(const TDrawSurface&) = delete;

  std::unique_ptr<TBitmap> Bitmap;
  // Row start addresses, entry 0 the top row; empty when there is no bitmap.
  std::vector<uint8_t*> ScanLines;
  int32_t Width = 0;
  int32_t Height = 0;
  uint8_t PixelFormat = pfDevice;

  void SetBitmap(std::unique_ptr<TBitmap> bitmap);
  void SetWidth(int32_t width);
  void SetHeight(int32_t height);
  void SetPixelFormat(uint8_t format);
  void SetPalette(TPaletteHandle palette);
  TPaletteHandle GetPalette() const;
  TCanvas& GetCanvas();
  void UpdateScanLines();
  void FreeScanLines();
  void Draw(TPresentTarget& target, int sx, int sy, int width, int height, int tx, int ty);
};

// Reads a 1024-byte palette file from its current position: 256 entries of
// red, green, blue and an ignored flags byte. A short file leaves the rest
// black; the file's pending error is cleared.
TPaletteHandle LoadPalette(TRawFile& file);
