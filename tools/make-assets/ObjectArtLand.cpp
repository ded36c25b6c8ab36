// SPDX-License-Identifier: GPL-3.0-or-later
// The objects that stand on land: the three cannons, growing from a field
// gun to the gilded King Cannon, and the two strongholds, the squat fort
// bastion and the towered citadel. Each flies its owner's colours.
#include <cmath>

#include "ObjectArtCommon.h"

namespace art::paint {
namespace {

constexpr double kPi = 3.14159265358979;

// A patch of trodden earth under a cannon, so that it stands on the ground
// wherever it is shown.
void Ground(cairo_t* cr, double x, double y, double rx, double ry) {
  const Colours& p = Pal();
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  VGrad(cr, p.sand[1], p.sand[0], y - ry, y + ry);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, x, y + ry * 0.35);
  cairo_scale(cr, rx * 0.8, ry * 0.5);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  Set(cr, p.grass[0]);
  cairo_fill(cr);
}

// A spoked carriage wheel.
void Wheel(cairo_t* cr, double x, double y, double r) {
  const Colours& p = Pal();
  Disc(cr, p.wood[0], x, y, r);
  Disc(cr, p.wood[2], x, y, r - 1.3);
  for (int i = 0; i < 6; ++i) {
    const double a = kPi * i / 3 + 0.3;
    Stroke(cr, p.wood[0], x, y, x + (r - 1) * std::cos(a), y + (r - 1) * std::sin(a), r > 6 ? 1.4 : 1);
  }
  Disc(cr, p.iron[1], x, y, r > 6 ? 1.8 : 1.3);
}

// A gun barrel from breech (x0, y0) to muzzle (x1, y1), thick at the breech
// and narrower at the muzzle, with reinforcing rings.
void Barrel(cairo_t* cr, double x0, double y0, double x1, double y1, double r0, double r1, Rgb dark, Rgb mid, Rgb lit,
            int rings, Rgb ring) {
  const double dx = x1 - x0, dy = y1 - y0, len = std::sqrt(dx * dx + dy * dy);
  const double nx = -dy / len, ny = dx / len;
  cairo_move_to(cr, x0 + nx * r0, y0 + ny * r0);
  cairo_line_to(cr, x1 + nx * r1, y1 + ny * r1);
  cairo_line_to(cr, x1 - nx * r1, y1 - ny * r1);
  cairo_line_to(cr, x0 - nx * r0, y0 - ny * r0);
  cairo_arc(cr, x0, y0, r0, std::atan2(-ny, -nx), std::atan2(-ny, -nx) + kPi);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(x0 - nx * r0, y0 - ny * r0, x0 + nx * r0, y0 + ny * r0);
  cairo_pattern_add_color_stop_rgb(g, 0, lit.r, lit.g, lit.b);
  cairo_pattern_add_color_stop_rgb(g, 0.45, mid.r, mid.g, mid.b);
  cairo_pattern_add_color_stop_rgb(g, 1, dark.r, dark.g, dark.b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  for (int i = 0; i < rings; ++i) {
    const double t = rings == 1 ? 0.98 : 0.15 + 0.83 * i / (rings - 1);
    const double cx = x0 + dx * t, cy = y0 + dy * t, r = (r0 + (r1 - r0) * t) + 0.7;
    Stroke(cr, ring, cx + nx * r, cy + ny * r, cx - nx * r, cy - ny * r, 1.4);
  }
  // The dark bore at the muzzle.
  Disc(cr, Pal().black, x1 + dx / len * 0.3, y1 + dy / len * 0.3, r1 * 0.45);
}

// A flag on a staff planted at (x, bottom), flying at the top.
void StaffFlag(cairo_t* cr, int pl, double x, double top, double bottom, double w, double h) {
  const Colours& p = Pal();
  Box(cr, p.wood[0], x, top, 1.5, bottom - top);
  Disc(cr, p.brass[2], x + 0.75, top, 1);
  Flag(cr, pl, x + 1.5, top + 0.5, w, h);
}

void Cannon(cairo_t* cr, int pl) {
  const Colours& p = Pal();
  Ground(cr, 24, 40, 19, 5);
  Outlined(cr, [&] {
    StaffFlag(cr, pl, 8, 14, 40, 9, 6);
    // A light bronze field gun; the trail of its carriage in the owner's colour.
    FillPoly(cr, p.wood[1], {9, 40, 12, 41, 26, 33, 24, 30});
    FillPoly(cr, p.player[pl], {12, 38, 13, 39, 24, 33, 23, 32});
    Barrel(cr, 15, 31, 36, 26, 3.2, 2.2, p.brass[0], p.brass[1], p.brass[2], 3, p.brass[0]);
    Wheel(cr, 23, 35, 5.5);
  });
}

void BigCannon(cairo_t* cr, int pl) {
  const Colours& p = Pal();
  Ground(cr, 24, 40, 22, 6);
  Outlined(cr, [&] {
    StaffFlag(cr, pl, 5, 8, 40, 10, 7);
    // A heavier iron gun on a broad carriage, a pile of shot beside it.
    FillPoly(cr, p.wood[1], {6, 40, 10, 42, 28, 33, 25, 28});
    FillPoly(cr, p.player[pl], {10, 38, 11, 39.5, 26, 32, 25, 30.5});
    Barrel(cr, 13, 29, 42, 21, 5, 3.2, p.iron[0], p.iron[1], p.iron[3], 4, p.iron[0]);
    Wheel(cr, 24, 34, 7.5);
    for (const double bx : {36.0, 40.0, 38.0}) {
      const double by = bx == 38.0 ? 37.5 : 40.5;
      Disc(cr, p.iron[0], bx, by, 2);
      Disc(cr, p.iron[2], bx - 0.6, by - 0.6, 0.8);
    }
  });
}

void KingCannon(cairo_t* cr, int pl) {
  const Colours& p = Pal();
  Ground(cr, 24, 40, 22, 5.5);
  Outlined(cr, [&] {
    // The royal standard on a tall staff behind.
    StaffFlag(cr, pl, 3, 3, 40, 13, 8);
    // A massive bed on two wheels, its side in the owner's colour.
    FillPoly(cr, p.wood[0], {6, 42, 39, 42, 41, 35, 10, 30});
    FillPoly(cr, p.player[pl], {9, 39, 37, 39, 38, 36, 12, 33});
    // The great gilded bombard, ringed in gold, a crown on its breech.
    Barrel(cr, 11, 28, 40, 18, 7.5, 5.5, p.brass[0], p.brass[1], p.brass[2], 5, p.brass[0]);
    Disc(cr, p.brass[0], 40.3, 17.8, 5);
    Disc(cr, p.black, 40.5, 17.8, 3.5);
    // The crown: a gold band with three points, a jewel of the owner's colour.
    FillPoly(cr, p.brass[2], {14, 20, 14, 14, 16, 17, 18, 12, 20, 16, 22, 13, 22, 19});
    Box(cr, p.brass[0], 14, 18, 8, 1.5);
    Disc(cr, p.player[pl], 18, 16.5, 1.2);
    Wheel(cr, 16, 38, 6.5);
    Wheel(cr, 33, 38, 6.5);
  });
}

// Rocks of the coast under a stronghold.
void CoastRocks(cairo_t* cr, double x0, double x1, double y) {
  const Colours& p = Pal();
  Poly(cr, {x0, y + 6, x0 + 2, y, x0 + 9, y - 1, (x0 + x1) / 2, y + 1, x1 - 8, y - 1, x1 - 1, y + 1, x1, y + 6});
  VGrad(cr, p.stone[1], p.stone[0], y - 1, y + 6);
  cairo_fill(cr);
  for (double x = x0 + 4; x < x1 - 3; x += 7) Line(cr, p.stone[2], x, y + 1.5, x + 3, y + 1.5);
}

// Masonry: courses of stone blocks over a wall, lit from the left.
void Masonry(cairo_t* cr, double x, double y, double w, double h) {
  const Colours& p = Pal();
  HGrad(cr, p.stone[3], p.stone[1], x, x + w);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
  int row = 0;
  for (double yy = y + 3; yy < y + h; yy += 3, ++row) {
    Line(cr, p.stone[1], x, yy + 0.5, x + w - 1, yy + 0.5);
    for (double xx = x + (row % 2 ? 2 : 4); xx < x + w - 1; xx += 5)
      Line(cr, p.stone[1], xx + 0.5, yy - 2, xx + 0.5, yy);
  }
}

// Merlons along the top of a wall.
void Battlements(cairo_t* cr, double x, double y, double w) {
  const Colours& p = Pal();
  for (double xx = x; xx < x + w - 1; xx += 4) {
    Box(cr, p.stone[2], xx, y - 3, 2.5, 3);
    Box(cr, p.stone[3], xx, y - 3, 1, 3);
  }
}

void Fort(cairo_t* cr, int pl) {
  const Colours& p = Pal();
  Outlined(cr, [&] {
    CoastRocks(cr, 2, 46, 39);
    // The bastion: a broad sloping wall, guns looking out of its embrasures.
    Poly(cr, {3, 40, 6, 24, 42, 24, 45, 40});
    HGrad(cr, p.stone[3], p.stone[1], 3, 45);
    cairo_fill(cr);
    for (double yy = 27; yy < 40; yy += 3) Line(cr, p.stone[1], 5, yy + 0.5, 43, yy + 0.5);
    Line(cr, p.stone[3], 6, 24.5, 42, 24.5);
    Battlements(cr, 6, 24, 37);
    for (double x : {9.0, 33.0, 39.0}) {
      Box(cr, p.stone[0], x - 1, 28, 5, 4);
      Stroke(cr, p.iron[0], x + 1, 30, x + 6, 29.5, 2);
    }
    // The owner's colour hangs down the wall.
    FillPoly(cr, p.player[pl], {16, 26, 28, 26, 28, 36, 22, 33, 16, 36});
    FillPoly(cr, p.playerDark[pl], {16, 33, 22, 30, 28, 33, 28, 36, 22, 33, 16, 36});
    // The keep with its arrow slits and flag.
    Masonry(cr, 16, 12, 16, 12);
    Battlements(cr, 16, 12, 16);
    Box(cr, p.black, 19, 16, 1, 4);
    Box(cr, p.black, 28, 16, 1, 4);
    StaffFlag(cr, pl, 23, 2.5, 10, 13, 7);
  });
}

// A round tower with a pointed roof in the owner's colour.
void Tower(cairo_t* cr, int pl, double x, double w, double top, double bottom, double roofH) {
  const Colours& p = Pal();
  HGrad(cr, p.stone[3], p.stone[0], x, x + w);
  cairo_rectangle(cr, x, top, w, bottom - top);
  cairo_fill(cr);
  for (double yy = top + 3; yy < bottom; yy += 3) Line(cr, p.stone[1], x + 1, yy + 0.5, x + w - 2, yy + 0.5);
  Box(cr, p.black, x + w / 2 - 1, top + 4, 2, 3);
  // The roof overhangs the wall a little.
  Poly(cr, {x - 1, top + 0.5, x + w / 2, top - roofH, x + w + 1, top + 0.5});
  HGrad(cr, pl == 1 ? p.playerLight[pl] : p.player[pl], p.playerDark[pl], x + 1, x + w);
  cairo_fill(cr);
  Line(cr, p.playerDark[pl], x - 1, top + 0.5, x + w, top + 0.5);
}

void Citadel(cairo_t* cr, int pl) {
  const Colours& p = Pal();
  // The citadel is the largest picture; drawn a little smaller than its
  // plan so that a pixel of the frame stays free all round.
  cairo_save(cr);
  cairo_translate(cr, 24, 24);
  cairo_scale(cr, 0.92, 0.92);
  cairo_translate(cr, -24, -23.5);
  Outlined(cr, [&] {
    CoastRocks(cr, 0, 48, 41);
    // Curtain wall between the towers, with the gate.
    Masonry(cr, 6, 24, 36, 18);
    Battlements(cr, 6, 24, 36);
    cairo_move_to(cr, 20, 42);
    cairo_line_to(cr, 20, 35);
    cairo_arc(cr, 24, 35, 4, kPi, 2 * kPi);
    cairo_line_to(cr, 28, 42);
    cairo_close_path(cr);
    Set(cr, p.wood[0]);
    cairo_fill(cr);
    Line(cr, p.brass[1], 24, 32, 24, 41);
    // The keep rising behind the gate.
    Masonry(cr, 16, 9, 16, 15);
    Battlements(cr, 16, 9, 16);
    Box(cr, p.black, 19, 14, 2, 4);
    Box(cr, p.black, 27, 14, 2, 4);
    Box(cr, p.player[pl], 22, 13, 4, 8);
    FillPoly(cr, p.player[pl], {22, 21, 24, 19, 26, 21});
    StaffFlag(cr, pl, 23, 0, 6, 12, 6);
    // The corner towers with their coloured roofs.
    Tower(cr, pl, 1.5, 10, 17, 43, 9);
    Tower(cr, pl, 36.5, 10, 17, 43, 9);
  });
  cairo_restore(cr);
}

}  // namespace

void PaintLandObject(cairo_t* cr, int cls, int player) {
  switch (cls) {
    case 10:
      Cannon(cr, player);
      break;
    case 11:
      BigCannon(cr, player);
      break;
    case 12:
      KingCannon(cr, player);
      break;
    case 13:
      Fort(cr, player);
      break;
    default:
      Citadel(cr, player);
      break;
  }
}

}  // namespace art::paint
