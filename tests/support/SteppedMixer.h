// SPDX-License-Identifier: GPL-3.0-or-later
// SDL_mixer's output pulled by the test rather than by SDL's audio thread,
// for the suites that listen to what the game mixes. A test program linked
// with SteppedMixer.cpp takes over the output SDL_mixer opens: the real
// device (SDL's disk driver into /dev/null, say) plays silence of its own,
// and the mixer's callback runs only when the test mixes, on the test's own
// thread, one device buffer at a time. What is mixed between two steps of a
// test is then the same on an idle machine and a busy one.
//
// TMixClockPlatform is SDL's platform on the clock of that output: time
// passes only as audio is mixed, so the game's pauses (WaitSec) mix exactly
// their own length of sound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/sdl/SdlPlatform.h"

namespace stepped_mixer {

// Whether SDL_mixer's output is open.
bool Open();
// Mixes one device buffer and adds it to Output(); nothing when not open.
void MixBuffer();
// What the output has mixed since it was last opened: interleaved 16-bit
// samples (the game's output is 16-bit stereo at 44100).
const std::vector<int16_t>& Output();
int Rate();
int Channels();
// Milliseconds of output mixed since the program started, across outputs.
double MixedMs();

}  // namespace stepped_mixer

class TMixClockPlatform : public TSdlPlatform {
public:
  int64_t SteadyMs() override { return int64_t(stepped_mixer::MixedMs()) + Idled; }
  // Waiting is mixing: a buffer, or a millisecond without an output.
  void WaitForMessage(int64_t) override {
    if (stepped_mixer::Open()) {
      stepped_mixer::MixBuffer();
    } else {
      ++Idled;
    }
  }

private:
  int64_t Idled = 0;
};
