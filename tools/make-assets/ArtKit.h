// SPDX-License-Identifier: GPL-3.0-or-later
// The generator's drawing kit: a painting surface (Cairo, RGB with cover),
// its mapping onto the palette as an 8-bit frame, colours as the painters
// mix them, and seeded noise that repeats with a given period so that tiles
// join seamlessly.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Palette.h"

namespace art {

// A colour with components 0..1.
struct TColour {
  double R = 0, G = 0, B = 0;
};

TColour Colour(const pal::TRgb& c);
inline TColour Ramp(pal::TRamp ramp, int step) { return Colour(pal::RampColour(ramp, step)); }
// A colour between the ramp's steps, t in [0, 1] over the whole ramp.
TColour RampSmooth(pal::TRamp ramp, double t);
TColour Mix(TColour a, TColour b, double t);
inline void SetSource(cairo_t* cr, TColour c) { cairo_set_source_rgb(cr, c.R, c.G, c.B); }
inline void SetSource(cairo_t* cr, TColour c, double alpha) { cairo_set_source_rgba(cr, c.R, c.G, c.B, alpha); }

// An 8-bit frame as the sprite set stores it: palette indices, the key
// where the frame is transparent.
struct TIndexImage {
  int W = 0, H = 0;
  std::vector<uint8_t> Px;
  TIndexImage() = default;
  TIndexImage(int w, int h) : W(w), H(h), Px(size_t(w) * size_t(h), pal::ixKey) {}
  uint8_t& At(int x, int y) { return Px[size_t(y) * size_t(W) + size_t(x)]; }
  uint8_t At(int x, int y) const { return Px[size_t(y) * size_t(W) + size_t(x)]; }
  bool Empty() const;
};

// A picture being painted: a Cairo image with cover, transparent at first.
class TPaint {
public:
  TPaint(int w, int h);
  ~TPaint();
  TPaint(const TPaint&) = delete;
  TPaint& operator=(const TPaint&) = delete;

  int W() const { return Width; }
  int H() const { return Height; }
  cairo_t* Cr() const { return Context; }
  cairo_surface_t* Surface() const { return Image; }

  // Direct pixel access (flushes and marks the surface dirty as needed).
  void Put(int x, int y, TColour c, double cover = 1.0);
  TColour Get(int x, int y) const;
  double Cover(int x, int y) const;

  // Pixels with less than half cover become the key; the others the
  // nearest palette colour.
  TIndexImage Quantize() const;

private:
  int Width, Height;
  cairo_surface_t* Image;
  cairo_t* Context;
};

// Paints an 8-bit frame back into RGB with cover (for sheets and previews).
void PutIndexImage(cairo_t* cr, const TIndexImage& image, int x, int y);

// ---- Noise -------------------------------------------------------------------

uint32_t Hash(uint32_t a, uint32_t b = 0, uint32_t c = 0, uint32_t d = 0);
// A number in [0, 1) from a hash.
double Hash01(uint32_t a, uint32_t b = 0, uint32_t c = 0, uint32_t d = 0);

// Smooth value noise in [-1, 1] with lattice cells of cell pixels, repeating
// every period pixels (period a multiple of cell).
double Noise(double x, double y, int cell, int period, uint32_t seed);
// Octaves of Noise from cell pixels down, each half the size and weight.
double Fbm(double x, double y, int cell, int period, int octaves, uint32_t seed);
// The same with different periods across and down (both multiples of cell).
double Noise2(double x, double y, int cell, int periodX, int periodY, uint32_t seed);
double Fbm2(double x, double y, int cell, int periodX, int periodY, int octaves, uint32_t seed);

double Smoothstep(double e0, double e1, double x);
double Clamp01(double x);

// The outline of a square sail hung from a yard at y between xl and xr, h
// deep, bellied forward (to the right) by belly: a closed path to fill.
void SquareSailPath(cairo_t* cr, double xl, double xr, double y, double h, double belly);

// A small deterministic random source for placing details.
class TDice {
public:
  explicit TDice(uint32_t seed) : State(seed * 2654435761u + 12345u) {}
  double Next();  // [0, 1)
  double Range(double lo, double hi) { return lo + (hi - lo) * Next(); }
  int Int(int n) { return int(Next() * n); }

private:
  uint32_t State;
};

}  // namespace art
