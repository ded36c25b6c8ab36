// SPDX-License-Identifier: GPL-3.0-or-later
// The picture's place in the window, and mouse positions mapped through it.
#include "platform/sdl/PictureFit.h"

#include <SDL.h>

#include <algorithm>

namespace {

// Places the picture in the window and turns window positions back into picture pixels. FitPicture
// computes a fit, SetShownPictureFit stores it here, and both mouse events and the polled pointer
// are mapped through this one copy, so they agree. Its default picture size of 0 makes
// WindowToPicture pass positions through unchanged.
TPictureFit Shown;

}  // namespace

namespace {

// The largest rectangle of the picture's shape in the window: the narrower
// of the two ratios decides, the other side follows the picture's shape,
// rounded to the nearest pixel.
void FillWindow(TPictureFit& fit) {
  const long long pw = fit.PictureW, ph = fit.PictureH;
  if (fit.WindowW * ph <= fit.WindowH * pw) {
    fit.Width = fit.WindowW;
    fit.Height = std::max(1, static_cast<int>((fit.WindowW * ph + pw / 2) / pw));
  } else {
    fit.Height = fit.WindowH;
    fit.Width = std::max(1, static_cast<int>((fit.WindowH * pw + ph / 2) / ph));
  }
}

}  // namespace

TPictureFit FitPicture(int pictureW, int pictureH, int windowW, int windowH, int wanted) {
  TPictureFit fit;
  fit.PictureW = std::max(pictureW, 0);
  fit.PictureH = std::max(pictureH, 0);
  fit.WindowW = std::max(windowW, 0);
  fit.WindowH = std::max(windowH, 0);
  if (fit.PictureW == 0 || fit.PictureH == 0 || fit.WindowW == 0 || fit.WindowH == 0) {
    fit.Scale = 0;
    return fit;
  }
  const int whole = std::min(fit.WindowW / fit.PictureW, fit.WindowH / fit.PictureH);
  const bool wantsWhole = wanted <= 0 || wanted % 100 == 0;
  if (whole >= 1 && (wantsWhole || whole * 100 >= wanted)) {
    fit.Scale = whole;
    fit.Width = fit.PictureW * whole;
    fit.Height = fit.PictureH * whole;
  } else {
    fit.Scale = 0;
    // The size asked for when the window has room for it, else as large as fits.
    const long long w = (1LL * fit.PictureW * wanted + 50) / 100, h = (1LL * fit.PictureH * wanted + 50) / 100;
    if (!wantsWhole && w <= fit.WindowW && h <= fit.WindowH) {
      fit.Width = static_cast<int>(w);
      fit.Height = static_cast<int>(h);
    } else {
      FillWindow(fit);
    }
    fit.Whole = std::max(1, std::min(fit.Width / fit.PictureW, fit.Height / fit.PictureH));
  }
  fit.Left = (fit.WindowW - fit.Width) / 2;
  fit.Top = (fit.WindowH - fit.Height) / 2;
  return fit;
}

bool WindowToPicture(const TPictureFit& fit, int wx, int wy, int& px, int& py) {
  if (fit.PictureW == 0 || fit.PictureH == 0) {
    px = wx;
    py = wy;
    return true;
  }
  if (fit.Width == 0 || fit.Height == 0) {
    px = py = 0;
    return false;
  }
  const bool inside = wx >= fit.Left && wx < fit.Left + fit.Width && wy >= fit.Top && wy < fit.Top + fit.Height;
  // The picture place of the window pixel's centre, (offset + 1/2) *
  // picture / shown, by floor division, so that the black left of or above
  // the picture maps below 0 and is then held at 0. At a whole scale this is
  // the picture pixel drawn there; at any other, the one whose footprint
  // holds the centre, the pixel the smooth fit draws there the most of.
  auto along = [](int w, int origin, int shown, int picture) {
    const long long twice = 2 * (static_cast<long long>(w) - origin) + 1;
    long long p = twice * picture;
    const long long d = 2LL * shown;
    p = p >= 0 ? p / d : -((-p + d - 1) / d);
    return static_cast<int>(std::clamp<long long>(p, 0, picture - 1));
  };
  px = along(wx, fit.Left, fit.Width, fit.PictureW);
  py = along(wy, fit.Top, fit.Height, fit.PictureH);
  return inside;
}

const TPictureFit& ShownPictureFit() { return Shown; }

void SetShownPictureFit(const TPictureFit& fit) { Shown = fit; }

void MapEventToPicture(SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // The same fields serve as input and output, which works because wx and wy are passed by
      // value. The result is ignored, so a click on the black counts at the picture's edge.
      WindowToPicture(Shown, event.button.x, event.button.y, event.button.x, event.button.y);
      break;
    case SDL_MOUSEMOTION:
      WindowToPicture(Shown, event.motion.x, event.motion.y, event.motion.x, event.motion.y);
      break;
    default:
      break;
  }
}

bool PointerOnPicture(int& x, int& y) {
  int wx = 0, wy = 0;
  SDL_GetMouseState(&wx, &wy);
  WindowToPicture(Shown, wx, wy, x, y);
  return SDL_GetMouseFocus() != nullptr;
}
