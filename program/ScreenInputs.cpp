// SPDX-License-Identifier: GPL-3.0-or-later
// The record of what the screens draw from.
#include "program/ScreenInputs.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "game/FrameStep.h"
#include "game/MatchFields.h"
#include "game/State.h"
#include "platform/Platform.h"

namespace {

// Where the record goes: into a vector, or compared with the record taken
// before as it comes, so that a tick that changes nothing (or only the
// ripples) writes no copy of the state.
class TRecordSink {
public:
  explicit TRecordSink(std::vector<uint8_t>& into) : Into(&into) {}
  TRecordSink(const std::vector<uint8_t>& against, const std::vector<uint16_t>& grid)
      : Against(&against), AgainstGrid(&grid) {}

  void Put(const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (Into) {
      Into->insert(Into->end(), bytes, bytes + size);
      return;
    }
    if (!Differs && (At + size > Against->size() || std::memcmp(Against->data() + At, bytes, size) != 0))
      Differs = true;
    At += size;
  }
  void PutGridWithoutRipples();
  // Compared: something differed from the record before (its length too).
  bool Different() const { return Differs || (Against && At != Against->size()); }

private:
  std::vector<uint8_t>* Into = nullptr;
  const std::vector<uint8_t>* Against = nullptr;
  const std::vector<uint16_t>* AgainstGrid = nullptr;
  size_t At = 0;
  bool Differs = false;
};

template <class T>
void AppendValue(TRecordSink& record, const T& value) {
  record.Put(&value, sizeof value);
}

void AppendColumns(TRecordSink& record, const std::vector<std::vector<int32_t>>& columns) {
  AppendValue(record, columns.size());
  for (const auto& column : columns) {
    AppendValue(record, column.size());
    record.Put(column.data(), column.size() * sizeof(int32_t));
  }
}

// The land grid's ripple phases, which the record keeps apart: a tick that
// moves only them may show the sea's changes alone.
constexpr uint16_t kRipplePhaseBits = 0x00F0;
static_assert(kvWaterPicture == 2, "the phase is the third nibble from the top");
constexpr size_t kGridWords = sizeof KVGrid / sizeof KVGrid[0][0];

// The grid with its ripple phases left out. Compared, a grid equal to the
// one taken before is equal without its phases too.
void TRecordSink::PutGridWithoutRipples() {
  const uint16_t* grid = &KVGrid[0][0];
  const size_t bytes = sizeof KVGrid;
  if (Into) {
    const size_t at = Into->size();
    Into->resize(at + bytes);
    uint8_t* out = Into->data() + at;
    for (size_t i = 0; i < kGridWords; ++i) {
      const auto word = static_cast<uint16_t>(grid[i] & ~kRipplePhaseBits);
      std::memcpy(out + 2 * i, &word, 2);
    }
    return;
  }
  if (!Differs && At + bytes > Against->size()) Differs = true;
  if (!Differs && (AgainstGrid->size() < kGridWords || std::memcmp(AgainstGrid->data(), grid, bytes) != 0)) {
    const uint8_t* before = Against->data() + At;
    for (size_t i = 0; i < kGridWords && !Differs; ++i) {
      uint16_t word;
      std::memcpy(&word, before + 2 * i, 2);
      Differs = word != static_cast<uint16_t>(grid[i] & ~kRipplePhaseBits);
    }
  }
  At += bytes;
}

// The match's rows a screen draws from, by the field table.
void AppendMatch(TRecordSink& record) {
  const auto* base = reinterpret_cast<const uint8_t*>(&GameState.Match);
  for (const TMatchField& f : MatchFields()) {
    if (!f.Takes(fuShown)) continue;
    if (base + f.Offset == reinterpret_cast<const uint8_t*>(&KVGrid[0][0])) {
      record.PutGridWithoutRipples();
      continue;
    }
    if (f.Raw()) {
      record.Put(base + f.Offset + size_t(f.First) * f.Bytes, size_t(f.Count() - f.First) * f.Bytes);
      continue;
    }
    for (int i = f.First; i < f.Count(); ++i)
      for (const TFieldPart& part : f.Parts)
        record.Put(base + f.Offset + size_t(i) * f.Bytes + part.Offset, part.Bytes);
  }
}

// Everything a screen draws from: the match by its table, the screen's and
// the options' records whole, the flight's start points, the film and the
// data folder. Not the dialogs' folder, which no screen shows.
void AppendGameState(TRecordSink& record) {
  AppendMatch(record);
  // The flight's step counts every frame of the field, but only a flight
  // draws from it.
  TScreen screen = GameState.Screen;
  if (!FlyShown()) screen.FlyStep = 0;
  AppendValue(record, screen);
  AppendValue(record, GameState.Options);
  AppendColumns(record, GameState.Flight.FlyX);
  AppendColumns(record, GameState.Flight.FlyY);
  const TFiles& files = GameState.Files;
  AppendValue(record, files.HomeDir.size());
  record.Put(files.HomeDir.data(), files.HomeDir.size());
  record.Put(files.Film, sizeof files.Film);
  AppendValue(record, files.FilmLen);
}

// The record: the state, the owner's extra, the pointer and the clock.
void Gather(TRecordSink& record, const std::function<std::string()>& extras) {
  AppendGameState(record);
  if (extras) {
    const std::string extra = extras();
    AppendValue(record, extra.size());
    record.Put(extra.data(), extra.size());
  }
  TPlatform& platform = Platform();
  int x = 0, y = 0;
  platform.PointerPos(x, y);
  AppendValue(record, x);
  AppendValue(record, y);
  if (ShowTime != 0) {
    const std::string clock = platform.TimeText();
    record.Put(clock.data(), clock.size());
  }
}

}  // namespace

TScreenChange TScreenInputs::Change() {
  const uint16_t* grid = &KVGrid[0][0];
  const uint16_t cycle = Cycle ? Cycle() : 0;
  if (!Forgotten) {
    // Most ticks change nothing or only the ripples: compared in place.
    TRecordSink against(Last, LastGrid);
    Gather(against, Extra);
    if (!against.Different()) {
      if (std::equal(grid, grid + kGridWords, LastGrid.begin()) && LastGrid[kGridWords] == cycle)
        return TScreenChange::scNone;
      std::copy_n(grid, kGridWords, LastGrid.begin());
      LastGrid[kGridWords] = cycle;
      return TScreenChange::scRipples;
    }
  }
  Forgotten = false;
  Last.clear();
  TRecordSink into(Last);
  Gather(into, Extra);
  LastGrid.assign(grid, grid + kGridWords);
  LastGrid.push_back(cycle);
  return TScreenChange::scOther;
}
