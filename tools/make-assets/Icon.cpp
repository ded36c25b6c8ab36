// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop icon. Drawn in a 256-unit square whatever the output: the
// full picture (a three-masted ship, its rigging, a brass rim) from 32
// pixels up and for the SVG; a bolder one below, a single mast and sail with
// thick outlines, since the full picture turns to mud at 16 and 24 pixels.
#include "Icon.h"

#include <cairo-svg.h>

#include <cmath>
#include <initializer_list>
#include <sstream>
#include <vector>

#include "ArtKit.h"
#include "OutputFile.h"
#include "Palette.h"
#include "graphics/PngFile.h"

namespace art {
namespace {

using namespace pal;

constexpr double Units = 256;
constexpr double Cx = 128, Cy = 128, Radius = 118;

void Polygon(cairo_t* cr, std::initializer_list<double> xy) {
  const double* v = xy.begin();
  cairo_move_to(cr, v[0], v[1]);
  for (size_t i = 2; i + 1 < xy.size(); i += 2) cairo_line_to(cr, v[i], v[i + 1]);
  cairo_close_path(cr);
}

// A vertical gradient from top to bottom as the source.
void Vertical(cairo_t* cr, double y0, double y1, TColour top, TColour bottom) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(g, 0, top.R, top.G, top.B);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.R, bottom.G, bottom.B);
  cairo_set_source(cr, g);
  cairo_pattern_destroy(g);
}

// A horizontal gradient, lit on the left as the title picture is.
void Across(cairo_t* cr, double x0, double x1, TColour lit, TColour dark) {
  cairo_pattern_t* g = cairo_pattern_create_linear(x0, 0, x1, 0);
  cairo_pattern_add_color_stop_rgb(g, 0, lit.R, lit.G, lit.B);
  cairo_pattern_add_color_stop_rgb(g, 1, dark.R, dark.G, dark.B);
  cairo_set_source(cr, g);
  cairo_pattern_destroy(g);
}

void Outline(cairo_t* cr, TColour c, double width) {
  SetSource(cr, c);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// The badge's ground: sky above a horizon at y, sea below.
void SkyAndSea(cairo_t* cr, double horizon) {
  cairo_arc(cr, Cx, Cy, Radius, 0, 2 * M_PI);
  cairo_clip(cr);
  Vertical(cr, Cy - Radius, horizon, Ramp(rmSky, 2), Ramp(rmSky, 9));
  cairo_paint(cr);
  cairo_rectangle(cr, 0, horizon, Units, Units - horizon);
  Vertical(cr, horizon, Cy + Radius, Ramp(rmSea, 13), Ramp(rmSea, 4));
  cairo_fill(cr);
}

// A square sail hung from a yard, bellied forward (to the right).
void SquareSail(cairo_t* cr, double xl, double xr, double y, double h, double belly, double edge) {
  SquareSailPath(cr, xl, xr, y, h, belly);
  Across(cr, xl, xr + belly, Ramp(rmCanvas, 11), Ramp(rmCanvas, 5));
  cairo_fill_preserve(cr);
  Outline(cr, Ramp(rmCanvas, 1), edge);
}

// The hull from stern (left) to bow (right), its waterline at the bottom.
void HullPath(cairo_t* cr, double x0, double x1, double top, double bottom) {
  const double w = x1 - x0;
  cairo_move_to(cr, x0, top - 6);
  cairo_line_to(cr, x0 + w * 0.15, top);
  cairo_curve_to(cr, x0 + w * 0.45, top + 6, x0 + w * 0.75, top + 4, x1, top - 10);
  cairo_curve_to(cr, x1 - 4, top + 14, x1 - 14, bottom - 8, x1 - 30, bottom);
  cairo_line_to(cr, x0 + w * 0.2, bottom);
  cairo_curve_to(cr, x0 + 12, bottom - 8, x0 + 4, top + 10, x0, top - 6);
  cairo_close_path(cr);
}

// A band of sea in front of the hull, its crests at y.
void WaveBand(cairo_t* cr, double y, double amplitude, int crests) {
  cairo_move_to(cr, 0, y);
  for (int k = 0; k <= 64; ++k) {
    const double x = Units * k / 64;
    cairo_line_to(cr, x, y - amplitude * std::fabs(std::sin(M_PI * crests * k / 64)));
  }
  cairo_line_to(cr, Units, Units);
  cairo_line_to(cr, 0, Units);
  cairo_close_path(cr);
}

void PaintFull(cairo_t* cr) {
  cairo_save(cr);
  SkyAndSea(cr, 166);
  // A lighthouse on the horizon, as on the title, its beam across the sky.
  Polygon(cr, {16, 166, 42, 166, 36, 158, 22, 158});
  SetSource(cr, Ramp(rmSea, 5));
  cairo_fill(cr);
  Polygon(cr, {25, 158, 33, 158, 31.5, 128, 26.5, 128});
  SetSource(cr, Ramp(rmCanvas, 10));
  cairo_fill(cr);
  cairo_rectangle(cr, 26, 141, 6, 5);
  SetSource(cr, Ramp(rmRedShade, 1));
  cairo_fill(cr);
  Polygon(cr, {29, 124, 70, 110, 70, 134});
  SetSource(cr, Ramp(rmBrass, 9), 0.55);
  cairo_fill(cr);
  cairo_arc(cr, 29, 124, 4, 0, 2 * M_PI);
  SetSource(cr, Ramp(rmBrass, 9));
  cairo_fill(cr);
  // Rigging behind the sails.
  cairo_move_to(cr, 132, 34), cairo_line_to(cr, 96, 62);
  cairo_move_to(cr, 132, 34), cairo_line_to(cr, 166, 56);
  cairo_move_to(cr, 166, 56), cairo_line_to(cr, 226, 146);
  cairo_move_to(cr, 96, 62), cairo_line_to(cr, 62, 160);
  Outline(cr, Ramp(rmWood, 1), 1.6);
  // Masts.
  const double masts[3][2] = {{96, 62}, {132, 34}, {166, 56}};
  for (const auto& m : masts) {
    Polygon(cr, {m[0] - 2.5, m[1], m[0] + 2.5, m[1], m[0] + 3.5, 172, m[0] - 3.5, 172});
    SetSource(cr, Ramp(rmWood, 6));
    cairo_fill_preserve(cr);
    Outline(cr, Ramp(rmWood, 1), 1.2);
  }
  // Two tiers of sails to a mast, the lower wider.
  const double widths[3] = {0.8, 1.0, 0.86};
  for (int i = 0; i < 3; ++i) {
    const double x = masts[i][0], top = masts[i][1] + 6, s = widths[i];
    const double span = 150 - top, upper = span * 0.42, lower = span * 0.52;
    SquareSail(cr, x - 17 * s, x + 17 * s, top, upper, 5 * s, 2);
    SquareSail(cr, x - 24 * s, x + 24 * s, top + upper + 3, lower, 7 * s, 2);
    // The yards.
    cairo_move_to(cr, x - 20 * s, top), cairo_line_to(cr, x + 20 * s, top);
    cairo_move_to(cr, x - 27 * s, top + upper + 3), cairo_line_to(cr, x + 27 * s, top + upper + 3);
    Outline(cr, Ramp(rmWood, 2), 3);
  }
  // The jib from the foremast to the bowsprit.
  cairo_move_to(cr, 170, 66);
  cairo_curve_to(cr, 190, 100, 206, 124, 220, 148);
  cairo_line_to(cr, 174, 150);
  cairo_close_path(cr);
  Across(cr, 170, 220, Ramp(rmCanvas, 10), Ramp(rmCanvas, 6));
  cairo_fill_preserve(cr);
  Outline(cr, Ramp(rmCanvas, 1), 2);
  // The pennant streaming from the main top, in the first player's red.
  cairo_move_to(cr, 132, 32), cairo_curve_to(cr, 116, 26, 104, 32, 86, 27), cairo_line_to(cr, 132, 40);
  cairo_close_path(cr);
  SetSource(cr, Ramp(rmRedShade, 1));
  cairo_fill_preserve(cr);
  Outline(cr, Ramp(rmWood, 0), 1.2);
  // Bowsprit and hull.
  cairo_move_to(cr, 196, 164), cairo_line_to(cr, 228, 144);
  Outline(cr, Ramp(rmWood, 4), 5);
  HullPath(cr, 48, 214, 166, 204);
  Vertical(cr, 156, 204, Ramp(rmWood, 11), Ramp(rmWood, 2));
  cairo_fill_preserve(cr);
  Outline(cr, Ramp(rmWood, 0), 2.5);
  // The ochre band with its gun ports, and a lit stern window.
  cairo_move_to(cr, 58, 176), cairo_curve_to(cr, 104, 184, 160, 184, 206, 170);
  cairo_line_to(cr, 204, 178), cairo_curve_to(cr, 160, 192, 104, 192, 60, 184);
  cairo_close_path(cr);
  SetSource(cr, Ramp(rmBrass, 5));
  cairo_fill(cr);
  for (double x = 76; x < 196; x += 16) {
    const double t = (x - 58) / 148, y = 177 + 5 * std::sin(M_PI * t) - 1.5 * t * t * 4;
    cairo_rectangle(cr, x, y, 6, 6);
  }
  SetSource(cr, Ramp(rmWood, 0));
  cairo_fill(cr);
  Polygon(cr, {53, 164, 63, 166, 63, 173, 55, 171});
  SetSource(cr, Ramp(rmBrass, 8));
  cairo_fill(cr);
  // The sea over the waterline, foam at the bow.
  WaveBand(cr, 202, 7, 6);
  Vertical(cr, 194, Cy + Radius, Ramp(rmSea, 12), Ramp(rmSea, 3));
  cairo_fill(cr);
  for (int k = 0; k < 9; ++k) {
    cairo_arc(cr, 188 + k * 5.5, 200 - 4 * std::sin(k * 0.7), 4 + (k % 3), 0, 2 * M_PI);
    cairo_new_sub_path(cr);
  }
  SetSource(cr, Ramp(rmFoam, 3));
  cairo_fill(cr);
  cairo_move_to(cr, 30, 226), cairo_curve_to(cr, 60, 218, 90, 234, 120, 224);
  cairo_move_to(cr, 140, 232), cairo_curve_to(cr, 170, 222, 200, 236, 230, 224);
  Outline(cr, Ramp(rmSea, 17), 3);
  cairo_restore(cr);
  // The brass rim, lit from the upper left, with a dark edge outside.
  cairo_arc(cr, Cx, Cy, Radius, 0, 2 * M_PI);
  cairo_pattern_t* rim = cairo_pattern_create_linear(30, 30, 226, 226);
  const TColour lit = Ramp(rmBrass, 8), dark = Ramp(rmBrass, 2);
  cairo_pattern_add_color_stop_rgb(rim, 0, lit.R, lit.G, lit.B);
  cairo_pattern_add_color_stop_rgb(rim, 1, dark.R, dark.G, dark.B);
  cairo_set_source(cr, rim);
  cairo_pattern_destroy(rim);
  cairo_set_line_width(cr, 12);
  cairo_stroke(cr);
  cairo_arc(cr, Cx, Cy, Radius + 6.5, 0, 2 * M_PI);
  Outline(cr, Ramp(rmWood, 0), 3);
}

// At 16 and 24 pixels: a unit here is 1/16 to 1/11 of a pixel, so every
// line is at least a pixel wide and the sail is the one light shape.
void PaintBold(cairo_t* cr) {
  cairo_save(cr);
  SkyAndSea(cr, 176);
  cairo_restore(cr);
  // Mast, then the sail over it, then the pennant at the top.
  cairo_rectangle(cr, 116, 26, 16, 150);
  SetSource(cr, Ramp(rmWood, 0));
  cairo_fill(cr);
  cairo_move_to(cr, 58, 52);
  cairo_line_to(cr, 182, 52);
  cairo_curve_to(cr, 206, 84, 206, 124, 188, 152);
  cairo_line_to(cr, 66, 152);
  cairo_curve_to(cr, 78, 120, 78, 84, 58, 52);
  cairo_close_path(cr);
  SetSource(cr, Ramp(rmCanvas, 11));
  cairo_fill_preserve(cr);
  Outline(cr, Ramp(rmWood, 0), 14);
  Polygon(cr, {132, 20, 192, 34, 132, 48});
  SetSource(cr, Ramp(rmRedShade, 1));
  cairo_fill(cr);
  // The hull, wide and dark against the sea.
  cairo_move_to(cr, 28, 158);
  cairo_line_to(cr, 228, 158);
  cairo_line_to(cr, 194, 210);
  cairo_line_to(cr, 62, 210);
  cairo_close_path(cr);
  SetSource(cr, Ramp(rmWood, 6));
  cairo_fill_preserve(cr);
  Outline(cr, Ramp(rmWood, 0), 14);
  // The rim: a dark ring that holds the small shape together on any ground.
  cairo_arc(cr, Cx, Cy, Radius, 0, 2 * M_PI);
  Outline(cr, Ramp(rmSea, 1), 16);
}

void PaintIcon(cairo_t* cr, double size) {
  cairo_scale(cr, size / Units, size / Units);
  if (size < 32)
    PaintBold(cr);
  else
    PaintFull(cr);
}

std::string Failed(cairo_surface_t* s, const std::string& what) {
  const cairo_status_t status = cairo_surface_status(s);
  return status == CAIRO_STATUS_SUCCESS ? "" : "cannot draw " + what + ": " + cairo_status_to_string(status);
}

// The icon drawn at size pixels as red, green, blue and alpha bytes, row by
// row; empty with error set when Cairo could not draw it.
std::vector<uint8_t> IconPixels(int size, std::string& error) {
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(image);
  PaintIcon(cr, size);
  cairo_destroy(cr);
  cairo_surface_flush(image);
  error = Failed(image, std::to_string(size) + " pixel icon");
  if (!error.empty()) {
    cairo_surface_destroy(image);
    return {};
  }
  // Cairo keeps words 0xAARRGGBB with the colour premultiplied; PNG files and
  // SDL's window icon want plain bytes.
  const unsigned char* data = cairo_image_surface_get_data(image);
  const size_t stride = size_t(cairo_image_surface_get_stride(image));
  std::vector<uint8_t> rgba(size_t(size) * size_t(size) * 4);
  for (int row = 0; row < size; ++row) {
    const auto* from = reinterpret_cast<const uint32_t*>(data + size_t(row) * stride);
    uint8_t* to = rgba.data() + size_t(row) * size_t(size) * 4;
    for (int col = 0; col < size; ++col) {
      const uint32_t px = from[col], a = px >> 24;
      const auto plain = [a](uint32_t c) { return a == 0 ? uint8_t(0) : uint8_t((c * 255 + a / 2) / a); };
      to[4 * col] = plain((px >> 16) & 255);
      to[4 * col + 1] = plain((px >> 8) & 255);
      to[4 * col + 2] = plain(px & 255);
      to[4 * col + 3] = uint8_t(a);
    }
  }
  cairo_surface_destroy(image);
  return rgba;
}

std::string WritePngIcon(const std::string& path, int size) {
  std::string error;
  const std::vector<uint8_t> rgba = IconPixels(size, error);
  if (!error.empty()) return error;
  std::string png;
  if (error = EncodeRgbaPng(size, size, rgba.data(), ptrdiff_t(size) * 4, png); !error.empty())
    return "cannot encode " + path + ": " + error;
  return WriteOutputFile(path, png.data(), png.size());
}

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

std::string WriteSvgIcon(const std::string& path) {
  std::string svg;
  cairo_surface_t* surface = cairo_svg_surface_create_for_stream(AppendBytes, &svg, Units, Units);
  cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
  cairo_t* cr = cairo_create(surface);
  PaintIcon(cr, Units);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const std::string error = Failed(surface, path);
  cairo_surface_destroy(surface);
  if (!error.empty()) return error;
  return WriteOutputFile(path, svg.data(), svg.size());
}

}  // namespace

std::string WriteIcons(const std::string& folder) {
  for (const int size : IconSizes)
    if (std::string error = WritePngIcon(folder + "/tidereach-" + std::to_string(size) + ".png", size); !error.empty())
      return error;
  return WriteSvgIcon(folder + "/tidereach.svg");
}

std::string WriteWindowIconSource(const std::string& path) {
  std::string error;
  const std::vector<uint8_t> rgba = IconPixels(WindowIconSize, error);
  if (!error.empty()) return error;
  std::ostringstream out;
  out << "// Generated by tools/make-assets: the window's icon. Do not edit; change\n"
         "// the generator instead.\n"
         "#include \"resources/WindowIcon.h\"\n\n";
  out << "static_assert(WindowIconSize == " << WindowIconSize << ");\n\n";
  out << "const uint8_t WindowIconPixels[WindowIconSize][WindowIconSize][4] = {\n";
  for (int y = 0; y < WindowIconSize; ++y) {
    out << "    {  // row " << y << "\n";
    for (int x = 0; x < WindowIconSize; ++x) {
      const uint8_t* p = &rgba[(size_t(y) * WindowIconSize + size_t(x)) * 4];
      out << (x % 6 == 0 ? "        " : " ") << "{" << int(p[0]) << ", " << int(p[1]) << ", " << int(p[2]) << ", "
          << int(p[3]) << "},";
      if (x % 6 == 5 || x == WindowIconSize - 1) out << "\n";
    }
    out << "    },\n";
  }
  out << "};\n";
  const std::string text = out.str();
  return WriteOutputFile(path, text.data(), text.size());
}

}  // namespace art
