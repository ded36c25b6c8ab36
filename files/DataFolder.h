// SPDX-License-Identifier: GPL-3.0-or-later
// Where the game finds its data (the palette, the sprite set, the music) and
// where the player's files go, for a build run from its folder and for an
// installed copy alike.
#pragma once

#include <string>

// Where an installation puts the program and its data, as the build was
// configured (GNUInstallDirs): folders ending in '/'.
struct TInstallLayout {
  std::string BinDir;       // the program's folder, absolute
  std::string DataDir;      // the data folder, absolute
  std::string DataFromBin;  // DataDir relative to BinDir
};

// The layout this program was built for.
const TInstallLayout& BuiltInstallLayout();

// The first of these that holds the palette: layout.DataDir for the program
// installed in layout.BinDir (only for it: a build run where the game is
// also installed plays with its own data, and the tests of a missing palette
// hold there); layout.DataFromBin and then ../share/tidereach/ from the
// program's folder, for an installation moved elsewhere whole. Otherwise the
// program's own folder, as a build or an unpacked copy has its data beside
// it. Ends in '/'.
std::string GameDataFolder(const std::string& programPath, const TInstallLayout& layout = BuiltInstallLayout());

// True for a data folder of an installation (layout.DataDir, or one ending
// in layout.DataFromBin's named part or in "share/tidereach/"): shared by
// every user of the machine, so the game never writes there, not even when
// it could (as root).
bool SharedDataFolder(const std::string& folder, const TInstallLayout& layout = BuiltInstallLayout());

// Where the player's files go, all four in one place: the saved games, the
// films (kestra.flm and the kept ones in films/), the autosaves (autosave/)
// and the screenshots (screenshots/). A program run from a folder it may
// write keeps them in its data folder home, the classic way; an installed
// one (home shared) or one whose folder is closed to it, or a run with no
// data folder at all (""), keeps them in the user's data folder. "" when
// that one is needed and cannot be made. Ends in '/'.
std::string PlayerFilesFolder(const std::string& home);

// Where a file dialog opens: the folder of the file last saved or loaded
// while it is still there, else PlayerFilesFolder(home) (home itself when
// there is none, to look in).
std::string DialogFolder(const std::string& home, const std::string& last);

// The folder of path, ending in '/', for DialogFolder's last.
std::string FolderOfFile(const std::string& path);

// The path up to and including its last '/' or '\'; its first character when it has neither.
std::string DirOf(const std::string& path);
