// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-file reading and writing for the game's own files (saved games, the
// film): a write goes to a temporary file beside the target, is flushed to the
// disk and renamed over the old file, so an interrupted or failed write leaves
// the old file as it was. Also where the game keeps its files when its own
// folder cannot be written.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Writes bytes as the whole new content of path. Returns "" when done, else
// the system's reason ("Permission denied", "No space left on device" ...);
// the old file, if any, is then untouched and no temporary file is left.
// The temporary file is ".tidereach-<pid>-XXXXXX.tmp" in the target's folder,
// whatever the target's name; temporary files of that name which a killed
// save left there (older than a minute, their process gone) are removed
// first.
std::string WriteWholeFile(const std::string& path, std::string_view bytes);

// Reads the file at path into bytes, at most limit bytes of it; longer sets
// *more (when given) and keeps the first limit bytes. Returns "" when done,
// else the system's reason (a folder reads as "Is a directory").
std::string ReadFileStart(const std::string& path, std::string& bytes, size_t limit, bool* more = nullptr);

// $XDG_DATA_HOME/tidereach/ (or ~/.local/share/tidereach/), created when
// missing; "" when there is no such folder and none can be made.
std::string UserDataFolder();

// True when new files can be made in folder (a path ending in '/').
bool FolderWritable(const std::string& folder);

// Where the dialogs start and the game's own files go: home when it can be
// written (a game unpacked in the player's folder), else the user's data
// folder (an installed game); home again when there is neither.
std::string FilesFolder(const std::string& home);
