// SPDX-License-Identifier: GPL-3.0-or-later
// The hint window over a panel button: a light box with a thin black frame
// and the text in black, drawn over the picture while it is presented.
#pragma once

#include <functional>
#include <string>

#include "graphics/Canvas.h"

class TDrawSurface;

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

// Runs present with the hint drawn over the surface, then puts the pixels
// under it back: the screens that do not repaint their background must not
// keep a hint that has gone.
void PresentWithHint(TDrawSurface& surface, const TRect& box, const std::string& text,
                     const std::function<void()>& present);
