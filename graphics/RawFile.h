// SPDX-License-Identifier: GPL-3.0-or-later
// A raw byte file as the game's readers and writers use it: reads and writes
// go from the current position, and a failed operation leaves a pending error
// that IOResult takes (and clears). A file can also live in memory, which the
// tests and the fuzzers use.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class TRawFile {
public:
  TRawFile() = default;
  ~TRawFile();
  TRawFile(const TRawFile&) = delete;
  TRawFile& operator=(const TRawFile&) = delete;

  bool OpenRead(const std::string& path);
  // Creates the file, or empties it.
  bool OpenWrite(const std::string& path);
  // Reads from (and writes over) these bytes instead of a file on disk.
  void OpenMemory(std::vector<uint8_t> bytes);
  void Close();
  bool IsOpen() const { return Disk != nullptr || InMemory; }

  // Reads up to n bytes; fewer than n sets the pending error. Returns the
  // number read.
  size_t Read(void* buffer, size_t n);
  void Write(const void* buffer, size_t n);
  int64_t Position() const;
  void Seek(int64_t position);
  int64_t Size() const;
  // Pushes written bytes to the disk; sets the pending error when it fails.
  void Flush();

  // The pending error (0 = none), cleared by taking it.
  int IOResult();

  // The bytes of a memory file.
  const std::vector<uint8_t>& Bytes() const { return Memory; }

private:
  std::FILE* Disk = nullptr;
  bool InMemory = false;
  std::vector<uint8_t> Memory;
  int64_t MemoryPos = 0;
  int Error = 0;
};
