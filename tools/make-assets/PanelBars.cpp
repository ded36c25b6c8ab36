// SPDX-License-Identifier: GPL-3.0-or-later
// The panel window's frame (frames 32 to 39): the title bar that carries the
// buttons (left end 224 wide, middle pieces 32 wide, right end 44 wide, 40
// high), the side pieces (6 x 16) and the bottom bar with the tabs (20 high,
// cut like the title bar). It is the joinery of the framed windows: a light
// plank for the buttons to sit on, in a dark moulded frame with a gilded rope
// along the top of the view. The title bar's top 28 rows are what shows when
// the panel is closed.
//
// Every piece is laid at a multiple of 32 from the panel's left edge, so the
// planks' grain and the rope repeat every 32 pixels across.
#include <cmath>

#include "Painters.h"
#include "Woodwork.h"

namespace art {
namespace {

using namespace pal;
using namespace wood;

constexpr int SideW = 6;

// clang-format off
// The title bar from its top (the outer edge) down to the view.
constexpr TZoneSpan TitleSpans[] = {
  // from   to    zone
  { 0,  1, znOutline},
  { 1,  3, znMoulding},
  { 3,  4, znFillet},
  { 4, 30, znPlank},
  {30, 31, znFillet},
  {31, 36, znRope},
  {36, 38, znMoulding},
  {38, 40, znGroove},
};
// The bottom bar from its bottom (the outer edge) up to the view.
constexpr TZoneSpan BottomSpans[] = {
  { 0,  1, znOutline},
  { 1,  2, znMoulding},
  { 2,  3, znFillet},
  { 3, 17, znPlank},
  {17, 18, znFillet},
  {18, 20, znGroove},
};
// The sides from the outer edge in.
constexpr TZoneSpan SideSpans[] = {
  { 0,  1, znOutline},
  { 1,  2, znFillet},
  { 2,  5, znMoulding},
  { 5,  6, znGroove},
};
// clang-format on
constexpr TProfile TitleProfile{TitleSpans, int(std::size(TitleSpans))};
constexpr TProfile BottomProfile{BottomSpans, int(std::size(BottomSpans))};
constexpr TProfile SideProfile{SideSpans, int(std::size(SideSpans))};

struct TPieceShape {
  bool Title;     // title bar (else bottom bar, or a side piece)
  bool Side;      // a side piece only
  int LeftEdge;   // column of the panel's left edge in the piece, or -1
  int RightEdge;  // column just right of the panel's right edge, or -1
};

TPieceShape ShapeOf(int piece) {
  switch (piece) {
    case 0:
      return {true, false, 0, -1};
    case 1:
      return {true, false, -1, -1};
    case 2:
      return {true, false, -1, 44};
    case 3:
      return {false, true, 0, -1};
    case 4:
      return {false, true, -1, 6};
    case 5:
      return {false, false, 0, -1};
    case 6:
      return {false, false, -1, -1};
    default:
      return {false, false, -1, 44};
  }
}

}  // namespace

void PaintPanelPiece(TPaint& p, int piece) {
  const TPieceShape s = ShapeOf(piece);
  constexpr int Sub = 3;
  for (int y = 0; y < p.H(); ++y) {
    for (int x = 0; x < p.W(); ++x) {
      TColour sum{};
      for (int j = 0; j < Sub; ++j) {
        for (int i = 0; i < Sub; ++i) {
          const double fx = x + (i + 0.5) / Sub, fy = y + (j + 0.5) / Sub;
          // Depth into the side band from the panel's outer left or right edge.
          double side = 1e9, ox = 0;
          if (s.LeftEdge >= 0) side = fx - s.LeftEdge, ox = -1;
          if (s.RightEdge >= 0) side = s.RightEdge - fx, ox = 1;
          // Depth into the bar from its outer edge.
          const double bar = s.Side ? 1e9 : s.Title ? fy : p.H() - fy;
          TColour c;
          // The side band runs the full height; the bars meet it in a mitre.
          if (side < SideW && (s.Side || side < bar || bar >= SideW)) {
            c = BandColour(SideProfile, side, fy, ox, 0);
          } else if (s.Title) {
            c = BandColour(TitleProfile, bar, fx, 0, -1);
          } else {
            c = BandColour(BottomProfile, bar, fx, 0, 1);
          }
          sum.R += c.R, sum.G += c.G, sum.B += c.B;
        }
      }
      const double n = Sub * Sub;
      p.Put(x, y, {sum.R / n, sum.G / n, sum.B / n});
    }
  }
  cairo_t* cr = p.Cr();
  // Brass caps on the outer corners, and rivets down the sides.
  if (s.Side) {
    Rivet(cr, s.LeftEdge >= 0 ? 3.5 : 2.5, 8, 1.5);
  } else if (s.Title) {
    if (s.LeftEdge >= 0) BrassPlate(cr, 0, 0, 10, 10), Rivet(cr, 5, 5, 1.8);
    if (s.RightEdge >= 0) BrassPlate(cr, s.RightEdge - 10, 0, 10, 10), Rivet(cr, s.RightEdge - 5, 5, 1.8);
  } else {
    if (s.LeftEdge >= 0) BrassPlate(cr, 0, p.H() - 10, 10, 10), Rivet(cr, 5, p.H() - 5, 1.8);
    if (s.RightEdge >= 0)
      BrassPlate(cr, s.RightEdge - 10, p.H() - 10, 10, 10), Rivet(cr, s.RightEdge - 5, p.H() - 5, 1.8);
  }
}

}  // namespace art
