// SPDX-License-Identifier: GPL-3.0-or-later
// Screenshots go beside the player's other files, one file per shot.
#include "program/Screenshot.h"

#include "files/DataFolder.h"
#include "files/DatedName.h"
#include "files/PlayerHome.h"
#include "files/SafeFile.h"
#include "game/State.h"
#include "graphics/DrawSurf.h"
#include "graphics/PngFile.h"

namespace {

// Enough for a held-down key; beyond it something else fills the folder.
constexpr int kMaxSameSecond = 999;

// The folder, made when missing; "" with the reason when it cannot be.
std::string MakeScreenshotFolder(std::string& reason) {
  const std::string files = PlayerFilesFolder(HomeDir);
  if (files.empty()) {
    reason = "no folder for screenshots: $XDG_DATA_HOME/tidereach or ~/.local/share/tidereach cannot be made";
    return "";
  }
  // The text is joined without a separator, so PlayerFilesFolder's result has to end in a slash;
  // the slash added here lets SaveScreenshot append the bare file name.
  const std::string folder = files + "screenshots/";
  // An empty reason means success, so one string serves as both the result and the message.
  reason = MakePlayerFolders(folder);
  return reason.empty() ? folder : "";
}

}  // namespace

std::string ScreenshotFolder() {
  std::string reason;
  return MakeScreenshotFolder(reason);
}

std::string ScreenshotName(std::time_t when, const std::string& folder) {
  // FreeDatedName gives the name without its extension: ".png" is passed so that it knows which
  // files count as taken, and is added below. An empty name must stay empty, or ".png" alone would
  // pass for a free name.
  const std::string name = FreeDatedName(folder, "tidereach-%Y-%m-%d_%H-%M-%S", when, {".png"}, kMaxSameSecond);
  return name.empty() ? "" : name + ".png";
}

bool SaveScreenshot(const TDrawSurface& surface, int w, int h, std::string& path, std::string& error) {
  path.clear();
  error.clear();
  const TPaletteHandle palette = surface.GetPalette();
  if (!surface.Bitmap || surface.PixelFormat != pf8bit || !palette) {
    error = "the screen is not an 8-bit picture with a palette";
    return false;
  }
  // The encoder reads straight from the bitmap's memory, so a larger w or h would run past its
  // rows.
  if (w <= 0 || h <= 0 || w > surface.Width || h > surface.Height) {
    error = "a screen of " + std::to_string(w) + " x " + std::to_string(h) + " does not lie on the " +
            std::to_string(surface.Width) + " x " + std::to_string(surface.Height) + " surface";
    return false;
  }
  std::string png;
  // Rows are stepped by RowBytes, not w, so a picture narrower than the surface still starts each
  // row correctly. Encoding comes before any folder is made, so a failure here leaves the disk
  // untouched.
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
  // Set only after the write succeeded, which keeps path empty on every earlier return.
  path = target;
  return true;
}
