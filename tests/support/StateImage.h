// SPDX-License-Identifier: GPL-3.0-or-later
// The whole game state as a value to compare: its plain-data parts as bytes,
// the flight's start points and the home folder by value.
#pragma once

#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "game/State.h"

// Which bytes of the record belong to no member (the padding between them):
// a copy of the record need not keep them, and one compiler's copy does not.
// Found once by making the record over a field of zeros and over a field of
// ones: what each member's start value leaves different is padding.
inline const std::vector<bool>& GameStatePadding() {
  static const std::vector<bool> padding = [] {
    alignas(TGameState) static unsigned char zeros[sizeof(TGameState)], ones[sizeof(TGameState)];
    std::memset(zeros, 0x00, sizeof zeros);
    std::memset(ones, 0xFF, sizeof ones);
    // Default-initialised, not value-initialised, which would clear the
    // padding as well.
    auto* const a = new (zeros) TGameState;
    auto* const b = new (ones) TGameState;
    std::vector<bool> differs(sizeof(TGameState));
    for (size_t i = 0; i < sizeof(TGameState); ++i) differs[i] = zeros[i] != ones[i];
    a->~TGameState();
    b->~TGameState();
    return differs;
  }();
  return padding;
}

struct TStateImage {
  explicit TStateImage(const TGameState& s = GameState) : FlyX(s.FlyX), FlyY(s.FlyY), HomeDir(s.HomeDir) {
    const char* base = reinterpret_cast<const char*>(&s);
    const auto at = [&](const void* p) { return static_cast<size_t>(reinterpret_cast<const char*>(p) - base); };
    const std::vector<bool>& padding = GameStatePadding();
    const auto take = [&](size_t from, size_t to) {
      for (size_t i = from; i < to; ++i) Bytes.push_back(padding[i] ? char(0) : base[i]);
    };
    take(0, at(&s.FlyX));
    take(at(&s.FlyStep), at(&s.HomeDir));
    take(at(&s.Film), sizeof(TGameState));
  }
  bool operator==(const TStateImage&) const = default;
  std::vector<char> Bytes;
  std::vector<std::vector<int32_t>> FlyX, FlyY;
  std::string HomeDir;
};
