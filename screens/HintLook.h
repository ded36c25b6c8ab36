// SPDX-License-Identifier: GPL-3.0-or-later
// The hint's look: a light box with a thin black frame and the text in
// black, for a panel button's hint and for the field's word at the pointer.
#pragma once

#include <string>

#include "graphics/Canvas.h"

// The hint's text size in points and its distance from the box's left edge.
inline constexpr int kHintFontSize = 9;
inline constexpr int kHintPadding = 10;

// The box of a hint asked for at (left, top, right, bottom). It was measured
// in the canvas's font of the moment; when the hint's own font is wider, the
// box grows to the right to hold the text.
TRect HintBoxRect(TCanvas& canvas, int left, int top, int right, int bottom, const std::string& text);

// Draws the hint in box. The canvas's brush and font settings are left as
// they were.
void DrawHintBox(TCanvas& canvas, const TRect& box, const std::string& text);
