// SPDX-License-Identifier: GPL-3.0-or-later
// The player's home and the game's private folders under it.
#include "files/PlayerHome.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The user's home in the password database; "" when it has none.
std::string HomeFromPasswords() {
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  for (;;) {
    passwd entry{};
    passwd* found = nullptr;
    const int error = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found);
    if (error == ERANGE && buffer.size() < (1u << 20)) {
      buffer.resize(buffer.size() * 2);
      continue;
    }
    if (error != 0 || found == nullptr || found->pw_dir == nullptr || found->pw_dir[0] != '/') return "";
    return found->pw_dir;
  }
}

// path without the trailing '/' (but "/" stays itself), lexically normal.
std::string Plain(const std::string& path) {
  std::string plain = fs::path(path).lexically_normal().string();
  while (plain.size() > 1 && plain.back() == '/') plain.pop_back();
  return plain;
}

}  // namespace

std::string PlayerHome() {
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
  return HomeFromPasswords();
}

std::string XdgFolder(const char* variable, const char* underHome) {
  if (const char* set = std::getenv(variable); set != nullptr && set[0] == '/') return set;
  const std::string home = PlayerHome();
  return home.empty() ? "" : home + "/" + underHome;
}

std::string MakePlayerFolders(const std::string& folder) {
  const std::string target = Plain(folder);
  if (target.empty() || target[0] != '/') return "cannot make the folder " + folder + ": not an absolute path";
  const std::string home = PlayerHome().empty() ? "" : Plain(PlayerHome());
  const auto cannot = [](const std::string& level, int error) {
    return "cannot make the folder " + level + ": " + std::strerror(error);
  };
  // Each level from the top: the ones there are passed, the missing ones made.
  for (size_t end = target.find('/', 1);; end = target.find('/', end + 1)) {
    const std::string level = end == std::string::npos ? target : target.substr(0, end);
    struct stat info {};
    if (::stat(level.c_str(), &info) != 0) {
      if (errno != ENOENT) return cannot(level, errno);
      if (!home.empty() && (home == level || home.starts_with(level + "/")))
        return "the home folder " + home + " does not exist";
      // Another copy of the game may make it at the same moment.
      if (::mkdir(level.c_str(), 0700) != 0 && errno != EEXIST) return cannot(level, errno);
      if (::stat(level.c_str(), &info) != 0) return cannot(level, errno);
    }
    if (!S_ISDIR(info.st_mode)) return "cannot make the folder " + level + ": a file of that name is in the way";
    if (end == std::string::npos) return "";
  }
}
