// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds any bytes to the film reader. It must never take more records than
// the film holds; what it accepts is exactly the count the head declares,
// and our writer gives back the file's first bytes with the head's two
// meaningless bytes as zero.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/Film.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<TFilmRec> records;
  const std::string fault = ReadFilmFile(bytes, records);
  Check(records.size() <= size_t(FilmSlots));
  if (!fault.empty()) {
    Check(records.empty());
    return 0;
  }
  const size_t count = size_t(data[2]) * 256 + data[3];
  Check(records.size() == count && size >= 4 + 4 * count);

  std::vector<TFilmRec> film(1 + count);  // the film counts from 1
  std::copy(records.begin(), records.end(), film.begin() + 1);
  std::string expected(bytes.substr(0, 4 + 4 * count));
  expected[0] = expected[1] = 0;
  Check(FilmFileBytes(film.data(), static_cast<int32_t>(count)) == expected);
  return 0;
}
