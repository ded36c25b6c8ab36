// SPDX-License-Identifier: GPL-3.0-or-later
// The ten border pieces of a framed window (frames 19 to 28).
//
// A window of W x H tiles is drawn tile by tile: the parchment of a tile,
// then the border piece of that tile at an offset (-20 or +20 across, -16 or
// +16 down), and after all tiles four extra pieces that close the gaps the
// offsets leave (a side piece above the bottom corners, a top and a bottom
// piece left of the right corners). So that every window size comes out
// closed and seamless:
// - the frame lies wholly outside the window: 20 pixels on the left and
//   right, 16 above and below; the parchment of later tiles never covers it;
// - along the frame everything repeats every 8 pixels, and every piece is
//   laid at a multiple of 8 from the frame's corners (the extra pieces
//   overlap the regular ones by 24 or 32 pixels and still match);
// - the top corners reach 96 rows down, which closes a window two tiles high
//   (it gets no extra side piece) down to its bottom corners.
// The corners carry brass plates with a small fan reaching into the window;
// piece 2 (left, third row from the bottom) carries a ship's wheel boss and
// piece 7 (right, second row) a compass boss.
#include <cmath>

#include "Painters.h"
#include "Woodwork.h"

namespace art {
namespace {

using namespace pal;
using namespace wood;

constexpr int SideW = 20;  // left and right bands
constexpr int TopH = 16;   // top and bottom bands

// clang-format off
constexpr TZoneSpan SideSpans[] = {
  // from   to    zone
  { 0,  1, znOutline},
  { 1,  6, znMoulding},
  { 6, 12, znRope},
  {12, 17, znMoulding},
  {17, 18, znFillet},
  {18, 20, znGroove},
};
constexpr TZoneSpan TopSpans[] = {
  { 0,  1, znOutline},
  { 1,  4, znMoulding},
  { 4, 10, znRope},
  {10, 13, znMoulding},
  {13, 14, znFillet},
  {14, 16, znGroove},
};
// clang-format on
constexpr TProfile SideProfile{SideSpans, int(std::size(SideSpans))};
constexpr TProfile TopProfile{TopSpans, int(std::size(TopSpans))};

// Where the window's edges lie in a piece: -1e9 when the piece has no such
// edge. hSide -1 for a left edge, +1 for a right one; vSide likewise.
struct TEdges {
  double EdgeX, EdgeY;
  int HSide, VSide;
};

TEdges EdgesOf(int piece) {
  constexpr double None = -1e9;
  switch (piece) {
    case 0:
      return {20, 16, -1, -1};
    case 1:
    case 2:
      return {20, None, -1, 0};
    case 3:
      return {20, 48, -1, 1};
    case 4:
      return {None, 16, 0, -1};
    case 5:
      return {None, 48, 0, 1};
    case 6:
      return {44, 16, 1, -1};
    case 7:
    case 8:
      return {44, None, 1, 0};
    default:
      return {44, 48, 1, 1};
  }
}

// How far (x, y) lies outside the window across and down; negative inside.
void Outside(const TEdges& e, double x, double y, double& outH, double& outV) {
  outH = e.HSide == 0 ? -1e9 : (e.HSide < 0 ? e.EdgeX - x : x - e.EdgeX);
  outV = e.VSide == 0 ? -1e9 : (e.VSide < 0 ? e.EdgeY - y : y - e.EdgeY);
}

// A brass plate over the corner square, a fan of brass and ink reaching
// into the window, and a rivet.
void PaintCorner(cairo_t* cr, double cx, double cy, int sx, int sy) {
  // The fan inside the window: a quarter disc with a rim, in the quadrant
  // away from the frame.
  const double a0 = std::atan2(-sy, -sx);
  const double start = a0 - M_PI / 4, end = a0 + M_PI / 4;
  cairo_move_to(cr, cx, cy);
  cairo_arc(cr, cx, cy, 15, start, end);
  cairo_close_path(cr);
  SetSource(cr, Ramp(rmBrass, 0));
  cairo_fill(cr);
  cairo_move_to(cr, cx, cy);
  cairo_arc(cr, cx, cy, 14, start, end);
  cairo_close_path(cr);
  SetSource(cr, Ramp(rmBrass, 5));
  cairo_fill(cr);
  // Ribs of the fan.
  SetSource(cr, Ramp(rmBrass, 2));
  cairo_set_line_width(cr, 1);
  for (int k = 1; k < 4; ++k) {
    const double a = start + (end - start) * k / 4;
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + 13 * std::cos(a), cy + 13 * std::sin(a));
  }
  cairo_stroke(cr);
  SetSource(cr, Ramp(rmBrass, 8));
  cairo_arc(cr, cx, cy, 12.5, start + 0.08, end - 0.08);
  cairo_stroke(cr);
  // The plate on the corner square, a little larger than the square.
  const double x0 = sx < 0 ? cx - SideW : cx - 2, y0 = sy < 0 ? cy - TopH : cy - 2;
  BrassPlate(cr, x0, y0, SideW + 2, TopH + 2);
  // A boss with a four-point star in the middle of the plate.
  const double bx = cx + sx * (SideW / 2.0), by = cy + sy * (TopH / 2.0);
  BrassBoss(cr, bx, by, 5.5);
  SetSource(cr, Ramp(rmBrass, 1));
  cairo_move_to(cr, bx, by - 4);
  cairo_line_to(cr, bx + 1, by - 1);
  cairo_line_to(cr, bx + 4, by);
  cairo_line_to(cr, bx + 1, by + 1);
  cairo_line_to(cr, bx, by + 4);
  cairo_line_to(cr, bx - 1, by + 1);
  cairo_line_to(cr, bx - 4, by);
  cairo_line_to(cr, bx - 1, by - 1);
  cairo_close_path(cr);
  cairo_fill(cr);
}

// A ship's wheel boss on a side band.
void PaintWheel(cairo_t* cr, double cx, double cy) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Handles.
  SetSource(cr, Ramp(rmWood, 0));
  cairo_set_line_width(cr, 2.8);
  for (int k = 0; k < 8; ++k) {
    const double a = k * M_PI / 4;
    cairo_move_to(cr, cx + 7.5 * std::cos(a), cy + 7.5 * std::sin(a));
    cairo_line_to(cr, cx + 11 * std::cos(a), cy + 11 * std::sin(a));
  }
  cairo_stroke(cr);
  SetSource(cr, Ramp(rmBrass, 6));
  cairo_set_line_width(cr, 1.3);
  for (int k = 0; k < 8; ++k) {
    const double a = k * M_PI / 4;
    cairo_move_to(cr, cx + 8.5 * std::cos(a) - 0.4, cy + 8.5 * std::sin(a) - 0.4);
    cairo_line_to(cr, cx + 10.6 * std::cos(a) - 0.4, cy + 10.6 * std::sin(a) - 0.4);
  }
  cairo_stroke(cr);
  // Rim and spokes in brass.
  SetSource(cr, Ramp(rmBrass, 0));
  cairo_set_line_width(cr, 3.2);
  cairo_arc(cr, cx, cy, 8, 0, 2 * M_PI);
  cairo_stroke(cr);
  SetSource(cr, Ramp(rmBrass, 6));
  cairo_set_line_width(cr, 1.6);
  cairo_arc(cr, cx, cy, 8, 0, 2 * M_PI);
  cairo_stroke(cr);
  SetSource(cr, Ramp(rmBrass, 9));
  cairo_set_line_width(cr, 0.8);
  cairo_arc(cr, cx, cy, 8.3, M_PI * 1.0, M_PI * 1.5);
  cairo_stroke(cr);
  SetSource(cr, Ramp(rmBrass, 3));
  cairo_set_line_width(cr, 1.2);
  for (int k = 0; k < 4; ++k) {
    const double a = k * M_PI / 4;
    cairo_move_to(cr, cx - 7 * std::cos(a), cy - 7 * std::sin(a));
    cairo_line_to(cr, cx + 7 * std::cos(a), cy + 7 * std::sin(a));
  }
  cairo_stroke(cr);
  BrassBoss(cr, cx, cy, 3.2);
}

// A compass boss on a side band: a brass disc with an eight-point star.
void PaintCompass(cairo_t* cr, double cx, double cy) {
  BrassBoss(cr, cx, cy, 11.5);
  SetSource(cr, Ramp(rmBrass, 1));
  cairo_set_line_width(cr, 0.8);
  cairo_arc(cr, cx, cy, 9.5, 0, 2 * M_PI);
  cairo_stroke(cr);
  for (int pass = 0; pass < 2; ++pass) {
    const double len = pass == 0 ? 6.5 : 9, w = pass == 0 ? 2.2 : 2.8, off = pass == 0 ? M_PI / 4 : 0;
    for (int k = 0; k < 4; ++k) {
      const double a = off + k * M_PI / 2;
      const double tx = cx + len * std::cos(a), ty = cy + len * std::sin(a);
      const double lx = cx + w * std::cos(a + M_PI / 2), ly = cy + w * std::sin(a + M_PI / 2);
      const double rx = cx + w * std::cos(a - M_PI / 2), ry = cy + w * std::sin(a - M_PI / 2);
      // Each point in two halves, one lit and one dark.
      cairo_move_to(cr, cx, cy);
      cairo_line_to(cr, tx, ty);
      cairo_line_to(cr, lx, ly);
      cairo_close_path(cr);
      SetSource(cr, pass == 0 ? Ramp(rmSepia, 2) : Ramp(rmWood, 1));
      cairo_fill(cr);
      cairo_move_to(cr, cx, cy);
      cairo_line_to(cr, tx, ty);
      cairo_line_to(cr, rx, ry);
      cairo_close_path(cr);
      SetSource(cr, pass == 0 ? Ramp(rmParchment, 14) : Ramp(rmParchment, 20));
      cairo_fill(cr);
    }
  }
  // North is marked in red.
  cairo_move_to(cr, cx, cy - 9);
  cairo_line_to(cr, cx + 2.8, cy);
  cairo_line_to(cr, cx - 2.8, cy);
  cairo_close_path(cr);
  SetSource(cr, Ramp(rmRedShade, 1));
  cairo_fill(cr);
  BrassBoss(cr, cx, cy, 2.0);
}

}  // namespace

void PaintBorderPiece(TPaint& p, int piece) {
  const TEdges e = EdgesOf(piece);
  constexpr int Sub = 3;
  for (int y = 0; y < p.H(); ++y) {
    for (int x = 0; x < p.W(); ++x) {
      TColour sum{};
      int hits = 0;
      for (int j = 0; j < Sub; ++j) {
        for (int i = 0; i < Sub; ++i) {
          const double fx = x + (i + 0.5) / Sub, fy = y + (j + 0.5) / Sub;
          double outH, outV;
          Outside(e, fx, fy, outH, outV);
          TColour c;
          if (outH > 0 && outV > 0) {
            if (outH > SideW || outV > TopH) continue;
            c = Ramp(rmBrass, 3);  // under the corner plate
          } else if (outV > 0 && outV <= TopH) {
            c = BandColour(TopProfile, TopH - outV, fx, 0, e.VSide);
          } else if (outH > 0 && outH <= SideW) {
            c = BandColour(SideProfile, SideW - outH, fy, e.HSide, 0);
          } else {
            continue;
          }
          sum.R += c.R, sum.G += c.G, sum.B += c.B;
          ++hits;
        }
      }
      if (hits == 0) continue;
      // Pieces are laid edge to edge: keep edge pixels whole.
      p.Put(x, y, {sum.R / hits, sum.G / hits, sum.B / hits}, hits * 2 >= Sub * Sub ? 1.0 : 0.0);
    }
  }
  cairo_t* cr = p.Cr();
  switch (piece) {
    case 0:
      PaintCorner(cr, 20, 16, -1, -1);
      break;
    case 3:
      PaintCorner(cr, 20, 48, -1, 1);
      break;
    case 6:
      PaintCorner(cr, 44, 16, 1, -1);
      break;
    case 9:
      PaintCorner(cr, 44, 48, 1, 1);
      break;
    case 2:
      PaintWheel(cr, 11, 32);
      break;
    case 7:
      PaintCompass(cr, 52, 32);
      break;
    default:
      break;
  }
}

}  // namespace art
