// SPDX-License-Identifier: GPL-3.0-or-later
// The battle's passing pictures: a gun's muzzle flash, the fireball and smoke
// of a hit, the flames of a badly damaged object, a ship going down in three
// hull sizes, and the ruin of a fallen stronghold. Every frame is painted with
// a fixed seed, so the set comes out the same on every build.
#include "BattleArt.h"

#include <cmath>
#include <cstdint>

#include "ArtKit.h"
#include "ObjectArtCommon.h"
#include "Palette.h"

namespace art {
namespace {

using namespace paint;

constexpr double kPi = 3.14159265358979;

Rgb FireAt(double t) { return Ramp(pal::rmFire, t); }
Rgb SmokeAt(double t) { return Ramp(pal::rmGrey, t); }

// A soft round puff: a disc with a lighter cap up and to the left.
void Puff(cairo_t* cr, double x, double y, double r, Rgb body, Rgb lit) {
  Disc(cr, body, x, y, r);
  Disc(cr, lit, x - r * 0.3, y - r * 0.3, r * 0.6);
}

// A star of flame with points rays long round (x, y), its inner radius r0.
void Burst(cairo_t* cr, Rgb c, double x, double y, double r0, double r1, int points, double turn, TDice& dice) {
  for (int k = 0; k < 2 * points; ++k) {
    const double a = turn + kPi * k / points;
    const double r = k % 2 == 0 ? r1 * dice.Range(0.75, 1.0) : r0;
    const double px = x + r * std::cos(a), py = y + r * std::sin(a);
    if (k == 0) {
      cairo_move_to(cr, px, py);
    } else {
      cairo_line_to(cr, px, py);
    }
  }
  cairo_close_path(cr);
  Set(cr, c);
  cairo_fill(cr);
}

// One tongue of flame from its foot at (x, y), h tall, leaning by lean.
void Flame(cairo_t* cr, double x, double y, double w, double h, double lean) {
  const Rgb outer = FireAt(0.35), inner = FireAt(0.7), core = FireAt(0.92);
  const double layers[3][2] = {{1.0, 1.0}, {0.66, 0.72}, {0.34, 0.45}};
  const Rgb colours[3] = {outer, inner, core};
  for (int k = 0; k < 3; ++k) {
    const double lw = w * layers[k][0], lh = h * layers[k][1];
    cairo_move_to(cr, x - lw / 2, y);
    cairo_curve_to(cr, x - lw / 2, y - lh * 0.5, x + lean - lw * 0.15, y - lh * 0.7, x + lean, y - lh);
    cairo_curve_to(cr, x + lean + lw * 0.15, y - lh * 0.7, x + lw / 2, y - lh * 0.5, x + lw / 2, y);
    cairo_close_path(cr);
    Set(cr, colours[k]);
    cairo_fill(cr);
  }
}

}  // namespace

void PaintMuzzleFlash(cairo_t* cr, int step) {
  // The guns fire to either side; the flash stands over the ship's middle,
  // at the height of its gun deck, the smoke of the salvo rising after it.
  TDice dice(71 + uint32_t(step));
  if (step == 0) {
    Puff(cr, 14, 30, 6, SmokeAt(0.55), SmokeAt(0.8));
    Puff(cr, 34, 29, 6, SmokeAt(0.55), SmokeAt(0.8));
    Burst(cr, FireAt(0.5), 24, 31, 5, 15, 7, 0.2, dice);
    Burst(cr, FireAt(0.8), 24, 31, 3, 10, 7, 0.5, dice);
    Disc(cr, FireAt(1.0), 24, 31, 3.5);
    return;
  }
  for (int k = 0; k < 6; ++k) {
    const double x = 8 + 6.4 * k + dice.Range(-2, 2), y = 30 - dice.Range(0, 10);
    Puff(cr, x, y, dice.Range(4, 6.5), SmokeAt(0.5), SmokeAt(0.78));
  }
}

void PaintExplosion(cairo_t* cr, int step) {
  // The hit's fireball grows, breaks into flame and leaves a pall of smoke
  // that rises off the cell, over a 64-pixel cell.
  TDice dice(101 + uint32_t(step));
  const double cx = 32, cy = 36;
  switch (step) {
    case 0:
      Burst(cr, FireAt(0.45), cx, cy, 6, 16, 9, 0.1, dice);
      Burst(cr, FireAt(0.8), cx, cy, 4, 10, 9, 0.4, dice);
      Disc(cr, FireAt(1.0), cx, cy, 4);
      break;
    case 1:
      for (int k = 0; k < 7; ++k) {
        const double a = 2 * kPi * k / 7 + 0.3;
        Stroke(cr, FireAt(0.6), cx, cy, cx + 27 * std::cos(a), cy + 22 * std::sin(a), 2);
      }
      Burst(cr, FireAt(0.3), cx, cy, 12, 26, 11, 0.0, dice);
      Burst(cr, FireAt(0.6), cx, cy, 9, 19, 11, 0.3, dice);
      Disc(cr, FireAt(0.85), cx, cy, 10);
      Disc(cr, FireAt(1.0), cx - 2, cy - 2, 5);
      break;
    case 2:
      for (int k = 0; k < 5; ++k) {
        Puff(cr, cx - 16 + 8 * k, cy - 8 - dice.Range(0, 10), dice.Range(7, 10), SmokeAt(0.3), SmokeAt(0.55));
      }
      Burst(cr, FireAt(0.3), cx, cy + 2, 9, 18, 9, 0.2, dice);
      Disc(cr, FireAt(0.6), cx, cy + 2, 8);
      Disc(cr, FireAt(0.85), cx - 1, cy + 1, 4);
      break;
    default:
      // Smoke, dark at the foot where the last embers glow.
      for (int k = 0; k < 7; ++k) {
        const double t = k / 6.0;
        Puff(cr, cx - 6 + 12 * t + dice.Range(-3, 3), cy + 8 - 40 * t, 11 - 5 * t, SmokeAt(0.2 + 0.35 * t),
             SmokeAt(0.4 + 0.35 * t));
      }
      Disc(cr, FireAt(0.45), cx - 3, cy + 10, 3);
      Disc(cr, FireAt(0.6), cx + 4, cy + 11, 2);
      break;
  }
}

void PaintFire(cairo_t* cr, int flicker) {
  // Flames on the deck or in the walls, a thread of smoke above them; the two
  // flickers lean apart so that they seem to move.
  const double lean = flicker == 0 ? -2 : 2;
  Puff(cr, 26 + lean, 10, 5, SmokeAt(0.25), SmokeAt(0.45));
  Puff(cr, 22 - lean, 4, 4, SmokeAt(0.35), SmokeAt(0.55));
  Flame(cr, 17, 34, 9, flicker == 0 ? 17 : 14, lean);
  Flame(cr, 28, 36, 11, flicker == 0 ? 20 : 24, -lean);
  Flame(cr, 36, 35, 7, flicker == 0 ? 11 : 14, lean);
}

void PaintSinking(cairo_t* cr, int hull, int step) {
  // The ship of each hull size settles by the stern and goes down through
  // its own waterline, the sea closing over it; painted in player 0's
  // colours (the field turns them into the owner's), and cut off at the
  // waterline so that the sea shows where the hull has gone.
  constexpr int shipOf[3] = {1, 3, 4};  // a cutter, a frigate, a battleship
  constexpr double waterline = 44;
  const double heel[3] = {-0.1, -0.2, -0.3};
  const double down[3] = {7, 17, 29};
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, 48, waterline);
  cairo_clip(cr);
  cairo_translate(cr, 24, waterline);
  cairo_rotate(cr, heel[step]);
  cairo_translate(cr, -24, down[step] - waterline);
  PaintShip(cr, shipOf[hull], 0);
  cairo_restore(cr);
  // Broken water round where it goes down, wider the further it has sunk.
  const Colours& p = Pal();
  const double half = 9 + 3 * step + 2 * hull;
  TDice dice(131 + uint32_t(3 * hull + step));
  for (int k = 0; k < 7 + 2 * step; ++k) {
    const double a = 2 * kPi * k / (7 + 2 * step) + dice.Range(0, 0.4);
    const double x = 24 + half * std::cos(a), y = waterline + 0.3 * half * std::sin(a);
    Stroke(cr, p.foam, x - 1.5, y, x + 1.5, y, 1.4);
  }
  for (int k = 0; k < 2 + step; ++k) Disc(cr, p.foam, dice.Range(24 - half, 24 + half), waterline - 1.5, 1.2);
}

void PaintRuin(cairo_t* cr) {
  // What is left of a stronghold that fell: a heap of blackened stone, the
  // stumps of two towers and the gate, and smoke going up from the rubble.
  const Colours& p = Pal();
  Outlined(cr, [&] {
    Poly(cr, {2, 44, 6, 34, 14, 30, 24, 31, 34, 29, 42, 33, 46, 44});
    VGrad(cr, p.stone[1], p.stone[0], 29, 44);
    cairo_fill(cr);
    // The tower stumps, jagged at the top.
    FillPoly(cr, p.stone[2], {5, 40, 5, 22, 8, 19, 10, 23, 13, 20, 14, 40});
    FillPoly(cr, p.stone[1], {34, 40, 34, 25, 37, 21, 39, 26, 42, 23, 43, 40});
    // The broken gate wall with a dark opening.
    FillPoly(cr, p.stone[2], {16, 40, 16, 28, 20, 25, 23, 29, 27, 26, 31, 30, 32, 40});
    Box(cr, p.black, 21, 33, 6, 7);
    // Soot over the stone.
    Box(cr, SmokeAt(0.1), 6, 22, 3, 5);
    Box(cr, SmokeAt(0.1), 36, 24, 3, 4);
    // Fallen blocks.
    TDice dice(151);
    for (int k = 0; k < 7; ++k) Box(cr, p.stone[3], dice.Range(4, 42), dice.Range(38, 42), 3, 2);
  });
  Puff(cr, 24, 18, 5, SmokeAt(0.3), SmokeAt(0.5));
  Puff(cr, 28, 10, 4, SmokeAt(0.4), SmokeAt(0.6));
  Puff(cr, 31, 4, 3, SmokeAt(0.5), SmokeAt(0.7));
  Disc(cr, FireAt(0.5), 24, 31, 1.5);
  Disc(cr, FireAt(0.4), 11, 36, 1.2);
}

}  // namespace art
