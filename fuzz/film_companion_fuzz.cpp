// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds any bytes to the reader of the film's companion, packed or plain.
// What it refuses leaves nothing behind; what it takes is sound enough for
// playback to start from, and written again plain and read once more it
// comes back the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/FilmCompanion.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TFilmCompanion companion;
  int32_t filmLen = -1;
  const std::string fault = ReadFilmCompanion(bytes, companion, filmLen);
  if (!fault.empty()) {
    Check(!companion.HasStart && companion.Orders.empty() && companion.Loads.empty() && filmLen == 0);
    return 0;
  }
  Check(filmLen >= 0 && filmLen < FilmSlots);
  const std::string plain = FilmCompanionBytes(companion, filmLen, false);
  TFilmCompanion again;
  int32_t againLen = -1;
  Check(ReadFilmCompanion(plain, again, againLen).empty());
  Check(againLen == filmLen && FilmCompanionBytes(again, againLen, false) == plain);
  return 0;
}
