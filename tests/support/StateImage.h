// SPDX-License-Identifier: GPL-3.0-or-later
// The whole game state as a value to compare: its plain-data parts as bytes,
// the flight's start points and the home folder by value.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/State.h"

struct TStateImage {
  explicit TStateImage(const TGameState& s = GameState) : FlyX(s.FlyX), FlyY(s.FlyY), HomeDir(s.HomeDir) {
    const char* base = reinterpret_cast<const char*>(&s);
    const auto at = [&](const void* p) { return static_cast<size_t>(reinterpret_cast<const char*>(p) - base); };
    Bytes.assign(base, base + at(&s.FlyX));
    Bytes.insert(Bytes.end(), base + at(&s.FlyStep), base + at(&s.HomeDir));
    Bytes.insert(Bytes.end(), base + at(&s.Film), base + sizeof(TGameState));
  }
  bool operator==(const TStateImage&) const = default;
  std::vector<char> Bytes;
  std::vector<std::vector<int32_t>> FlyX, FlyY;
  std::string HomeDir;
};
