// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds any bytes to the reader of a MIDI file's length, which the music
// player runs on every piece of its folder. It must never read past the
// file, and it refuses with -1 or gives a finite length, never a negative one.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/sdl/MidiFileLength.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  const double seconds = MidiFileSeconds(bytes);
  // Refused as -1, or a finite length of no less than nothing.
  if (seconds != -1 && !(std::isfinite(seconds) && seconds >= 0)) __builtin_trap();
  return 0;
}
