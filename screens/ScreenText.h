// SPDX-License-Identifier: GPL-3.0-or-later
// Text placements shared by the menu and rules screens: text centred on a
// column, and the shadowed titles (grey three pixels down-right, blue on top).
#pragma once

#include <string>

#include "game/State.h"
#include "graphics/Canvas.h"

constexpr TColor TitleGrey = RGB(128, 128, 128);
constexpr TColor ShadowGrey = RGB(100, 100, 100);

// Writes text in the current font centred on x, its top at y.
inline void TextCentred(TCanvas& canvas, int x, int y, const std::string& text) {
  canvas.TextOut(x - canvas.TextWidth(text) / 2, y, text);
}

// A title centred on x at y: its title-grey shadow first, then InkBlue.
inline void ShadowedTitle(TCanvas& canvas, int x, int y, const std::string& text) {
  canvas.SetFontColor(TitleGrey);
  TextCentred(canvas, x + 3, y + 3, text);
  canvas.SetFontColor(InkBlue);
  TextCentred(canvas, x, y, text);
}
