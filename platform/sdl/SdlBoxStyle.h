// SPDX-License-Identifier: GPL-3.0-or-later
// The look the boxes drawn over the picture share (the file dialogs, the
// message and question boxes): parchment in a dark frame, the title in the
// game's blue, brown buttons with their captions in sand.
#pragma once

#include <string>

#include "graphics/Canvas.h"

namespace box_style {

constexpr int TitlePoints = 14;
constexpr int TextPoints = 12;
constexpr int Margin = 14;
constexpr int ButtonW = 90, ButtonH = 28;

constexpr TColor Paper = RGB(250, 220, 180);  // the sand of the game's ink
constexpr TColor ListPaper = RGB(255, 244, 220);
constexpr TColor Frame = RGB(60, 40, 20);
constexpr TColor Brown = RGB(180, 120, 80);
constexpr TColor LightBrown = RGB(205, 150, 100);  // a button under the pointer
constexpr TColor Blue = RGB(0, 0, 224);            // the game's blue
constexpr TColor Ink = RGB(0, 0, 0);
constexpr TColor White = RGB(255, 255, 255);

inline bool Inside(const TRect& r, int x, int y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }

inline TRect Inset(const TRect& r, int d) { return {r.Left + d, r.Top + d, r.Right - d, r.Bottom - d}; }

// Text drawn with a clear brush, so the box under it shows through.
inline void Write(TCanvas& canvas, int x, int y, const std::string& text, TColor color) {
  canvas.SetBrushStyle(bsClear);
  canvas.SetFontColor(color);
  canvas.TextOut(x, y, text);
  canvas.SetBrushStyle(bsSolid);
}

inline void Fill(TCanvas& canvas, const TRect& r, TColor color) {
  canvas.SetBrushColor(color);
  canvas.FillRect(r);
}

inline void Outline(TCanvas& canvas, const TRect& r, TColor color) {
  canvas.SetBrushColor(color);
  canvas.FrameRect(r);
}

// The box itself: the dark frame, a brown line inside it, the parchment.
inline void DrawFrame(TCanvas& canvas, const TRect& box) {
  Fill(canvas, box, Frame);
  Outline(canvas, Inset(box, 2), Brown);
  Fill(canvas, Inset(box, 3), Paper);
}

// The title centred across the box at top, in the title's font; the canvas
// is left in the text's font.
inline void DrawTitle(TCanvas& canvas, const TRect& box, int top, const std::string& title) {
  canvas.SetFontSize(TitlePoints);
  canvas.SetFontStyle(fsBold);
  Write(canvas, (box.Left + box.Right - canvas.TextWidth(title)) / 2, top, title, Blue);
  canvas.SetFontSize(TextPoints);
  canvas.SetFontStyle(0);
}

// How a button looks now.
struct TButtonLook {
  bool Pressed = false;  // held down on it
  bool Hover = false;    // the pointer is over it
  bool Default = false;  // Enter takes it: ringed in the game's blue
};

inline void DrawButton(TCanvas& canvas, const TRect& r, const std::string& caption, TButtonLook look) {
  Fill(canvas, r, Frame);
  Fill(canvas, Inset(r, look.Pressed ? 2 : 1), look.Hover && !look.Pressed ? LightBrown : Brown);
  if (look.Default) Outline(canvas, Inset(r, look.Pressed ? 3 : 2), Blue);
  canvas.SetFontStyle(fsBold);
  const int w = canvas.TextWidth(caption), h = canvas.TextHeight(caption);
  Write(canvas, (r.Left + r.Right - w) / 2, (r.Top + r.Bottom - h) / 2, caption, Paper);
  canvas.SetFontStyle(0);
}

}  // namespace box_style
