// SPDX-License-Identifier: GPL-3.0-or-later
// The contact sheet: every frame of the sprite set at twice its size on a
// checker board (so that transparency shows), each under its number, and
// below them the 256 palette entries, sixteen to a row, each row under the
// number of its first entry. The numbers use a small built-in digit font, so
// the sheet does not depend on the fonts installed.
//
// The class sheet: the fourteen classes in the four players' colours as the
// field shows them, one player a row, each in a cell of the field (sea under
// the ships, land under the cannons and strongholds), at the game's size and
// again three times as large.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "Geometry.h"
#include "OutputFile.h"
#include "Palette.h"
#include "Pipeline.h"
#include "graphics/Frames.h"
#include "graphics/PngFile.h"

namespace art {
namespace {

constexpr int Scale = 2;       // frame pixels per sheet pixel side
constexpr int DigitScale = 3;  // digit pixels per font pixel side
constexpr int SheetW = 1600;
constexpr int Gap = 12;
constexpr int Swatch = 24;  // palette entry squares

// Digits 0..9, five rows of three columns, top row first, bit 2 the left column.
constexpr uint8_t DigitFont[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 2, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

void DrawNumber(cairo_t* cr, int n, double x, double y) {
  const std::string text = std::to_string(n);
  cairo_set_source_rgb(cr, 0.05, 0.05, 0.05);
  for (size_t k = 0; k < text.size(); ++k) {
    const int d = text[k] - '0';
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 3; ++col)
        if (DigitFont[d][row] & (4 >> col))
          cairo_rectangle(cr, x + (k * 4 + col) * DigitScale, y + row * DigitScale, DigitScale, DigitScale);
  }
  cairo_fill(cr);
}

void DrawChecker(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  for (int j = 0; j * 8 < h; ++j) {
    for (int i = 0; i * 8 < w; ++i) {
      const double v = ((i + j) & 1) ? 0.62 : 0.78;
      cairo_set_source_rgb(cr, v, v, v);
      cairo_rectangle(cr, x + i * 8, y + j * 8, 8, 8);
      cairo_fill(cr);
    }
  }
  cairo_restore(cr);
}

struct TPlace {
  int X, Y;
};

// Writes an opaque Cairo image as a PNG file.
std::string WriteSurfacePng(const std::string& path, cairo_surface_t* sheet, const char* what) {
  cairo_surface_flush(sheet);
  if (cairo_surface_status(sheet) != CAIRO_STATUS_SUCCESS)
    return std::string("cannot draw the ") + what + ": " + cairo_status_to_string(cairo_surface_status(sheet));
  // Cairo's opaque pixels are words 0x00RRGGBB; the PNG wants the bytes.
  const int w = cairo_image_surface_get_width(sheet), h = cairo_image_surface_get_height(sheet);
  const unsigned char* data = cairo_image_surface_get_data(sheet);
  const size_t stride = size_t(cairo_image_surface_get_stride(sheet));
  std::vector<uint8_t> rgb(size_t(w) * size_t(h) * 3);
  for (int row = 0; row < h; ++row) {
    const auto* from = reinterpret_cast<const uint32_t*>(data + size_t(row) * stride);
    uint8_t* to = rgb.data() + size_t(row) * size_t(w) * 3;
    for (int col = 0; col < w; ++col) {
      to[3 * col] = uint8_t(from[col] >> 16);
      to[3 * col + 1] = uint8_t(from[col] >> 8);
      to[3 * col + 2] = uint8_t(from[col]);
    }
  }
  std::string png;
  if (const std::string error = EncodeRgbPng(w, h, rgb.data(), ptrdiff_t(w) * 3, png); !error.empty())
    return std::string("cannot encode the ") + what + ": " + error;
  return WriteOutputFile(path, png.data(), png.size());
}

}  // namespace

std::string WriteContactSheet(const std::string& path, const std::vector<TIndexImage>& frames) {
  // Flow the frames into rows.
  const int labelH = 5 * DigitScale + 4;
  std::vector<TPlace> places;
  int x = Gap, y = Gap, rowH = 0;
  for (const TIndexImage& f : frames) {
    const int w = std::max(f.W * Scale, 4 * 4 * DigitScale), h = f.H * Scale + labelH;
    if (x + w + Gap > SheetW && x > Gap) {
      x = Gap;
      y += rowH + Gap;
      rowH = 0;
    }
    places.push_back({x, y});
    x += w + Gap;
    rowH = std::max(rowH, h);
  }
  const int paletteY = y + rowH + 2 * Gap;
  const int labelW = 4 * 4 * DigitScale;
  const int sheetH = paletteY + 16 * (Swatch + 2) + Gap;

  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, SheetW, sheetH);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.9, 0.9, 0.88);
  cairo_paint(cr);
  for (size_t n = 0; n < frames.size(); ++n) {
    const TIndexImage& f = frames[n];
    const TPlace at = places[n];
    DrawNumber(cr, int(n), at.X, at.Y);
    const int fy = at.Y + labelH;
    DrawChecker(cr, at.X, fy, f.W * Scale, f.H * Scale);
    if (!FrameGeometry(int(n)).Drawn) continue;
    cairo_save(cr);
    cairo_translate(cr, at.X, fy);
    cairo_scale(cr, Scale, Scale);
    PutIndexImage(cr, f, 0, 0);
    cairo_restore(cr);
  }
  for (int row = 0; row < 16; ++row) {
    const int sy = paletteY + row * (Swatch + 2);
    DrawNumber(cr, 16 * row, Gap, sy + (Swatch - 5 * DigitScale) / 2);
    for (int col = 0; col < 16; ++col) {
      const pal::TRgb& c = pal::Entry(16 * row + col);
      cairo_set_source_rgb(cr, c.R / 255.0, c.G / 255.0, c.B / 255.0);
      cairo_rectangle(cr, Gap + labelW + col * (Swatch + 2), sy, Swatch, Swatch);
      cairo_fill(cr);
    }
  }
  cairo_destroy(cr);
  const std::string error = WriteSurfacePng(path, sheet, "contact sheet");
  cairo_surface_destroy(sheet);
  return error;
}

std::string WriteClassSheet(const std::string& path, const std::vector<TIndexImage>& frames) {
  constexpr int Cell = 64, Big = 3;
  constexpr int RowW = frClassCount * Cell;
  const int sheetW = Gap + RowW * Big + Gap, sheetH = Gap + frPlayers * Cell + Gap + frPlayers * Cell * Big + Gap;
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, sheetW, sheetH);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.9, 0.9, 0.88);
  cairo_paint(cr);
  // One field cell: its four quarters, then the object at (+8, +4).
  auto cell = [&](int x, int y, int cls, int player) {
    const int ground = cls <= 9 ? frSea + (cls + player) % frSeaPhases : frLand;
    for (int q = 0; q < 4; ++q) PutIndexImage(cr, frames[size_t(ground)], x + 32 * (q % 2), y + 32 * (q / 2));
    PutIndexImage(cr, frames[size_t(ObjectFrame(player, cls))], x + 8, y + 4);
  };
  for (int player = 0; player < frPlayers; ++player) {
    for (int cls = 1; cls <= frClassCount; ++cls) {
      cell(Gap + (cls - 1) * Cell, Gap + player * Cell, cls, player);
      cairo_save(cr);
      cairo_translate(cr, Gap + (cls - 1) * Cell * Big, Gap + frPlayers * Cell + Gap + player * Cell * Big);
      cairo_scale(cr, Big, Big);
      cell(0, 0, cls, player);
      cairo_restore(cr);
    }
  }
  cairo_destroy(cr);
  const std::string error = WriteSurfacePng(path, sheet, "class sheet");
  cairo_surface_destroy(sheet);
  return error;
}

}  // namespace art
