// SPDX-License-Identifier: GPL-3.0-or-later
// What the program has built into itself for the game, handed to the form
// before FormCreate: the framed windows' background picture and the sound
// effects by name. The bytes stay the program's, for as long as it runs. A
// form handed nothing plays all the same, as with a missing data file: its
// framed windows have no background picture and every sound effect is silent.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One sound effect: a whole RIFF WAVE file and the name the game asks for it by.
struct TWaveFile {
  std::string Name;  // "WAVE0" ...
  const uint8_t* Data = nullptr;
  size_t Size = 0;
};

struct TResources {
  // Width x Height indices of the game palette, row by row from the top;
  // no picture while Pixels is null.
  int BackgroundWidth = 0;
  int BackgroundHeight = 0;
  const uint8_t* BackgroundPixels = nullptr;
  std::vector<TWaveFile> Waves;
};
