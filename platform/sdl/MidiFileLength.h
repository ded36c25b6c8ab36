// SPDX-License-Identifier: GPL-3.0-or-later
// The length of a Standard MIDI File, read from its bytes alone: the music
// player ends a piece when the output has played that long, instead of
// waiting for the synthesiser to find out for itself.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace midi_length {

inline uint32_t BigEndian(const std::vector<uint8_t>& b, size_t at, int n) {
  uint32_t v = 0;
  for (int k = 0; k < n; ++k) v = v << 8 | b[at + size_t(k)];
  return v;
}

}  // namespace midi_length

// Seconds from the start to the end of the longest track, through the tempo
// map (120 quarters a minute until a tempo event says otherwise); negative
// when bytes are no such file or are cut short.
// NOLINTNEXTLINE(readability-function-cognitive-complexity): one pass over every event of the file
inline double MidiFileSeconds(const std::vector<uint8_t>& b) {
  using midi_length::BigEndian;
  if (b.size() < 14 || std::memcmp(b.data(), "MThd", 4) != 0 || BigEndian(b, 4, 4) < 6) return -1;
  const uint32_t tracks = BigEndian(b, 10, 2), division = BigEndian(b, 12, 2);
  if (division == 0 || (division & 0x8000) != 0) return -1;  // SMPTE time is not used by our music
  std::vector<std::pair<uint64_t, uint32_t>> tempos;         // tick, microseconds a quarter
  uint64_t lastTick = 0;
  size_t p = 8 + BigEndian(b, 4, 4);
  for (uint32_t t = 0; t < tracks; ++t) {
    if (p + 8 > b.size() || std::memcmp(&b[p], "MTrk", 4) != 0) return -1;
    const size_t end = p + 8 + BigEndian(b, p + 4, 4);
    if (end > b.size()) return -1;
    p += 8;
    uint64_t tick = 0;
    uint8_t status = 0;
    auto varLen = [&](uint32_t& v) {
      v = 0;
      for (int k = 0; k < 4 && p < end; ++k) {
        v = v << 7 | (b[p] & 0x7F);
        if ((b[p++] & 0x80) == 0) return true;
      }
      return false;
    };
    while (p < end) {
      uint32_t delta = 0, len = 0;
      if (!varLen(delta) || p >= end) return -1;
      tick += delta;
      if (b[p] & 0x80) status = b[p++];
      if (status == 0xFF || status == 0xF0 || status == 0xF7) {
        const uint8_t type = status == 0xFF && p < end ? b[p++] : 0;
        if (!varLen(len) || p + len > end) return -1;
        if (status == 0xFF && type == 0x51 && len == 3) tempos.push_back({tick, BigEndian(b, p, 3)});
        p += len;
        if (status == 0xFF && type == 0x2F) break;
      } else if (status >= 0x80) {
        p += (status >> 4) == 0xC || (status >> 4) == 0xD ? 1 : 2;
      } else {
        return -1;  // running status with no status before it
      }
    }
    lastTick = std::max(lastTick, tick);
    p = end;
  }
  std::stable_sort(tempos.begin(), tempos.end(), [](const auto& a, const auto& c) { return a.first < c.first; });
  double seconds = 0;
  uint64_t at = 0;
  uint32_t us = 500000;  // 120 a minute until a tempo says otherwise
  for (const auto& [tick, tempo] : tempos) {
    if (tick > lastTick) break;
    seconds += double(tick - at) * us / division / 1e6;
    at = tick;
    us = tempo;
  }
  return seconds + double(lastTick - at) * us / division / 1e6;
}
