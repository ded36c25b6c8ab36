// SPDX-License-Identifier: GPL-3.0-or-later
// The real program started as a process of its own from a test, with its
// standard output and error in files.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/sdl/SingleInstance.h"
#include "support/DataFolder.h"

namespace program_run {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

inline std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline fs::path ProgramFile() { return TestFolder() / ".." / "bin" / "tidereach"; }

// Is the single-instance name taken (by a running copy of the game)?
inline bool GameRunning() {
  TSingleInstance probe;
  return !probe.Acquire() && probe.Error() == EADDRINUSE;
}

// A started copy of the program, with its standard output and error in files.
class TRun {
public:
  // args after the program's name; env: NAME=value pairs set for it alone
  // (SDL's dummy drivers unless env sets another video driver).
  TRun(const fs::path& program, const fs::path& outputs, const std::vector<std::string>& args = {},
       const std::vector<std::pair<std::string, std::string>>& env = {})
      : Out(outputs.string() + ".out"), Err(outputs.string() + ".err") {
    Started = std::chrono::steady_clock::now();
    Pid = fork();
    if (Pid == 0) {
      // Started from elsewhere: the game finds its files in its own folder.
      if (chdir("/") != 0) _exit(120);
      const int out = open(Out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int err = open(Err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int none = open("/dev/null", O_RDONLY);
      if (out < 0 || err < 0 || none < 0) _exit(121);
      dup2(none, 0);
      dup2(out, 1);
      dup2(err, 2);
      setenv("SDL_VIDEODRIVER", "dummy", 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
      const std::string path = program.string();
      std::vector<char*> argv{const_cast<char*>(path.c_str())};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(path.c_str(), argv.data());
      _exit(122);
    }
  }
  ~TRun() {
    if (Pid > 0 && !Done) {
      kill(Pid, SIGKILL);
      waitpid(Pid, nullptr, 0);
    }
  }

  // Waits up to limit for the end; false when it is still running.
  bool Wait(std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!Done) {
      const pid_t r = waitpid(Pid, &Status, WNOHANG);
      if (r == Pid) {
        Done = true;
        Took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - Started);
        break;
      }
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(5ms);
    }
    return true;
  }
  bool Running() {
    if (Done) return false;
    if (waitpid(Pid, &Status, WNOHANG) == 0) return true;
    Done = true;
    return false;
  }
  // The exit status, or -1 when it did not exit normally.
  int ExitStatus() const { return Done && WIFEXITED(Status) ? WEXITSTATUS(Status) : -1; }
  std::string Output() const { return ReadText(Out); }
  std::string Errors() const { return ReadText(Err); }

  pid_t Pid = -1;
  bool Done = false;
  int Status = 0;
  std::chrono::milliseconds Took{0};

private:
  std::string Out, Err;
  std::chrono::steady_clock::time_point Started;
};

}  // namespace program_run
