// SPDX-License-Identifier: GPL-3.0-or-later
// The joinery shared by the framed windows and the panel: dark moulded wood
// with a gilded rope inlay and brass fittings, lit from the upper left.
// Everything along a band repeats every RopePeriod pixels, so pieces laid
// at any multiple of it join without a seam.
#pragma once

#include "ArtKit.h"

namespace art::wood {

constexpr int RopePeriod = 8;

// A zone across a band, from its outer edge inwards.
enum TZone : uint8_t {
  znOutline,   // the dark outer edge
  znMoulding,  // a rounded wooden moulding
  znRope,      // the gilded rope, twisted along the band
  znFillet,    // a thin brass line
  znGroove,    // a dark groove or the shadow where the band meets what it frames
  znPlank,     // a flat light plank (the panel's face)
};

struct TZoneSpan {
  double From, To;
  TZone Zone;
};

// A band's cross-section: its zones from the outer edge (0) inwards.
struct TProfile {
  const TZoneSpan* Spans;
  int Count;
};

// The colour of a band at depth a from its outer edge and at s along it;
// (ox, oy) is the direction its outer edge faces, for the light.
TColour BandColour(const TProfile& profile, double a, double s, double ox, double oy);

// A brass plate filling the rectangle, bevelled, with a rivet in its middle.
void BrassPlate(cairo_t* cr, double x, double y, double w, double h);
// A round brass boss.
void BrassBoss(cairo_t* cr, double cx, double cy, double r);
// A small rivet head.
void Rivet(cairo_t* cr, double cx, double cy, double r);

}  // namespace art::wood
