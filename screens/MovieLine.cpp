// SPDX-License-Identifier: GPL-3.0-or-later
// The line over the field while a film plays: the turn, whose move it is,
// the record out of the film's, the speed; "End of the film" at its end. A
// light box with a thin dark frame at the top of the field, left of the
// wind rose, like the panel's hints; the field after a game's end shows its
// line the same way.
#include <algorithm>
#include <string>

#include "game/Form1.h"
#include "graphics/Canvas.h"
#include "screens/Screens.h"

void DrawMovieLine(const TForm1& form) { DrawFieldLine(form, form.Movie->StatusText()); }

void DrawFieldLine(const TForm1& form, const std::string& text) {
  TCanvas& canvas = form.Surface->GetCanvas();
  const TKeepCanvas kept(canvas);
  canvas.SetFontSize(10);
  canvas.SetFontStyle(fsBold);
  const int w = canvas.TextWidth(text) + 24, h = canvas.TextHeight(text) + 8;
  const int left = std::max(4, (ScreenW - w) / 2), top = 6;
  const TRect box{left, top, left + w, top + h};
  canvas.SetBrushColor(InkSand);
  canvas.FillRect(box);
  canvas.SetBrushColor(RGB(60, 40, 20));
  canvas.FrameRect(box);
  canvas.SetBrushStyle(bsClear);
  canvas.SetFontColor(RGB(40, 24, 8));
  canvas.TextOut(left + 12, top + 4, text);
}
