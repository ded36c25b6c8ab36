// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas's font: one sans-serif face (Liberation Sans when installed),
// found once through fontconfig and opened at 96 dots per inch, lazily for
// each size and style the screens ask for. Text is rendered without
// anti-aliasing, so that every ink pixel is one palette index. A text's
// height is the face's line height, a pixel more for the rare letter that
// reaches above it (an accented capital at a small size). With no usable font
// the canvas draws no text and measures every text as 0 x 0.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct _TTF_Font;  // SDL_ttf's font, kept out of the canvas's users

// A face opened at one size in points and one style (fsBold, fsUnderline).
// Owned by the face cache; valid until the font file changes.
class TFontFace {
public:
  TFontFace(_TTF_Font* font, int points, uint8_t style) : Font(font), Points(points), Style(style) {}
  ~TFontFace();
  TFontFace(const TFontFace&) = delete;
  TFontFace& operator=(const TFontFace&) = delete;

  // A text as this face lays it out: its extent, and its ink one byte a
  // pixel (0 background), InkW x InkH, row by row.
  struct TLaidOut {
    bool Measured = false;
    int W = 0, H = 0;
    int InkW = 0, InkH = 0;
    std::vector<uint8_t> Ink;
  };
  // The screens write the same texts every tick: each is laid out once.
  const TLaidOut& LayOut(const std::string& text);

  _TTF_Font* Font;
  const int Points;
  const uint8_t Style;

private:
  std::unordered_map<std::string, TLaidOut> Known;
};

// The face for a size and style, opened on first use; null when there is no
// usable font.
TFontFace* FindFontFace(int points, uint8_t style);

// Uses this font file for all text instead of the one fontconfig finds (an
// empty path goes back to fontconfig). Closes every face opened so far. A
// file that cannot be opened as a font leaves the canvas without text.
void SetFontFile(const std::string& path);

// The regular face's font file in use, found on first call; empty when none.
std::string FontFile();
