// Where a test finds the generated data files: $TIDEREACH_DATA_DIR, or ../bin
// beside the test program's own folder.
#pragma once

#include <cstdlib>
#include <filesystem>

inline std::filesystem::path TestFolder() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : self.parent_path();
}

inline std::filesystem::path DataFolder() {
  if (const char* env = std::getenv("TIDEREACH_DATA_DIR"); env != nullptr && *env != 0) return env;
  return TestFolder() / ".." / "bin";
}
