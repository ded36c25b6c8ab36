// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-file reads, safe replacing writes and the user's data folder.
#include "files/SafeFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>

#include "files/PlayerHome.h"

namespace {

std::string Reason(int error) { return std::strerror(error); }

// Said of a FIFO, a device or a socket where a file should be, in the words
// of the system's own reasons ("Is a directory").
constexpr const char* NotAFile = "Is not a file";

// The folder part of path with its '/', "" when it has none.
std::string FolderPrefix(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// Our temporary files are ".tidereach-<pid>-<six letters or digits>.tmp":
// short, so that a target of any valid length can have one beside it, and
// named by the process writing it, so that a later save can tell a file left
// by a killed save from one that another copy of the game is writing now.
constexpr std::string_view TempStart = ".tidereach-";
constexpr std::string_view TempEnd = ".tmp";
constexpr size_t TempUniqueChars = 6;

// The pid in an entry name of our temporary files; 0 when name is not one.
pid_t TempFilePid(std::string_view name) {
  if (!name.starts_with(TempStart) || !name.ends_with(TempEnd)) return 0;
  name.remove_prefix(TempStart.size());
  name.remove_suffix(TempEnd.size());
  const size_t dash = name.find('-');
  if (dash == std::string_view::npos || name.size() - dash - 1 != TempUniqueChars) return 0;
  for (char ch : name.substr(dash + 1))
    if (!std::isalnum(static_cast<unsigned char>(ch))) return 0;
  pid_t pid = 0;
  const std::string_view digits = name.substr(0, dash);
  const auto [stop, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
  if (error != std::errc() || stop != digits.data() + digits.size() || pid <= 0 || digits[0] == '0') return 0;
  return pid;
}

// A save never takes this long: a younger temporary file may still be in the
// making, even when its pid means nothing here (another machine sharing the
// folder, another pid namespace).
constexpr time_t StaleAfterSeconds = 60;

// Removes the temporary files of ours in folder (a prefix ending in '/', or
// "" for the current folder) that no save will finish: old ones whose
// process is gone. This process writes one file at a time, so an old file
// with its own pid is from an earlier process of the same number.
void RemoveStaleTempFiles(const std::string& folder) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return;
  const time_t now = std::time(nullptr);
  while (const dirent* entry = ::readdir(dir)) {
    const pid_t pid = TempFilePid(entry->d_name);
    if (pid == 0) continue;
    const std::string path = folder + entry->d_name;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (now - info.st_mtime < StaleAfterSeconds) continue;
    const bool gone = pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH);
    if (gone) ::unlink(path.c_str());
  }
  ::closedir(dir);
}

// Creates a new temporary file of ours in folder, exclusively; its name goes
// to temp. Returns the open descriptor, or -1 with errno set.
int CreateTempFile(const std::string& folder, std::string& temp) {
  static constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  // Only uniqueness matters, and the exclusive creation sees to that.
  static std::mt19937_64 draw(static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
                              static_cast<uint64_t>(::getpid()));
  const std::string start = folder + std::string(TempStart) + std::to_string(::getpid()) + "-";
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string unique(TempUniqueChars, ' ');
    for (char& ch : unique) ch = Letters[draw() % (sizeof Letters - 1)];
    temp = start + unique + std::string(TempEnd);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;  // errno is still EEXIST
}

// Opens the player's file at path for reading, refusing what is not a plain
// file: a FIFO or a device would block the open (and the game before its
// window, deaf to a quit signal, which the open restarts) or never end. The
// open itself does not wait; the descriptor waits as usual once it is known to
// be a file. Returns the descriptor, or -1 with the reason.
int OpenPlayerFile(const std::string& path, std::string& reason) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    reason = Reason(errno);
    return -1;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    reason = Reason(errno);
  } else if (S_ISDIR(info.st_mode)) {
    reason = Reason(EISDIR);
  } else if (!S_ISREG(info.st_mode)) {
    reason = NotAFile;
  } else if (const int flags = ::fcntl(fd, F_GETFL); flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    reason = Reason(errno);
  } else {
    return fd;
  }
  ::close(fd);
  return -1;
}

}  // namespace

std::string FileBehindLinks(const std::string& path) {
  std::string file = path;
  // As many links as the system itself follows (its ELOOP limit).
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return file;
    std::string target(static_cast<size_t>(info.st_size > 0 ? info.st_size : 4096) + 1, '\0');
    const ssize_t n = ::readlink(file.c_str(), target.data(), target.size());
    if (n <= 0 || static_cast<size_t>(n) >= target.size()) return file;
    target.resize(static_cast<size_t>(n));
    file = target[0] == '/' ? target : FolderPrefix(file) + target;
  }
  return file;
}

std::string WriteWholeFile(const std::string& path, std::string_view bytes) {
  // A file kept as a link (a player's dotfiles, a saved game linked from
  // elsewhere) is written where the link leads: the link stays, and what it
  // points to is the new content. The temporary file lives beside that file,
  // so the rename stays within one file system and replaces the old file in
  // one step.
  const std::string file = FileBehindLinks(path);
  const std::string folder = FolderPrefix(file);
  RemoveStaleTempFiles(folder);
  std::string temp;
  const int fd = CreateTempFile(folder, temp);
  if (fd < 0) return Reason(errno);
  int error = 0;
  size_t done = 0;
  while (done < bytes.size() && error == 0) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? errno : EIO;
    } else {
      done += static_cast<size_t>(n);
    }
  }
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && std::rename(temp.c_str(), file.c_str()) != 0) error = errno;
  if (error != 0) {
    std::remove(temp.c_str());
    return Reason(error);
  }
  // The rename itself reaches the disk with the folder's own entry.
  const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return "";
}

std::string ReadFileStart(const std::string& path, std::string& bytes, size_t limit, bool* more) {
  bytes.clear();
  if (more) *more = false;
  std::string refused;
  const int fd = OpenPlayerFile(path, refused);
  if (fd < 0) return refused;
  int error = 0;
  char chunk[65536];
  while (error == 0) {
    // One byte past the limit tells whether there is more.
    const size_t want = std::min(sizeof chunk, limit + 1 - bytes.size());
    const ssize_t n = ::read(fd, chunk, want);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = errno;
    if (n <= 0) break;
    bytes.append(chunk, static_cast<size_t>(n));
    if (bytes.size() > limit) {
      bytes.resize(limit);
      if (more) *more = true;
      break;
    }
  }
  ::close(fd);
  if (error != 0) bytes.clear();
  return error != 0 ? Reason(error) : "";
}

std::string UserDataFolder() {
  const std::string base = XdgFolder("XDG_DATA_HOME", ".local/share");
  if (base.empty()) return "";
  return MakePlayerFolders(base + "/tidereach").empty() ? base + "/tidereach/" : "";
}

bool FolderWritable(const std::string& folder) {
  const std::string dir = folder.empty() ? "." : folder;
  struct stat info {};
  return ::stat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && ::access(dir.c_str(), W_OK | X_OK) == 0;
}
