// SPDX-License-Identifier: GPL-3.0-or-later
// Every frame of the game's sprite set kestra.spr: its number (by the names
// of graphics/Frames.h, which the screens draw by), its size and whether the
// game draws it. The sizes follow from where the game draws the frames; the
// asset generator paints each frame at exactly this size and the asset test
// checks the written set against this table.
//
// Where the sizes come from:
// - land, coast and sea tiles are the 32 x 32 quarters of a map cell;
// - the mine sits at (+16, +16) in its cell: 32 x 32;
// - the window border pieces are drawn at the tile offsets of a framed
//   window (-20 / +20 across, -16 / +16 down, see BorderPieces.cpp); the
//   frame runs 20 pixels outside the window's sides and 16 above and below;
//   the top corners reach 96 rows down so that a window two tiles high,
//   which gets no extra side piece, is still closed;
// - the panel's title bar is 40 high, its bottom bar 20, its side pieces
//   6 wide (the small map starts 6 pixels in) and 16 high;
// - a button frame is the box of its quadrilateral right of and below its
//   draw position;
// - objects are drawn at (+8, +4) in a 64-pixel cell, wrecks at (+10, +12);
// - the picture beside the title menu is cut in three frames at the title
//   window's left side: 154 above 156, 155 to the left of 156;
// - the splash covers the missed cell; the rose's bezel is a disc round the
//   rose's centre (screen width - 63.5, 64.5) that reaches past its letters;
// - shoal quarters and the other looks of land, sea and coast are quarters,
//   the other reefs whole cells, like those they stand in for;
// - the explosion covers the cell hit; the muzzle flash, the flames, the
//   sinking ship and the ruin lie where the object does;
// - the game's name fits beside the title window on a screen 800 wide.
#pragma once

#include <cstdint>

#include "graphics/Frames.h"

namespace art {

constexpr int FrameTotal = frOwnTotal;

enum TFrameKind : uint8_t {
  fkUnused,
  fkLand,
  fkCoast,  // by corner mask
  fkSea,    // by animation phase
  fkMine,
  fkBorder,  // window border piece 0..9
  fkGrid,
  fkFill,    // plain tile that covers the screen between screens
  fkPanel,   // panel bar piece 0..7 (frames 32..39)
  fkButton,  // panel button 1..13 in look 0..2
  fkMapSea,  // background of the small map
  fkMark,    // target and work-site marks 0..4
  fkPlayerKind,
  fkWindRose,
  fkReef,
  fkRock,
  fkObject,  // class 1..14 of a player
  fkWreck,
  fkTitle,  // the picture beside the title menu, piece 0..2
  fkSplash,
  fkRoseBezel,
  fkShoal,  // quarter 0..3 of shape Look
  fkMuzzleFlash,
  fkExplosion,
  fkFire,
  fkSinking,  // step Index of hull size Look
  fkRuin,
  fkTitleLogo,
};

struct TFrameGeom {
  int W = 0, H = 0;
  bool Drawn = false;  // the game draws this frame: it must not be empty
  TFrameKind Kind = fkUnused;
  // Which one of its kind: mask, phase, piece, button, class, shoal quarter;
  // the look of a land or reef picture (0 the classic one).
  int Index = 0;
  // Button look; player for objects, wrecks and wind roses; shoal shape; the
  // look of a sea or coast picture (0 the classic one).
  int Look = 0;
};

// One row per run of frames: Count frames from First, Stride apart, all of
// one size; Index counts up along the run from FirstIndex.
struct TFrameRow {
  int First, Count, Stride;
  int W, H;
  bool Drawn;
  TFrameKind Kind;
  int FirstIndex, Look;
};

// clang-format off
constexpr TFrameRow FrameTable[] = {
  // first                 count             stride  W    H  drawn  kind        index look  picture
  {frLand,                  1,                 1,  32,  32, true,  fkLand,        0, 0},  // land quarter
  {frCoast,                 frCoastCount,      1,  32,  32, true,  fkCoast,       1, 0},  // coast quarter by corner mask 1..14
  {frSea,                   frSeaPhases,       1,  32,  32, true,  fkSea,         0, 0},  // sea quarter, phases 0..2 (16: title background)
  {frMine,                  1,                 1,  32,  32, true,  fkMine,        0, 0},  // mine, at (+16, +16)
  {frBorderTopLeft,         1,                 1,  64,  96, true,  fkBorder,      0, 0},  // border: top-left corner
  {frBorderLeft,            1,                 1,  20,  64, true,  fkBorder,      1, 0},  // border: left side
  {frBorderLeftBoss,        1,                 1,  32,  64, true,  fkBorder,      2, 0},  // border: left side with its boss
  {frBorderBottomLeft,      1,                 1,  64,  64, true,  fkBorder,      3, 0},  // border: bottom-left corner
  {frBorderTop,             1,                 1,  64,  16, true,  fkBorder,      4, 0},  // border: top
  {frBorderBottom,          1,                 1,  64,  64, true,  fkBorder,      5, 0},  // border: bottom
  {frBorderTopRight,        1,                 1,  64,  96, true,  fkBorder,      6, 0},  // border: top-right corner
  {frBorderRightBoss,       1,                 1,  64,  64, true,  fkBorder,      7, 0},  // border: right side with its boss
  {frBorderRight,           1,                 1,  64,  64, true,  fkBorder,      8, 0},  // border: right side
  {frBorderBottomRight,     1,                 1,  64,  64, true,  fkBorder,      9, 0},  // border: bottom-right corner
  {frGrid,                  1,                 1,  64,  64, true,  fkGrid,        0, 0},  // grid lines of one cell
  {frSpare,                 1,                 1,   1,   1, false, fkUnused,      0, 0},  // not used
  {frScreenFill,            1,                 1,  64,  64, true,  fkFill,        0, 0},  // screen fill tile
  {frPanelTitleLeft,        1,                 1, 224,  40, true,  fkPanel,       0, 0},  // panel title bar: left end
  {frPanelTitleMiddle,      1,                 1,  32,  40, true,  fkPanel,       1, 0},  // panel title bar: middle
  {frPanelTitleRight,       1,                 1,  44,  40, true,  fkPanel,       2, 0},  // panel title bar: right end
  {frPanelLeftSide,         1,                 1,   6,  16, true,  fkPanel,       3, 0},  // panel left side
  {frPanelRightSide,        1,                 1,   6,  16, true,  fkPanel,       4, 0},  // panel right side
  {frPanelBottomLeft,       1,                 1, 224,  20, true,  fkPanel,       5, 0},  // panel bottom bar: left end
  {frPanelBottomMiddle,     1,                 1,  32,  20, true,  fkPanel,       6, 0},  // panel bottom bar: middle
  {frPanelBottomRight,      1,                 1,  44,  20, true,  fkPanel,       7, 0},  // panel bottom bar: right end
  {ButtonFrame(1, 0),       1,                 1,  22,  23, true,  fkButton,      1, 0},  // button 1, exit
  {ButtonFrame(2, 0),       1,                 1,  23,  23, true,  fkButton,      2, 0},  // button 2, new game
  {ButtonFrame(3, 0),       1,                 1,  21,  23, true,  fkButton,      3, 0},  // button 3, save
  {ButtonFrame(4, 0),       1,                 1,  21,  23, true,  fkButton,      4, 0},  // button 4, load
  {ButtonFrame(5, 0),       1,                 1,  21,  23, true,  fkButton,      5, 0},  // button 5, rules
  {ButtonFrame(6, 0),       1,                 1,  21,  23, true,  fkButton,      6, 0},  // button 6, options
  {ButtonFrame(7, 0),       1,                 1,  10,  19, true,  fkButton,      7, 0},  // button 7, panel to the left
  {ButtonFrame(8, 0),       1,                 1,  11,  19, true,  fkButton,      8, 0},  // button 8, panel to the centre
  {ButtonFrame(9, 0),       1,                 1,   9,  19, true,  fkButton,      9, 0},  // button 9, panel to the right
  {ButtonFrame(10, 0),      1,                 1,  21,  23, true,  fkButton,     10, 0},  // button 10, open or close the panel
  {ButtonFrame(11, 0),      1,                 1,  29,  10, true,  fkButton,     11, 0},  // button 11, small map tab
  {ButtonFrame(12, 0),      1,                 1,  50,  10, true,  fkButton,     12, 0},  // button 12, ship list tab
  {ButtonFrame(13, 0),      1,                 1,  50,  10, true,  fkButton,     13, 0},  // button 13, ship information tab
  {ButtonFrame(1, 1),       1,                 1,  22,  23, true,  fkButton,      1, 1},  // the same, hovered
  {ButtonFrame(2, 1),       1,                 1,  23,  23, true,  fkButton,      2, 1},
  {ButtonFrame(3, 1),       1,                 1,  21,  23, true,  fkButton,      3, 1},
  {ButtonFrame(4, 1),       1,                 1,  21,  23, true,  fkButton,      4, 1},
  {ButtonFrame(5, 1),       1,                 1,  21,  23, true,  fkButton,      5, 1},
  {ButtonFrame(6, 1),       1,                 1,  21,  23, true,  fkButton,      6, 1},
  {ButtonFrame(7, 1),       1,                 1,  10,  19, true,  fkButton,      7, 1},
  {ButtonFrame(8, 1),       1,                 1,  11,  19, true,  fkButton,      8, 1},
  {ButtonFrame(9, 1),       1,                 1,   9,  19, true,  fkButton,      9, 1},
  {ButtonFrame(10, 1),      1,                 1,  21,  23, true,  fkButton,     10, 1},
  {ButtonFrame(11, 1),      1,                 1,  29,  10, true,  fkButton,     11, 1},
  {ButtonFrame(12, 1),      1,                 1,  50,  10, true,  fkButton,     12, 1},
  {ButtonFrame(13, 1),      1,                 1,  50,  10, true,  fkButton,     13, 1},
  {ButtonFrame(1, 2),       1,                 1,  22,  23, true,  fkButton,      1, 2},  // the same, pressed
  {ButtonFrame(2, 2),       1,                 1,  23,  23, true,  fkButton,      2, 2},
  {ButtonFrame(3, 2),       1,                 1,  21,  23, true,  fkButton,      3, 2},
  {ButtonFrame(4, 2),       1,                 1,  21,  23, true,  fkButton,      4, 2},
  {ButtonFrame(5, 2),       1,                 1,  21,  23, true,  fkButton,      5, 2},
  {ButtonFrame(6, 2),       1,                 1,  21,  23, true,  fkButton,      6, 2},
  {ButtonFrame(7, 2),       1,                 1,  10,  19, true,  fkButton,      7, 2},
  {ButtonFrame(8, 2),       1,                 1,  11,  19, true,  fkButton,      8, 2},
  {ButtonFrame(9, 2),       1,                 1,   9,  19, true,  fkButton,      9, 2},
  {ButtonFrame(10, 2),      1,                 1,  21,  23, true,  fkButton,     10, 2},
  {ButtonFrame(11, 2),      1,                 1,  29,  10, true,  fkButton,     11, 2},
  {ButtonFrame(12, 2),      1,                 1,  50,  10, true,  fkButton,     12, 2},
  {ButtonFrame(13, 2),      1,                 1,  50,  10, true,  fkButton,     13, 2},
  {frChartSea,              1,                 1,  32,  32, true,  fkMapSea,      0, 0},  // small map background
  {frMarks,                 frMarkCount,       1,  64,  64, true,  fkMark,        0, 0},  // target, fort site, fort site free, mine laid, mine site free
  {frPlayerKinds,           frPlayerKindCount, 1,  32,  32, true,  fkPlayerKind,  0, 0},  // player kind: absent, person, computer
  {frWindRoses + 0,         1,                 1,  79,  79, true,  fkWindRose,    0, 0},  // wind rose of player 0
  {frWindRoses + 1,         1,                 1,  79,  79, true,  fkWindRose,    0, 1},
  {frWindRoses + 2,         1,                 1,  79,  79, true,  fkWindRose,    0, 2},
  {frWindRoses + 3,         1,                 1,  79,  79, true,  fkWindRose,    0, 3},
  {frReef,                  1,                 1,  64,  64, true,  fkReef,        0, 0},  // reef
  {frRock,                  1,                 1,  64,  64, true,  fkRock,        0, 0},  // rock
  {ObjectFrame(0, 1),       frClassCount,      1,  48,  48, true,  fkObject,      1, 0},  // classes 1..14 of player 0, at (+8, +4)
  {WreckFrame(0),           1,                 1,  44,  40, true,  fkWreck,       0, 0},  // wreck of player 0, at (+10, +12)
  {ObjectFrame(1, 1),       frClassCount,      1,  48,  48, true,  fkObject,      1, 1},
  {WreckFrame(1),           1,                 1,  44,  40, true,  fkWreck,       0, 1},
  {ObjectFrame(2, 1),       frClassCount,      1,  48,  48, true,  fkObject,      1, 2},
  {WreckFrame(2),           1,                 1,  44,  40, true,  fkWreck,       0, 2},
  {ObjectFrame(3, 1),       frClassCount,      1,  48,  48, true,  fkObject,      1, 3},
  {WreckFrame(3),           1,                 1,  44,  40, true,  fkWreck,       0, 3},
  {frLighthouseTop,         1,                 1, 160, 141, true,  fkTitle,       0, 0},  // title picture, top right, at (X0 - 180, Y0)
  {frShipUnderSail,         1,                 1, 142, 243, true,  fkTitle,       1, 0},  // title picture, bottom left, at (X0 - 322, Y0 + 141)
  {frLighthouseFoot,        1,                 1, 160, 243, true,  fkTitle,       2, 0},  // title picture, bottom right, at (X0 - 180, Y0 + 141)
  {frSplash,                1,                 1,  64,  64, true,  fkSplash,      0, 0},  // splash of a missed salvo, at (0, 0)
  {frRoseBezel,             1,                 1, 117, 117, true,  fkRoseBezel,   0, 0},  // bezel under the wind rose
  {ShoalFrame(0, 0),        frShoalQuarters,   1,  32,  32, true,  fkShoal,       0, 0},  // shoal quarters, first shape
  {ShoalFrame(1, 0),        frShoalQuarters,   1,  32,  32, true,  fkShoal,       0, 1},  // shoal quarters, second shape
  {frMoreLand,              frMoreLandLooks,   1,  32,  32, true,  fkLand,        1, 0},  // land quarter, looks 1..3
  {MoreSeaFrame(0, 0),      frSeaPhases,       1,  32,  32, true,  fkSea,         0, 1},  // sea quarter, look 1, phases 0..2
  {MoreSeaFrame(1, 0),      frSeaPhases,       1,  32,  32, true,  fkSea,         0, 2},  // look 2
  {MoreSeaFrame(2, 0),      frSeaPhases,       1,  32,  32, true,  fkSea,         0, 3},  // look 3
  {MoreCoastFrame(0, 1),    frCoastCount,      1,  32,  32, true,  fkCoast,       1, 1},  // coast quarters, look 1, masks 1..14
  {MoreCoastFrame(1, 1),    frCoastCount,      1,  32,  32, true,  fkCoast,       1, 2},  // look 2
  {frMoreReefs,             frMoreReefLooks,   1,  64,  64, true,  fkReef,        1, 0},  // reef, looks 1..2
  {frMuzzleFlash,           frMuzzleFlashSteps, 1, 48,  48, true,  fkMuzzleFlash, 0, 0},  // muzzle flash, then its smoke, at (+8, +4)
  {frExplosion,             frExplosionSteps,  1,  64,  64, true,  fkExplosion,   0, 0},  // a hit's fireball to smoke, at (0, 0)
  {frFire,                  frFireFlickers,    1,  48,  48, true,  fkFire,        0, 0},  // flames of a damaged object, at (+8, +4)
  {SinkingFrame(0, 0),      frSinkingSteps,    1,  48,  48, true,  fkSinking,     0, 0},  // a small ship going down, at (+8, +4)
  {SinkingFrame(1, 0),      frSinkingSteps,    1,  48,  48, true,  fkSinking,     0, 1},  // a medium one
  {SinkingFrame(2, 0),      frSinkingSteps,    1,  48,  48, true,  fkSinking,     0, 2},  // a large one
  {frRuin,                  1,                 1,  48,  48, true,  fkRuin,        0, 0},  // ruin of a fallen stronghold, at (+8, +4)
  {frTitleLogo,             1,                 1, 232, 112, true,  fkTitleLogo,   0, 0},  // the game's name right of the title menu
};
// clang-format on

// The geometry of frame n (0 <= n < FrameTotal); an unused frame for any
// number no row covers.
constexpr TFrameGeom FrameGeometry(int n) {
  for (const TFrameRow& row : FrameTable) {
    for (int k = 0; k < row.Count; ++k) {
      if (row.First + k * row.Stride == n) return {row.W, row.H, row.Drawn, row.Kind, row.FirstIndex + k, row.Look};
    }
  }
  return {1, 1, false, fkUnused, 0, 0};
}

// Every frame number is claimed exactly once: a name moved in Frames.h
// cannot leave a gap or paint two pictures on one number.
constexpr bool FrameTableIsSound() {
  int claims[FrameTotal] = {};
  for (const TFrameRow& row : FrameTable) {
    for (int k = 0; k < row.Count; ++k) {
      const int n = row.First + k * row.Stride;
      if (n < 0 || n >= FrameTotal || row.W < 1 || row.H < 1 || row.W > 255 || row.H > 255) return false;
      if (++claims[n] > 1) return false;
    }
  }
  for (const int c : claims) {
    if (c != 1) return false;
  }
  return true;
}
static_assert(FrameTableIsSound(), "every frame number is claimed exactly once, with a size the sprite set can hold");

}  // namespace art
