// SPDX-License-Identifier: GPL-3.0-or-later
// The record of what the screens draw from.
#include "program/ScreenInputs.h"

#include <cstring>
#include <string>

#include "game/FrameStep.h"
#include "game/MatchFields.h"
#include "game/State.h"
#include "platform/Platform.h"

namespace {

void Append(std::vector<uint8_t>& record, const void* data, size_t size) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  record.insert(record.end(), bytes, bytes + size);
}

template <class T>
void AppendValue(std::vector<uint8_t>& record, const T& value) {
  Append(record, &value, sizeof value);
}

void AppendColumns(std::vector<uint8_t>& record, const std::vector<std::vector<int32_t>>& columns) {
  AppendValue(record, columns.size());
  for (const auto& column : columns) {
    AppendValue(record, column.size());
    Append(record, column.data(), column.size() * sizeof(int32_t));
  }
}

// The land grid's ripple phases, which the record keeps apart: a tick that
// moves only them may show the sea's changes alone.
constexpr uint16_t kRipplePhaseBits = 0x00F0;
static_assert(kvWaterPicture == 2, "the phase is the third nibble from the top");

// The grid with its ripple phases left out.
void AppendGridWithoutRipples(std::vector<uint8_t>& record) {
  const size_t at = record.size();
  Append(record, &KVGrid[0][0], sizeof KVGrid);
  for (size_t i = at; i + 1 < record.size(); i += 2) {
    uint16_t word;
    std::memcpy(&word, &record[i], 2);
    word &= static_cast<uint16_t>(~kRipplePhaseBits);
    std::memcpy(&record[i], &word, 2);
  }
}

// The match's rows a screen draws from, by the field table.
void AppendMatch(std::vector<uint8_t>& record) {
  const auto* base = reinterpret_cast<const uint8_t*>(&GameState.Match);
  for (const TMatchField& f : MatchFields()) {
    if (!f.Takes(fuShown)) continue;
    if (base + f.Offset == reinterpret_cast<const uint8_t*>(&KVGrid[0][0])) {
      AppendGridWithoutRipples(record);
      continue;
    }
    if (f.Raw()) {
      Append(record, base + f.Offset + size_t(f.First) * f.Bytes, size_t(f.Count() - f.First) * f.Bytes);
      continue;
    }
    for (int i = f.First; i < f.Count(); ++i)
      for (const TFieldPart& part : f.Parts)
        Append(record, base + f.Offset + size_t(i) * f.Bytes + part.Offset, part.Bytes);
  }
}

// Everything a screen draws from: the match by its table, the screen's and
// the options' records whole, the flight's start points, the film and the
// data folder. Not the dialogs' folder, which no screen shows.
void AppendGameState(std::vector<uint8_t>& record) {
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
  Append(record, files.HomeDir.data(), files.HomeDir.size());
  Append(record, files.Film, sizeof files.Film);
  AppendValue(record, files.FilmLen);
}

}  // namespace

void TScreenInputs::Gather(std::vector<uint8_t>& record, std::vector<uint16_t>& grid) const {
  record.clear();
  grid.assign(&KVGrid[0][0], &KVGrid[0][0] + sizeof KVGrid / sizeof KVGrid[0][0]);
  AppendGameState(record);
  if (Extra) {
    const std::string extra = Extra();
    AppendValue(record, extra.size());
    Append(record, extra.data(), extra.size());
  }
  TPlatform& platform = Platform();
  int x = 0, y = 0;
  platform.PointerPos(x, y);
  AppendValue(record, x);
  AppendValue(record, y);
  if (ShowTime != 0) {
    const std::string clock = platform.TimeText();
    Append(record, clock.data(), clock.size());
  }
}

TScreenChange TScreenInputs::Change() {
  Gather(Now, NowGrid);
  TScreenChange change = TScreenChange::scOther;
  if (!Forgotten && Now == Last) {
    if (NowGrid == LastGrid) return TScreenChange::scNone;
    change = TScreenChange::scRipples;
  }
  Forgotten = false;
  Last.swap(Now);
  LastGrid.swap(NowGrid);
  return change;
}
