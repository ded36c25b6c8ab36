// SPDX-License-Identifier: GPL-3.0-or-later
// The quit signals: what the first and a second one do, a file written on
// the way out finished before a second one ends the program, the signals'
// handling in child processes, a write past the file-size limit failing
// rather than ending the program, and the platform's own box's child ended by
// a quit and by the program's end. Then, on SDL's dummy driver, a quit signal
// closing every box drawn over the picture and reaching the message loop.
#include <SDL.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "files/SafeFile.h"
#include "graphics/DrawSurf.h"
#include "platform/QuitSignals.h"
#include "platform/sdl/SdlFileDialog.h"
#include "platform/sdl/SdlMessageBox.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlPopupMenu.h"
#include "support/SdlEnvironment.h"
#include "support/TempFolder.h"

namespace {

// Each case runs in a process of its own, started afresh: the signals are
// taken over there alone.
class QuitSignalsDeathTest : public testing::Test {
protected:
  QuitSignalsDeathTest() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// The exit status of a forked child, or 100 + the signal that killed it.
int Outcome(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return WIFSIGNALED(status) ? 100 + WTERMSIG(status) : -1;
}

// How child ended, waiting for it a generous while; 99 when it had to be
// killed, so that a child that stayed fails the test rather than hangs it.
int OutcomeOf(pid_t child) {
  int status = 0;
  for (int i = 0; i < 2000; ++i) {
    if (waitpid(child, &status, WNOHANG) == child) return Outcome(status);
    usleep(5000);
  }
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
  return 99;
}

TEST_F(QuitSignalsDeathTest, AFirstSignalIsNotedOnceAndTheProgramGoesOn) {
  for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
    EXPECT_EXIT(
        {
          CatchQuitSignals();
          CatchQuitSignals();  // a second call changes nothing
          if (QuitSignalled() || TakeQuitSignal()) _exit(3);
          raise(sig);
          if (!QuitSignalled()) _exit(4);
          if (!TakeQuitSignal()) _exit(5);
          if (TakeQuitSignal()) _exit(6);  // taken already
          if (!QuitSignalled()) _exit(7);  // but still asked for
          _exit(0);
        },
        testing::ExitedWithCode(0), "")
        << "signal " << sig;
  }
}

TEST_F(QuitSignalsDeathTest, ASecondSigtermOrSigintEndsTheProgramAtOnceASighupNever) {
  struct TCase {
    std::vector<int> Signals;
    int Status;  // 0: the program went on past them all
  } cases[] = {
      {{SIGTERM, SIGTERM}, 1},        {{SIGINT, SIGINT}, 1},  {{SIGTERM, SIGINT}, 1},         {{SIGHUP, SIGHUP}, 0},
      {{SIGTERM, SIGHUP, SIGHUP}, 0}, {{SIGHUP, SIGTERM}, 0}, {{SIGHUP, SIGTERM, SIGINT}, 1},
  };
  for (const TCase& c : cases) {
    EXPECT_EXIT(
        {
          CatchQuitSignals();
          for (const int sig : c.Signals) raise(sig);
          _exit(0);
        },
        testing::ExitedWithCode(c.Status), "")
        << c.Signals.size() << " signals, the last " << c.Signals.back();
  }
}

TEST_F(QuitSignalsDeathTest, ASecondSignalDuringAnExitWriteEndsTheProgramOnceTheWriteIsDone) {
  EXPECT_EXIT(
      {
        CatchQuitSignals();
        raise(SIGTERM);
        {
          const TExitWrite writing;
          raise(SIGTERM);
          std::fputs("the film is whole\n", stderr);
        }
        _exit(0);  // not reached
      },
      testing::ExitedWithCode(1), "the film is whole");
  // A second signal after the write ends the program as anywhere else.
  EXPECT_EXIT(
      {
        CatchQuitSignals();
        raise(SIGINT);
        { const TExitWrite writing; }
        raise(SIGINT);
        _exit(0);
      },
      testing::ExitedWithCode(1), "");
}

TEST_F(QuitSignalsDeathTest, ChildProcessesTakeTheSignalsTheOrdinaryWay) {
  EXPECT_EXIT(
      {
        CatchQuitSignals();
        // Blocked in the parent, as a thread waiting for its box may have them.
        sigset_t quits;
        sigemptyset(&quits);
        sigaddset(&quits, SIGTERM);
        sigaddset(&quits, SIGHUP);
        pthread_sigmask(SIG_BLOCK, &quits, nullptr);
        const pid_t child = fork();
        if (child == 0) {
          struct sigaction now = {};
          sigaction(SIGTERM, nullptr, &now);
          sigset_t blocked;
          sigprocmask(SIG_BLOCK, nullptr, &blocked);
          if (now.sa_handler != SIG_DFL || sigismember(&blocked, SIGTERM) == 1) _exit(2);
          raise(SIGTERM);  // ends it
          _exit(3);
        }
        int status = 0;
        waitpid(child, &status, 0);
        _exit(Outcome(status) == 100 + SIGTERM ? 0 : 10 + Outcome(status));
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(QuitSignalsDeathTest, AQuitSignalEndsTheChildOfTheBoxTheProgramWaitsFor) {
  EXPECT_EXIT(
      {
        CatchQuitSignals();
        int ready[2];
        if (pipe(ready) != 0) _exit(9);
        int outcome = 0;
        {
          const TSystemBoxShown shown;
          const pid_t child = fork();
          if (child == 0) {
            // The box: up, and waiting for a click that never comes.
            if (write(ready[1], "u", 1) != 1) _exit(8);
            for (;;) pause();
          }
          char up = 0;
          if (read(ready[0], &up, 1) != 1) _exit(7);
          raise(SIGTERM);
          outcome = OutcomeOf(child);
        }
        _exit(outcome == 100 + SIGKILL ? 0 : outcome);
      },
      testing::ExitedWithCode(0), "");
  // A quit noted just before the box's fork: the child ends as it starts.
  EXPECT_EXIT(
      {
        CatchQuitSignals();
        raise(SIGHUP);
        const TSystemBoxShown shown;
        const pid_t child = fork();
        if (child == 0) {
          for (;;) pause();
        }
        const int outcome = OutcomeOf(child);
        _exit(outcome == 1 ? 0 : outcome);
      },
      testing::ExitedWithCode(0), "");
}

TEST(QuitSignalsTest, TheBoxsChildDiesWithTheProgramHoweverItEnds) {
  // A program of its own, forked here, with a box up, killed hard. The box's
  // child holds the only other end of a pipe: once it has died, reading here
  // finds the pipe's end.
  int link[2];
  ASSERT_EQ(pipe(link), 0);
  const pid_t program = fork();
  ASSERT_GE(program, 0);
  if (program == 0) {
    CatchQuitSignals();
    close(link[0]);
    const TSystemBoxShown shown;
    const pid_t box = fork();
    if (box == 0) {
      const pid_t self = getpid();
      if (write(link[1], &self, sizeof self) != sizeof self) _exit(2);
      for (;;) pause();
    }
    close(link[1]);
    for (;;) pause();  // until killed
  }
  close(link[1]);
  pid_t box = 0;
  ASSERT_EQ(read(link[0], &box, sizeof box), static_cast<ssize_t>(sizeof box));
  ASSERT_EQ(kill(program, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(waitpid(program, &status, 0), program);
  pollfd end{link[0], POLLIN, 0};
  char byte = 0;
  const bool gone = poll(&end, 1, 20000) == 1 && read(link[0], &byte, 1) == 0;
  if (!gone) kill(box, SIGKILL);
  close(link[0]);
  EXPECT_TRUE(gone) << "the box's child outlived the program";
}

TEST_F(QuitSignalsDeathTest, ASignalTheProgramWasStartedIgnoringStaysIgnored) {
  EXPECT_EXIT(
      {
        signal(SIGHUP, SIG_IGN);  // as nohup starts a program
        CatchQuitSignals();
        raise(SIGHUP);
        _exit(QuitSignalled() ? 2 : 0);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(QuitSignalsDeathTest, AWritePastTheFileSizeLimitFailsAndTheProgramGoesOn) {
  // As under "ulimit -f 50": the first autosave is larger than that.
  TTempFolder folder;
  const std::string path = folder.Dir() + "autosave-1.sav";
  ASSERT_EQ(WriteWholeFile(path, "the older game"), "");
  EXPECT_EXIT(
      {
        CatchQuitSignals();
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 50 * 1024;
        setrlimit(RLIMIT_FSIZE, &limit);
        if (WriteWholeFile(path, std::string(71 * 1024, 'x')) != "File too large") _exit(2);
        // A program started from the game meets the limit the ordinary way.
        const pid_t child = fork();
        if (child == 0) {
          struct sigaction now = {};
          sigaction(SIGXFSZ, nullptr, &now);
          _exit(now.sa_handler == SIG_DFL ? 0 : 3);
        }
        int status = 0;
        waitpid(child, &status, 0);
        _exit(Outcome(status));
      },
      testing::ExitedWithCode(0), "");
  std::ifstream in(path);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the older game");
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path))
    EXPECT_EQ(entry.path().filename(), "autosave-1.sav") << "left behind";
}

// ---- In this process, on SDL's dummy driver ---------------------------------
//
// A SIGHUP stands for the first quit signal here: it never ends the program,
// whatever came before.

class QuitOnSdlTest : public testing::Test {
protected:
  QuitOnSdlTest() {
    CatchQuitSignals();
    ForgetQuitSignals();
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    Surface.SetBitmap(std::make_unique<TBitmap>());
    Surface.SetWidth(800);
    Surface.SetHeight(620);
    Surface.SetPixelFormat(pf8bit);
  }
  ~QuitOnSdlTest() override {
    ForgetQuitSignals();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  // The quit events now queued.
  static int QueuedQuits() {
    SDL_PumpEvents();
    SDL_Event events[8];
    return SDL_PeepEvents(events, 8, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT);
  }

  TDrawSurface Surface;
};

TEST_F(QuitOnSdlTest, EveryBoxOverThePictureClosesAtOnceWithoutAnAnswer) {
  const std::string folder = testing::TempDir();
  struct TCase {
    std::string What;
    std::function<bool()> Run;  // true when the box gave no answer
  } cases[] = {
      {"the popup menu", [&] { return RunPopupMenu(Surface, 100, 100, {"4 - Cannon"}, nullptr) == -1; }},
      {"the open dialog",
       [&] {
         std::string chosen;
         return !RunFileDialog(Surface, TFileDialogMode::fdOpen, "Load Game", folder, "*.sav", chosen, nullptr);
       }},
      {"the save dialog",
       [&] {
         std::string chosen;
         return !RunFileDialog(Surface, TFileDialogMode::fdSave, "Save Game", folder, "*.sav", chosen, nullptr);
       }},
      {"a question",
       [&] {
         return RunMessageBox(Surface, "New Game", "Start?", {"Yes", "No"}, -1, nullptr) == -1;
       }},
      {"a message", [&] { return RunMessageBox(Surface, "Attention!", "Sunk.", {"Ok"}, 0, nullptr) == 0; }},
  };
  for (const TCase& c : cases) {
    ForgetQuitSignals();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    raise(SIGHUP);
    EXPECT_TRUE(c.Run()) << c.What;
    // The main loop is told, once: it closes the window.
    EXPECT_EQ(QueuedQuits(), 1) << c.What;
    // Opened again while the program ends, the box does not wait either.
    EXPECT_TRUE(c.Run()) << c.What << ", a second time";
    EXPECT_EQ(QueuedQuits(), 1) << c.What;
  }
}

TEST_F(QuitOnSdlTest, ThePumpTurnsEachQuitSignalIntoOneCloseAndBoxesGoToStandardError) {
  TSdlPlatform platform;
  int quits = 0;
  platform.OnEvent = [&](const SDL_Event& e) { quits += e.type == SDL_QUIT ? 1 : 0; };
  platform.ProcessMessages();
  EXPECT_EQ(quits, 0);
  raise(SIGHUP);
  platform.ProcessMessages();
  platform.ProcessMessages();
  EXPECT_EQ(quits, 1);

  // Nobody is there to answer: no box is shown, not even over the picture.
  int drawn = 0;
  platform.OnBox = [&](const std::string&, const std::string&, const std::vector<std::string>&, int, int& answer) {
    ++drawn;
    answer = 0;
    return true;
  };
  testing::internal::CaptureStderr();
  platform.MessageBox("Attention!", "Cannot save the game.");
  EXPECT_EQ(platform.AskQuestion("New Game", "Start?", {"Yes", "No"}), -1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Attention!: Cannot save the game.\nNew Game: Start?\n");
  EXPECT_EQ(drawn, 0);
}

}  // namespace
