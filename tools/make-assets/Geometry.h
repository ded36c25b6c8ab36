// Every frame of the game's sprite set kestra.spr: its number, its size and
// whether the game draws it. The sizes follow from where the game draws the
// frames; the asset generator paints each frame at exactly this size and the
// asset test checks the written set against this table.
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
//   window's left side: 154 above 156, 155 to the left of 156.
#pragma once

#include <cstdint>

namespace art {

constexpr int FrameTotal = 157;  // frame numbers 0 .. 156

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
};

struct TFrameGeom {
  int W = 0, H = 0;
  bool Drawn = false;  // the game draws this frame: it must not be empty
  TFrameKind Kind = fkUnused;
  int Index = 0;  // which one of its kind: mask, phase, piece, button, class
  int Look = 0;   // button look; player for objects, wrecks and wind roses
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
  // first count stride    W    H  drawn  kind          index look  picture
  {   0,  1,  1,  32,  32, true,  fkLand,        0, 0},  // land quarter
  {   1, 14,  1,  32,  32, true,  fkCoast,       1, 0},  // coast quarter by corner mask 1..14
  {  15,  3,  1,  32,  32, true,  fkSea,         0, 0},  // sea quarter, phases 0..2 (16: title background)
  {  18,  1,  1,  32,  32, true,  fkMine,        0, 0},  // mine, at (+16, +16)
  {  19,  1,  1,  64,  96, true,  fkBorder,      0, 0},  // border: top-left corner
  {  20,  1,  1,  20,  64, true,  fkBorder,      1, 0},  // border: left side
  {  21,  1,  1,  32,  64, true,  fkBorder,      2, 0},  // border: left side with its boss
  {  22,  1,  1,  64,  64, true,  fkBorder,      3, 0},  // border: bottom-left corner
  {  23,  1,  1,  64,  16, true,  fkBorder,      4, 0},  // border: top
  {  24,  1,  1,  64,  64, true,  fkBorder,      5, 0},  // border: bottom
  {  25,  1,  1,  64,  96, true,  fkBorder,      6, 0},  // border: top-right corner
  {  26,  1,  1,  64,  64, true,  fkBorder,      7, 0},  // border: right side with its boss
  {  27,  1,  1,  64,  64, true,  fkBorder,      8, 0},  // border: right side
  {  28,  1,  1,  64,  64, true,  fkBorder,      9, 0},  // border: bottom-right corner
  {  29,  1,  1,  64,  64, true,  fkGrid,        0, 0},  // grid lines of one cell
  {  30,  1,  1,   1,   1, false, fkUnused,      0, 0},  // not used
  {  31,  1,  1,  64,  64, true,  fkFill,        0, 0},  // screen fill tile
  {  32,  1,  1, 224,  40, true,  fkPanel,       0, 0},  // panel title bar: left end
  {  33,  1,  1,  32,  40, true,  fkPanel,       1, 0},  // panel title bar: middle
  {  34,  1,  1,  44,  40, true,  fkPanel,       2, 0},  // panel title bar: right end
  {  35,  1,  1,   6,  16, true,  fkPanel,       3, 0},  // panel left side
  {  36,  1,  1,   6,  16, true,  fkPanel,       4, 0},  // panel right side
  {  37,  1,  1, 224,  20, true,  fkPanel,       5, 0},  // panel bottom bar: left end
  {  38,  1,  1,  32,  20, true,  fkPanel,       6, 0},  // panel bottom bar: middle
  {  39,  1,  1,  44,  20, true,  fkPanel,       7, 0},  // panel bottom bar: right end
  {  40,  1,  1,  22,  23, true,  fkButton,      1, 0},  // button 1, exit
  {  41,  1,  1,  23,  23, true,  fkButton,      2, 0},  // button 2, new game
  {  42,  1,  1,  21,  23, true,  fkButton,      3, 0},  // button 3, save
  {  43,  1,  1,  21,  23, true,  fkButton,      4, 0},  // button 4, load
  {  44,  1,  1,  21,  23, true,  fkButton,      5, 0},  // button 5, rules
  {  45,  1,  1,  21,  23, true,  fkButton,      6, 0},  // button 6, options
  {  46,  1,  1,  10,  19, true,  fkButton,      7, 0},  // button 7, panel to the left
  {  47,  1,  1,  11,  19, true,  fkButton,      8, 0},  // button 8, panel to the centre
  {  48,  1,  1,   9,  19, true,  fkButton,      9, 0},  // button 9, panel to the right
  {  49,  1,  1,  21,  23, true,  fkButton,     10, 0},  // button 10, open or close the panel
  {  50,  1,  1,  29,  10, true,  fkButton,     11, 0},  // button 11, small map tab
  {  51,  1,  1,  50,  10, true,  fkButton,     12, 0},  // button 12, ship list tab
  {  52,  1,  1,  50,  10, true,  fkButton,     13, 0},  // button 13, ship information tab
  {  53,  1,  1,  22,  23, true,  fkButton,      1, 1},  // the same, hovered
  {  54,  1,  1,  23,  23, true,  fkButton,      2, 1},
  {  55,  1,  1,  21,  23, true,  fkButton,      3, 1},
  {  56,  1,  1,  21,  23, true,  fkButton,      4, 1},
  {  57,  1,  1,  21,  23, true,  fkButton,      5, 1},
  {  58,  1,  1,  21,  23, true,  fkButton,      6, 1},
  {  59,  1,  1,  10,  19, true,  fkButton,      7, 1},
  {  60,  1,  1,  11,  19, true,  fkButton,      8, 1},
  {  61,  1,  1,   9,  19, true,  fkButton,      9, 1},
  {  62,  1,  1,  21,  23, true,  fkButton,     10, 1},
  {  63,  1,  1,  29,  10, true,  fkButton,     11, 1},
  {  64,  1,  1,  50,  10, true,  fkButton,     12, 1},
  {  65,  1,  1,  50,  10, true,  fkButton,     13, 1},
  {  66,  1,  1,  22,  23, true,  fkButton,      1, 2},  // the same, pressed
  {  67,  1,  1,  23,  23, true,  fkButton,      2, 2},
  {  68,  1,  1,  21,  23, true,  fkButton,      3, 2},
  {  69,  1,  1,  21,  23, true,  fkButton,      4, 2},
  {  70,  1,  1,  21,  23, true,  fkButton,      5, 2},
  {  71,  1,  1,  21,  23, true,  fkButton,      6, 2},
  {  72,  1,  1,  10,  19, true,  fkButton,      7, 2},
  {  73,  1,  1,  11,  19, true,  fkButton,      8, 2},
  {  74,  1,  1,   9,  19, true,  fkButton,      9, 2},
  {  75,  1,  1,  21,  23, true,  fkButton,     10, 2},
  {  76,  1,  1,  29,  10, true,  fkButton,     11, 2},
  {  77,  1,  1,  50,  10, true,  fkButton,     12, 2},
  {  78,  1,  1,  50,  10, true,  fkButton,     13, 2},
  {  79,  1,  1,  32,  32, true,  fkMapSea,      0, 0},  // small map background
  {  80,  5,  1,  64,  64, true,  fkMark,        0, 0},  // target, fort site, fort site free, mine laid, mine site free
  {  85,  3,  1,  32,  32, true,  fkPlayerKind,  0, 0},  // player kind: absent, person, computer
  {  88,  1,  1,  79,  79, true,  fkWindRose,    0, 0},  // wind rose of player 0
  {  89,  1,  1,  79,  79, true,  fkWindRose,    0, 1},
  {  90,  1,  1,  79,  79, true,  fkWindRose,    0, 2},
  {  91,  1,  1,  79,  79, true,  fkWindRose,    0, 3},
  {  92,  1,  1,  64,  64, true,  fkReef,        0, 0},  // reef
  {  93,  1,  1,  64,  64, true,  fkRock,        0, 0},  // rock
  {  94, 14,  1,  48,  48, true,  fkObject,      1, 0},  // classes 1..14 of player 0, at (+8, +4)
  { 108,  1,  1,  44,  40, true,  fkWreck,       0, 0},  // wreck of player 0, at (+10, +12)
  { 109, 14,  1,  48,  48, true,  fkObject,      1, 1},
  { 123,  1,  1,  44,  40, true,  fkWreck,       0, 1},
  { 124, 14,  1,  48,  48, true,  fkObject,      1, 2},
  { 138,  1,  1,  44,  40, true,  fkWreck,       0, 2},
  { 139, 14,  1,  48,  48, true,  fkObject,      1, 3},
  { 153,  1,  1,  44,  40, true,  fkWreck,       0, 3},
  { 154,  1,  1, 160, 141, true,  fkTitle,       0, 0},  // title picture, top right, at (X0 - 180, Y0)
  { 155,  1,  1, 142, 243, true,  fkTitle,       1, 0},  // title picture, bottom left, at (X0 - 322, Y0 + 141)
  { 156,  1,  1, 160, 243, true,  fkTitle,       2, 0},  // title picture, bottom right, at (X0 - 180, Y0 + 141)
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

// No frame number is claimed twice and every number lies in range.
constexpr bool FrameTableIsSound() {
  int claims[FrameTotal] = {};
  for (const TFrameRow& row : FrameTable) {
    for (int k = 0; k < row.Count; ++k) {
      const int n = row.First + k * row.Stride;
      if (n < 0 || n >= FrameTotal || row.W < 1 || row.H < 1 || row.W > 255 || row.H > 255) return false;
      if (++claims[n] > 1) return false;
    }
  }
  return true;
}
static_assert(FrameTableIsSound(), "every frame number is claimed at most once, with a size the sprite set can hold");

}  // namespace art
