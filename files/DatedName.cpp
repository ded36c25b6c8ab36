// SPDX-License-Identifier: GPL-3.0-or-later
// Free names by the local time (see DatedName.h).
#include "files/DatedName.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool NameTaken(const fs::path& path) {
  std::error_code ec;
  // symlink_status looks at the link itself, so a dangling one counts as taken, and a lookup
  // refused for lack of permission gives a type other than not_found.
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

}  // namespace

std::string FreeDatedName(const std::string& folder, const char* stampFormat, std::time_t when,
                          const std::vector<std::string>& extensions, int most) {
  std::tm local{};
  char stamp[64];
  // strftime returns 0 when the stamp does not fit, and the buffer's contents are then
  // unspecified.
  if (localtime_r(&when, &local) == nullptr || std::strftime(stamp, sizeof stamp, stampFormat, &local) == 0) return "";
  for (int n = 1; n <= most; ++n) {
    const std::string name = std::string(stamp) + (n == 1 ? "" : '-' + std::to_string(n));
    bool taken = false;
    // One taken extension rules out this number for all; with no extensions the first name passes
    // unchecked.
    for (const std::string& extension : extensions) taken = taken || NameTaken(fs::path(folder) / (name + extension));
    if (!taken) return name;
  }
  return "";
}
