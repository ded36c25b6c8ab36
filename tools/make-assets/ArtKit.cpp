// SPDX-License-Identifier: GPL-3.0-or-later
// The generator's drawing kit (see ArtKit.h).
#include "ArtKit.h"

#include <algorithm>
#include <cmath>

namespace art {

TColour Colour(const pal::TRgb& c) { return {c.R / 255.0, c.G / 255.0, c.B / 255.0}; }

// Spreads t, held to 0..1, over the gaps between the ramp's steps and mixes the two neighbours:
// with 5 steps, t = 0.6 gives s = 2.4, so step 2 goes 0.4 of the way to step 3. Capping k at steps
// - 2 keeps k + 1 on the ramp at t = 1.
TColour RampSmooth(pal::TRamp ramp, double t) {
  const int steps = pal::RampSteps(ramp);
  if (steps < 2) return Ramp(ramp, 0);
  const double s = Clamp01(t) * (steps - 1);
  const int k = std::min(int(s), steps - 2);
  return Mix(Ramp(ramp, k), Ramp(ramp, k + 1), s - k);
}

TColour Mix(TColour a, TColour b, double t) {
  return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t};
}

bool TIndexImage::Empty() const {
  return std::all_of(Px.begin(), Px.end(), [](uint8_t v) { return v == pal::ixKey; });
}

// ---- TPaint ------------------------------------------------------------------

TPaint::TPaint(int w, int h)
    : Width(w), Height(h), Image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)), Context(cairo_create(Image)) {
  // A new image surface is fully transparent.
}

TPaint::~TPaint() {
  cairo_destroy(Context);
  cairo_surface_destroy(Image);
}

namespace {

// The stride counts bytes, so the row offset is added before the cast to pixels. Bounds are the
// caller's to check.
uint32_t* PixelAt(cairo_surface_t* s, int x, int y) {
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  return reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride)) + x;
}

int To8(double v) { return std::clamp(int(std::lround(v * 255.0)), 0, 255); }

}  // namespace

// Replaces the pixel instead of blending over it. ARGB32 holds colours multiplied by their alpha,
// so full red at cover 0.5 is stored as alpha 128, red 128. Points outside the image are ignored.
void TPaint::Put(int x, int y, TColour c, double cover) {
  if (x < 0 || y < 0 || x >= Width || y >= Height) return;
  // Cairo must finish its pending drawing before the pixels are touched directly, and be told
  // afterwards that they changed.
  cairo_surface_flush(Image);
  const double a = Clamp01(cover);
  const uint32_t A = uint32_t(To8(a));
  const uint32_t R = uint32_t(To8(c.R * a)), G = uint32_t(To8(c.G * a)), B = uint32_t(To8(c.B * a));
  *PixelAt(Image, x, y) = (A << 24) | (R << 16) | (G << 8) | B;
  cairo_surface_mark_dirty(Image);
}

// Undoes the multiplication by alpha; a fully transparent pixel has no colour to recover and gives
// the default one. Unlike Put, it needs x and y inside the image.
TColour TPaint::Get(int x, int y) const {
  cairo_surface_flush(Image);
  const uint32_t v = *PixelAt(Image, x, y);
  const double a = double(v >> 24);
  if (a <= 0) return {};
  return {double((v >> 16) & 255) / a, double((v >> 8) & 255) / a, double(v & 255) / a};
}

double TPaint::Cover(int x, int y) const {
  cairo_surface_flush(Image);
  return double(*PixelAt(Image, x, y) >> 24) / 255.0;
}

TIndexImage TPaint::Quantize() const {
  cairo_surface_flush(Image);
  TIndexImage out(Width, Height);
  for (int y = 0; y < Height; ++y) {
    for (int x = 0; x < Width; ++x) {
      const uint32_t v = *PixelAt(Image, x, y);
      const uint32_t a = v >> 24;
      // Under half cover a pixel keeps the index the new image started with; there are no partly
      // transparent results.
      if (a < 128) continue;
      // Divides the alpha out, rounding to nearest: c = 64 at a = 128 gives (16320 + 64) / 128 =
      // 128.
      auto un = [a](uint32_t c) { return int((c * 255 + a / 2) / a); };
      out.At(x, y) = pal::Nearest(un((v >> 16) & 255), un((v >> 8) & 255), un(v & 255));
    }
  }
  return out;
}

void PutIndexImage(cairo_t* cr, const TIndexImage& image, int x, int y) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(image.W, 1), std::max(image.H, 1));
  cairo_surface_flush(s);
  for (int j = 0; j < image.H; ++j) {
    for (int i = 0; i < image.W; ++i) {
      const uint8_t v = image.At(i, j);
      const pal::TRgb& c = pal::Entry(v);
      *PixelAt(s, i, j) = v == pal::ixKey ? 0u : (0xFFu << 24) | (uint32_t(c.R) << 16) | (uint32_t(c.G) << 8) | c.B;
    }
  }
  cairo_surface_mark_dirty(s);
  cairo_save(cr);
  cairo_set_source_surface(cr, s, x, y);
  // Without this, a scaled context would blur the pixels into colours outside the palette.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_rectangle(cr, x, y, image.W, image.H);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_surface_destroy(s);
}

// ---- Noise -------------------------------------------------------------------

uint32_t Hash(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  uint32_t h = 0x9E3779B9u ^ a;
  auto mix = [&h](uint32_t v) {
    h ^= v + 0x7F4A7C15u + (h << 6) + (h >> 2);
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
  };
  mix(b);
  mix(c);
  mix(d);
  return h;
}

// The top 24 bits over 2^24, so the result stays below 1.
double Hash01(uint32_t a, uint32_t b, uint32_t c, uint32_t d) { return double(Hash(a, b, c, d) >> 8) / 16777216.0; }

double Noise(double x, double y, int cell, int period, uint32_t seed) {
  return Noise2(x, y, cell, period, period, seed);
}

double Noise2(double x, double y, int cell, int periodX, int periodY, uint32_t seed) {
  // Lattice points repeat after this many cells, so the noise tiles when the period is a multiple
  // of cell: with cell 16 and period 64, x = 64 wraps to lattice column 0, as x = 0 does.
  const int nx = std::max(periodX / cell, 1), ny = std::max(periodY / cell, 1);
  const double fx = x / cell, fy = y / cell;
  const double ix = std::floor(fx), iy = std::floor(fy);
  const double tx = fx - ix, ty = fy - iy;
  // The second remainder brings negative columns into range: -1 with n = 4 becomes 3.
  auto wrap = [](double v, int n) { return uint32_t(((int64_t(v) % n) + n) % n); };
  auto at = [&](double i, double j) { return Hash01(wrap(i, nx), wrap(j, ny), seed, uint32_t(cell)) * 2.0 - 1.0; };
  const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  const double a = at(ix, iy), b = at(ix + 1, iy), c = at(ix, iy + 1), d = at(ix + 1, iy + 1);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

double Fbm(double x, double y, int cell, int period, int octaves, uint32_t seed) {
  return Fbm2(x, y, cell, period, period, octaves, seed);
}

double Fbm2(double x, double y, int cell, int periodX, int periodY, int octaves, uint32_t seed) {
  double sum = 0, weight = 1, total = 0;
  // Halving ends the loop early on small cells: a cell of 4 allows three octaves at most (4, 2,
  // 1).
  for (int o = 0; o < octaves && cell >= 1; ++o) {
    sum += weight * Noise2(x, y, cell, periodX, periodY, seed + uint32_t(o) * 101u);
    total += weight;
    weight *= 0.5;
    cell /= 2;
  }
  // Dividing by the summed weights keeps the result within -1..1 whatever the octave count.
  return total > 0 ? sum / total : 0;
}

// The edges must differ; with e0 above e1 the curve falls instead of rising.
double Smoothstep(double e0, double e1, double x) {
  const double t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

double Clamp01(double x) { return std::clamp(x, 0.0, 1.0); }

// Only adds the outline, leaving fill or stroke to the caller. A positive belly bows both sides
// towards the right and lifts the middle of the foot.
void SquareSailPath(cairo_t* cr, double xl, double xr, double y, double h, double belly) {
  cairo_move_to(cr, xl, y);
  cairo_line_to(cr, xr, y);
  cairo_curve_to(cr, xr + belly, y + h * 0.35, xr + belly, y + h * 0.75, xr + belly * 0.3, y + h);
  cairo_curve_to(cr, (xl + xr) / 2, y + h - belly * 0.5, (xl + xr) / 2, y + h - belly * 0.5, xl + belly * 0.3, y + h);
  cairo_curve_to(cr, xl + belly * 0.6, y + h * 0.7, xl + belly * 0.6, y + h * 0.3, xl, y);
  cairo_close_path(cr);
}

// A xorshift step: a State of zero would stay zero and give 0 for good, so it must start nonzero.
double TDice::Next() {
  State ^= State << 13;
  State ^= State >> 17;
  State ^= State << 5;
  return double(State >> 8) / 16777216.0;
}

}  // namespace art
