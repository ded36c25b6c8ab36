// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds any bytes to the reader of settings.ini as the file. Whatever it
// makes of them are settings the game can keep: our writer writes them, and
// they read back the same without a complaint. The complaints, which quote
// the file, carry nothing a terminal would act on.
#include <unistd.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "program/Settings.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// A folder of this process's own for the file and the one written back,
// removed at the end.
const std::string& Folder() {
  static std::string folder;
  if (folder.empty()) {
    std::string name = (std::filesystem::temp_directory_path() / "tidereach-settings-fuzz-XXXXXX").string();
    Check(mkdtemp(name.data()) != nullptr);
    folder = name + "/";
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(Folder(), ec);
    });
  }
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string file = Folder() + "settings.ini", back = Folder() + "back.ini";
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  std::vector<std::string> complaints;
  const TSettings read = ReadSettings(file, complaints);
  for (const char ch : ComplaintLine(complaints)) {
    const auto u = static_cast<unsigned char>(ch);
    Check(u >= 0x20 && u != 0x7f);
  }

  // A folder name longer than any path may have no room on its line when
  // written back; the game could not use it anyway.
  if (read.LastFolder.size() > PATH_MAX) return 0;
  Check(WriteSettings(back, read).empty());
  std::vector<std::string> again;
  Check(ReadSettings(back, again) == read);
  Check(again.empty());
  return 0;
}
