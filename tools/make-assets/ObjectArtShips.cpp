// The nine ship classes, seen from the side, all sailing to the right with
// the wind from astern. Each is told apart by its rig and hull: the cutter's
// single mast, the brig's two, the frigate's three over one gun deck, the
// battleship's two gun decks, the flagship's three and its great banner, the
// corvette's raked schooner rig, the steamer's funnel and paddle box, the
// dreadnought's grey steel and turrets, the monitor's low deck and one turret.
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
// given from the lowest course upwards as {top y, height, width}.
struct Tier {
  double y, h, w;
};
void SquareRig(cairo_t* cr, double x, std::initializer_list<Tier> tiers) {
  double top = 48, bottom = 0;
  for (const Tier& t : tiers) {
    SquareSail(cr, x + 1 - t.w / 2, x + 1 + t.w / 2, t.y, t.h, 1.2);
    top = t.y < top ? t.y : top;
    bottom = t.y + t.h > bottom ? t.y + t.h : bottom;
  }
  // The mast shows through the middle of its sails.
  Line(cr, Pal().wood[1], x + 0.5, top - 1, x + 0.5, bottom + 1);
}

// A band of the owner's colour or of ochre with black gun ports along a hull.
void PortBand(cairo_t* cr, double x0, double x1, double y, double h, Rgb band, double step) {
  Box(cr, band, x0, y, x1 - x0, h);
  GunPorts(cr, x0 + 2, x1 - 2, y + (h - 2) / 2, step);
}

void Cutter(cairo_t* cr, int pl) {
  const Colours& p = Pal();
  const HullShape h{10, 36, 37, 42, 1, 2.5};
  Outlined(cr, [&] {
    Bowsprit(cr, 35, 35, 45, 32.5);
    Mast(cr, 21, 4, 37);
    // The gaff mainsail, aft of the mast, and the jib to the bowsprit.
    FillPoly(cr, p.canvas[2], {21, 8, 21, 35, 8, 35, 10, 12});
    HGrad(cr, p.canvas[1], p.canvas[3], 8, 21);
    Poly(cr, {20.5, 8.5, 20.5, 34.5, 8.5, 34.5, 10.5, 12.5});
    cairo_fill(cr);
    Line(cr, p.wood[0], 9, 12.5, 21, 8.5);   // gaff
    Line(cr, p.wood[0], 8, 35.5, 21, 35.5);  // boom
    TriSail(cr, 23, 7, 24, 34, 44, 32.5, 2.5);
    WoodHull(cr, h, pl, 38, 2);
    Flag(cr, pl, 23, 2, 9, 5);
  });
  Waterline(cr, 10, 36, 42);
}

void Brig(cairo_t* cr, int pl) {
  const HullShape h{5, 38, 35, 42, 2, 3};
  Outlined(cr, [&] {
    Bowsprit(cr, 37, 33, 44.5, 29.5);
    Mast(cr, 13, 3, 35);
    Mast(cr, 27, 4, 35);
    TriSail(cr, 29, 9, 31, 31, 43.5, 30, 2);
    SquareRig(cr, 13, {{22, 10, 14}, {13, 8, 12}, {7, 5, 8}});
    SquareRig(cr, 27, {{23, 9, 14}, {14, 8, 12}, {8, 5, 8}});
    WoodHull(cr, h, pl, 36, 2.5);
    GunPorts(cr, 10, 32, 37, 5);
    Flag(cr, pl, 15, 1, 9, 5);
    Pennant(cr, pl, 29, 2.5, 11, 3);
  });
  Waterline(cr, 5, 38, 42);
}

void Frigate(cairo_t* cr, int pl) {
  const Colours& p = Pal();
  const HullShape h{3, 40, 32, 42, 3, 3};
  Outlined(cr, [&] {
    Bowsprit(cr, 39, 30, 44.5, 26);
    Mast(cr, 9, 7, 32);
    Mast(cr, 21, 2, 32);
    Mast(cr, 32, 4, 32);
    TriSail(cr, 34, 8, 36, 28, 43.5, 26.5, 2);
    // Spanker on the mizzen.
    FillPoly(cr, p.canvas[1], {9, 19, 9, 30, 2, 30, 3, 21});
    SquareRig(cr, 9, {{13, 8, 9}, {8, 4, 6}});
    SquareRig(cr, 21, {{20, 10, 12}, {11, 8, 11}, {5, 5, 7}});
    SquareRig(cr, 32, {{21, 9, 11}, {13, 7, 10}, {7, 5, 7}});
    WoodHull(cr, h, pl, 32.5, 2);
    PortBand(cr, 5, 38, 35, 3, p.canvas[2], 4);
    Flag(cr, pl, 23, 1, 9, 5);
    Pennant(cr, pl, 34, 2.5, 9, 2.5);
    Pennant(cr, pl, 11, 5.5, 8, 2.5);
  });
  Waterline(cr, 3, 40, 42);
}

void Battleship(cairo_t* cr, int pl) {
  const Colours& p = Pal();
  const HullShape h{3, 41, 28, 42, 6, 3};
  Outlined(cr, [&] {
    Bowsprit(cr, 40, 27, 44.5, 23);
    Mast(cr, 10, 6, 28);
    Mast(cr, 22, 1, 28);
    Mast(cr, 33, 3, 28);
    TriSail(cr, 35, 7, 37, 25, 43.5, 23.5, 2);
    FillPoly(cr, p.canvas[1], {10, 16, 10, 26, 3, 24, 4, 18});
    SquareRig(cr, 10, {{12, 8, 11}, {7, 4, 7}});
    SquareRig(cr, 22, {{17, 10, 13}, {9, 7, 12}, {4, 4, 8}});
    SquareRig(cr, 33, {{18, 9, 12}, {11, 6, 11}, {6, 4, 7}});
    WoodHull(cr, h, pl, 28.5, 2);
    PortBand(cr, 5, 39, 31, 3, p.canvas[2], 4);
    PortBand(cr, 5, 39, 36, 3, p.canvas[2], 4);
    // Stern windows in the raised poop.
    Box(cr, p.brass[1], 3.5, 23, 4, 2);
    Flag(cr, pl, 24, 1, 10, 5);
    Pennant(cr, pl, 35, 2, 9, 2.5);
    Pennant(cr, pl, 12, 4.5, 7, 2.5);
  });
  Waterline(cr, 3, 41, 42);
}

void Flagship(cairo_t* cr, int pl) {
  const Colours& p = Pal();
  const HullShape h{2, 42, 27, 42, 8, 3};
  Outlined(cr, [&] {
    Bowsprit(cr, 41, 26, 44.5, 22);
    Mast(cr, 9, 9, 27);
    Mast(cr, 21, 5, 27);
    Mast(cr, 33, 8, 27);
    TriSail(cr, 35, 11, 37, 24, 43.5, 22.5, 2);
    SquareRig(cr, 9, {{14, 7, 10}, {10, 3, 6}});
    SquareRig(cr, 21, {{18, 8, 13}, {11, 6, 11}, {7, 3, 7}});
    SquareRig(cr, 33, {{18, 8, 12}, {12, 5, 10}});
    WoodHull(cr, h, pl, 27, 2);
    PortBand(cr, 4, 40, 29.5, 3, p.brass[1], 4);
    PortBand(cr, 4, 40, 33.5, 3, p.brass[1], 4);
    PortBand(cr, 5, 39, 37.5, 3, p.brass[1], 4);
    // The gilded stern gallery and its lantern.
    FillPoly(cr, p.brass[1], {2, 19, 7, 21, 7, 27, 3, 27});
    Box(cr, p.brass[2], 3, 22, 3, 1);
    Box(cr, p.brass[2], 3, 25, 3, 1);
    Disc(cr, p.brass[2], 3, 17.5, 1.5);
    // The great banner at the main top: long, swallow-tailed, with a gold crown.
    Box(cr, p.wood[1], 21, 1, 2, 5);
    cairo_move_to(cr, 23, 1.5);
    cairo_curve_to(cr, 28, 0.5, 33, 3, 40, 2);
    cairo_line_to(cr, 35, 6);
    cairo_line_to(cr, 41, 10.5);
    cairo_curve_to(cr, 33, 11.5, 28, 9, 23, 10);
    cairo_close_path(cr);
    Set(cr, p.player[pl]);
    cairo_fill(cr);
    FillPoly(cr, p.brass[2], {25, 4, 26, 5.5, 27, 4, 28, 5.5, 29, 4, 29, 7.5, 25, 7.5});
    Pennant(cr, pl, 35, 6, 8, 2.5);
    Pennant(cr, pl, 11, 7, 7, 2.5);
  });
  Waterline(cr, 2, 42, 42);
}

void Corvette(cairo_t* cr, int pl) {
  const Colours& p = Pal();
  // A low black hull with the owner's colour along it, masts raked aft.
  const HullShape h{4, 39, 36, 41, 1, 2};
  Outlined(cr, [&] {
    Bowsprit(cr, 38, 34, 44.5, 31);
    Stroke(cr, p.wood[1], 17, 36, 13, 3, 2);
    Stroke(cr, p.wood[1], 30, 36, 27, 5, 2);
    // Gaff sails aft of the masts, jibs forward.
    TriSail(cr, 31, 8, 33, 33, 43.5, 31.5, 2.5);
    FillPoly(cr, p.canvas[2], {27, 7, 30, 34, 19, 34, 19, 11});
    HGrad(cr, p.canvas[1], p.canvas[3], 19, 30);
    Poly(cr, {26.5, 7.5, 29.5, 33.5, 19.5, 33.5, 19.5, 11.5});
    cairo_fill(cr);
    HGrad(cr, p.canvas[1], p.canvas[3], 4, 17);
    Poly(cr, {13.5, 4.5, 16.5, 33.5, 4.5, 33.5, 4.5, 10.5});
    cairo_fill(cr);
    Line(cr, p.wood[0], 4, 10.5, 13, 4.5);
    Line(cr, p.wood[0], 19, 11.5, 27, 7.5);
    HullPath(cr, h);
    VGrad(cr, p.iron[1], p.iron[0], h.yd - 1, h.yk);
    cairo_fill(cr);
    Box(cr, p.player[pl], 4.5, 37, 34, 1.5);
    Line(cr, p.iron[3], 5, 35.5, 38, 34.5);
    Pennant(cr, pl, 14, 1, 13, 3);
    Pennant(cr, pl, 28, 3, 11, 3);
  });
  // Spray at the bow and a wake astern: she is quick.
  Waterline(cr, 4, 39, 41);
  FillPoly(cr, p.foam, {38, 38, 43, 35.5, 45, 38, 42, 41});
  Line(cr, p.foam, 2, 41.5, 5, 41.5);
  Line(cr, p.foam, 2, 39.5, 4, 39.5);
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
    Flag(cr, pl, 38, 9, 8, 5);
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
    Box(cr, p.wood[1], 5, 18, 1, 20);
    Flag(cr, pl, 6, 18, 8, 5);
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
}

}  // namespace art::paint
