// SPDX-License-Identifier: GPL-3.0-or-later
// What the program opens, from its command line and the desktop's size: full
// screen or a window, the picture the game draws and how much it is enlarged;
// and what a switch while playing (Alt+Enter, a new picture size) opens.
#pragma once

#include <string>

#include "program/CommandLine.h"

// The picture of a window when --size does not say.
inline constexpr int kDefaultWindowW = 1024, kDefaultWindowH = 768;
// The least picture the automatic size keeps on a screen large enough: the
// menus' text and the field's ships at a size to read from a chair.
inline constexpr int kAutoPictureW = 1280, kAutoPictureH = 720;

struct TDisplayPlan {
  bool Windowed = false;
  int LogicalW = 0, LogicalH = 0;  // the picture the game draws (its ScreenW x ScreenH)
  int Percent = 100;               // window pixels per 100 picture pixels
  int WindowW = 0, WindowH = 0;    // the window at the start (the desktop when full-screen)
};

// The automatic picture size for a desktop, in percent: the largest step of
// 25 from 100 to 400 that leaves the picture at least 1280x720 in both
// directions; 100 on smaller desktops (1920x1080 -> 150, 2560x1440 -> 200,
// 3840x2160 -> 300, 5120x2880 and more -> 400).
int AutoPercent(int desktopW, int desktopH);

// A size in percent as --scale writes it: 150 as "1.5", 200 as "2".
std::string ScaleText(int percent);

// Plans the display for options on a desktop of desktopW x desktopH (0 x 0
// when unknown). False with a message for the player (exit status 2) when the
// options ask for what this desktop cannot give.
bool PlanDisplay(const TCommandLine& options, int desktopW, int desktopH, TDisplayPlan& plan, std::string& error);

// A switch while playing, planned as a start would plan it: full screen as
// a full-screen start at picture size percent (0 automatic), a window as a
// windowed start of a windowW x windowH picture (0 x 0 the default), its
// size lowered until the window fits the desktop. False with the reason when
// the desktop cannot give it at all; the caller keeps what it shows.
bool PlanSwitch(bool windowed, int percent, int windowW, int windowH, int desktopW, int desktopH, TDisplayPlan& plan,
                std::string& error);

// The window for a switch from full screen to a window: the largest whole
// multiple of the logical size that fits within 90 % of the desktop in both
// directions, so that the window's frame and the desktop's bars still fit;
// when even 1x does not fit, the logical size scaled down (keeping its shape)
// to fit within 90 %.
void WindowedSize(int logicalW, int logicalH, int desktopW, int desktopH, int& w, int& h);
