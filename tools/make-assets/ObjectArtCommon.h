// SPDX-License-Identifier: GPL-3.0-or-later
// Shared brushes of the object painters: the colours they paint with and a
// few small shape helpers (polygons, lines, discs, flags, sails, hulls).
//
// Everything here paints in frame pixels; a coordinate of n.5 is the centre
// of a pixel, an integer coordinate is the edge between two pixels.
#pragma once

#include <cairo.h>

#include <functional>
#include <initializer_list>

#include "Palette.h"

namespace art::paint {

struct Rgb {
  double r, g, b;
};

constexpr Rgb Rgb8(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }

// Mix of a and b, t = 0 gives a, t = 1 gives b.
Rgb Mix(Rgb a, Rgb b, double t);

void Set(cairo_t* cr, Rgb c);

// The colours of the objects, taken from the game's palette so that they land
// on it exactly. Player colours are the owners' own; the rest are steps of the
// palette's ramps of wood, canvas, iron, rock, brass and so on, dark to light.
struct Colours {
  Rgb player[4];       // the owners' own colours, exactly
  Rgb playerDark[4];   // their shades: a fold in a flag
  Rgb playerDeep[4];   // the darkest shade
  Rgb playerLight[4];  // lit cloth and roofs
  Rgb black, white, outline;
  Rgb wood[4];    // darkest .. lightest
  Rgb canvas[4];  // sail cloth, shaded .. lit
  Rgb iron[4];    // gun metal and steel
  Rgb stone[4];   // fortress walls
  Rgb brass[3];   // gilt and brass fittings
  Rgb sand[3];    // beaches and earth under cannons and forts
  Rgb grass[2];
  Rgb smoke[2];
  Rgb sea[4];  // deep to light water, for plates and dials
  Rgb skin[2];
  Rgb foam;       // white water at the bow and the waterline
  Rgb parchment;  // the setup screen behind the player kinds
  Rgb navy;       // behind the ships on the setup screen
};
const Colours& Pal();
// Step t (0 dark .. 1 light) of one of the palette's ramps.
Rgb Ramp(pal::TRamp ramp, double t);

// Paths.
void Poly(cairo_t* cr, std::initializer_list<double> xy);
void FillPoly(cairo_t* cr, Rgb c, std::initializer_list<double> xy);
void Box(cairo_t* cr, Rgb c, double x, double y, double w, double h);
void Disc(cairo_t* cr, Rgb c, double x, double y, double r);
void Ring(cairo_t* cr, Rgb c, double x, double y, double r, double width);
// A crisp line without smoothing, for rigging, spars and outlines of one pixel.
void Line(cairo_t* cr, Rgb c, double x0, double y0, double x1, double y1, double width = 1);
// A smoothed line, for thicker strokes.
void Stroke(cairo_t* cr, Rgb c, double x0, double y0, double x1, double y1, double width);

// A vertical gradient from top colour to bottom colour over [y0, y1] as the source.
void VGrad(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1);
void HGrad(cairo_t* cr, Rgb left, Rgb right, double x0, double x1);

// The cloth of a player's flags: the owner's colour, but for the blue, whose
// own is too dark against the sea, its lit shade.
Rgb FlagCloth(int player);
// A flag flying from the staff at x to the right, top at y. The ships sail to
// the right before the wind, so their flags and pennants fly forward.
void Flag(cairo_t* cr, int player, double x, double y, double w, double h);
// A long tapering pennant streaming forward from the mast head at (x, y).
void Pennant(cairo_t* cr, int player, double x, double y, double len, double h);
// A mast from the deck up to the top, with a darker side.
void Mast(cairo_t* cr, double x, double top, double bottom, double width = 2);
// A square sail hung from a yard: top edge at y from xl to xr, bottom edge at
// y + h, bellied forward by belly pixels; lit from the upper left.
// With band set to a player, a stripe of the owner's colour runs across the
// sail, so that the colours carry as far as the ship is seen.
void SquareSail(cairo_t* cr, double xl, double xr, double y, double h, double belly, int band = -1);
// A fore-and-aft sail of any outline (points x0, y0, x1, y1, ...), lit from the
// left; with band set to a player, a stripe of the owner's colour along its
// foot, bandY from its bottom at the lowest point.
void CutSail(cairo_t* cr, std::initializer_list<double> xy, int band = -1, double bandY = 0);
// A gun deck: a band of ochre along the hull between x0 and x1 at y, h high,
// with black ports every step pixels.
void GunDeck(cairo_t* cr, double x0, double x1, double y, double h, double step);
// A fore-and-aft sail given by its corners (luff top, luff bottom, clew),
// with the leech curving out by belly pixels.
void TriSail(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2, double belly);

// A sailing hull seen from the side: stern at xs, stem at xb, deck at yd,
// keel at yk; the stern rises by sternRise and the bow by bowRise.
struct HullShape {
  double xs, xb, yd, yk;
  double sternRise, bowRise;
};
void HullPath(cairo_t* cr, const HullShape& h);
// Paints a wooden hull with planking, a wale in the owner's colour at
// stripeY (height stripeH) and the foam of the waterline.
void WoodHull(cairo_t* cr, const HullShape& h, int player, double stripeY, double stripeH);
// A row of gun ports at y between x0 and x1, every step pixels.
void GunPorts(cairo_t* cr, double x0, double x1, double y, double step, double size = 2);
// Foam at the bow and along the waterline y from x0 to x1.
void Waterline(cairo_t* cr, double x0, double x1, double y);

// Paints body with a dark outline of one pixel around everything it covers,
// so that the object stands out on sea, land, parchment and navy alike.
// Thin rigging and foam are painted after it, without an outline.
void Outlined(cairo_t* cr, const std::function<void()>& body);

// The painters of the object groups, each in its own file.
void PaintShip(cairo_t* cr, int cls, int player);        // classes 1..9
void PaintLandObject(cairo_t* cr, int cls, int player);  // classes 10..14
void PaintWreckArt(cairo_t* cr, int player);

}  // namespace art::paint
