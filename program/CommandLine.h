// SPDX-License-Identifier: GPL-3.0-or-later
// The program's command line: a window or the whole screen, the window's size,
// the size of the picture on the screen, a saved game to start in, and a
// silent run.
#pragma once

#include <string>

// The smallest picture the game is laid out for.
inline constexpr int kMinPictureW = 800, kMinPictureH = 600;
// The picture sizes --scale and the settings take, in percent: from 1 to 4
// screen pixels a picture pixel, in quarters.
inline constexpr int kMinScalePercent = 100, kMaxScalePercent = 400, kScalePercentStep = 25;

struct TCommandLine {
  bool Help = false;         // --help, -h
  bool Version = false;      // --version
  bool Windowed = false;     // --windowed
  bool Fullscreen = false;   // --fullscreen, whatever the settings remember
  int SizeW = 0, SizeH = 0;  // --size WxH (logical picture size of the window), 0 when not given
  int ScalePercent = 0;      // --scale N as percent: 100..400 in steps of 25 (1.5 is 150), 0 when not given
  std::string Load;          // --load FILE, "" when not given
  std::string Movie;         // --movie FILE: a film to watch, "" when not given
  bool NoSound = false;      // --nosound: neither music nor effects this run
};

// Reads argv[1..argc-1] (argv[0] is the program's name) into options. On bad
// input returns false with a message for the player in error; the caller
// prints "tidereach: <error>" and a hint to try --help, and exits with status 2.
// May be called again: each call starts afresh.
bool ParseCommandLine(int argc, char* const* argv, TCommandLine& options, std::string& error);

// What --help prints: the usage line, every option with a short explanation
// and the exit statuses.
std::string CommandLineUsage();

// What --version prints, as GNU programs do: the version and the commit the
// program is built from, the copyright, the licence and the warranty.
std::string VersionText(const std::string& commit);
