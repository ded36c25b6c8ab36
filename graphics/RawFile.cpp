// SPDX-License-Identifier: GPL-3.0-or-later
// Raw byte files on disk or in memory, with a pending error state.
#include "graphics/RawFile.h"

#include <cerrno>
#include <cstring>

namespace {

constexpr int ioReadPastEnd = 100;  // the error a short read leaves
constexpr int ioNotOpen = 103;

}  // namespace

TRawFile::~TRawFile() { Close(); }

bool TRawFile::OpenRead(const std::string& path) {
  Close();
  Disk = std::fopen(path.c_str(), "rb");
  return Disk != nullptr;
}

bool TRawFile::OpenWrite(const std::string& path) {
  Close();
  Disk = std::fopen(path.c_str(), "wb");
  return Disk != nullptr;
}

void TRawFile::OpenMemory(std::vector<uint8_t> bytes) {
  Close();
  Memory = std::move(bytes);
  MemoryPos = 0;
  InMemory = true;
}

// Memory is kept, so Bytes still returns the contents after closing, and a pending error also
// survives until IOResult takes it.
void TRawFile::Close() {
  if (Disk) std::fclose(Disk);
  Disk = nullptr;
  InMemory = false;
}

size_t TRawFile::Read(void* buffer, size_t n) {
  size_t got = 0;
  if (Disk) {
    got = std::fread(buffer, 1, n, Disk);
  } else if (InMemory) {
    // Seek may have left MemoryPos beyond the end, so this is signed and can be negative. With 10
    // bytes, position 8 and n = 4, left is 2: two bytes are copied and ioReadPastEnd is left
    // pending.
    const int64_t left = int64_t(Memory.size()) - MemoryPos;
    got = left <= 0 ? 0 : (size_t(left) < n ? size_t(left) : n);
    if (got > 0) std::memcpy(buffer, Memory.data() + MemoryPos, got);
    MemoryPos += int64_t(got);
  } else if (n > 0) {
    Error = ioNotOpen;
  }
  if (got < n && Error == 0) Error = IsOpen() ? ioReadPastEnd : ioNotOpen;
  return got;
}

void TRawFile::Write(const void* buffer, size_t n) {
  if (Disk) {
    // An error already pending is kept, and EIO stands in when errno is 0, so a short write cannot
    // pass for success.
    if (std::fwrite(buffer, 1, n, Disk) != n && Error == 0) Error = errno ? errno : EIO;
  } else if (InMemory) {
    // Grows but never shrinks. With 4 bytes and position 6, writing 2 makes 8, and the skipped
    // bytes 4 and 5 are zero.
    if (size_t(MemoryPos) + n > Memory.size()) Memory.resize(size_t(MemoryPos) + n);
    if (n > 0) std::memcpy(Memory.data() + MemoryPos, buffer, n);
    MemoryPos += int64_t(n);
  } else if (Error == 0) {
    Error = ioNotOpen;
  }
}

int64_t TRawFile::Position() const {
  if (Disk) return std::ftell(Disk);
  return InMemory ? MemoryPos : 0;
}

void TRawFile::Seek(int64_t position) {
  if (position < 0) {
    if (Error == 0) Error = EINVAL;
    return;
  }
  if (Disk) {
    if (std::fseek(Disk, long(position), SEEK_SET) != 0 && Error == 0) Error = errno ? errno : EIO;
  } else if (InMemory) {
    // No upper bound here: past the end, Read gets nothing and Write fills the gap.
    MemoryPos = position;
  } else if (Error == 0) {
    Error = ioNotOpen;
  }
}

int64_t TRawFile::Size() const {
  if (InMemory) return int64_t(Memory.size());
  if (!Disk) return 0;
  // Measuring moves the disk position to the end, so it is remembered and put back for the next
  // read or write.
  const long here = std::ftell(Disk);
  std::fseek(Disk, 0, SEEK_END);
  const long end = std::ftell(Disk);
  std::fseek(Disk, here, SEEK_SET);
  return end;
}

void TRawFile::Flush() {
  if (Disk && std::fflush(Disk) != 0 && Error == 0) Error = errno ? errno : EIO;
}

int TRawFile::IOResult() {
  const int e = Error;
  Error = 0;
  return e;
}
