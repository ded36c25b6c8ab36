// SPDX-License-Identifier: GPL-3.0-or-later
// The quit signals' handler, the page it shares with a box's child process,
// and how every child process starts.
#include "platform/QuitSignals.h"

#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <new>

namespace {

// What the handler, the program and a box's child share. Once the signals are
// caught it lies in a page mapped shared, so that what a child writes there
// (its pid) and what the program notes after the fork (a quit) are seen on
// both sides. Only lock-free atomics: the handler and a child just forked may
// touch nothing else.
struct TQuitState {
  std::atomic<int> Signalled{0};        // a quit signal came
  std::atomic<int> Untaken{0};          // ... which the message loop has not taken yet
  std::atomic<int> Insistent{0};        // SIGTERM and SIGINT, counted
  std::atomic<int> Writing{0};          // TExitWrites alive
  std::atomic<int> ExitWhenWritten{0};  // a second signal waits for them
  std::atomic<int> BoxUp{0};            // a TSystemBoxShown is alive
  std::atomic<pid_t> BoxChild{0};       // the box's child process; 0 while none
  pid_t Program = 0;                    // the program, as its children see their parent
};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<pid_t>::is_always_lock_free);

TQuitState Unshared;  // until the signals are caught, or when no page can be had
TQuitState* State = &Unshared;

constexpr int QuitSignalNumbers[] = {SIGTERM, SIGINT, SIGHUP};
sigset_t Caught;               // those the program took over (not the ones it was started ignoring)
bool FileSizeIgnored = false;  // SIGXFSZ, by us rather than by the program's starter

void EndBoxChild() {
  const pid_t child = State->BoxChild.load();
  if (child > 0) kill(child, SIGKILL);
}

void OnQuitSignal(int sig) {
  const int saved = errno;
  TQuitState& s = *State;
  // Only a repeated SIGTERM or SIGINT insists: a session logging out sends
  // SIGHUP right after its SIGTERM, and that must not cost the film.
  const bool again = sig != SIGHUP && s.Insistent.fetch_add(1) > 0;
  s.Signalled.store(1);
  s.Untaken.store(1);
  // The program waits for its box's process; ended, the box returns.
  EndBoxChild();
  if (again) {
    s.ExitWhenWritten.store(1);
    if (s.Writing.load() == 0) _exit(1);
  }
  errno = saved;
}

// Runs in every child the program forks, before the fork returns there. The
// program's handler only notes a quit in its memory, which the child has a
// copy of: the child takes the signals the ordinary way instead.
void StartChild() {
  struct sigaction plain = {};
  plain.sa_handler = SIG_DFL;
  sigemptyset(&plain.sa_mask);
  for (const int sig : QuitSignalNumbers)
    if (sigismember(&Caught, sig) == 1) sigaction(sig, &plain, nullptr);
  if (FileSizeIgnored) sigaction(SIGXFSZ, &plain, nullptr);
  sigprocmask(SIG_UNBLOCK, &Caught, nullptr);

  TQuitState& s = *State;
  if (s.BoxUp.load() == 0) return;
  // The box's child: it goes when the program goes, however the program ends.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != s.Program) _exit(1);  // gone already, before the line above
  // Its pid first, then the quit: a signal coming meanwhile either finds the
  // pid and ends the child, or the child finds the quit noted.
  s.BoxChild.store(getpid());
  if (s.Signalled.load() != 0) _exit(1);
}

}  // namespace

void CatchQuitSignals() {
  static bool caught = false;
  if (caught) return;
  caught = true;
  void* page = mmap(nullptr, sizeof(TQuitState), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (page != MAP_FAILED) State = new (page) TQuitState;
  State->Program = getpid();
  pthread_atfork(nullptr, nullptr, StartChild);

  struct sigaction act = {};
  act.sa_handler = OnQuitSignal;
  sigemptyset(&act.sa_mask);
  sigemptyset(&Caught);
  for (const int sig : QuitSignalNumbers) sigaddset(&act.sa_mask, sig);  // one handler at a time
  act.sa_flags = SA_RESTART;
  for (const int sig : QuitSignalNumbers) {
    struct sigaction was = {};
    // Started with a signal ignored (nohup, a background job), the program
    // goes on ignoring it, as its starter wished.
    if (sigaction(sig, nullptr, &was) == 0 && was.sa_handler == SIG_IGN) continue;
    if (sigaction(sig, &act, nullptr) == 0) sigaddset(&Caught, sig);
  }
  pthread_sigmask(SIG_UNBLOCK, &Caught, nullptr);

  // Past a file-size limit (ulimit -f) a write fails with EFBIG, which the
  // game's writer reports and cleans up after, rather than killing the game
  // with its film unwritten and a temporary file left behind.
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction was = {};
  if (sigaction(SIGXFSZ, nullptr, &was) == 0 && was.sa_handler == SIG_DFL)
    FileSizeIgnored = sigaction(SIGXFSZ, &ignore, nullptr) == 0;
}

bool QuitSignalled() { return State->Signalled.load() != 0; }

bool TakeQuitSignal() { return State->Untaken.exchange(0) != 0; }

void ForgetQuitSignals() {
  State->Signalled.store(0);
  State->Untaken.store(0);
  State->Insistent.store(0);
  State->ExitWhenWritten.store(0);
}

TExitWrite::TExitWrite() { State->Writing.fetch_add(1); }

TExitWrite::~TExitWrite() {
  if (State->Writing.fetch_sub(1) == 1 && State->ExitWhenWritten.load() != 0) _exit(1);
}

TSystemBoxShown::TSystemBoxShown() {
  State->BoxChild.store(0);
  State->BoxUp.store(1);
}

TSystemBoxShown::~TSystemBoxShown() {
  State->BoxUp.store(0);
  State->BoxChild.store(0);
}
