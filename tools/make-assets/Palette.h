// SPDX-License-Identifier: GPL-3.0-or-later
// The game's 256 colours, as the asset generator writes them to kestra.pal:
// entry 0 is the transparent key of every sprite frame, entries 1 to 15 are
// the colours the game names (exactly), and the rest are ramps from dark to
// light for the painters: sea, shallows, foam, sand, grass, earth, rock, wood,
// canvas, iron, fire, brass, parchment, sepia ink, greys, sky, dusk, skin,
// verdigris and shades of the four player colours.
//
// Painters may use any colour; every pixel lands on the nearest entry (never
// on the key). Picking ramp colours by name keeps the art on the palette.
#pragma once

#include <cairo.h>

#include <cstdint>

namespace art::pal {

struct TRgb {
  uint8_t R = 0, G = 0, B = 0;
};

// The transparent key of the frames: no visible pixel ever uses it.
constexpr uint8_t ixKey = 0;

// The colours the game names, each exactly once at these entries.
enum TNamed : uint8_t {
  ixBlack = 1,       // (0, 0, 0) text and outlines
  ixWhite = 2,       // (255, 255, 255)
  ixRed = 3,         // (255, 0, 0) player 0, rounds left
  ixBlue = 4,        // (0, 0, 255) player 1
  ixLime = 5,        // (0, 255, 0) player 2, armour left
  ixFuchsia = 6,     // (255, 0, 255) player 3
  ixSilver = 7,      // (192, 192, 192) field texts, sailing range
  ixGrey = 8,        // (128, 128, 128) title shadows, work to come
  ixShadowGrey = 9,  // (100, 100, 100) shadow of hovered captions
  ixInkBlue = 10,    // (0, 0, 224) values, headings
  ixInkBrown = 11,   // (180, 120, 80) land on the small map
  ixInkSand = 12,    // (250, 220, 180) scroll arrows, clock
  ixNavy = 13,       // (0, 0, 128) behind the ships of the setup
  ixGreen = 14,      // (0, 128, 0) armour lost
  ixMaroon = 15,     // (128, 0, 0) rounds spent
};
constexpr int NamedCount = 15;

// The ramps, each from its darkest step 0 to its lightest.
enum TRamp : uint8_t {
  rmSea,           // open water, deep to light
  rmShallow,       // turquoise water over sand
  rmFoam,          // surf and spray
  rmSand,          // wet to dry sand
  rmGrass,         // dark foliage to sunlit grass
  rmEarth,         // soil and paths
  rmRock,          // grey-brown stone
  rmWood,          // dark tarred wood to light deal
  rmCanvas,        // sail cloth, shaded to lit
  rmIron,          // gun metal, blue-grey
  rmFire,          // embers to white flame
  rmBrass,         // dark gilt to bright brass
  rmParchment,     // chart paper, dark stains to bright paper
  rmSepia,         // chart ink
  rmGrey,          // neutral greys, smoke
  rmSky,           // blue sky to haze
  rmDusk,          // warm evening light
  rmSkin,          // faces and hands
  rmVerdigris,     // weathered copper
  rmRedShade,      // player 0: dark .. light
  rmBlueShade,     // player 1
  rmLimeShade,     // player 2
  rmFuchsiaShade,  // player 3
  RampCount
};

// Number of steps of a ramp.
int RampSteps(TRamp ramp);
// The palette entry of step (clamped to the ramp).
uint8_t RampIndex(TRamp ramp, int step);
// The colour of step (clamped), and the step nearest to t in [0, 1].
TRgb RampColour(TRamp ramp, int step);
TRgb RampAt(TRamp ramp, double t);
// The shade ramp of a player 0..3 (rmRedShade .. rmFuchsiaShade).
TRamp PlayerShade(int player);

// All 256 entries.
const TRgb& Entry(int index);
// The visible entry nearest to a colour (components 0..255); never ixKey.
uint8_t Nearest(int r, int g, int b);

// Cairo source colour from an entry or a ramp step.
inline void SetSource(cairo_t* cr, TRgb c) { cairo_set_source_rgb(cr, c.R / 255.0, c.G / 255.0, c.B / 255.0); }
inline void SetSource(cairo_t* cr, TRamp ramp, int step) { SetSource(cr, RampColour(ramp, step)); }

}  // namespace art::pal
