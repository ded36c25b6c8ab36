// SPDX-License-Identifier: GPL-3.0-or-later
// Texts cut to their room and outlined texts.
#include "screens/TextFit.h"

std::string FitToWidth(TCanvas& canvas, const std::string& text, int width) {
  std::string fitted = text;
  while (!fitted.empty() && canvas.TextWidth(fitted) > width) {
    // Drop the last character whole: its UTF-8 continuation bytes, then the
    // byte that leads them.
    while (!fitted.empty() && (static_cast<unsigned char>(fitted.back()) & 0xC0) == 0x80) fitted.pop_back();
    if (!fitted.empty()) fitted.pop_back();
  }
  return fitted;
}

void OutlinedText(TCanvas& canvas, int x, int y, const std::string& text, TColor outline) {
  canvas.SetBrushStyle(bsClear);
  const TColor ink = canvas.FontColor();
  canvas.SetFontColor(outline);
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (dx != 0 || dy != 0) canvas.TextOut(x + dx, y + dy, text);
    }
  }
  canvas.SetFontColor(ink);
  canvas.TextOut(x, y, text);
}

void TextOnLightGround(TCanvas& canvas, int x, int y, const std::string& text) {
  const TColor ink = canvas.FontColor();
  const int lightness = (299 * RedOf(ink) + 587 * GreenOf(ink) + 114 * BlueOf(ink)) / 1000;
  if (lightness > 128) {
    OutlinedText(canvas, x, y, text, RGB(0, 0, 0));
  } else {
    canvas.SetBrushStyle(bsClear);
    canvas.TextOut(x, y, text);
  }
}
