// SPDX-License-Identifier: GPL-3.0-or-later
// Where the game finds its data and keeps its files (see DataFolder.h).
#include "files/DataFolder.h"

#include <filesystem>
#include <string_view>

#include "files/SafeFile.h"

// The build's layout comes from the root CMakeLists.txt (GNUInstallDirs);
// a compiler run without it gets the plain one.
#ifndef TIDEREACH_INSTALL_BINDIR
#define TIDEREACH_INSTALL_BINDIR "/usr/local/bin/"
#define TIDEREACH_INSTALL_DATADIR "/usr/local/share/tidereach/"
#define TIDEREACH_DATA_FROM_BIN "../share/tidereach/"
#endif

namespace {

namespace fs = std::filesystem;

constexpr char kSharedTail[] = "share/tidereach/";

bool HoldsPalette(const std::string& folder) {
  std::error_code ec;
  return fs::is_regular_file(folder + "kestra.pal", ec);
}

// Lexically normal, so that messages name /usr/share/tidereach/ rather than
// /usr/bin/../share/tidereach/.
std::string Beside(const std::string& own, const std::string& relative) {
  return fs::path(own + relative).lexically_normal().string();
}

bool EndsInFolder(const std::string& folder, const std::string& tail) {
  return !tail.empty() && (folder == tail || folder.ends_with("/" + tail));
}

}  // namespace

const TInstallLayout& BuiltInstallLayout() {
  static const TInstallLayout layout{TIDEREACH_INSTALL_BINDIR, TIDEREACH_INSTALL_DATADIR, TIDEREACH_DATA_FROM_BIN};
  return layout;
}

std::string GameDataFolder(const std::string& programPath, const TInstallLayout& layout) {
  const std::string own = DirOf(programPath);
  std::error_code ec;
  // The installed program: equivalent() sees through a symlinked folder.
  if (!layout.BinDir.empty() && fs::equivalent(own, layout.BinDir, ec) && HoldsPalette(layout.DataDir))
    return layout.DataDir;
  for (const std::string& relative : {layout.DataFromBin, std::string("../") + kSharedTail}) {
    if (relative.empty()) continue;
    const std::string shared = Beside(own, relative);
    if (HoldsPalette(shared)) return shared;
  }
  return own;
}

bool SharedDataFolder(const std::string& folder, const TInstallLayout& layout) {
  // The named part of the relative path: share/games/tidereach/ of
  // ../share/games/tidereach/.
  std::string_view named = layout.DataFromBin;
  while (named.starts_with("../")) named.remove_prefix(3);
  return (!layout.DataDir.empty() && folder == layout.DataDir) || EndsInFolder(folder, std::string(named)) ||
         EndsInFolder(folder, kSharedTail);
}

std::string PlayerFilesFolder(const std::string& home) {
  // An installed game's data is shared by every user of the machine and
  // never written, even by root who could.
  if (!home.empty() && !SharedDataFolder(home) && FolderWritable(home)) return home;
  return UserDataFolder();
}

std::string DialogFolder(const std::string& home, const std::string& last) {
  std::error_code ec;
  if (!last.empty() && std::filesystem::is_directory(last, ec)) return last;
  const std::string files = PlayerFilesFolder(home);
  return files.empty() ? home : files;
}

std::string FolderOfFile(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string DirOf(const std::string& path) {
  const auto slash = path.find_last_of("/\\");
  if (slash != std::string::npos) return path.substr(0, slash + 1);
  return path.substr(0, 1);
}
