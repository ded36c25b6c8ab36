// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file kept in step with the game.
#include "program/SettingsKeeper.h"

#include <cstdio>

#include "game/Form1.h"
#include "platform/sdl/SdlPresenter.h"

void TSettingsKeeper::Apply(TForm1& form) {
  ApplySettingsToGame(Written);
  LastFilesFolder = Written.LastFolder;
  // The options say whether music and effects play; starting them is what
  // switching them on in the Options window does.
  MusicOn = 0;
  SoundOn = 0;
  if (!NoSound && Written.Music) form.ToggleMusic();
  if (!NoSound && Written.Sound) form.ToggleSound();
  Baseline = Now(nullptr);
  Baseline.Windowed = Written.Windowed;
}

TSettings TSettingsKeeper::Now(const TSdlPresenter* window) const {
  TSettings now = SettingsFromGame();
  now.LastFolder = LastFilesFolder;
  now.Windowed = window ? window->Windowed() : Written.Windowed;
  // The window's picture is remembered for a window only; full screen takes
  // the desktop's.
  now.SizeW = now.Windowed ? (window ? window->Width() : PictureW) : Written.SizeW;
  now.SizeH = now.Windowed ? (window ? window->Height() : PictureH) : Written.SizeH;
  return now;
}

void TSettingsKeeper::Idle(const TSdlPresenter* window) {
  TSettings now = Now(window);
  // Music and effects off by the command line, or for want of a device this
  // run, are not the player's choice: they keep what the file says until
  // the player switches them.
  if (now.Music == Baseline.Music) now.Music = Written.Music;
  if (now.Sound == Baseline.Sound) now.Sound = Written.Sound;
  if (now == Written || Path.empty()) return;
  std::string keptAside;
  const std::string failure = WriteSettings(Path, now, &keptAside);
  if (!keptAside.empty()) {
    std::fprintf(stderr, "tidereach: the settings in %s could not be used; the old file is kept as %s\n", Path.c_str(),
                 keptAside.c_str());
    std::fflush(stderr);
  }
  if (failure.empty()) {
    Written = now;
    LastFailure.clear();
    return;
  }
  if (failure != LastFailure) {
    std::fprintf(stderr, "tidereach: cannot keep the settings in %s: %s\n", Path.c_str(), failure.c_str());
    std::fflush(stderr);
  }
  LastFailure = failure;
  Written = now;  // tried again when something changes once more
}
