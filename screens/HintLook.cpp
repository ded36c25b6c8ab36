// SPDX-License-Identifier: GPL-3.0-or-later
// The hint's look.
#include "screens/HintLook.h"

#include <algorithm>

#include "game/State.h"

namespace {

void SetHintFont(TCanvas& canvas) {
  canvas.SetFontSize(kHintFontSize);
  canvas.SetFontStyle(0);
  canvas.SetFontColor(RGB(0, 0, 0));
}

}  // namespace

TRect HintBoxRect(TCanvas& canvas, int left, int top, int right, int bottom, const std::string& text) {
  const TKeepCanvas keep(canvas);
  // The width is measured in the hint's own font, and keep restores the caller's on return. With
  // left and right 0 and a text 80 wide, the box's right becomes 100.
  SetHintFont(canvas);
  return {left, top, std::max(right, left + kHintPadding + canvas.TextWidth(text) + kHintPadding), bottom};
}

void DrawHintBox(TCanvas& canvas, const TRect& box, const std::string& text) {
  const TKeepCanvas keep(canvas);
  canvas.SetBrushColor(InkSand);
  canvas.FillRect(box);
  canvas.SetBrushColor(RGB(0, 0, 0));
  canvas.FrameRect(box);
  // Setting a colour makes the brush solid, so it is cleared after the frame; otherwise the text
  // would stand on a black block.
  canvas.SetBrushStyle(bsClear);
  SetHintFont(canvas);
  canvas.TextOut(box.Left + kHintPadding, box.Top + (box.Bottom - box.Top - canvas.TextHeight(text)) / 2, text);
}
