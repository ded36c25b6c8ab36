// SPDX-License-Identifier: GPL-3.0-or-later
// The line while a film plays: the turn, whose move it is, the record out of
// the film's, the speed ("End of the film" at its end), and under it the
// film's keys. A light box with a thin dark frame at the screen's foot,
// where it hides nothing of the field's top (the panel is closed in a film).
// The field after a game's end shows its own line the same way, in the same band.
#include <algorithm>
#include <string>

#include "game/Form1.h"
#include "game/Layout.h"
#include "graphics/Canvas.h"
#include "screens/Screens.h"

namespace {

constexpr TColor LineFrame = RGB(60, 40, 20);
constexpr TColor LineInk = RGB(40, 24, 8);

void LineBox(TCanvas& canvas, const TRect& box) {
  canvas.SetBrushColor(InkSand);
  canvas.FillRect(box);
  canvas.SetBrushColor(LineFrame);
  canvas.FrameRect(box);
  canvas.SetBrushStyle(bsClear);
  canvas.SetFontColor(LineInk);
}

}  // namespace

void DrawMovieLine(const TForm1& form) {
  TCanvas& canvas = form.Surface->GetCanvas();
  const TKeepCanvas kept(canvas);
  canvas.SetFontSize(10);
  canvas.SetFontStyle(fsBold);
  const std::string status = form.Movie->StatusText();
  const std::string keys = TMovie::KeysText();
  const int line = canvas.TextHeight(status);
  const int w = std::max(canvas.TextWidth(status), canvas.TextWidth(keys)) + 24, h = 2 * line + 10;
  // Centred in its band at the screen's foot, two pixels clear of the edge.
  const TBox band = MovieLineBand();
  const int left = std::max(0, (ScreenW - w) / 2), top = std::max(band.Top, band.Bottom - 2 - h);
  LineBox(canvas, {left, top, std::min(left + w, ScreenW), std::min(top + h, band.Bottom)});
  canvas.TextOut(left + 12, top + 4, status);
  canvas.SetFontStyle(0);
  canvas.TextOut(left + 12, top + 5 + line, keys);
}

void DrawFieldLine(const TForm1& form, const std::string& text) {
  TCanvas& canvas = form.Surface->GetCanvas();
  const TKeepCanvas kept(canvas);
  canvas.SetFontSize(10);
  canvas.SetFontStyle(fsBold);
  const int w = canvas.TextWidth(text) + 24, h = canvas.TextHeight(text) + 8;
  const TBox band = MovieLineBand();
  const int left = std::max(4, (ScreenW - w) / 2), top = std::max(band.Top, band.Bottom - 2 - h);
  LineBox(canvas, {left, top, left + w, top + h});
  canvas.TextOut(left + 12, top + 4, text);
}
