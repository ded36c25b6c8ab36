// SPDX-License-Identifier: GPL-3.0-or-later
// The six sound effects of the game, synthesised: gunfire of one, two, three
// and four or more rounds, a hit in a ship's timbers, and a sinking. Each is
// a RIFF WAVE file of PCM, one channel, 11025 samples a second, 16 bits, of a
// fixed length; the game plays them from its resources "WAVE0" .. "WAVE5".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace snd {

constexpr int kWaveRate = 11025;
constexpr int kWaveCount = 6;
// Samples of each sound, by its number.
constexpr int kWaveSamples[kWaveCount] = {13248, 17280, 33984, 36288, 29371, 13248};

// The samples of sound n (0 .. 5), always the same for the same n.
std::vector<int16_t> MakeWave(int n);
// The whole RIFF WAVE file of the samples: a format chunk of 18 bytes
// (extension size 0), a "fact" chunk with the sample count, a "data" chunk.
std::vector<uint8_t> WaveFileBytes(const std::vector<int16_t>& samples);
// Writes the six files as the C++ source of the resource table
// (resources/WaveResources.h); an empty string or what went wrong.
std::string WriteWaveSource(const std::string& path);
// Writes each sound as WAVEn.wav into folder, to listen to; same contract.
std::string WriteWaveFiles(const std::string& folder);

}  // namespace snd
