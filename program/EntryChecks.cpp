// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up checks: the screen first, then the palette, then the pictures.
#include "program/EntryChecks.h"

#include <filesystem>

namespace {

bool FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

std::string StartRefusal(int screenWidth, const std::string& folder) {
  if (screenWidth < kMinScreenWidth) return "Sorry, you needed 800x600 or high screen resolution.";
  if (!FileExists(folder + "kestra.pal")) return "Sorry, file kestra.pal not found !";
  if (!FileExists(folder + "kestra.spr")) return "Sorry, file kestra.spr not found !";
  return "";
}
