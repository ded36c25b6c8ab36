// SPDX-License-Identifier: GPL-3.0-or-later
// The whole game state as a value to compare: its plain-data records as
// bytes, the flight's start points, the home folder and the film by value.
#pragma once

#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "game/State.h"

// Which bytes of a record belong to no member (the padding between them): a
// copy of the record need not keep them, and one compiler's copy does not.
// Found once by making the record over a field of zeros and over a field of
// ones: what each member's start value leaves different is padding.
template <class TRecord>
const std::vector<bool>& RecordPadding() {
  static const std::vector<bool> padding = [] {
    alignas(TRecord) static unsigned char zeros[sizeof(TRecord)], ones[sizeof(TRecord)];
    std::memset(zeros, 0x00, sizeof zeros);
    std::memset(ones, 0xFF, sizeof ones);
    // Default-initialised, not value-initialised, which would clear the
    // padding as well.
    auto* const a = new (zeros) TRecord;
    auto* const b = new (ones) TRecord;
    std::vector<bool> differs(sizeof(TRecord));
    for (size_t i = 0; i < sizeof(TRecord); ++i) differs[i] = zeros[i] != ones[i];
    a->~TRecord();
    b->~TRecord();
    return differs;
  }();
  return padding;
}

struct TStateImage {
  explicit TStateImage(const TGameState& s = GameState)
      : FlyX(s.Flight.FlyX), FlyY(s.Flight.FlyY), HomeDir(s.Files.HomeDir), FilmLen(s.Files.FilmLen) {
    Take(s.Match);
    Take(s.Screen);
    Take(s.Options);
    Film.assign(std::begin(s.Files.Film), std::end(s.Files.Film));
  }
  bool operator==(const TStateImage& o) const {
    return Bytes == o.Bytes && FlyX == o.FlyX && FlyY == o.FlyY && HomeDir == o.HomeDir && FilmLen == o.FilmLen &&
           std::memcmp(Film.data(), o.Film.data(), Film.size() * sizeof(TFilmRec)) == 0;
  }
  std::vector<char> Bytes;
  std::vector<std::vector<int32_t>> FlyX, FlyY;
  std::string HomeDir;
  int32_t FilmLen;
  std::vector<TFilmRec> Film;

private:
  template <class TRecord>
  void Take(const TRecord& r) {
    const char* base = reinterpret_cast<const char*>(&r);
    const std::vector<bool>& padding = RecordPadding<TRecord>();
    for (size_t i = 0; i < sizeof(TRecord); ++i) Bytes.push_back(padding[i] ? char(0) : base[i]);
  }
};
