// SPDX-License-Identifier: GPL-3.0-or-later
// Where the game's picture sits in its window. The picture keeps its own
// (logical) size whatever the window's: it is shown enlarged by the largest
// whole number that fits, with square pixels, centred on black; a window too
// small even for one window pixel per picture pixel shows it scaled down
// smoothly, whole. Every pointer position the game sees is a picture pixel,
// mapped back through the same fit.
#pragma once

#include "platform/sdl/SdlTypes.h"

struct TPictureFit {
  int PictureW = 0, PictureH = 0;
  int WindowW = 0, WindowH = 0;
  int Scale = 1;                                 // window pixels per picture pixel; 0 when scaled down
  int Left = 0, Top = 0, Width = 0, Height = 0;  // the picture's rectangle in the window
};

// The fit of a picture into a window. A picture or window of no size gives
// an empty rectangle.
TPictureFit FitPicture(int pictureW, int pictureH, int windowW, int windowH);

// The picture pixel under window pixel (wx, wy); a place beside the picture
// (on the black) counts as the nearest picture pixel, so the pointer pushed
// against the screen's edge is at the picture's edge. True when the place is
// on the picture itself. A fit without a picture maps every place to itself.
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
