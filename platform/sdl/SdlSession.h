// SPDX-License-Identifier: GPL-3.0-or-later
// SDL for as long as the program runs: the hints the game starts SDL with and
// the video subsystem; the audio subsystem only when sound is first switched
// on (StartAudio), so that the first frame does not wait for the sound
// drivers. The program holds one while it runs and needs no SDL header of its
// own.
#pragma once

#include <string>

// The game's id on the desktop: the name of its desktop entry, and the class
// (X11) and app id (Wayland) of its window, which tie the window to that
// entry and its icon.
inline constexpr const char* kDesktopId = "io.github.tidereach.Tidereach";

// What the program says when it has no desktop to open its window on.
inline constexpr const char* kNoDesktopMessage = "Tidereach needs a desktop session to open its window";

// May the game play on SDL's video driver driver, with SDL_VIDEODRIVER set to
// wanted (a list of drivers with commas, as SDL takes it; null when not set)?
// SDL's offscreen and dummy drivers show nothing: SDL falls back to the
// former where there is no desktop, and the game would run unseen. They are
// for headless runs that name them.
bool DriverShowsTheGame(const std::string& driver, const char* wanted);

class TSdlSession {
public:
  TSdlSession();
  ~TSdlSession();
  TSdlSession(const TSdlSession&) = delete;
  TSdlSession& operator=(const TSdlSession&) = delete;

  // Video started on a driver that shows the game; without it the program
  // cannot run.
  bool Ok() const { return Started; }
  // What to tell the player when it did not start.
  const std::string& Error() const { return Reason; }
  // The game reads no text typed: no input method for it. Once the window is open.
  static void StopTextInput();
  // Starts SDL's audio subsystem, apart from video, so that a broken audio
  // driver does not cost the window; false when the machine has none.
  static bool StartAudio();

private:
  bool Started = false;
  std::string Reason;
};
