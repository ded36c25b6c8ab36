// SPDX-License-Identifier: GPL-3.0-or-later
// The screenshot key and its hint.
#include "program/ScreenshotKey.h"

#include <algorithm>

#include "files/PlayerHome.h"
#include "game/Form1.h"
#include "platform/Platform.h"
#include "program/Screenshot.h"

std::string PathForPlayer(const std::string& path) {
  std::string prefix = PlayerHome();
  if (prefix.empty()) return path;
  if (prefix.back() != '/') prefix += '/';
  return path.rfind(prefix, 0) == 0 ? "~/" + path.substr(prefix.size()) : path;
}

bool TScreenshotKey::Take() {
  if (!Form.Surface) return false;
  std::string path, error;
  const bool saved = SaveScreenshot(*Form.Surface, ScreenW, ScreenH, path, error);
  Text = saved ? "Screenshot saved: " + PathForPlayer(path) : "No screenshot: " + error;
  // At the top, in the middle, clear of the panel and the wind rose.
  const int width = Plat.HintTextWidth(Text) + 20;
  // A 320-wide hint on an 800-wide screen starts at 240; one wider than the screen starts at 0.
  const int left = std::max(0, (ScreenW - width) / 2), top = 8;
  Plat.ShowHint(left, top, left + width, top + 16, Text);
  Plat.Invalidate();
  // Counted from after the write, and a further shot starts it again.
  HideAt = Now() + kHintMs;
  return saved;
}

void TScreenshotKey::Idle() {
  if (HideAt < 0 || Now() < HideAt) return;
  HideAt = -1;
  Plat.HideHint();
  Plat.Invalidate();
}
