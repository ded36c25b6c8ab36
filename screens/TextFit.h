// SPDX-License-Identifier: GPL-3.0-or-later
// Text that fits its room and reads over any picture: a text cut to the
// width it has, and text with a one-pixel outline in a dark colour.
#pragma once

#include <string>

#include "graphics/Canvas.h"

// The longest start of text, in whole characters, that the canvas's font
// writes within width pixels; all of it when it fits.
std::string FitToWidth(TCanvas& canvas, const std::string& text, int width);

// Writes text at (x, y) in the font colour over an outline one pixel wide in
// outline: the text's letters first stamped in that colour at the eight
// places around. The brush is left clear.
void OutlinedText(TCanvas& canvas, int x, int y, const std::string& text, TColor outline);

// Writes text at (x, y) in the font colour on a light ground (the framed
// windows' parchment): a light colour (a player's lime) gets a black outline
// to stand out, a dark one (blue, red) reads as it is.
void TextOnLightGround(TCanvas& canvas, int x, int y, const std::string& text);
