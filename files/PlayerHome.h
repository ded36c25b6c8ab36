// SPDX-License-Identifier: GPL-3.0-or-later
// The player's home folder, which every file of the player's own lies under
// (the settings, the saved games, the film, the autosaves, the screenshots),
// and the making of the game's own folders there.
#pragma once

#include <string>

// $HOME when it names an absolute folder; when it is unset, empty or
// relative, the home the password database gives the user (a service or a
// cleaned environment may leave HOME out). "" when neither has one. Never
// made when missing: that is the system's business, not the game's.
std::string PlayerHome();

// The player's base folder of one kind, as the XDG folders go: $variable
// when it names an absolute folder, else underHome in the player's home
// (XdgFolder("XDG_DATA_HOME", ".local/share")). No trailing '/'; "" when the
// player has no home.
std::string XdgFolder(const char* variable, const char* underHome);

// Makes folder (absolute) and every missing level above it, each private
// (mode 0700), as the game's own files are the player's business alone.
// Never makes the player's home or a folder above it: a missing home is
// said, not papered over. Returns "" when the folder is there, else why not.
std::string MakePlayerFolders(const std::string& folder);
