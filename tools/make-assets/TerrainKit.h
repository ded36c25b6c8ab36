// SPDX-License-Identifier: GPL-3.0-or-later
// What the terrain painters share: the quarter's size and texture period,
// supersampled painting by a colour function, the textures of sea, sand and
// grass, and the freedom a picture's own look has away from the edges where
// it must meet every other quarter.
#pragma once

#include <optional>

#include "ArtKit.h"

namespace art::terrain {

constexpr int Q = 32;   // a quarter tile; every texture repeats with it
constexpr int Sub = 4;  // supersamples per pixel side

constexpr uint32_t SeedGrass = 11, SeedSand = 12, SeedSea = 13, SeedWobble = 14, SeedShoal = 15, SeedCoast = 16,
                   SeedRelief = 17;
constexpr uint32_t SeedLook = 40;  // plus the look: the noise of a look of its own

// How far a look of a quarter may depart from the classic picture at (x, y)
// in a side x side picture: not at all in the two pixels along every edge,
// so that every look meets every other, rising smoothly to full inside.
double Freedom(double x, double y, double side = Q);

// The sea: the classic texture on every edge, its own noise inside.
TColour SeaBaseAt(double x, double y, int look = 0);
// Sand from dry (wet 0) to wet (wet 1).
TColour SandAt(double x, double y, double wet);
// Grass with low bushes, the bushes of the look.
TColour GrassAt(double x, double y, int look = 0);

// Fills the picture with colourAt(x, y) averaged over Sub x Sub samples.
template <class F>
void Supersample(TPaint& p, F colourAt) {
  for (int y = 0; y < p.H(); ++y) {
    for (int x = 0; x < p.W(); ++x) {
      TColour sum{};
      for (int j = 0; j < Sub; ++j) {
        for (int i = 0; i < Sub; ++i) {
          const TColour c = colourAt(x + (i + 0.5) / Sub, y + (j + 0.5) / Sub);
          sum.R += c.R, sum.G += c.G, sum.B += c.B;
        }
      }
      const double n = Sub * Sub;
      p.Put(x, y, {sum.R / n, sum.G / n, sum.B / n});
    }
  }
}

// The same for a picture that stands on the sea: where colourAt has no
// colour the sample is transparent, and a pixel's cover is the share of its
// samples that have one.
template <class F>
void SupersampleCover(TPaint& p, F colourAt, int sub = 3) {
  for (int y = 0; y < p.H(); ++y) {
    for (int x = 0; x < p.W(); ++x) {
      TColour sum{};
      int inside = 0;
      for (int j = 0; j < sub; ++j) {
        for (int i = 0; i < sub; ++i) {
          const std::optional<TColour> c = colourAt(x + (i + 0.5) / sub, y + (j + 0.5) / sub);
          if (!c) continue;
          ++inside;
          sum.R += c->R, sum.G += c->G, sum.B += c->B;
        }
      }
      if (inside == 0) continue;
      p.Put(x, y, {sum.R / inside, sum.G / inside, sum.B / inside}, double(inside) / (sub * sub));
    }
  }
}

}  // namespace art::terrain
