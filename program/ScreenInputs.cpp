// SPDX-License-Identifier: GPL-3.0-or-later
// The record of what the screens draw from.
#include "program/ScreenInputs.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "game/Admiral.h"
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

// The game state's bytes as they lie, but for the members that keep their
// contents elsewhere: those by their contents, and the dialogs' folder, which
// no screen shows, not at all.
void AppendGameState(std::vector<uint8_t>& record) {
  const auto* base = reinterpret_cast<const uint8_t*>(&GameState);
  struct TApart {
    const void* At;
    size_t Size;
  };
  // The members' own bytes are what is skipped here; their contents follow below.
  // NOLINTBEGIN(bugprone-sizeof-container)
  std::array<TApart, 4> apart{{{&GameState.FlyX, sizeof GameState.FlyX},
                               {&GameState.FlyY, sizeof GameState.FlyY},
                               {&GameState.HomeDir, sizeof GameState.HomeDir},
                               {&GameState.LastFilesFolder, sizeof GameState.LastFilesFolder}}};
  // NOLINTEND(bugprone-sizeof-container)
  std::sort(apart.begin(), apart.end(), [](const TApart& a, const TApart& b) { return a.At < b.At; });
  size_t from = 0;
  for (const TApart& a : apart) {
    const auto offset = size_t(static_cast<const uint8_t*>(a.At) - base);
    Append(record, base + from, offset - from);
    from = offset + a.Size;
  }
  Append(record, base + from, sizeof GameState - from);
  AppendColumns(record, GameState.FlyX);
  AppendColumns(record, GameState.FlyY);
  AppendValue(record, GameState.HomeDir.size());
  Append(record, GameState.HomeDir.data(), GameState.HomeDir.size());
}

}  // namespace

void TScreenInputs::Gather(std::vector<uint8_t>& record) const {
  record.clear();
  AppendGameState(record);
  if (Extra) {
    const std::string extra = Extra();
    AppendValue(record, extra.size());
    Append(record, extra.data(), extra.size());
  }
  AppendValue(record, ComputerLevel);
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

bool TScreenInputs::Changed() {
  Gather(Now);
  if (!Forgotten && Now == Last) return false;
  Forgotten = false;
  Last.swap(Now);
  return true;
}
