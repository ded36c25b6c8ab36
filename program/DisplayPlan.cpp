// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing the picture's size and scale for the desktop.
#include "program/DisplayPlan.h"

#include <algorithm>
#include <limits>

namespace {

std::string SizeText(long long w, long long h) { return std::to_string(w) + "x" + std::to_string(h); }

bool Known(int desktopW, int desktopH) { return desktopW > 0 && desktopH > 0; }

// The sizes come in as long long because callers pass a side already multiplied by its scale,
// which may be beyond int.
bool Fits(long long w, long long h, int desktopW, int desktopH) { return w <= desktopW && h <= desktopH; }

// A side of the picture at percent, as the window shows it, to the nearest pixel.
long long Shown(int side, int percent) { return (1LL * side * percent + 50) / 100; }

bool PlanFullScreen(const TCommandLine& options, int desktopW, int desktopH, TDisplayPlan& plan, std::string& error) {
  if (!Known(desktopW, desktopH)) {
    error = "the desktop's size is unknown, so the game cannot fill it; try --windowed";
    return false;
  }
  const int percent = options.ScalePercent != 0 ? options.ScalePercent : AutoPercent(desktopW, desktopH);
  const int w = int(desktopW * 100LL / percent), h = int(desktopH * 100LL / percent);
  // At one pixel a pixel the desktop is the picture, and the game's own
  // start-up check decides whether it is wide enough, with its own message.
  if (percent > 100 && (w < kMinPictureW || h < kMinPictureH)) {
    error = "--scale " + ScaleText(percent) + " on the " + SizeText(desktopW, desktopH) + " desktop leaves a " +
            SizeText(w, h) + " picture, smaller than the game's least, " + SizeText(kMinPictureW, kMinPictureH);
    return false;
  }
  plan.Windowed = false;
  plan.LogicalW = w;
  plan.LogicalH = h;
  plan.Percent = percent;
  plan.WindowW = desktopW;
  plan.WindowH = desktopH;
  return true;
}

bool PlanWindow(const TCommandLine& options, int desktopW, int desktopH, TDisplayPlan& plan, std::string& error) {
  const bool sized = options.SizeW != 0;
  const int w = sized ? options.SizeW : kDefaultWindowW, h = sized ? options.SizeH : kDefaultWindowH;
  int percent = options.ScalePercent != 0 ? options.ScalePercent : 100;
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
    if (options.ScalePercent != 0) {
      if (!Fits(Shown(w, percent), Shown(h, percent), desktopW, desktopH)) {
        error = "--scale " + ScaleText(percent) + " makes a " + SizeText(Shown(w, percent), Shown(h, percent)) +
                " window, larger than the " + desktop + " desktop";
        return false;
      }
    } else {
      // The desktop's own size, or the largest below it that still fits the window on it.
      percent = AutoPercent(desktopW, desktopH);
      while (percent > 100 && !Fits(Shown(w, percent), Shown(h, percent), desktopW, desktopH))
        percent -= kScalePercentStep;
    }
  } else if (Shown(std::max(w, h), percent) > std::numeric_limits<int>::max()) {
    error = "--size " + SizeText(w, h) + " at --scale " + ScaleText(percent) + " is larger than any screen";
    return false;
  }
  plan.Windowed = true;
  plan.LogicalW = w;
  plan.LogicalH = h;
  plan.Percent = percent;
  plan.WindowW = int(Shown(w, percent));
  plan.WindowH = int(Shown(h, percent));
  return true;
}

}  // namespace

int AutoPercent(int desktopW, int desktopH) {
  if (!Known(desktopW, desktopH)) return 100;
  const long long most = std::min(desktopW * 100LL / kAutoPictureW, desktopH * 100LL / kAutoPictureH);
  const long long stepped = most / kScalePercentStep * kScalePercentStep;
  return int(std::clamp<long long>(stepped, kMinScalePercent, kMaxScalePercent));
}

std::string ScaleText(int percent) {
  std::string text = std::to_string(percent / 100);
  const int hundredths = percent % 100;
  if (hundredths != 0) {
    text += '.';
    text += char('0' + hundredths / 10);
    if (hundredths % 10 != 0) text += char('0' + hundredths % 10);
  }
  return text;
}

bool PlanDisplay(const TCommandLine& options, int desktopW, int desktopH, TDisplayPlan& plan, std::string& error) {
  plan = TDisplayPlan();
  error.clear();
  return options.Windowed ? PlanWindow(options, desktopW, desktopH, plan, error)
                          : PlanFullScreen(options, desktopW, desktopH, plan, error);
}

bool PlanSwitch(bool windowed, int percent, int windowW, int windowH, int desktopW, int desktopH, TDisplayPlan& plan,
                std::string& error) {
  TCommandLine options;
  options.Windowed = windowed;
  options.ScalePercent = percent;
  if (windowed) {
    options.SizeW = windowW;
    options.SizeH = windowH;
  }
  bool planned = PlanDisplay(options, desktopW, desktopH, plan, error);
  // A window too large at the size asked for comes as large as fits.
  while (!planned && windowed && options.ScalePercent > kMinScalePercent) {
    options.ScalePercent -= kScalePercentStep;
    planned = PlanDisplay(options, desktopW, desktopH, plan, error);
  }
  return planned;
}

void WindowedSize(int logicalW, int logicalH, int desktopW, int desktopH, int& w, int& h) {
  w = logicalW;
  h = logicalH;
  // The logical size is already in w and h here, so this return hands it back unchanged and keeps
  // zero out of the divisions below.
  if (logicalW <= 0 || logicalH <= 0 || !Known(desktopW, desktopH)) return;
  // 90 % of the desktop, in whole pixels.
  const long long roomW = desktopW * 9LL / 10, roomH = desktopH * 9LL / 10;
  // An 800x600 picture on 1920x1080 has 1728x972 of room: twice across but once down, so 1.
  const long long times = std::min(roomW / logicalW, roomH / logicalH);
  if (times >= 1) {
    w = int(logicalW * times);
    h = int(logicalH * times);
    return;
  }
  // Shrunk to the tighter of the two directions: roomW / logicalW against roomH / logicalH.
  if (roomW * logicalH <= roomH * logicalW) {
    // A 1920x1080 picture on a desktop of that size becomes 1728x972. The floor of 1 keeps a very
    // flat picture from rounding to no height.
    w = int(std::max(1LL, roomW));
    h = int(std::max(1LL, roomW * logicalH / logicalW));
  } else {
    h = int(std::max(1LL, roomH));
    w = int(std::max(1LL, roomH * logicalW / logicalH));
  }
}
