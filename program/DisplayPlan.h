// SPDX-License-Identifier: GPL-3.0-or-later
// What the program opens, from its command line and the desktop's size: full
// screen or a window, the picture the game draws and how much it is enlarged.
#pragma once

#include <string>

#include "program/CommandLine.h"

// The picture of a window when --size does not say.
inline constexpr int kDefaultWindowW = 1024, kDefaultWindowH = 768;

struct TDisplayPlan {
  bool Windowed = false;
  int LogicalW = 0, LogicalH = 0;  // the picture the game draws (its ScreenW x ScreenH)
  int Scale = 1;                   // window pixels per picture pixel at the start
  int WindowW = 0, WindowH = 0;    // the window at the start (the desktop when full-screen)
};

// The default scale for a desktop: the largest whole s >= 1 for which desktop / s is
// still at least 1920x1080 in both directions (3840x2160 -> 2, 2560x1440 -> 1, 5120x2880 -> 2, 7680x4320 -> 4).
int DefaultScale(int desktopW, int desktopH);

// Plans the display for options on a desktop of desktopW x desktopH (0 x 0
// when unknown). False with a message for the player (exit status 2) when the
// options ask for what this desktop cannot give.
bool PlanDisplay(const TCommandLine& options, int desktopW, int desktopH, TDisplayPlan& plan, std::string& error);

// The window for a switch from full screen to a window: the largest whole
// multiple of the logical size that fits within 90 % of the desktop in both
// directions, so that the window's frame and the desktop's bars still fit;
// when even 1x does not fit, the logical size scaled down (keeping its shape)
// to fit within 90 %.
void WindowedSize(int logicalW, int logicalH, int desktopW, int desktopH, int& w, int& h);
