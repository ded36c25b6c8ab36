// SPDX-License-Identifier: GPL-3.0-or-later
// The object and player pictures of the sprite set: the fourteen classes per
// player, the wrecks, the player kinds of the setup screen and the wind rose
// per player. The ships, the land objects and the panel buttons live in
// ObjectArtShips.cpp, ObjectArtLand.cpp and ObjectArtButtons.cpp.
#include "ObjectArt.h"

#include <algorithm>
#include <cmath>

#include "ObjectArtCommon.h"
#include "Palette.h"

namespace art {
namespace {

using namespace paint;

constexpr double kPi = 3.14159265358979;

// The absent player: a closed sign, a ring struck through.
void KindAbsent(cairo_t* cr) {
  const Colours& p = Pal();
  Ring(cr, p.stone[0], 16, 16, 11, 3.5);
  Stroke(cr, p.stone[0], 8.5, 8.5, 23.5, 23.5, 3.5);
}

// A person: a captain in his bicorne hat and blue coat.
void KindPerson(cairo_t* cr) {
  const Colours& p = Pal();
  const Rgb coat = Ramp(pal::rmSea, 0.3), coatLit = Ramp(pal::rmSea, 0.55);
  const Rgb hair = Ramp(pal::rmWood, 0.75);
  Outlined(cr, [&] {
    // Coat, collar and epaulettes.
    FillPoly(cr, coat, {3, 32, 5, 25, 11, 22, 21, 22, 27, 25, 29, 32});
    FillPoly(cr, coatLit, {5, 25, 11, 22, 13, 22, 9, 32, 3, 32});
    FillPoly(cr, p.white, {12, 22, 16, 28, 20, 22});
    Box(cr, p.brass[2], 15.5, 28, 1, 1);
    Box(cr, p.brass[2], 15.5, 30, 1, 1);
    Box(cr, p.brass[1], 4, 24, 6, 2.5);
    Box(cr, p.brass[1], 22, 24, 6, 2.5);
    // Head, with grey hair at the sides.
    Box(cr, p.skin[0], 14, 19, 4, 4);
    Disc(cr, p.skin[0], 16.5, 15, 6.5);
    Disc(cr, p.skin[1], 16, 14.5, 6);
    Box(cr, hair, 9.5, 11, 2.5, 6);
    Box(cr, hair, 20.5, 11, 2.5, 6);
    Box(cr, p.black, 13, 14, 1.5, 1.5);
    Box(cr, p.black, 18, 14, 1.5, 1.5);
    Line(cr, p.skin[0], 15, 18.5, 18, 18.5);
    // The bicorne, worn athwart, with its gold trim and cockade.
    cairo_move_to(cr, 2, 11);
    cairo_curve_to(cr, 7, 0, 25, 0, 30, 11);
    cairo_curve_to(cr, 23, 8, 9, 8, 2, 11);
    cairo_close_path(cr);
    Set(cr, p.black);
    cairo_fill(cr);
    cairo_move_to(cr, 2.5, 10.5);
    cairo_curve_to(cr, 9, 8, 23, 8, 29.5, 10.5);
    Set(cr, p.brass[2]);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    Disc(cr, p.brass[2], 16, 5, 1.8);
    Disc(cr, p.brass[0], 16, 5, 0.8);
  });
}

// A toothed wheel of clockwork.
void Gear(cairo_t* cr, double x, double y, double r, int teeth, double phase, Rgb body, Rgb lit) {
  cairo_new_path(cr);
  for (int i = 0; i < 2 * teeth; ++i) {
    const double a0 = phase + kPi * i / teeth, a1 = phase + kPi * (i + 1) / teeth;
    const double rr = i % 2 ? r - 2 : r;
    cairo_arc(cr, x, y, rr, a0, a1);
  }
  cairo_close_path(cr);
  HGrad(cr, lit, body, x - r, x + r);
  cairo_fill(cr);
  Disc(cr, Pal().black, x, y, r * 0.3);
  Disc(cr, lit, x, y, r * 0.15);
}

// The computer: clockwork, a brass wheel driving an iron one.
void KindComputer(cairo_t* cr) {
  const Colours& p = Pal();
  Outlined(cr, [&] {
    Gear(cr, 12, 13, 10, 10, 0.1, p.brass[0], p.brass[2]);
    Gear(cr, 23, 23, 7.5, 8, 0.3, p.iron[1], p.iron[3]);
  });
}

// The wind rose: a compass card in a dull bronze ring, eight points of
// pewter, the four cardinal ones alike and the four half winds alike, so that
// no direction stands out: the game shows the wind by lighting one of the
// letters round it or one of the four dark sockets between the points. A
// dark name plate across the middle carries the word of the wind, and a thin
// ring in the player's colour tells whose rose it is.
void WindRose(cairo_t* cr, int pl) {
  const Colours& p = Pal();
  const double cx = 39.5, cy = 39.5;
  const double sockets[4][2] = {{62.5, 19.5}, {62.5, 60.5}, {18.5, 60.5}, {18.5, 19.5}};
  const Rgb bronze = Ramp(pal::rmBrass, 0.22), bronzeLit = Ramp(pal::rmBrass, 0.38);
  const Rgb card = Ramp(pal::rmSea, 0.16), cardLine = Ramp(pal::rmSea, 0.3);
  const Rgb pewterLit = Ramp(pal::rmIron, 0.58), pewter = Ramp(pal::rmIron, 0.36);
  const Rgb halfLit = Ramp(pal::rmIron, 0.46), half = Ramp(pal::rmIron, 0.27);
  auto point = [&](double ax, double ay, double len, double w, Rgb litC, Rgb darkC) {
    const double n = std::sqrt(ax * ax + ay * ay);
    ax /= n;
    ay /= n;
    const double tx = cx + ax * len, ty = cy + ay * len;
    const double px = -ay * w, py = ax * w;
    const double bx = cx + ax * len * 0.25, by = cy + ay * len * 0.25;
    // Lit on the side towards the upper left, whatever the point.
    const bool leftLit = px + py < 0;
    FillPoly(cr, leftLit ? litC : darkC, {cx, cy, bx + px, by + py, tx, ty});
    FillPoly(cr, leftLit ? darkC : litC, {cx, cy, bx - px, by - py, tx, ty});
  };
  Outlined(cr, [&] {
    // The ring and its ticks.
    Disc(cr, bronze, cx, cy, 38.5);
    Ring(cr, bronzeLit, cx, cy, 37, 1);
    for (int i = 0; i < 32; ++i) {
      const double a = kPi * i / 16;
      Line(cr, Ramp(pal::rmBrass, 0.1), cx + 35.5 * std::cos(a), cy + 35.5 * std::sin(a), cx + 38 * std::cos(a),
           cy + 38 * std::sin(a));
    }
    // The card, its rhumb lines and the player's ring.
    Disc(cr, card, cx, cy, 34.5);
    for (int i = 0; i < 16; ++i) {
      const double a = kPi * i / 8 + kPi / 16;
      Line(cr, cardLine, cx + 9 * std::cos(a), cy + 9 * std::sin(a), cx + 31 * std::cos(a), cy + 31 * std::sin(a));
    }
    Ring(cr, p.playerDark[pl], cx, cy, 33.3, 1.6);
    // The half winds short of the sockets, then the cardinal points.
    for (const auto& d : sockets) point(d[0] - cx, d[1] - cy, 21, 3.6, halfLit, half);
    point(0, -1, 31.5, 4.6, pewterLit, pewter);
    point(1, 0, 31.5, 4.6, pewterLit, pewter);
    point(0, 1, 31.5, 4.6, pewterLit, pewter);
    point(-1, 0, 31.5, 4.6, pewterLit, pewter);
    // The sockets where a diagonal wind lights its dot.
    for (const auto& d : sockets) {
      Disc(cr, bronze, d[0], d[1], 5.6);
      Disc(cr, p.black, d[0], d[1], 4.4);
    }
    // The name plate.
    cairo_new_path(cr);
    cairo_arc(cr, 22, 39.5, 7.5, kPi / 2, 3 * kPi / 2);
    cairo_arc(cr, 57, 39.5, 7.5, -kPi / 2, kPi / 2);
    cairo_close_path(cr);
    Set(cr, bronze);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 22, 39.5, 6.2, kPi / 2, 3 * kPi / 2);
    cairo_arc(cr, 57, 39.5, 6.2, -kPi / 2, kPi / 2);
    cairo_close_path(cr);
    VGrad(cr, Ramp(pal::rmSea, 0.1), p.black, 33, 46);
    cairo_fill(cr);
  });
}

// The bezel: a disc of slate round the rose, wide enough to lie under the
// four letters the game writes round it, with a thin bronze rim and faint
// engraved ticks between the letters.
void RoseBezel(cairo_t* cr) {
  const double cx = 58.5, cy = 58.5;
  const Rgb rim = Ramp(pal::rmBrass, 0.2), rimLit = Ramp(pal::rmBrass, 0.34);
  // Mid-dark: the white letter of the wind shines on it, the silver ones
  // of the other directions stay quiet.
  const Rgb slate = Ramp(pal::rmIron, 0.5), tick = Ramp(pal::rmIron, 0.3);
  Disc(cr, rim, cx, cy, 58.3);
  Ring(cr, rimLit, cx, cy, 56.6, 0.9);
  Disc(cr, slate, cx, cy, 55.6);
  // Ticks every ten degrees, leaving the letters' places clear.
  for (int i = 0; i < 36; ++i) {
    const int inQuarter = i % 9;
    if (inQuarter == 0 || inQuarter == 1 || inQuarter == 8) continue;
    const double a = 2 * kPi * i / 36;
    const double r0 = inQuarter == 4 || inQuarter == 5 ? 47.5 : 50.5;
    Line(cr, tick, cx + r0 * std::cos(a), cy + r0 * std::sin(a), cx + 54 * std::cos(a), cy + 54 * std::sin(a));
  }
  // The shadow the rose casts on it.
  Ring(cr, tick, cx + 0.8, cy + 1, 40, 2.2);
}

}  // namespace

void PaintObject(cairo_t* cr, int cls, int player) {
  cls = std::clamp(cls, 1, 14);
  player &= 3;
  if (cls <= 9) {
    PaintShip(cr, cls, player);
  } else {
    PaintLandObject(cr, cls, player);
  }
}

void PaintWreck(cairo_t* cr, int player) { paint::PaintWreckArt(cr, player & 3); }

void PaintPlayerKind(cairo_t* cr, int kind) {
  switch (kind) {
    case 1:
      KindPerson(cr);
      break;
    case 2:
      KindComputer(cr);
      break;
    default:
      KindAbsent(cr);
      break;
  }
}

void PaintWindRose(cairo_t* cr, int player) { WindRose(cr, player & 3); }

void PaintRoseBezel(cairo_t* cr) { RoseBezel(cr); }

}  // namespace art
