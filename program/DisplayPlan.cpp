// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing the picture's size and scale for the desktop.
#include "program/DisplayPlan.h"

#include <algorithm>
#include <limits>

namespace {

std::string SizeText(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

bool Known(int desktopW, int desktopH) { return desktopW > 0 && desktopH > 0; }

bool Fits(long long w, long long h, int desktopW, int desktopH) { return w <= desktopW && h <= desktopH; }

bool PlanFullScreen(const TCommandLine& options, int desktopW, int desktopH, TDisplayPlan& plan, std::string& error) {
  if (!Known(desktopW, desktopH)) {
    error = "the desktop's size is unknown, so the game cannot fill it; try --windowed";
    return false;
  }
  const int scale = options.Scale != 0 ? options.Scale : DefaultScale(desktopW, desktopH);
  const int w = desktopW / scale, h = desktopH / scale;
  // At one pixel a pixel the desktop is the picture, and the game's own
  // start-up check decides whether it is wide enough, with its own message.
  if (scale > 1 && (w < kMinPictureW || h < kMinPictureH)) {
    error = "--scale " + std::to_string(scale) + " on the " + SizeText(desktopW, desktopH) + " desktop leaves a " +
            SizeText(w, h) + " picture, smaller than the game's least, " + SizeText(kMinPictureW, kMinPictureH);
    return false;
  }
  plan.Windowed = false;
  plan.LogicalW = w;
  plan.LogicalH = h;
  plan.Scale = scale;
  plan.WindowW = desktopW;
  plan.WindowH = desktopH;
  return true;
}

bool PlanWindow(const TCommandLine& options, int desktopW, int desktopH, TDisplayPlan& plan, std::string& error) {
  const bool sized = options.SizeW != 0;
  const int w = sized ? options.SizeW : kDefaultWindowW, h = sized ? options.SizeH : kDefaultWindowH;
  int scale = options.Scale != 0 ? options.Scale : 1;
  // On a desktop of unknown size there is nothing to check the window against.
  if (Known(desktopW, desktopH)) {
    const std::string desktop = SizeText(desktopW, desktopH);
    if (!Fits(w, h, desktopW, desktopH)) {
      if (sized)
        error = "--size " + SizeText(w, h) + " is larger than the " + desktop + " desktop";
      else if (Fits(kMinPictureW, kMinPictureH, desktopW, desktopH))
        error = "the " + SizeText(w, h) + " window is larger than the " + desktop + " desktop; give a smaller --size";
      else
        error = "the " + desktop + " desktop is smaller than the game's least window, " +
                SizeText(kMinPictureW, kMinPictureH);
      return false;
    }
    if (options.Scale != 0) {
      if (!Fits(1LL * w * scale, 1LL * h * scale, desktopW, desktopH)) {
        error = "--scale " + std::to_string(scale) + " makes a " + std::to_string(1LL * w * scale) + "x" +
                std::to_string(1LL * h * scale) + " window, larger than the " + desktop + " desktop";
        return false;
      }
    } else {
      // The desktop's own scale, or the largest that still fits the window on it.
      scale = DefaultScale(desktopW, desktopH);
      while (scale > 1 && !Fits(1LL * w * scale, 1LL * h * scale, desktopW, desktopH)) --scale;
    }
  } else if (1LL * std::max(w, h) * scale > std::numeric_limits<int>::max()) {
    error = "--size " + SizeText(w, h) + " at --scale " + std::to_string(scale) + " is larger than any screen";
    return false;
  }
  plan.Windowed = true;
  plan.LogicalW = w;
  plan.LogicalH = h;
  plan.Scale = scale;
  plan.WindowW = w * scale;
  plan.WindowH = h * scale;
  return true;
}

}  // namespace

int DefaultScale(int desktopW, int desktopH) {
  int scale = 1;
  while (desktopW / (scale + 1) >= 1920 && desktopH / (scale + 1) >= 1080) ++scale;
  return scale;
}

bool PlanDisplay(const TCommandLine& options, int desktopW, int desktopH, TDisplayPlan& plan, std::string& error) {
  plan = TDisplayPlan();
  error.clear();
  return options.Windowed ? PlanWindow(options, desktopW, desktopH, plan, error)
                          : PlanFullScreen(options, desktopW, desktopH, plan, error);
}

void WindowedSize(int logicalW, int logicalH, int desktopW, int desktopH, int& w, int& h) {
  w = logicalW;
  h = logicalH;
  if (logicalW <= 0 || logicalH <= 0 || !Known(desktopW, desktopH)) return;
  // 90 % of the desktop, in whole pixels.
  const long long roomW = desktopW * 9LL / 10, roomH = desktopH * 9LL / 10;
  const long long times = std::min(roomW / logicalW, roomH / logicalH);
  if (times >= 1) {
    w = int(logicalW * times);
    h = int(logicalH * times);
    return;
  }
  // Shrunk to the tighter of the two directions: roomW / logicalW against roomH / logicalH.
  if (roomW * logicalH <= roomH * logicalW) {
    w = int(std::max(1LL, roomW));
    h = int(std::max(1LL, roomW * logicalH / logicalW));
  } else {
    h = int(std::max(1LL, roomH));
    w = int(std::max(1LL, roomH * logicalW / logicalH));
  }
}
