// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a piece of a test in a child process that cannot hang the suite.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

// Runs body in a child process and says whether it finished with no failed
// expectation. A reader that waits (for a FIFO's writer, say) would hang the
// suite; in the child its alarm ends it, and the case fails instead.
inline bool FinishesCleanly(const std::function<void()>& body) {
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    alarm(60);
    body();
    std::fflush(stdout);
    _exit(testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) return false;
  if (WIFSIGNALED(status))
    ADD_FAILURE() << "the child ended by signal " << WTERMSIG(status)
                  << (WTERMSIG(status) == SIGALRM ? ", its alarm: it waited" : "");
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
