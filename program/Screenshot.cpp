// SPDX-License-Identifier: GPL-3.0-or-later
// Screenshots go beside the user's other game files, one file per shot.
#include "program/Screenshot.h"

#include <filesystem>
#include <system_error>

#include "files/PlayerHome.h"
#include "files/SafeFile.h"
#include "graphics/DrawSurf.h"
#include "graphics/PngFile.h"

namespace fs = std::filesystem;

namespace {

// Enough for a held-down key; beyond it something else fills the folder.
constexpr int kMaxSameSecond = 999;

// The folder, made when missing; "" with the reason when it cannot be.
std::string MakeScreenshotFolder(std::string& reason) {
  const std::string user = UserDataFolder();
  if (user.empty()) {
    reason = "no folder for screenshots: $XDG_DATA_HOME/tidereach or ~/.local/share/tidereach cannot be made";
    return "";
  }
  const std::string folder = user + "screenshots/";
  reason = MakePlayerFolders(folder);
  return reason.empty() ? folder : "";
}

// Anything already at the path, even a dangling link or one we cannot look
// at, takes the name.
bool NameTaken(const fs::path& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

}  // namespace

std::string ScreenshotFolder() {
  std::string reason;
  return MakeScreenshotFolder(reason);
}

std::string ScreenshotName(std::time_t when, const std::string& folder) {
  std::tm local{};
  char stamp[64];
  if (localtime_r(&when, &local) == nullptr ||
      std::strftime(stamp, sizeof stamp, "tidereach-%Y-%m-%d_%H-%M-%S", &local) == 0)
    return "";
  for (int n = 1; n <= kMaxSameSecond; ++n) {
    const std::string name = std::string(stamp) + (n == 1 ? "" : '-' + std::to_string(n)) + ".png";
    if (!NameTaken(fs::path(folder) / name)) return name;
  }
  return "";
}

bool SaveScreenshot(const TDrawSurface& surface, int w, int h, std::string& path, std::string& error) {
  path.clear();
  error.clear();
  const TPaletteHandle palette = surface.GetPalette();
  if (!surface.Bitmap || surface.PixelFormat != pf8bit || !palette) {
    error = "the screen is not an 8-bit picture with a palette";
    return false;
  }
  if (w <= 0 || h <= 0 || w > surface.Width || h > surface.Height) {
    error = "a screen of " + std::to_string(w) + " x " + std::to_string(h) + " does not lie on the " +
            std::to_string(surface.Width) + " x " + std::to_string(surface.Height) + " surface";
    return false;
  }
  std::string png;
  if (const std::string why =
          EncodeIndexedPng(w, h, surface.Bitmap->ScanLine(0), surface.Bitmap->RowBytes(), *palette, png);
      !why.empty()) {
    error = "cannot encode the screenshot: " + why;
    return false;
  }

  std::string reason;
  const std::string folder = MakeScreenshotFolder(reason);
  if (folder.empty()) {
    error = reason;
    return false;
  }
  const std::string name = ScreenshotName(std::time(nullptr), folder);
  if (name.empty()) {
    error = "no free name for a screenshot in " + folder;
    return false;
  }
  const std::string target = folder + name;
  if (const std::string why = WriteWholeFile(target, png); !why.empty()) {
    error = "cannot write " + target + ": " + why;
    return false;
  }
  path = target;
  return true;
}
