// SPDX-License-Identifier: GPL-3.0-or-later
// SDL for as long as the program runs: the hints the game starts SDL with and
// the video subsystem; the audio subsystem only when sound is first switched
// on (StartAudio), so that the first frame does not wait for the sound
// drivers. The program holds one while it runs and needs no SDL header of its
// own.
#pragma once

#include <string>

class TSdlSession {
public:
  TSdlSession();
  ~TSdlSession();
  TSdlSession(const TSdlSession&) = delete;
  TSdlSession& operator=(const TSdlSession&) = delete;

  // Video started; without it the program cannot run.
  bool Ok() const { return Started; }
  // SDL's reason when it did not start.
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
