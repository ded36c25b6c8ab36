// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-file reading and writing for the player's files (the settings, saved
// games, the film and its companion): a write goes to a temporary file beside the target, is flushed to the
// disk and renamed over the old file, so an interrupted or failed write leaves
// the old file as it was. Also the user's data folder, where the player's
// files go when the game's own folder is not theirs (files/DataFolder.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Writes bytes as the whole new content of path. Returns "" when done, else
// the system's reason ("Permission denied", "No space left on device" ...);
// the old file, if any, is then untouched and no temporary file is left.
// A path that is a symbolic link is written through: the file the link leads
// to gets the new content and the link stays (see FileBehindLinks).
// The temporary file is ".tidereach-<pid>-XXXXXX.tmp" in the target's folder,
// whatever the target's name; temporary files of that name which a killed
// save left there (older than a minute, their process gone) are removed
// first.
std::string WriteWholeFile(const std::string& path, std::string_view bytes);

// Reads the file at path into bytes, at most limit bytes of it; longer sets
// *more (when given) and keeps the first limit bytes. Returns "" when done,
// else the system's reason (a folder reads as "Is a directory"). Anything
// else that is not a plain file (a FIFO, a device, a socket) is refused as
// "Is not a file" without waiting for it. Every reader of a player's file
// comes through here.
std::string ReadFileStart(const std::string& path, std::string& bytes, size_t limit, bool* more = nullptr);

// The file that path names once every symbolic link at its end is followed;
// path itself when it is no link. A dangling link gives the missing file it
// points to, which a write then makes.
std::string FileBehindLinks(const std::string& path);

// $XDG_DATA_HOME/tidereach/ (or tidereach/ under the player's ~/.local/share),
// created private when missing, though never the home itself; "" when there
// is no such folder and none can be made.
std::string UserDataFolder();

// True when new files can be made in folder (a path ending in '/').
bool FolderWritable(const std::string& folder);
