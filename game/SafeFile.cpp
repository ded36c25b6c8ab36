// Whole-file reads, safe replacing writes and the user's data folder.
#include "game/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

std::string Reason(int error) { return std::strerror(error); }

// The folder part of path, "." when it has none, for syncing the rename.
std::string FolderOf(const std::string& path) {
  // "saves/a.sav" gives "saves", "/a.sav" gives "/" and "a.sav" gives ".".
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::string WriteWholeFile(const std::string& path, std::string_view bytes) {
  const std::string temp = path + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Reason(errno);
  int error = 0;
  size_t done = 0;
  // One write may take fewer bytes than asked, so each pass goes on from done; empty content skips
  // the loop and leaves an empty file.
  while (done < bytes.size() && error == 0) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of 0 bytes sets no errno, so EIO stands for it and ends the loop.
      error = n < 0 ? errno : EIO;
    } else {
      done += static_cast<size_t>(n);
    }
  }
  // The content must be on the disk before the rename, or a crash could leave the target's name on
  // an incomplete file.
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  // Closed even after a failure, but the first error is the one reported.
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && std::rename(temp.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    std::remove(temp.c_str());
    return Reason(error);
  }
  // The rename itself reaches the disk with the folder's own entry.
  const int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The new file is already in place, so a failed folder sync is not reported.
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return "";
}

std::string ReadFileStart(const std::string& path, std::string& bytes, size_t limit, bool* more) {
  bytes.clear();
  if (more) *more = false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Reason(errno);
  int error = 0;
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    error = errno;
  } else if (S_ISDIR(info.st_mode)) {
    // A folder opens read-only without error, so it is caught here.
    error = EISDIR;
  }
  char chunk[65536];
  while (error == 0) {
    // One byte past the limit tells whether there is more.
    const size_t want = std::min(sizeof chunk, limit + 1 - bytes.size());
    const ssize_t n = ::read(fd, chunk, want);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = errno;
    if (n <= 0) break;
    bytes.append(chunk, static_cast<size_t>(n));
    // With limit 10, an 11th byte is cut off and sets *more; a file of exactly 10 bytes ends on a
    // read of 0 and leaves it false.
    if (bytes.size() > limit) {
      bytes.resize(limit);
      if (more) *more = true;
      break;
    }
  }
  ::close(fd);
  // An error part way through hands back no partial content.
  if (error != 0) bytes.clear();
  return error != 0 ? Reason(error) : "";
}

std::string UserDataFolder() {
  std::string base;
  // Unset, empty or relative values are passed over, for HOME as well.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') {
    base = std::string(home) + "/.local/share";
  } else {
    return "";
  }
  std::error_code ec;
  // A folder that already exists is no error here.
  std::filesystem::create_directories(base + "/tidereach", ec);
  return ec ? "" : base + "/tidereach/";
}

bool FolderWritable(const std::string& folder) {
  const std::string dir = folder.empty() ? "." : folder;
  struct stat info {};
  // Making a file in a folder takes both write and search permission on it.
  return ::stat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && ::access(dir.c_str(), W_OK | X_OK) == 0;
}

std::string FilesFolder(const std::string& home) {
  if (FolderWritable(home)) return home;
  const std::string user = UserDataFolder();
  return user.empty() ? home : user;
}
