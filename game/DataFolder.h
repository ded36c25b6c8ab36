// SPDX-License-Identifier: GPL-3.0-or-later
// Where the game finds its data (the palette, the sprite set, the music) and
// where its own files go, for a build run from its folder and for an
// installed copy alike.
#pragma once

#include <string>

// PREFIX/share/tidereach/ for a program in PREFIX/bin/ (in general
// ../share/tidereach/ from the program's folder) when that holds the
// palette: the installed layout. Otherwise the program's own folder, as a
// build or an unpacked copy has its data beside it. Ends in '/'.
std::string GameDataFolder(const std::string& programPath);

// True for a folder of the installed layout (one ending in
// "share/tidereach/"): shared by every user of the machine, so the game
// never writes there, not even when it could (as root).
bool SharedDataFolder(const std::string& folder);

// Where the dialogs start and the game's own files (saved games, the film)
// go for the data folder home: the user's data folder when home is shared,
// else FilesFolder(home). home again when there is no user's data folder.
std::string GameFilesFolder(const std::string& home);

// Where a file dialog opens: the folder of the file last saved or loaded
// while it is still there, else GameFilesFolder(home).
std::string DialogFolder(const std::string& home, const std::string& last);

// The folder of path, ending in '/', for DialogFolder's last.
std::string FolderOfFile(const std::string& path);
