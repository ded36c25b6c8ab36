// SPDX-License-Identifier: GPL-3.0-or-later
// The hint window's look.
#include "program/HintBox.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/State.h"
#include "graphics/DrawSurf.h"

namespace {

void SetHintFont(TCanvas& canvas) {
  canvas.SetFontSize(kHintFontSize);
  canvas.SetFontStyle(0);
  canvas.SetFontColor(RGB(0, 0, 0));
}

}  // namespace

TRect HintBoxRect(TCanvas& canvas, int left, int top, int right, int bottom, const std::string& text) {
  const TKeepCanvas keep(canvas);
  SetHintFont(canvas);
  return {left, top, std::max(right, left + kHintPadding + canvas.TextWidth(text) + kHintPadding), bottom};
}

void DrawHintBox(TCanvas& canvas, const TRect& box, const std::string& text) {
  const TKeepCanvas keep(canvas);
  canvas.SetBrushColor(InkSand);
  canvas.FillRect(box);
  canvas.SetBrushColor(RGB(0, 0, 0));
  canvas.FrameRect(box);
  canvas.SetBrushStyle(bsClear);
  SetHintFont(canvas);
  canvas.TextOut(box.Left + kHintPadding, box.Top + (box.Bottom - box.Top - canvas.TextHeight(text)) / 2, text);
}

void PresentWithHint(TDrawSurface& surface, const TRect& box, const std::string& text,
                     const std::function<void()>& present) {
  // The part of the box on the surface; the text never reaches past it.
  const int left = std::clamp(box.Left, 0, surface.Width), right = std::clamp(box.Right, 0, surface.Width);
  const int top = std::clamp(box.Top, 0, surface.Height), bottom = std::clamp(box.Bottom, 0, surface.Height);
  const int w = right - left;
  std::vector<uint8_t> under(static_cast<size_t>(std::max(w, 0)) * static_cast<size_t>(bottom - top));
  for (int y = top; y < bottom; ++y) std::copy_n(surface.ScanLines[y] + left, w, &under[size_t(y - top) * w]);
  DrawHintBox(surface.GetCanvas(), box, text);
  present();
  for (int y = top; y < bottom; ++y) std::copy_n(&under[size_t(y - top) * w], w, surface.ScanLines[y] + left);
}
