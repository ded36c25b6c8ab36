// SPDX-License-Identifier: GPL-3.0-or-later
// Only one copy of the game runs at a time. The guard is an abstract Unix
// socket: while a copy holds its name, binding it again fails with EADDRINUSE,
// and the system frees the name the moment that copy dies, however it dies.
#pragma once

#include <string>

// The name every copy of the game binds (after the leading zero byte).
inline constexpr const char* kSingleInstanceName = "kestra_one_file";

class TSingleInstance {
public:
  explicit TSingleInstance(std::string name = kSingleInstanceName);
  ~TSingleInstance();
  TSingleInstance(const TSingleInstance&) = delete;
  TSingleInstance& operator=(const TSingleInstance&) = delete;

  // Takes the name; true when we hold it (also when we already did). False
  // when another holder has it (Error() is EADDRINUSE) or on another failure.
  bool Acquire();
  void Release();
  bool Held() const { return Fd >= 0; }
  // errno of the last failed Acquire, 0 after a successful one.
  int Error() const { return LastError; }

private:
  std::string Name;
  int Fd = -1;
  int LastError = 0;
};
