// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the palette file reader: whatever the file holds,
// the palette has 256 entries flagged no-collapse and the file's error is
// cleared.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "graphics/DrawSurf.h"
#include "graphics/RawFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TRawFile file;
  file.OpenMemory(std::vector<uint8_t>(data, data + size));
  const TPaletteHandle palette = LoadPalette(file);
  if (!palette || palette->Version != 0x300 || palette->NumEntries != 256) std::abort();
  if (file.IOResult() != 0) std::abort();
  for (size_t i = 0; i < 256; ++i) {
    const TPaletteEntry& e = palette->Entries[i];
    const auto byte = [&](size_t k) { return 4 * i + k < size ? data[4 * i + k] : 0; };
    if (e.Red != byte(0) || e.Green != byte(1) || e.Blue != byte(2) || e.Flags != pcNoCollapse) std::abort();
  }
  return 0;
}
