// SPDX-License-Identifier: GPL-3.0-or-later
// Where a test finds the generated data files: $TIDEREACH_DATA_DIR, or ../bin
// beside the test program's own folder.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

inline std::filesystem::path TestFolder() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : self.parent_path();
}

inline std::filesystem::path DataFolder() {
  if (const char* env = std::getenv("TIDEREACH_DATA_DIR"); env != nullptr && *env != 0) return env;
  return TestFolder() / ".." / "bin";
}

// The game's own temporary files (".tidereach-<pid>-XXXXXX.tmp") left in dir:
// a finished write leaves none.
inline int TemporaryFilesIn(const std::filesystem::path& dir) {
  int n = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    n += name.starts_with(".tidereach-") && name.ends_with(".tmp");
  }
  return n;
}
