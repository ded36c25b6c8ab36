// SPDX-License-Identifier: GPL-3.0-or-later
// Shared brushes of the object painters (see ObjectArtCommon.h).
#include "ObjectArtCommon.h"

#include <algorithm>
#include <cstddef>

#include "Palette.h"

namespace art::paint {

// Each channel moves linearly from a to b and t is not clamped, so a t outside 0..1 overshoots.
// Channels of 0.2 and 0.6 at t = 0.25 give 0.3.
Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

void Set(cairo_t* cr, Rgb c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

static Rgb FromPalette(pal::TRgb c) { return Rgb8(c.R, c.G, c.B); }

Rgb Ramp(pal::TRamp ramp, double t) { return FromPalette(pal::RampAt(ramp, t)); }

// The table is built on the first call and kept for the life of the program, so the reference
// stays valid and later calls cost no palette lookups.
const Colours& Pal() {
  static const Colours c = [] {
    Colours p{};
    // The order here fixes the player numbers: 0 red, 1 blue, 2 lime, 3 fuchsia. The tests for
    // player 1 in FlagCloth and Flag rely on blue staying second.
    const pal::TNamed named[4] = {pal::ixRed, pal::ixBlue, pal::ixLime, pal::ixFuchsia};
    for (int i = 0; i < 4; ++i) {
      p.player[i] = FromPalette(pal::Entry(named[i]));
      // The blue's middle shade is lighter than the blue itself: take its darkest.
      p.playerDark[i] = FromPalette(pal::RampColour(pal::PlayerShade(i), i == 1 ? 0 : 1));
      // For the blue this equals playerDark, since both take step 0 of its shade.
      p.playerDeep[i] = FromPalette(pal::RampColour(pal::PlayerShade(i), 0));
      p.playerLight[i] = FromPalette(pal::RampColour(pal::PlayerShade(i), 2));
    }
    p.black = FromPalette(pal::Entry(pal::ixBlack));
    p.white = FromPalette(pal::Entry(pal::ixWhite));
    p.outline = Ramp(pal::rmWood, 0);
    // Near-even steps that keep clear of both ends of the ramp, so wood[0] at 0.1 still differs
    // from the outline at 0.
    const double four[4] = {0.1, 0.37, 0.63, 0.9};
    for (int i = 0; i < 4; ++i) {
      p.wood[i] = Ramp(pal::rmWood, four[i]);
      p.iron[i] = Ramp(pal::rmIron, four[i]);
      p.stone[i] = Ramp(pal::rmRock, 0.3 + 0.2 * i);
      p.canvas[i] = Ramp(pal::rmCanvas, 0.4 + 0.2 * i);
      // Gives 0.15, 0.43, 0.71 and 0.99, just inside the top of the ramp.
      p.sea[i] = Ramp(pal::rmSea, 0.15 + 0.28 * i);
    }
    for (int i = 0; i < 3; ++i) {
      p.brass[i] = Ramp(pal::rmBrass, 0.3 + 0.3 * i);
      p.sand[i] = Ramp(pal::rmSand, 0.35 + 0.22 * i);
    }
    p.grass[0] = Ramp(pal::rmGrass, 0.3);
    p.grass[1] = Ramp(pal::rmGrass, 0.55);
    p.smoke[0] = Ramp(pal::rmGrey, 0.35);
    p.smoke[1] = Ramp(pal::rmGrey, 0.65);
    p.skin[0] = Ramp(pal::rmSkin, 0.4);
    p.skin[1] = Ramp(pal::rmSkin, 1);
    p.foam = Ramp(pal::rmFoam, 1);
    p.parchment = Ramp(pal::rmParchment, 0.7);
    p.navy = FromPalette(pal::Entry(pal::ixNavy));
    return p;
  }();
  return c;
}

// Adds a closed polygon to the current path without painting it or clearing what is already there.
// The halved size drops an odd last value: five numbers make two points.
void Poly(cairo_t* cr, std::initializer_list<double> xy) {
  const double* v = xy.begin();
  const std::size_t n = xy.size() / 2;
  for (std::size_t i = 0; i < n; ++i) {
    if (i == 0) {
      cairo_move_to(cr, v[0], v[1]);
    } else {
      cairo_line_to(cr, v[2 * i], v[2 * i + 1]);
    }
  }
  cairo_close_path(cr);
}

void FillPoly(cairo_t* cr, Rgb c, std::initializer_list<double> xy) {
  Poly(cr, xy);
  Set(cr, c);
  cairo_fill(cr);
}

void Box(cairo_t* cr, Rgb c, double x, double y, double w, double h) {
  cairo_rectangle(cr, x, y, w, h);
  Set(cr, c);
  cairo_fill(cr);
}

void Disc(cairo_t* cr, Rgb c, double x, double y, double r) {
  // Without a new sub-path, cairo_arc would first draw a line from any current point to the start
  // of the circle.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r, 0, 6.283185307179586);
  Set(cr, c);
  cairo_fill(cr);
}

// The stroke is centred on r: radius 5 with width 2 covers 4 to 6. The line width stays set on cr
// afterwards, as nothing is saved here.
void Ring(cairo_t* cr, Rgb c, double x, double y, double r, double width) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r, 0, 6.283185307179586);
  Set(cr, c);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void Line(cairo_t* cr, Rgb c, double x0, double y0, double x1, double y1, double width) {
  // Save and restore keep the antialias mode, cap, width and colour from leaking into the caller's
  // later strokes.
  cairo_save(cr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  // Square caps reach half the width past both ends, so a line of width 1 from x = 6 to 42 covers
  // 5.5 to 42.5.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  Set(cr, c);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void Stroke(cairo_t* cr, Rgb c, double x0, double y0, double x1, double y1, double width) {
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  Set(cr, c);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Only sets the source and leaves the pending path alone, so callers can build a shape first and
// fill it afterwards. Beyond y0 and y1 the end colours simply continue.
void VGrad(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, g);
  // The context holds its own reference to the pattern, so this only gives up ours.
  cairo_pattern_destroy(g);
}

void HGrad(cairo_t* cr, Rgb left, Rgb right, double x0, double x1) {
  cairo_pattern_t* g = cairo_pattern_create_linear(x0, 0, x1, 0);
  cairo_pattern_add_color_stop_rgb(g, 0, left.r, left.g, left.b);
  cairo_pattern_add_color_stop_rgb(g, 1, right.r, right.g, right.b);
  cairo_set_source(cr, g);
  cairo_pattern_destroy(g);
}

// The player indexes four-entry arrays unmasked, so it must be 0..3.
Rgb FlagCloth(int player) {
  const Colours& p = Pal();
  return player == 1 ? p.playerLight[player] : p.player[player];
}

void Flag(cairo_t* cr, int player, double x, double y, double w, double h) {
  const Colours& p = Pal();
  // Cloth with a slight wave; the wind comes from astern, so it flies forward.
  cairo_move_to(cr, x, y);
  cairo_curve_to(cr, x + w * 0.35, y - 1, x + w * 0.65, y + 1.2, x + w, y + 0.6);
  cairo_line_to(cr, x + w, y + h + 0.6);
  // The hem repeats the control offsets of the top edge, h lower, so the cloth keeps its height
  // along the wave.
  cairo_curve_to(cr, x + w * 0.65, y + h + 1.2, x + w * 0.35, y + h - 1, x, y + h);
  cairo_close_path(cr);
  Set(cr, FlagCloth(player));
  cairo_fill_preserve(cr);
  cairo_save(cr);
  // Clipping also uses up the path kept by the fill, so the box below starts a fresh one. That box
  // runs from 0.65 h to 1.65 h and relies on the clip to end at the wavy hem.
  cairo_clip(cr);
  // A fold in the cloth: the lower part in shade (the blue's own colour under
  // its lit shade).
  Box(cr, player == 1 ? p.player[player] : p.playerDark[player], x, y + h * 0.65, w + 1, h);
  cairo_restore(cr);
}

void Pennant(cairo_t* cr, int player, double x, double y, double len, double h) {
  cairo_move_to(cr, x, y);
  // Both curves meet in one point at x + len, which makes the taper from h down to nothing.
  cairo_curve_to(cr, x + len * 0.4, y - 0.5, x + len * 0.7, y + h * 0.2, x + len, y + h * 0.9);
  cairo_curve_to(cr, x + len * 0.7, y + h * 0.7, x + len * 0.4, y + h + 0.4, x, y + h);
  cairo_close_path(cr);
  Set(cr, FlagCloth(player));
  cairo_fill(cr);
}

void Mast(cairo_t* cr, double x, double top, double bottom, double width) {
  const Colours& p = Pal();
  Box(cr, p.wood[1], x, top, width, bottom - top);
  // The light edge is one pixel wide, so a mast thinner than two pixels goes without it rather
  // than turning wholly light.
  if (width >= 2) Box(cr, p.wood[3], x, top, 1, bottom - top);
}

void SquareSail(cairo_t* cr, double xl, double xr, double y, double h, double belly, int band) {
  const Colours& p = Pal();
  const double xm = (xl + xr) / 2;
  // The cloth hangs from the yard, its sides bulging out and its foot
  // sagging in a curve: it is full of wind from astern.
  cairo_move_to(cr, xl, y);
  cairo_line_to(cr, xr, y);
  cairo_curve_to(cr, xr + belly, y + h * 0.4, xr + belly * 0.8, y + h * 0.8, xr, y + h);
  cairo_curve_to(cr, xm + (xr - xm) * 0.4, y + h + belly * 0.7, xm - (xm - xl) * 0.4, y + h + belly * 0.7, xl, y + h);
  cairo_curve_to(cr, xl - belly * 0.8, y + h * 0.8, xl - belly, y + h * 0.4, xl, y);
  cairo_close_path(cr);
  HGrad(cr, p.canvas[3], p.canvas[1], xl - belly, xr + belly);
  cairo_fill_preserve(cr);
  // The clip below consumes the path, so a copy is kept for the seam, which is stroked after the
  // clip is gone. The copy is ours to destroy.
  cairo_path_t* outline = cairo_copy_path(cr);
  cairo_save(cr);
  cairo_clip(cr);
  // The belly of the sail in light, its foot and leeward side in shade.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h + belly);
  cairo_pattern_add_color_stop_rgba(g, 0, p.canvas[0].r, p.canvas[0].g, p.canvas[0].b, 0.5);
  // The two clear stops leave the middle of the sail unshaded. With y = 20, h = 11 and belly = 1.2
  // the gradient is 12.2 long and clear from about 23.7 to 27.9.
  cairo_pattern_add_color_stop_rgba(g, 0.3, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(g, 0.65, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(g, 1, p.canvas[0].r, p.canvas[0].g, p.canvas[0].b, 0.9);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  if (band >= 0) {
    // The stripe is a fifth of the height but at least 2 pixels: h = 6 would give 1.2 and gets 2.
    // It is drawn wider than the bulge and trimmed by the clip.
    Box(cr, p.player[band & 3], xl - belly - 1, y + h * 0.42, xr - xl + 2 * belly + 2, std::max(2.0, h * 0.2));
  }
  cairo_restore(cr);
  // A seam of shade around the cloth keeps the tiers apart.
  cairo_new_path(cr);
  cairo_append_path(cr, outline);
  cairo_path_destroy(outline);
  Set(cr, p.canvas[0]);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  // The yard across the top.
  Line(cr, p.wood[0], xl - 1.5, y + 0.5, xr + 0.5, y + 0.5);
}

void CutSail(cairo_t* cr, std::initializer_list<double> xy, int band, double bandY) {
  const Colours& p = Pal();
  double xl = 1e9, xr = -1e9, yb = -1e9;
  const double* v = xy.begin();
  // Testing i + 1 skips an odd last value, as Poly does, so the bounds match the drawn points.
  for (std::size_t i = 0; i + 1 < xy.size(); i += 2) {
    xl = std::min(xl, v[i]);
    xr = std::max(xr, v[i]);
    yb = std::max(yb, v[i + 1]);
  }
  Poly(cr, xy);
  HGrad(cr, p.canvas[3], p.canvas[1], xl, xr);
  cairo_fill_preserve(cr);
  if (band >= 0) {
    cairo_save(cr);
    cairo_clip(cr);
    // The stripe is 2 pixels high with its lower edge bandY above the lowest point: a foot at 35
    // with bandY = 2 puts it from 31 to 33.
    Box(cr, p.player[band & 3], xl - 1, yb - bandY - 2, xr - xl + 2, 2);
    cairo_restore(cr);
  }
  // Without a band nothing has consumed the preserved outline, and the next shape would be filled
  // together with it.
  cairo_new_path(cr);
}

void GunDeck(cairo_t* cr, double x0, double x1, double y, double h, double step) {
  const Colours& p = Pal();
  Box(cr, p.brass[0], x0, y, x1 - x0, h);
  Box(cr, Ramp(pal::rmBrass, 0.55), x0, y, x1 - x0, 1);
  // The end of x1 - 3 is the last allowed left edge, so a 2 pixel port stops at least one pixel
  // short of the deck's end. From 10 to 36 with step 5, ports start at 12, 17, 22, 27 and 32.
  GunPorts(cr, x0 + 2, x1 - 3, y + h - 2, step, 2);
}

void TriSail(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2, double belly) {
  const Colours& p = Pal();
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_line_to(cr, x2, y2);
  const double mx = (x0 + x2) / 2 + belly, my = (y0 + y2) / 2;
  // The belly moves the control points, and the curve's middle follows by three quarters of it: 2
  // pixels give 1.5.
  cairo_curve_to(cr, mx, my + 2, mx, my - 2, x0, y0);
  cairo_close_path(cr);
  // The corners are ordered first, so the light falls from the left whichever side the clew lies
  // on.
  HGrad(cr, p.canvas[3], p.canvas[1], x0 < x2 ? x0 : x2, (x0 < x2 ? x2 : x0) + belly);
  cairo_fill(cr);
}

// Builds the closed outline only, so that callers can fill it or clip to it. As y grows downwards,
// a rise is subtracted from the deck height.
void HullPath(cairo_t* cr, const HullShape& h) {
  const double len = h.xb - h.xs;
  // Deck line from stern to bow, rising at both ends (the sheer).
  cairo_move_to(cr, h.xs, h.yd - h.sternRise);
  cairo_curve_to(cr, h.xs + len * 0.3, h.yd, h.xs + len * 0.7, h.yd, h.xb, h.yd - h.bowRise);
  // The stem curving down and back to the keel.
  cairo_curve_to(cr, h.xb - len * 0.06, h.yk - (h.yk - h.yd) * 0.3, h.xb - len * 0.16, h.yk, h.xb - len * 0.28, h.yk);
  cairo_line_to(cr, h.xs + len * 0.1, h.yk);
  // The transom.
  cairo_curve_to(cr, h.xs + len * 0.03, h.yk - 1, h.xs + 1, h.yd, h.xs, h.yd - h.sternRise);
  cairo_close_path(cr);
}

void WoodHull(cairo_t* cr, const HullShape& h, int player, double stripeY, double stripeH) {
  const Colours& p = Pal();
  HullPath(cr, h);
  VGrad(cr, p.wood[2], p.wood[0], h.yd - h.sternRise, h.yk);
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);
  // Planking seams.
  for (double y = h.yd + 2.5; y < h.yk - 1; y += 3) Line(cr, p.wood[0], h.xs, y, h.xb, y);
  // The wale in the owner's colour.
  if (stripeH > 0) {
    // The wale starts and ends a pixel outside the hull and is cut to its outline by the clip. It
    // follows 0.6 of the bow's rise.
    cairo_move_to(cr, h.xs - 1, stripeY);
    cairo_curve_to(cr, h.xs + (h.xb - h.xs) * 0.3, stripeY + 1, h.xs + (h.xb - h.xs) * 0.7, stripeY + 1, h.xb + 1,
                   stripeY - h.bowRise * 0.6);
    cairo_line_to(cr, h.xb + 1, stripeY - h.bowRise * 0.6 + stripeH);
    cairo_curve_to(cr, h.xs + (h.xb - h.xs) * 0.7, stripeY + 1 + stripeH, h.xs + (h.xb - h.xs) * 0.3,
                   stripeY + 1 + stripeH, h.xs - 1, stripeY + stripeH);
    cairo_close_path(cr);
    Set(cr, p.player[player]);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  // Gunwale highlight.
  cairo_move_to(cr, h.xs, h.yd - h.sternRise + 0.5);
  const double len = h.xb - h.xs;
  // This is HullPath's deck curve moved down half a pixel, so a change to the sheer there has to
  // be repeated here.
  cairo_curve_to(cr, h.xs + len * 0.3, h.yd + 0.5, h.xs + len * 0.7, h.yd + 0.5, h.xb, h.yd - h.bowRise + 0.5);
  Set(cr, p.wood[3]);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void GunPorts(cairo_t* cr, double x0, double x1, double y, double step, double size) {
  const Colours& p = Pal();
  // x1 is inclusive and bounds the left edge of a port, not its right one. The step must be
  // positive for the loop to end.
  for (double x = x0; x <= x1; x += step) Box(cr, p.black, x, y, size, size);
}

void Waterline(cairo_t* cr, double x0, double x1, double y) {
  const Colours& p = Pal();
  // The added half puts the line on pixel centres, so it fills exactly the row starting at y.
  Line(cr, p.foam, x0, y + 0.5, x1, y + 0.5);
  // The bow wave.
  FillPoly(cr, p.foam, {x1 - 3, y - 1, x1 + 2, y - 2, x1 + 4, y + 1, x1 - 2, y + 1});
}

void Outlined(cairo_t* cr, const std::function<void()>& body) {
  // The body is painted once into a transparent group, whose coverage then serves as the stencil
  // for the outline. The body must balance its own saves and restores, or the group cannot be
  // popped.
  cairo_push_group(cr);
  body();
  cairo_pattern_t* group = cairo_pop_group(cr);
  // Only the four direct neighbours are stamped, so diagonal corners stay open. The offsets are in
  // user units and shrink under a caller's scale: at 0.92 the rim is 0.92 pixels.
  const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (const auto& o : d) {
    cairo_save(cr);
    cairo_translate(cr, o[0], o[1]);
    Set(cr, Pal().outline);
    cairo_mask(cr, group);
    cairo_restore(cr);
  }
  // The picture goes on last and covers the stamps, leaving only their rim visible.
  cairo_set_source(cr, group);
  cairo_paint(cr);
  cairo_pattern_destroy(group);
}

}  // namespace art::paint
