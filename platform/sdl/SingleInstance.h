// SPDX-License-Identifier: GPL-3.0-or-later
// One copy of the game for each player at a time. The guard is an abstract
// Unix socket named after the player: while a copy holds the name, binding it
// again fails with EADDRINUSE, and the system frees the name the moment that
// copy dies, however it dies. The holder listens on it: a second start by the
// same player connects, which asks the running copy to come to the front, and
// ends.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <thread>

// The first part of every copy's name (after the leading zero byte).
inline constexpr const char* kSingleInstanceName = "kestra_one_file";

// The guard's name for player uid, whose session keeps its runtime files in
// runtimeDir ($XDG_RUNTIME_DIR; null or empty when not set): the base name,
// the user's id, and the folder, so that programs given runtime folders of
// their own (test runs side by side) keep apart. A folder too long for a
// socket's name is named by its hash.
std::string GuardNameFor(uid_t uid, const char* runtimeDir);
// The name for the player running this program, from its environment.
std::string PlayersGuardName();

class TSingleInstance {
public:
  // What a second start found at the name.
  enum TKnock {
    knNobody,    // no copy listens there
    knAnswered,  // a copy of this player's took the call
    knStranger,  // the name is held by another user's program
  };

  explicit TSingleInstance(std::string name = PlayersGuardName());
  ~TSingleInstance();
  TSingleInstance(const TSingleInstance&) = delete;
  TSingleInstance& operator=(const TSingleInstance&) = delete;

  // Takes the name and listens on it; true when we hold it (also when we
  // already did). False when another holder has it (Error() is EADDRINUSE)
  // or on another failure.
  bool Acquire();
  // Stops watching and gives the name up.
  void Release();
  bool Held() const { return Fd >= 0; }
  // errno of the last failed Acquire, 0 after a successful one.
  int Error() const { return LastError; }

  // A second start's call on the holder of the name, which then comes to the
  // front; says who answered. Does not wait for the holder to act.
  TKnock Knock() const;
  // While the name is held, calls called() on a thread of its own for every
  // call from this player's second starts (calls of other users are hung
  // up on). Calls made before Watch wait for it.
  void Watch(std::function<void()> called);
  // No more calls (those that come wait for the next Watch). Release does it
  // too.
  void StopWatching();

private:
  std::string Name;
  int Fd = -1;
  int LastError = 0;
  int StopPipe[2] = {-1, -1};  // a byte written to [1] ends the watch
  std::thread Watcher;
};
