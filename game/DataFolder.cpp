// SPDX-License-Identifier: GPL-3.0-or-later
// Where the game finds its data and keeps its files (see DataFolder.h).
#include "game/DataFolder.h"

#include <filesystem>

#include "game/General.h"
#include "game/SafeFile.h"

namespace {

// Picks folders from a program's path, a home folder or the last file used. SharedDataFolder
// recognises the folder that GameDataFolder builds from this same tail, and GameFilesFolder then
// turns to the user's own folder. DialogFolder falls back on that choice.
constexpr char kSharedTail[] = "share/tidereach/";

}  // namespace

std::string GameDataFolder(const std::string& programPath) {
  const std::string own = DirOf(programPath);
  // Lexically normal, so that messages name /usr/share/tidereach/ rather
  // than /usr/bin/../share/tidereach/.
  const std::string shared = std::filesystem::path(own + "../" + kSharedTail).lexically_normal().string();
  std::error_code ec;
  // With ec given, a failed lookup counts as no palette instead of throwing.
  if (std::filesystem::is_regular_file(shared + "kestra.pal", ec)) return shared;
  return own;
}

bool SharedDataFolder(const std::string& folder) {
  // The added slash keeps a folder such as "myshare/tidereach/" from matching.
  return folder == kSharedTail || folder.ends_with(std::string("/") + kSharedTail);
}

std::string GameFilesFolder(const std::string& home) {
  if (!SharedDataFolder(home)) return FilesFolder(home);
  const std::string user = UserDataFolder();
  return user.empty() ? home : user;
}

std::string DialogFolder(const std::string& home, const std::string& last) {
  std::error_code ec;
  if (!last.empty() && std::filesystem::is_directory(last, ec)) return last;
  return GameFilesFolder(home);
}

std::string FolderOfFile(const std::string& path) {
  const size_t slash = path.rfind('/');
  // Without a slash the result is "", which DialogFolder takes as no last folder.
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
