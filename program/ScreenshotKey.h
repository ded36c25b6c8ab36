// SPDX-License-Identifier: GPL-3.0-or-later
// F12 anywhere in the game: the picture as shown goes into the player's
// screenshot folder, and a hint at the top of the screen says where for two
// seconds (or what kept it from being written).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class TForm1;
class TPlatform;

class TScreenshotKey {
public:
  static constexpr int64_t kHintMs = 2000;

  // now: the steady clock the hint's time is kept on.
  TScreenshotKey(TForm1& form, TPlatform& platform, std::function<int64_t()> now)
      : Form(form), Plat(platform), Now(std::move(now)) {}

  // Writes the screenshot and shows the hint; false when nothing was written.
  bool Take();
  // Takes the hint down once its two seconds are over; call on every idle step.
  void Idle();
  // When Idle next has work, on the steady clock; INT64_MAX while no hint is up.
  int64_t HideDue() const { return HideAt < 0 ? INT64_MAX : HideAt; }

  // The hint's text as last shown.
  const std::string& Said() const { return Text; }

private:
  TForm1& Form;
  TPlatform& Plat;
  std::function<int64_t()> Now;
  std::string Text;
  int64_t HideAt = -1;  // steady ms; -1 while no hint of ours is up
};

// A path for the player's eyes: the home folder as "~".
std::string PathForPlayer(const std::string& path);
