// The film: every action of DoWhat, kept in a ring of 999 records, and its
// file kestra.flm, written at every exit.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "game/Form1.h"

void TForm1::RecordAction(uint8_t What, int A, int B, int C) {
  ++FilmLen;
  if (FilmLen >= FilmSlots) FilmLen = 1;
  Film[FilmLen] = {What, static_cast<uint8_t>(A), static_cast<uint8_t>(B), static_cast<uint8_t>(C)};
}

namespace {

// Writes bytes to path through a temporary file in the same folder, flushed to
// the disk and renamed over the old file, so an interrupted write never leaves
// a half film behind.
bool WriteWhole(const std::string& path, const std::vector<uint8_t>& bytes) {
  const std::string temp = path + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  const bool written = done == bytes.size() && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

// Where the game keeps its files when its own folder cannot be written.
std::string UserDataFolder() {
  std::string base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') {
    base = std::string(home) + "/.local/share";
  } else {
    return "";
  }
  std::error_code ec;
  std::filesystem::create_directories(base + "/tidereach", ec);
  return ec ? "" : base + "/tidereach/";
}

}  // namespace

bool TForm1::SaveFilm() {
  const int32_t count = std::clamp(FilmLen, 0, FilmSlots);
  std::vector<uint8_t> bytes = {0, 0, static_cast<uint8_t>(count / 256), static_cast<uint8_t>(count % 256)};
  for (int i = 1; i <= count; ++i) {
    const TFilmRec& r = Film[i];
    bytes.insert(bytes.end(), {r.What, r.A, r.B, r.C});
  }
  if (WriteWhole(HomeDir + "kestra.flm", bytes)) return true;
  const std::string folder = UserDataFolder();
  return !folder.empty() && WriteWhole(folder + "kestra.flm", bytes);
}
