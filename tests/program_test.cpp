// SPDX-License-Identifier: GPL-3.0-or-later
// The real program, started from a folder of its own on SDL's dummy drivers:
// a run on the title screen ended by SIGTERM writes its film and ends well; a
// second copy started meanwhile says the game runs already and ends; a start
// without a desktop, or from a folder without a data file, is refused with
// its message on standard error.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/SingleInstance.h"
#include "support/DataFolder.h"
#include "support/ProgramRun.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

using namespace program_run;

class ProgramTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(ProgramFile())) << "no program at " << ProgramFile();
    if (GameRunning()) GTEST_SKIP() << "another copy of the game is running on this machine";
    Root = fs::temp_directory_path() / ("tidereach-program-" + std::to_string(getpid()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(Root);
    fs::create_directories(Root);
  }
  void TearDown() override {
    std::error_code ec;
    if (!Root.empty()) fs::remove_all(Root, ec);
  }

  // A folder holding the program and the named data files.
  fs::path Folder(const std::string& name, const std::vector<std::string>& data) {
    const fs::path folder = Root / name;
    fs::create_directories(folder);
    fs::copy_file(ProgramFile(), folder / "tidereach");
    for (const std::string& file : data) fs::copy_file(DataFolder() / file, folder / file);
    return folder;
  }

  // Waits until a started copy holds the single-instance name.
  static bool WaitUntilRunning(TRun& run) {
    for (int i = 0; i < 3000; ++i) {
      if (GameRunning()) return true;
      if (!run.Running()) return false;
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }

  fs::path Root;
};

TEST_F(ProgramTest, ARunOnTheTitleScreenEndsWellOnSigtermAndWritesAnEmptyFilm) {
  const fs::path folder = Folder("game", {"kestra.pal", "kestra.spr"});
  TRun game(folder / "tidereach", Root / "game");
  ASSERT_TRUE(WaitUntilRunning(game)) << game.Errors();
  std::this_thread::sleep_for(4s);  // dozens of ticks on the title screen
  ASSERT_TRUE(game.Running()) << "ended by itself with status " << game.ExitStatus() << ": " << game.Errors();
  EXPECT_FALSE(fs::exists(folder / "kestra.flm"));  // written on the way out only

  ASSERT_EQ(kill(game.Pid, SIGTERM), 0);
  ASSERT_TRUE(game.Wait(60s)) << "still running after SIGTERM";
  EXPECT_EQ(game.ExitStatus(), 0) << game.Errors();
  EXPECT_EQ(ReadText(folder / "kestra.flm"), std::string(4, '\0'));
  EXPECT_EQ(TemporaryFilesIn(folder), 0);
  EXPECT_EQ(game.Errors(), "");
  // The name is free again for the next game.
  EXPECT_FALSE(GameRunning());
}

TEST_F(ProgramTest, ASecondCopySaysTheGameRunsAlreadyAndEnds) {
  const fs::path first = Folder("first", {"kestra.pal", "kestra.spr"});
  const fs::path second = Folder("second", {"kestra.pal", "kestra.spr"});
  TRun game(first / "tidereach", Root / "first");
  ASSERT_TRUE(WaitUntilRunning(game)) << game.Errors();

  TRun copy(second / "tidereach", Root / "second");
  // However busy the machine, it ends long before this; how soon is measured.
  ASSERT_TRUE(copy.Wait(60s)) << "the second copy kept running";
  std::printf("[ measured ] the second copy ended %lld ms after its start\n",
              static_cast<long long>(copy.Took.count()));
  EXPECT_EQ(copy.ExitStatus(), 0);
  EXPECT_EQ(copy.Output(), "");
  EXPECT_EQ(copy.Errors(), "Tidereach is already running\n");
  // It never got as far as a form: no film of its own.
  EXPECT_FALSE(fs::exists(second / "kestra.flm"));
  EXPECT_TRUE(game.Running());

  ASSERT_EQ(kill(game.Pid, SIGTERM), 0);
  ASSERT_TRUE(game.Wait(60s));
  EXPECT_EQ(game.ExitStatus(), 0) << game.Errors();
  EXPECT_EQ(game.Errors(), "");
}

// Without a desktop SDL would fall back to a driver that shows nothing, and
// the game would run unseen, keeping every later start out.
TEST_F(ProgramTest, WithoutADesktopTheStartIsRefused) {
  struct TCase {
    std::string Driver;  // SDL_VIDEODRIVER; empty as if not set
    std::string Message;
  } cases[] = {
      {"", "Tidereach needs a desktop session to open its window\n"},
      {"x11", "Tidereach needs a desktop session to open its window (x11 not available)\n"},
  };
  int n = 0;
  for (const TCase& c : cases) {
    const std::string name = "nodesktop" + std::to_string(n++);
    const fs::path folder = Folder(name, {"kestra.pal", "kestra.spr"});
    fs::create_directories(Root / (name + "-runtime"));
    TRun run(folder / "tidereach", Root / name, {},
             {{"SDL_VIDEODRIVER", c.Driver},
              {"DISPLAY", ""},
              {"WAYLAND_DISPLAY", ""},
              {"XDG_RUNTIME_DIR", (Root / (name + "-runtime")).string()}});
    ASSERT_TRUE(run.Wait(30s)) << "kept running unseen";
    EXPECT_EQ(run.Errors(), c.Message);
    EXPECT_EQ(run.ExitStatus(), 1);
    EXPECT_FALSE(fs::exists(folder / "kestra.flm"));
  }
}

TEST_F(ProgramTest, AMissingDataFileRefusesTheStartWithItsMessage) {
  struct TCase {
    std::vector<std::string> Data;
    std::string Message;
  } cases[] = {
      {{"kestra.spr"}, "Tidereach v2.0: Sorry, file kestra.pal not found !\n"},
      {{"kestra.pal"}, "Tidereach v2.0: Sorry, file kestra.spr not found !\n"},
      {{}, "Tidereach v2.0: Sorry, file kestra.pal not found !\n"},
  };
  int n = 0;
  for (const TCase& c : cases) {
    const std::string name = "refused" + std::to_string(n++);
    const fs::path folder = Folder(name, c.Data);
    TRun run(folder / "tidereach", Root / name);
    ASSERT_TRUE(run.Wait(30s)) << "kept running";
    // The dummy driver shows no boxes: the message goes to standard error.
    EXPECT_EQ(run.Errors(), c.Message);
    EXPECT_EQ(run.ExitStatus(), 1);
    EXPECT_FALSE(fs::exists(folder / "kestra.flm"));
  }
}

}  // namespace
