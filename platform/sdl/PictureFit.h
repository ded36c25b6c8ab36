// SPDX-License-Identifier: GPL-3.0-or-later
// Where the game's picture sits in its window. The picture keeps its own
// (logical) size whatever the window's. It is shown at the picture size the
// player chose (in percent) or at the largest whole number that fits, with
// square pixels, centred on black. A whole number is drawn by repeating
// pixels; any other size is drawn sharp-bilinear: repeated by the largest
// whole number not above it, then fitted smoothly (linearly) to the final
// size, so that the pixels stay crisp and only their edges are blended. A
// window too small for the chosen size shows the picture as large as fits,
// whole, the same way. Every pointer position the game sees is a picture
// pixel, mapped back through the same fit.
#pragma once

#include "platform/sdl/SdlTypes.h"

struct TPictureFit {
  int PictureW = 0, PictureH = 0;
  int WindowW = 0, WindowH = 0;
  int Scale = 1;                                 // window pixels per picture pixel; 0 when not a whole number
  int Whole = 1;                                 // the whole-number enlargement before a smooth fit (Scale 0)
  int Left = 0, Top = 0, Width = 0, Height = 0;  // the picture's rectangle in the window
};

// The fit of a picture into a window. wanted: the picture size in percent
// of a window pixel per picture pixel; 0, or a whole number of hundreds,
// asks for the largest whole number that fits, as does a window with room
// for a whole number larger than wanted. A picture or window of no size
// gives an empty rectangle.
TPictureFit FitPicture(int pictureW, int pictureH, int windowW, int windowH, int wanted = 0);

// The picture pixel under window pixel (wx, wy): the one drawn at the
// window pixel's centre. A place beside the picture (on the black) counts as
// the nearest picture pixel, so the pointer pushed against the screen's edge
// is at the picture's edge. True when the place is on the picture itself. A
// fit without a picture maps every place to itself.
bool WindowToPicture(const TPictureFit& fit, int wx, int wy, int& px, int& py);

// The fit of the game's window as its presenter last showed it; until one
// is set, places map to themselves.
const TPictureFit& ShownPictureFit();
void SetShownPictureFit(const TPictureFit& fit);

// A mouse event's window coordinates, in place, as picture coordinates
// through the shown fit; other events are left as they are.
void MapEventToPicture(SDL_Event& event);
// Where the pointer is on the picture, through the shown fit. False when the
// pointer is not over the game's window (it is then where it last was).
bool PointerOnPicture(int& x, int& y);
