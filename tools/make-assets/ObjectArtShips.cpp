// SPDX-License-Identifier: GPL-3.0-or-later
// The nine ship classes, seen from the side, all sailing to the right with
// the wind from astern. Each has a silhouette of its own at the field's size:
// the cutter's one tall mast and gaff sail over a small hull; the brig's two
// square-rigged masts; the frigate's three over one gun deck; the
// battleship's taller hull with two gun decks; the flagship's three gun decks,
// gilded stern castle and great banner; the corvette's raked masts and
// funnel over a black hull; the steamer's paddle box and tall funnel; the
// dreadnought's grey steel, tripod and turrets; the monitor's low raft and
// one great turret. The owner's colour runs across the courses, along the
// hull and in flags and pennants big enough to be seen across the field.
#include <cmath>

#include "ObjectArtCommon.h"

namespace art::paint {
namespace {

void Rig(cairo_t* cr, double x0, double y0, double x1, double y1) { Line(cr, Pal().wood[0], x0, y0, x1, y1); }

// A bowsprit from the stem out over the sea.
void Bowsprit(cairo_t* cr, double x0, double y0, double x1, double y1) {
  Stroke(cr, Pal().wood[1], x0, y0, x1, y1, 1.6);
}

// A stack of square sails on one mast standing at x (2 pixels wide): tiers are
// given from the lowest course upwards as {top y, height, width, and the
// player whose colour runs across it, or none}.
struct Tier {
  double y, h, w;
  int band = -1;
};
void SquareRig(cairo_t* cr, double x, std::initializer_list<Tier> tiers) {
  double top = 48, bottom = 0;
  for (const Tier& t : tiers) {
    SquareSail(cr, x + 1 - t.w / 2, x + 1 + t.w / 2, t.y, t.h, 1.2, t.band);
    top = t.y < top ? t.y : top;
    bottom = t.y + t.h > bottom ? t.y + t.h : bottom;
  }
  // The mast shows through the middle of its sails.
  Line(cr, Pal().wood[1], x + 0.5, top - 1, x + 0.5, bottom + 1);
}

void Cutter(cairo_t* cr, int pl) {
  const Colours& p = Pal();
  const HullShape h{14, 36, 37, 42, 1, 2.5};
  Outlined(cr, [&] {
    Bowsprit(cr, 35, 35, 45, 32.5);
    Mast(cr, 24, 3, 37);
    // The gaff topsail over the gaff, the mainsail aft of the mast, the jib
    // to the bowsprit: one tall sail plan on one mast.
    CutSail(cr, {24, 4, 24, 11, 14.5, 13.5});
    CutSail(cr, {24, 11, 24, 35, 10, 35, 13, 14}, pl, 2);
    Line(cr, p.wood[0], 13, 14.5, 24, 10.5);  // gaff
    Line(cr, p.wood[0], 9, 35.5, 24, 35.5);   // boom
    TriSail(cr, 26, 8, 27, 34, 44, 32.5, 2.5);
    WoodHull(cr, h, pl, 38, 2);
    Pennant(cr, pl, 25.5, 2, 15, 3.5);
  });
  Waterline(cr, 14, 36, 42);
}

void Brig(cairo_t* cr, int pl) {
  const HullShape h{7, 39, 35, 42, 2, 3};
  Outlined(cr, [&] {
    Bowsprit(cr, 38, 33, 46, 29);
    Mast(cr, 13, 3, 35);
    Mast(cr, 29, 5, 35);
    // The spanker aft of the mainmast, the jib forward.
    CutSail(cr, {13, 15, 13, 33, 5, 33, 7, 18});
    TriSail(cr, 31, 9, 33, 31, 45, 29, 2);
    SquareRig(cr, 13, {{21, 11, 11, pl}, {12, 8, 9}, {6, 5, 6}});
    SquareRig(cr, 29, {{22, 10, 11, pl}, {14, 7, 9}, {8, 5, 6}});
    WoodHull(cr, h, pl, 38.5, 2);
    GunDeck(cr, 10, 36, 35, 3, 5);
    Pennant(cr, pl, 14.5, 2, 13, 3.5);
  });
  Waterline(cr, 7, 39, 42);
}

// A hull painted black, as the heavy ships of the line were, with the
// owner's colour along its wale.
void BlackHull(cairo_t* cr, const HullShape& h, int pl, double stripeY, double stripeH) {
  const Colours& p = Pal();
  WoodHull(cr, h, pl, stripeY, stripeH);
  HullPath(cr, h);
  cairo_save(cr);
  cairo_clip(cr);
  cairo_rectangle(cr, h.xs - 1, h.yd - h.sternRise - 1, h.xb - h.xs + 2, stripeY - (h.yd - h.sternRise) + 1);
  VGrad(cr, p.iron[1], p.iron[0], h.yd - h.sternRise, stripeY);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_new_path(cr);
}

void Frigate(cairo_t* cr, int pl) {
  const HullShape h{3, 42, 33, 42, 3, 3};
  Outlined(cr, [&] {
    Bowsprit(cr, 41, 31, 47.5, 26);
    Mast(cr, 9, 8, 33);
    Mast(cr, 22, 2, 33);
    Mast(cr, 35, 5, 33);
    TriSail(cr, 37, 9, 39, 29, 47, 27, 2);
    CutSail(cr, {9, 20, 9, 31, 2, 31, 3, 23});  // spanker
    SquareRig(cr, 9, {{13, 6, 7}, {9, 3, 5}});
    SquareRig(cr, 22, {{20, 11, 10, pl}, {11, 8, 9}, {5, 5, 6}});
    SquareRig(cr, 35, {{21, 10, 10, pl}, {13, 7, 8}, {7, 5, 6}});
    WoodHull(cr, h, pl, 39, 2);
    GunDeck(cr, 6, 40, 35, 3, 4);
    Pennant(cr, pl, 23.5, 0.5, 13, 3.5);
    Pennant(cr, pl, 36.5, 3.5, 9, 2.5);
  });
  Waterline(cr, 3, 42, 42);
}

void Battleship(cairo_t* cr, int pl) {
  const Colours& p = Pal();
  const HullShape h{2, 43, 27, 42, 5, 3};
  Outlined(cr, [&] {
    Bowsprit(cr, 42, 25, 47.5, 20);
    Mast(cr, 9, 5, 27);
    Mast(cr, 22, 0, 27);
    Mast(cr, 35, 2, 27);
    TriSail(cr, 37, 6, 39, 23, 47, 21, 2);
    CutSail(cr, {9, 15, 9, 25, 1.5, 24, 2.5, 18});  // spanker
    SquareRig(cr, 9, {{10, 6, 8}, {5, 4, 6}});
    SquareRig(cr, 22, {{15, 11, 11, pl}, {7, 7, 10}, {2, 4, 7}});
    SquareRig(cr, 35, {{16, 10, 11, pl}, {9, 6, 9}, {4, 4, 6}});
    BlackHull(cr, h, pl, 39, 2);
    GunDeck(cr, 5, 41, 29, 3, 4);
    GunDeck(cr, 5, 41, 34, 3, 4);
    Box(cr, p.brass[1], 3, 23, 4, 2);  // the stern windows
    Pennant(cr, pl, 23.5, -0.5, 14, 3.5);
    Pennant(cr, pl, 36.5, 1.5, 10, 2.5);
  });
  Waterline(cr, 2, 43, 42);
}

void Flagship(cairo_t* cr, int pl) {
  const Colours& p = Pal();
  const HullShape h{2, 45, 25, 42, 8, 3};
  Outlined(cr, [&] {
    Bowsprit(cr, 44, 23, 47.5, 18.5);
    Mast(cr, 10, 7, 25);
    Mast(cr, 24, 2, 25);
    Mast(cr, 37, 5, 25);
    TriSail(cr, 39, 8, 41, 21, 47.5, 19, 2);
    SquareRig(cr, 10, {{12, 7, 9}, {8, 4, 6}});
    SquareRig(cr, 24, {{14, 10, 12, pl}, {6, 8, 11}, {2, 4, 7}});
    SquareRig(cr, 37, {{15, 9, 11, pl}, {8, 7, 9}});
    WoodHull(cr, h, pl, 40, 1.5);
    GunDeck(cr, 9, 43, 26, 3, 4);
    GunDeck(cr, 6, 43, 31, 3, 4);
    GunDeck(cr, 5, 42, 36, 3, 4);
    // The gilded stern castle, its galleries and its lantern.
    FillPoly(cr, p.brass[1], {2, 16, 9, 19, 9, 28, 3, 28});
    Box(cr, p.brass[2], 3, 19, 5, 1);
    Box(cr, p.black, 4, 21, 1, 2);
    Box(cr, p.black, 6, 21, 1, 2);
    Box(cr, p.brass[2], 3, 24, 5, 1);
    Disc(cr, p.brass[2], 3, 14, 1.6);
    // The great banner at the main top: long, swallow-tailed, with a crown.
    Box(cr, p.wood[1], 24, 0, 2, 3);
    cairo_move_to(cr, 26, 0.5);
    cairo_curve_to(cr, 31, -0.5, 36, 2, 44, 1);
    cairo_line_to(cr, 38.5, 5);
    cairo_line_to(cr, 45, 9.5);
    cairo_curve_to(cr, 37, 10.5, 31, 8, 26, 9);
    cairo_close_path(cr);
    Set(cr, FlagCloth(pl));
    cairo_fill(cr);
    FillPoly(cr, p.brass[2], {28, 3, 29, 4.5, 30, 3, 31, 4.5, 32, 3, 32, 6.5, 28, 6.5});
    Pennant(cr, pl, 37.5, 4.5, 9, 2.5);
  });
  Waterline(cr, 2, 45, 42);
}

void Corvette(cairo_t* cr, int pl) {
  const Colours& p = Pal();
  // A sleek black hull with the owner's colour along it, two raked masts
  // with topsails over fore-and-aft sails, and the funnel of her engine
  // between them.
  const HullShape h{5, 40, 36, 42, 1.5, 2.5};
  Outlined(cr, [&] {
    Bowsprit(cr, 39, 34, 46, 30.5);
    // A wisp of smoke blown aft.
    Disc(cr, p.smoke[1], 19.5, 17.5, 2.2);
    Disc(cr, p.smoke[1], 16, 15, 1.8);
    // The funnel, black with the owner's band.
    HGrad(cr, p.iron[2], p.iron[0], 20, 24);
    cairo_rectangle(cr, 20, 20, 4, 16);
    cairo_fill(cr);
    Box(cr, p.player[pl], 20, 23, 4, 2);
    Box(cr, p.black, 20, 20, 4, 1);
    Stroke(cr, p.wood[1], 12, 36, 9.5, 3, 2);
    Stroke(cr, p.wood[1], 32, 36, 29.5, 5, 2);
    // Gaff sails aft of the masts, narrow ahead of the funnel, a jib.
    CutSail(cr, {10.5, 12, 11.8, 34, 2, 34, 3, 16}, pl, 2);
    CutSail(cr, {30.2, 15, 31.5, 34, 26, 34, 26, 18}, pl, 2);
    TriSail(cr, 33, 9, 34, 33, 45.5, 31, 2.5);
    SquareSail(cr, 5.5, 14, 5, 6, 0.8);
    SquareSail(cr, 25.5, 34, 7, 6, 0.8);
    HullPath(cr, h);
    VGrad(cr, p.iron[1], p.iron[0], h.yd - 1, h.yk);
    cairo_fill(cr);
    Box(cr, p.player[pl], 5.5, 38, 34, 2);
    Line(cr, p.iron[3], 6, 35.5, 39, 34.5);
    for (int x = 10; x < 36; x += 5) Box(cr, p.canvas[2], x, 36, 2, 1);
    Pennant(cr, pl, 10, 1, 13, 3);
    Pennant(cr, pl, 30, 3, 11, 3);
  });
  // Spray at the bow and a wake astern: she is quick.
  Waterline(cr, 5, 40, 42);
  FillPoly(cr, p.foam, {39, 39, 44, 36.5, 46, 39, 43, 42});
  Line(cr, p.foam, 2, 42.5, 5, 42.5);
}

void Steamship(cairo_t* cr, int pl) {
  const Colours& p = Pal();
  const HullShape h{3, 43, 33, 42, 2, 3};
  Outlined(cr, [&] {
    // Smoke trailing back from the funnel.
    Disc(cr, p.smoke[0], 22, 8, 3.5);
    Disc(cr, p.smoke[1], 16, 6, 3);
    Disc(cr, p.smoke[1], 10, 5, 2.5);
    Disc(cr, p.smoke[1], 5, 3.5, 2);
    // A light mast forward with a flag, one aft.
    Box(cr, p.wood[1], 37, 10, 1, 23);
    Box(cr, p.wood[1], 8, 16, 1, 17);
    // The deckhouse.
    Box(cr, p.canvas[3], 9, 28, 27, 5);
    for (int x = 11; x < 35; x += 4) Box(cr, p.iron[1], x, 29, 2, 2);
    // The funnel with the owner's band.
    HGrad(cr, p.iron[2], p.iron[0], 26, 31);
    cairo_rectangle(cr, 26, 11, 5, 17);
    cairo_fill(cr);
    Box(cr, p.player[pl], 26, 14, 5, 3);
    Box(cr, p.black, 26, 11, 5, 1);
    WoodHull(cr, h, pl, 34, 2);
    // The paddle box with its fan of spokes over the wheel.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 21, 36, 8, 3.14159, 6.28318);
    cairo_close_path(cr);
    Set(cr, p.player[pl]);
    cairo_fill(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 21, 36, 6.5, 3.14159, 6.28318);
    cairo_close_path(cr);
    Set(cr, p.wood[3]);
    cairo_fill(cr);
    for (int i = 0; i < 7; ++i) {
      const double a = 3.14159 * (1 + i / 6.0);
      Stroke(cr, p.wood[0], 21, 36, 21 + 6.5 * std::cos(a), 36 + 6.5 * std::sin(a), 1);
    }
    Disc(cr, p.brass[1], 21, 36, 1.5);
    // The wheel's floats churning the water below.
    Box(cr, p.wood[0], 14, 36, 14, 3);
    for (int x = 15; x < 28; x += 3) Box(cr, p.wood[2], x, 37, 1, 3);
    Flag(cr, pl, 38, 8, 10, 6);
    Flag(cr, pl, 9, 15, 6, 4);
  });
  Rig(cr, 37, 10.5, 44, 30);
  Waterline(cr, 3, 43, 42);
  FillPoly(cr, p.foam, {13, 41, 28, 41, 26, 43, 15, 43});
}

void Dreadnought(cairo_t* cr, int pl) {
  const Colours& p = Pal();
  Outlined(cr, [&] {
    // The pole of the tripod mast with its flag; the legs come after the
    // outline, thin.
    Box(cr, p.iron[1], 27, 3, 1.5, 21);
    Box(cr, p.iron[2], 25, 10, 5.5, 3);
    Flag(cr, pl, 28.5, 2, 10, 6);
    // Two funnels with the owner's bands.
    for (int x : {14, 19}) {
      HGrad(cr, p.iron[3], p.iron[1], x, x + 4);
      cairo_rectangle(cr, x, 16, 4, 12);
      cairo_fill(cr);
      Box(cr, p.player[pl], x, 18, 4, 2);
      Box(cr, p.iron[0], x, 16, 4, 1);
    }
    // Superstructure and bridge.
    Box(cr, p.iron[2], 11, 26, 22, 6);
    Box(cr, p.iron[3], 24, 21, 8, 6);
    Box(cr, p.iron[0], 25, 22, 6, 1);
    // The steel hull: a straight raked stem, a flush deck, a rounded stern.
    Poly(cr, {2, 32, 42, 31, 45, 29.5, 43.5, 42, 5, 42, 2.5, 38});
    VGrad(cr, p.iron[3], p.iron[1], 30, 42);
    cairo_fill(cr);
    Box(cr, p.player[pl], 3, 34, 41, 1.5);
    for (int x = 6; x < 42; x += 5) Box(cr, p.iron[0], x, 37, 1, 1);
    // Turrets fore and aft, their twin guns trained out over the ends.
    for (const double tx : {36.0, 10.0}) {
      const double dir = tx > 20 ? 1 : -1;
      const double gx = tx + dir * 3;
      Stroke(cr, p.iron[0], gx, 26.5, gx + dir * 4.5, 25.5, 1.4);
      Stroke(cr, p.iron[0], gx, 29, gx + dir * 4.5, 28, 1.4);
      cairo_new_sub_path(cr);
      cairo_arc(cr, tx, 31, 5.5, 3.14159, 6.28318);
      cairo_close_path(cr);
      HGrad(cr, p.iron[3], p.iron[1], tx - 5, tx + 5);
      cairo_fill(cr);
      Box(cr, p.iron[1], tx - 5.5, 30, 11, 2);
    }
  });
  Line(cr, p.iron[0], 24, 20, 27, 13);
  Line(cr, p.iron[0], 31, 20, 28, 13);
  Line(cr, p.iron[0], 25, 10.5, 30, 10.5);
  Waterline(cr, 3, 43, 42);
}

void Monitor(cairo_t* cr, int pl) {
  const Colours& p = Pal();
  Outlined(cr, [&] {
    // A raft of iron barely above the sea.
    Poly(cr, {2, 38, 41, 37.5, 45, 38.5, 43, 42, 4, 42});
    VGrad(cr, p.iron[2], p.iron[0], 37, 42);
    cairo_fill(cr);
    Box(cr, p.iron[3], 3, 37, 40, 1);
    // The flag staff astern and a small stack.
    Box(cr, p.wood[1], 5, 16, 1, 22);
    Flag(cr, pl, 6, 16, 10, 6);
    Box(cr, p.iron[0], 10, 31, 3, 6);
    // The pilot house forward.
    Box(cr, p.iron[2], 35, 33, 4, 4);
    Box(cr, p.iron[0], 36, 34, 2, 1);
    // The one great revolving turret with its heavy gun.
    Stroke(cr, p.iron[0], 29, 31, 43, 30.5, 3);
    Disc(cr, p.black, 43.5, 30.5, 1.2);
    HGrad(cr, p.iron[3], p.iron[0], 14, 31);
    cairo_rectangle(cr, 14, 25, 17, 12);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_scale(cr, 1, 0.35);
    Disc(cr, p.iron[3], 22.5, 25 / 0.35, 8.5);
    cairo_restore(cr);
    Box(cr, p.player[pl], 14, 29, 17, 2.5);
    for (int x = 16; x < 31; x += 4) Box(cr, p.iron[0], x, 34, 1, 1);
  });
  Waterline(cr, 2, 43, 42);
}

}  // namespace

// A sunk ship: the hull broken in two and settling, the mast snapped, the
// owner's colours torn on the stump.
void PaintWreckArt(cairo_t* cr, int pl) {
  const Colours& p = Pal();
  Outlined(cr, [&] {
    // The stern half, heeled towards us so that its deck shows, the broken
    // end jagged.
    Poly(cr, {2, 20, 9, 16, 21, 19, 22, 23, 20, 25, 23, 28, 21, 32, 4, 32});
    VGrad(cr, p.wood[2], p.wood[0], 16, 32);
    cairo_fill(cr);
    FillPoly(cr, p.wood[3], {3, 20, 9, 16.5, 20.5, 19.5, 19, 22, 8, 20});
    for (double x = 6; x < 20; x += 3) Line(cr, p.wood[2], x, 18 + (x - 6) * 0.1, x + 1, 21);
    for (double y = 25.5; y < 32; y += 3) Line(cr, p.wood[0], 4, y, 20, y + 1);
    FillPoly(cr, p.player[pl], {3, 23, 21, 25, 21, 27, 3, 25});
    Box(cr, p.black, 8, 28, 2, 2);
    Box(cr, p.black, 14, 28.5, 2, 2);
    // The bow half, rearing out of the water, its bowsprit to the sky.
    Poly(cr, {25, 32, 24, 28, 27, 26, 25, 23, 32, 18, 40, 10, 41, 18, 38, 32});
    VGrad(cr, p.wood[2], p.wood[0], 10, 32);
    cairo_fill(cr);
    FillPoly(cr, p.player[pl], {25.5, 24, 40.5, 13, 40.8, 15.5, 26, 26.5});
    for (double y = 27.5; y < 32; y += 3) Line(cr, p.wood[0], 27, y, 38, y - 4);
    Box(cr, p.black, 31, 25, 2, 2);
    Stroke(cr, p.wood[1], 40, 11, 44, 3, 1.6);
    // The snapped mast, a rag of sail on its yard and the torn colours.
    Stroke(cr, p.wood[1], 12, 19, 17, 4, 2.2);
    FillPoly(cr, p.wood[3], {16, 5, 17.5, 1, 18.5, 4.5});
    Line(cr, p.wood[0], 9, 12, 20, 9);
    FillPoly(cr, p.canvas[1], {9, 12.5, 15, 11, 14, 15, 12, 14, 11, 18, 10, 14});
    FillPoly(cr, p.player[pl], {18, 4, 24, 3, 29, 5, 32, 4, 30, 7, 33, 10, 27, 10, 25, 12, 23, 10, 18.5, 10});
    FillPoly(cr, p.playerDark[pl], {18.5, 8, 23, 9, 25, 12, 27, 10, 31, 10, 30, 9, 18.5, 7});
    // Flotsam: a spar, a plank, a cask.
    Stroke(cr, p.wood[1], 27, 36, 37, 34, 1.6);
    Box(cr, p.wood[2], 6, 35, 8, 2);
    Disc(cr, p.wood[1], 41, 34, 2);
    Line(cr, p.wood[0], 39, 34, 43, 34);
  });
  // Broken water around the hulk.
  Line(cr, p.foam, 2, 32.5, 22, 32.5);
  Line(cr, p.foam, 23, 32.5, 39, 32.5);
  FillPoly(cr, p.foam, {20, 31, 26, 31, 27, 33, 19, 33});
  Line(cr, p.foam, 4, 38.5, 9, 38.5);
  Line(cr, p.foam, 30, 38.5, 34, 38.5);
}

void PaintShip(cairo_t* cr, int cls, int player) {
  // One pixel down from the top of the frame, so that no flag touches it.
  cairo_save(cr);
  cairo_translate(cr, 0, 1);
  switch (cls) {
    case 1:
      Cutter(cr, player);
      break;
    case 2:
      Brig(cr, player);
      break;
    case 3:
      Frigate(cr, player);
      break;
    case 4:
      Battleship(cr, player);
      break;
    case 5:
      Flagship(cr, player);
      break;
    case 6:
      Corvette(cr, player);
      break;
    case 7:
      Steamship(cr, player);
      break;
    case 8:
      Dreadnought(cr, player);
      break;
    default:
      Monitor(cr, player);
      break;
  }
  cairo_restore(cr);
}

}  // namespace art::paint
