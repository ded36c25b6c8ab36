// SPDX-License-Identifier: GPL-3.0-or-later
// The surface's canvas: filled and framed rectangles, pixels, ellipses,
// polygons, text and copies from another picture. Colours are (r, g, b) and
// land on an 8-bit picture as the nearest palette entry. Rectangles are left,
// top, right, bottom with right and bottom exclusive; everything is clipped to
// the picture. Pen, brush and font settings carry over between calls.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "graphics/Color.h"

class TBitmap;
struct TLogPalette;

struct TPoint {
  int X = 0, Y = 0;
};

struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

enum TBrushStyle : uint8_t { bsSolid, bsClear };
enum TPenStyle : uint8_t { psSolid, psClear };

// Font style flags.
enum : uint8_t {
  fsBold = 1,
  fsUnderline = 2,
};

class TFontFace;  // a loaded face at one size and style

class TCanvas {
public:
  explicit TCanvas(TBitmap& owner);
  ~TCanvas();

  // Brush: the colour of fills; setting a colour makes a clear brush solid.
  void SetBrushColor(TColor color);
  TColor BrushColor() const { return Brush; }
  void SetBrushStyle(TBrushStyle style) { BrushMode = style; }
  TBrushStyle BrushStyle() const { return BrushMode; }

  // With a clear pen, ellipses and polygons have no outline.
  void SetPenStyle(TPenStyle style) { PenMode = style; }
  TPenStyle PenStyle() const { return PenMode; }

  // Font: size in points at 96 dots per inch, style flags, colour.
  void SetFontSize(int points);
  int FontSize() const { return FontPoints; }
  void SetFontStyle(uint8_t style);
  uint8_t FontStyle() const { return FontFlags; }
  void SetFontColor(TColor color) { FontInk = color; }
  TColor FontColor() const { return FontInk; }

  void FillRect(const TRect& r);
  void FrameRect(const TRect& r);
  void SetPixel(int x, int y, TColor color);
  void Ellipse(const TRect& r);
  void Polygon(const std::vector<TPoint>& points);
  // Text with its top-left corner at (x, y); a solid brush fills its box first.
  void TextOut(int x, int y, const std::string& text);
  int TextWidth(const std::string& text);
  int TextHeight(const std::string& text);
  // Copies source rectangle of another picture to dest, pixel for pixel.
  void CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect);

  // The palette index that stands for a colour on this picture.
  uint8_t NearestIndex(TColor color);

private:
  void PutPixel(int x, int y, TColor color);
  void FillSpan(int y, int x0, int x1, TColor color);  // x1 exclusive, clipped
  TFontFace* Face();

  TBitmap& Owner;
  TColor Brush = RGB(255, 255, 255);
  TBrushStyle BrushMode = bsSolid;
  TPenStyle PenMode = psSolid;
  int FontPoints = 8;
  uint8_t FontFlags = 0;
  TColor FontInk = RGB(0, 0, 0);
  // Nearest-entry cache, valid for one palette.
  std::unordered_map<TColor, uint8_t> Nearest;
  std::shared_ptr<const TLogPalette> NearestFor;
};

// The canvas's brush and font, put back when it goes: a box drawn over a
// screen (a hint, a menu, a dialog) leaves the settings the screens carry over
// between their drawings as they were.
class TKeepCanvas {
public:
  explicit TKeepCanvas(TCanvas& canvas)
      : C(canvas),
        Brush(canvas.BrushColor()),
        BrushMode(canvas.BrushStyle()),
        FontPoints(canvas.FontSize()),
        FontFlags(canvas.FontStyle()),
        FontInk(canvas.FontColor()) {}
  ~TKeepCanvas() {
    C.SetBrushColor(Brush);  // makes the brush solid: its style follows
    C.SetBrushStyle(BrushMode);
    C.SetFontSize(FontPoints);
    C.SetFontStyle(FontFlags);
    C.SetFontColor(FontInk);
  }
  TKeepCanvas(const TKeepCanvas&) = delete;
  TKeepCanvas& operator=(const TKeepCanvas&) = delete;

private:
  TCanvas& C;
  const TColor Brush;
  const TBrushStyle BrushMode;
  const int FontPoints;
  const uint8_t FontFlags;
  const TColor FontInk;
};
