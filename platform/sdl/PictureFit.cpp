// SPDX-License-Identifier: GPL-3.0-or-later
// The picture's place in the window, and mouse positions mapped through it.
#include "platform/sdl/PictureFit.h"

#include <SDL.h>

#include <algorithm>

namespace {

TPictureFit Shown;

}  // namespace

TPictureFit FitPicture(int pictureW, int pictureH, int windowW, int windowH) {
  TPictureFit fit;
  fit.PictureW = std::max(pictureW, 0);
  fit.PictureH = std::max(pictureH, 0);
  fit.WindowW = std::max(windowW, 0);
  fit.WindowH = std::max(windowH, 0);
  if (fit.PictureW == 0 || fit.PictureH == 0 || fit.WindowW == 0 || fit.WindowH == 0) {
    fit.Scale = 0;
    return fit;
  }
  fit.Scale = std::min(fit.WindowW / fit.PictureW, fit.WindowH / fit.PictureH);
  if (fit.Scale >= 1) {
    fit.Width = fit.PictureW * fit.Scale;
    fit.Height = fit.PictureH * fit.Scale;
  } else {
    // The narrower of the two ratios decides; the other side follows the
    // picture's shape, rounded to the nearest pixel.
    const long long pw = fit.PictureW, ph = fit.PictureH;
    if (fit.WindowW * ph <= fit.WindowH * pw) {
      fit.Width = fit.WindowW;
      fit.Height = std::max(1, static_cast<int>((fit.WindowW * ph + pw / 2) / pw));
    } else {
      fit.Height = fit.WindowH;
      fit.Width = std::max(1, static_cast<int>((fit.WindowH * pw + ph / 2) / ph));
    }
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
  // Floor division, so that the black left of or above the picture maps
  // below 0 and is then held at 0.
  auto along = [](int w, int origin, int shown, int picture) {
    const long long offset = static_cast<long long>(w) - origin;
    long long p = offset * picture;
    p = p >= 0 ? p / shown : -((-p + shown - 1) / shown);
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
