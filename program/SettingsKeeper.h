// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the settings file in step with the game: the file's settings are
// put into the game as it starts, and whenever the player changes one (an
// option, a volume, the setup's choices, the window) the file is written
// anew. Music and effects silent by --nosound, or for want of a sound
// device, keep their settings as the file has them unless the player
// switches them in that run.
#pragma once

#include <string>

#include "program/Settings.h"

class TForm1;
class TSdlPresenter;

class TSettingsKeeper {
public:
  // settings: as read from path; picture: the window's logical size now.
  TSettingsKeeper(std::string path, const TSettings& settings, bool noSound, int pictureW, int pictureH)
      : Path(std::move(path)), Written(settings), NoSound(noSound), PictureW(pictureW), PictureH(pictureH) {}

  // Into the created form's game: options, volumes, levels, the setup's
  // choices; music and effects started as the player left them.
  void Apply(TForm1& form);
  // What the game and the window say now, as settings.
  TSettings Now(const TSdlPresenter* window) const;
  // Writes the file when something changed since it was last written or
  // read; call on every idle step. A failed write is said once on standard
  // error and tried again at the next change; so is an old file the game
  // could not use, kept aside as "settings.ini.bad" before the new one.
  void Idle(const TSdlPresenter* window);

private:
  std::string Path;
  TSettings Written;   // what the file holds
  TSettings Baseline;  // what the game held once the settings were applied
  bool NoSound;
  int PictureW, PictureH;
  std::string LastFailure;
};
