// SPDX-License-Identifier: GPL-3.0-or-later
// The real program in a real window on an X server of its own (Xvfb): on a
// 3840 x 2160 screen the picture is drawn twice as large with square pixels
// and a click lands where its item is drawn; a window of 1024 x 768 on a
// 1920 x 1080 screen switches to the whole screen and back with Alt+Enter,
// the picture whole and centred on black. Pixels are read back from the
// server, and the clicks and keys come through the XTEST extension as a
// player's would.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "support/ProgramRun.h"
#include "support/XServer.h"

namespace {

using namespace program_run;

bool Light(uint32_t rgb) { return ((rgb >> 16) & 255) + ((rgb >> 8) & 255) + (rgb & 255) > 500; }

class WindowTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(ProgramFile())) << "no program at " << ProgramFile();
    if (GameRunning()) GTEST_SKIP() << "another copy of the game is running on this machine";
    Root = fs::temp_directory_path() / ("tidereach-window-" + std::to_string(getpid()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(Root);
    fs::create_directories(Root);
    fs::copy_file(ProgramFile(), Root / "tidereach");
    for (const char* file : {"kestra.pal", "kestra.spr"}) fs::copy_file(DataFolder() / file, Root / file);
  }
  void TearDown() override {
    std::error_code ec;
    if (!Root.empty()) fs::remove_all(Root, ec);
  }

  std::unique_ptr<TRun> Start(TXServer& x, const std::vector<std::string>& args,
                              std::vector<std::pair<std::string, std::string>> env = {}) {
    // Under the leak checker: the desktop bus library SDL's X11 side loads
    // keeps a buffer to the end, and the font library, given a configuration
    // folder of its own, now and then keeps a few bytes of its caches; none
    // of it is the game's to free.
    const fs::path suppressions = Root / "leaks.supp";
    std::ofstream(suppressions) << "leak:libdbus-1.so\nleak:libfontconfig.so\n";
    env.insert(env.begin(), {{"SDL_VIDEODRIVER", "x11"},
                             {"DISPLAY", x.Name},
                             {"XDG_DATA_HOME", Root.string()},
                             {"XDG_CONFIG_HOME", (Root / "no-settings").string()},
                             {"LSAN_OPTIONS", "suppressions=" + suppressions.string()}});
    return std::make_unique<TRun>(Root / "tidereach", Root / "game", args, env);
  }
  static void End(TRun& game) {
    ASSERT_EQ(kill(game.Pid, SIGTERM), 0);
    ASSERT_TRUE(game.Wait(30s)) << "still running after SIGTERM";
    EXPECT_EQ(game.ExitStatus(), 0) << game.Errors();
  }

  fs::path Root;
};

TEST_F(WindowTest, OnA4KScreenThePictureIsTwiceAsLargeAndClicksLandOnWhatTheyShow) {
  TXServer x(3840, 2160);
  ASSERT_NE(x.Dpy, nullptr) << "no X server (Xvfb) could be started";
  auto game = Start(x, {});
  const Window w = x.GameWindow();
  ASSERT_NE(w, 0u) << game->Errors();
  int left, top, width, height;
  ASSERT_TRUE(x.Geometry(w, left, top, width, height));
  EXPECT_EQ(left, 0);
  EXPECT_EQ(top, 0);
  EXPECT_EQ(width, 3840);
  EXPECT_EQ(height, 2160);

  // The title's window (256 x 384 at the middle of a 1920 x 1080 picture)
  // is 512 x 768 on the screen, and every picture pixel a 2 x 2 square.
  const int wx = 2 * (1920 - 256) / 2, wy = 2 * (1080 - 384) / 2;
  ASSERT_TRUE(x.WaitFor([&] { return Light(x.Pixel(wx + 20, wy + 200)); })) << "no title window";
  EXPECT_TRUE(Light(x.Pixel(wx + 511 - 60, wy + 767 - 100)));
  EXPECT_FALSE(Light(x.Pixel(wx + 511 + 60, wy + 300)));  // the sea beside it
  auto block = x.Grab(wx - 100, wy - 100, 712, 968);
  ASSERT_TRUE(block);
  int unpaired = 0;
  for (int py = 0; py < 968; py += 2)
    for (int px = 0; px < 712; px += 2) {
      const unsigned long p = XGetPixel(block.get(), px, py);
      unpaired += XGetPixel(block.get(), px + 1, py) != p || XGetPixel(block.get(), px, py + 1) != p ||
                  XGetPixel(block.get(), px + 1, py + 1) != p;
    }
  EXPECT_EQ(unpaired, 0);

  // "New Game" (the first of the title's items, 32 + 24 pixels down its
  // window, 128 across) at twice its place opens the setup, whose window
  // covers the sea left of the title's.
  const int setupX = 2 * 750, setupY = 2 * 600;
  EXPECT_FALSE(Light(x.Pixel(setupX, setupY)));
  x.Click(2 * (832 + 128), 2 * (348 + 56));
  EXPECT_TRUE(x.WaitFor([&] { return Light(x.Pixel(setupX, setupY)); })) << "the setup did not open";
  End(*game);
}

TEST_F(WindowTest, AWindowSwitchesToTheWholeScreenAndBackWithAltEnter) {
  TXServer x(1920, 1080);
  ASSERT_NE(x.Dpy, nullptr) << "no X server (Xvfb) could be started";
  auto game = Start(x, {"--windowed"});
  const Window w = x.GameWindow();
  ASSERT_NE(w, 0u) << game->Errors();
  EXPECT_TRUE(x.WaitForSize(w, 1024, 768));

  // The title's window in the middle of the 1024 x 768 picture, as the
  // window shows it wherever it stands.
  int left, top, width, height;
  ASSERT_TRUE(x.Geometry(w, left, top, width, height));
  const int titleX = left + (1024 - 256) / 2 + 20, titleY = top + (768 - 384) / 2 + 200;
  ASSERT_TRUE(x.WaitFor([&] { return Light(x.Pixel(titleX, titleY)); })) << "no title window";

  x.AltEnter(w);
  ASSERT_TRUE(x.WaitForSize(w, 1920, 1080)) << "Alt+Enter did not fill the screen";
  ASSERT_TRUE(x.Geometry(w, left, top, width, height));
  EXPECT_EQ(left, 0);
  EXPECT_EQ(top, 0);
  // The same picture, whole, centred on black: 448 pixels of black left and
  // right, 156 above and below.
  EXPECT_TRUE(x.WaitFor([&] { return x.Pixel(10, 10) == 0 && x.Pixel(1909, 1069) == 0 && x.Pixel(447, 540) == 0; }));
  EXPECT_NE(x.Pixel(448, 540), 0u);
  EXPECT_NE(x.Pixel(1471, 540), 0u);
  EXPECT_EQ(x.Pixel(1472, 540), 0u);
  EXPECT_TRUE(Light(x.Pixel(448 + (1024 - 256) / 2 + 20, 156 + (768 - 384) / 2 + 200)));

  x.AltEnter(w);
  EXPECT_TRUE(x.WaitForSize(w, 1024, 768)) << "Alt+Enter did not go back to the window";
  End(*game);
}

// A setting changed is there after a restart: "Grid on Game Field" switched
// off in the Options window, Exit, and in the next run it is still off.
TEST_F(WindowTest, ASettingChangedIsThereAfterARestart) {
  TXServer x(1024, 768);
  ASSERT_NE(x.Dpy, nullptr) << "no X server (Xvfb) could be started";
  const fs::path config = Root / "config";
  // The title's items stand 48 pixels apart from 32 + 24 below its window's
  // top; the Options window's third row is the grid's, its box 30 pixels in.
  const int itemX = 512, optionsY = 192 + 56 + 4 * 48, exitY = 192 + 56 + 6 * 48;
  const int gridMarkX = 256 + 36, gridMarkY = 256 + 60 + 2 * 20 + 6, okX = 256 + 250, okY = 256 + 237;
  auto run = [&](bool toggle, uint32_t& markBefore, uint32_t& markAfter) {
    auto game = Start(x, {}, {{"XDG_CONFIG_HOME", config.string()}});
    const Window w = x.GameWindow();
    ASSERT_NE(w, 0u) << game->Errors();
    ASSERT_TRUE(x.WaitFor([&] { return Light(x.Pixel(itemX - 112, optionsY)); })) << "no title";
    x.Click(itemX, optionsY);
    // A place on the Options window beside the title's.
    ASSERT_TRUE(x.WaitFor([&] { return Light(x.Pixel(700, 470)); })) << "no Options window";
    markBefore = x.Pixel(gridMarkX, gridMarkY);
    if (toggle) {
      x.Click(gridMarkX, gridMarkY);
      ASSERT_TRUE(x.WaitFor([&] { return x.Pixel(gridMarkX, gridMarkY) != markBefore; })) << "the grid stayed on";
    }
    markAfter = x.Pixel(gridMarkX, gridMarkY);
    x.Click(okX, okY);
    ASSERT_TRUE(x.WaitFor([&] { return !Light(x.Pixel(700, 470)); })) << "Options stayed open";
    x.Click(itemX, exitY);
    ASSERT_TRUE(game->Wait(30s)) << "Exit did not end the game";
    EXPECT_EQ(game->ExitStatus(), 0) << game->Errors();
  };
  uint32_t on = 0, off = 0, again = 0, same = 0;
  run(true, on, off);
  ASSERT_TRUE(fs::exists(config / "tidereach" / "settings.ini"));
  run(false, again, same);
  EXPECT_EQ(again, off) << "the grid's box shows as it did before it was switched off";
  EXPECT_NE(again, on);
}

}  // namespace
