// SPDX-License-Identifier: GPL-3.0-or-later
// The real program in a real window on an X server of its own (Xvfb): on a
// 3840 x 2160 screen the picture is drawn three times as large with square
// pixels and a click lands where its item is drawn; on 1920 x 1080 it is one
// and a half times as large, and a click lands on the picture pixel under
// it, edges included; a window of 1280 x 800 switches to the whole screen,
// planned for it, and back with Alt+Enter. The window names the desktop entry
// and carries its icon; a second start brings it to the front; under a
// Wayland compositor (weston, shown on the X server) it opens and draws too.
// Pixels are read back from the server, and the clicks and keys come through
// the XTEST extension as a player's would.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "resources/WindowIcon.h"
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

  // The run's standard output and error go to Root/output.out and .err.
  std::unique_ptr<TRun> Start(TXServer& x, const std::vector<std::string>& args,
                              std::vector<std::pair<std::string, std::string>> env = {},
                              const std::string& output = "game") {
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
    return std::make_unique<TRun>(Root / "tidereach", Root / output, args, env);
  }
  static void End(TRun& game) {
    ASSERT_EQ(kill(game.Pid, SIGTERM), 0);
    ASSERT_TRUE(game.Wait(30s)) << "still running after SIGTERM";
    EXPECT_EQ(game.ExitStatus(), 0) << game.Errors();
  }

  fs::path Root;
};

// The window's class: its instance and class names.
std::pair<std::string, std::string> ClassOf(Display* dpy, Window w) {
  XClassHint hint = {};
  if (!XGetClassHint(dpy, w, &hint)) return {};
  std::pair<std::string, std::string> names{hint.res_name ? hint.res_name : "", hint.res_class ? hint.res_class : ""};
  if (hint.res_name) XFree(hint.res_name);
  if (hint.res_class) XFree(hint.res_class);
  return names;
}

// The window's _NET_WM_ICON: width, height, then 0xAARRGGBB pixels row by row.
std::vector<unsigned long> IconOf(Display* dpy, Window w) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> values;
  if (XGetWindowProperty(dpy, w, XInternAtom(dpy, "_NET_WM_ICON", False), 0, LONG_MAX, False, AnyPropertyType, &type,
                         &format, &count, &after, &data) == Success &&
      data && format == 32) {
    // Xlib hands 32-bit items as longs.
    const auto* items = reinterpret_cast<const unsigned long*>(data);
    values.assign(items, items + count);
  }
  if (data) XFree(data);
  return values;
}

// The top window on the screen (the server stacks root's children bottom first).
Window TopWindow(Display* dpy) {
  Window root, parent, *children = nullptr;
  unsigned n = 0;
  if (!XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &children, &n)) return 0;
  const Window top = n > 0 ? children[n - 1] : 0;
  if (children) XFree(children);
  return top;
}

// The desktop ties the window to the game's menu entry by its class (the
// entry's name) and shows the icon the window carries.
TEST_F(WindowTest, TheWindowNamesItsDesktopEntryAndCarriesItsIcon) {
  TXServer x(1024, 768);
  ASSERT_NE(x.Dpy, nullptr) << "no X server (Xvfb) could be started";
  auto game = Start(x, {"--windowed"});
  const Window w = x.GameWindow();
  ASSERT_NE(w, 0u) << game->Errors();
  const auto [instance, klass] = ClassOf(x.Dpy, w);
  EXPECT_EQ(instance, "io.github.tidereach.Tidereach");
  EXPECT_EQ(klass, "io.github.tidereach.Tidereach");

  // The built-in icon, pixel for pixel: a round badge, clear at the corners.
  const std::vector<unsigned long> icon = IconOf(x.Dpy, w);
  ASSERT_EQ(icon.size(), size_t(2 + WindowIconSize * WindowIconSize)) << "no icon of the built-in size";
  EXPECT_EQ(icon[0], unsigned(WindowIconSize));
  EXPECT_EQ(icon[1], unsigned(WindowIconSize));
  int differ = 0;
  for (int y = 0; y < WindowIconSize; ++y)
    for (int xx = 0; xx < WindowIconSize; ++xx) {
      const uint8_t* p = WindowIconPixels[y][xx];
      const unsigned long argb = static_cast<unsigned long>(p[3]) << 24 | p[0] << 16 | p[1] << 8 | p[2];
      differ += (icon[2 + size_t(y) * WindowIconSize + size_t(xx)] & 0xFFFFFFFF) != argb;
    }
  EXPECT_EQ(differ, 0);
  EXPECT_EQ(WindowIconPixels[0][0][3], 0);
  EXPECT_EQ(WindowIconPixels[WindowIconSize / 2][WindowIconSize / 2][3], 255);
  End(*game);
}

// Started again while it runs, the game comes to the front from under
// another window, and the second start says why it ends.
TEST_F(WindowTest, ASecondStartBringsTheGameToTheFront) {
  TXServer x(1024, 768);
  ASSERT_NE(x.Dpy, nullptr) << "no X server (Xvfb) could be started";
  auto game = Start(x, {});
  const Window w = x.GameWindow();
  ASSERT_NE(w, 0u) << game->Errors();
  const int titleX = (1024 - 256) / 2 + 20, titleY = (768 - 384) / 2 + 200;
  ASSERT_TRUE(x.WaitFor([&] { return Light(x.Pixel(titleX, titleY)); })) << "no title window";

  // Another program's window over the whole screen.
  const Window cover = XCreateSimpleWindow(x.Dpy, DefaultRootWindow(x.Dpy), 0, 0, 1024, 768, 0, 0, 0);
  XMapRaised(x.Dpy, cover);
  XSync(x.Dpy, False);
  ASSERT_EQ(TopWindow(x.Dpy), cover);
  ASSERT_TRUE(x.WaitFor([&] { return x.Pixel(titleX, titleY) == 0; })) << "the cover does not hide the game";

  auto again = Start(x, {}, {}, "again");
  ASSERT_TRUE(again->Wait(30s)) << "the second start kept running";
  EXPECT_EQ(again->ExitStatus(), 0);
  EXPECT_EQ(again->Errors(), "Tidereach is already running\n");
  EXPECT_TRUE(x.WaitFor([&] { return TopWindow(x.Dpy) == w; })) << "the game stayed under the cover";
  EXPECT_TRUE(x.WaitFor([&] { return Light(x.Pixel(titleX, titleY)); })) << "the title is not shown again";
  XDestroyWindow(x.Dpy, cover);
  End(*game);
}

// A Wayland compositor of the test's own: weston showing its screen on the
// test's X server (weston's headless screen gives no seat, on which SDL 2.26
// fails to start), its kiosk shell giving the game the whole screen.
// Without weston the test is skipped.
TEST_F(WindowTest, UnderWaylandTheGameOpensAndDraws) {
  const fs::path weston = "/usr/bin/weston";
  if (!fs::exists(weston)) GTEST_SKIP() << "no weston to play under Wayland";
  TXServer x(1024 + 80, 768);  // weston's window of 1024 x 768 at the left
  ASSERT_NE(x.Dpy, nullptr) << "no X server (Xvfb) could be started";
  const fs::path runtime = Root / "runtime";
  fs::create_directories(runtime);
  fs::permissions(runtime, fs::perms::owner_all);
  TRun compositor(weston, Root / "weston",
                  {"--backend=x11-backend.so", "--use-pixman", "--shell=kiosk-shell.so", "--socket=tidereach-test",
                   "--width=1024", "--height=768", "--idle-time=0"},
                  {{"DISPLAY", x.Name}, {"XDG_RUNTIME_DIR", runtime.string()}});
  ASSERT_TRUE(x.WaitFor([&] { return fs::exists(runtime / "tidereach-test") || !compositor.Running(); }));
  ASSERT_TRUE(compositor.Running()) << compositor.Errors();

  // Under the leak checker: the Wayland side (libwayland, libdecor, SDL's
  // Wayland driver and the graphics library it loads and unloads) leaves
  // allocations at the end that are none of the game's; the game's own are
  // checked in the runs under X11, which take the same ways through SDL.
  const char* sanitizer = std::getenv("ASAN_OPTIONS");
  auto game = Start(x, {},
                    {{"SDL_VIDEODRIVER", "wayland"},
                     {"WAYLAND_DISPLAY", "tidereach-test"},
                     {"XDG_RUNTIME_DIR", runtime.string()},
                     {"DISPLAY", ""},
                     {"ASAN_OPTIONS", std::string(sanitizer ? sanitizer : "") + ":detect_leaks=0"}});
  // The title's window in the middle of the screen, the sea beside it; the
  // player's click on Options opens its window beside the title's.
  const int titleX = (1024 - 256) / 2 + 20, titleY = (768 - 384) / 2 + 200;
  ASSERT_TRUE(x.WaitFor([&] { return Light(x.Pixel(titleX, titleY)) || !game->Running(); }));
  ASSERT_TRUE(game->Running()) << "ended with status " << game->ExitStatus() << ": " << game->Errors();
  EXPECT_FALSE(Light(x.Pixel(1000, 300)));
  EXPECT_FALSE(Light(x.Pixel(700, 470)));
  // Weston hears of the pointer from the moment it enters its window; one
  // already inside when the window came up may go unheard. So the pointer
  // comes in from the strip of screen beside the window, and a click that
  // came too early is given again.
  bool options = false;
  for (int tries = 0; tries < 5 && !options; ++tries) {
    XTestFakeMotionEvent(x.Dpy, -1, 1024 + 40, 300, 0);
    XFlush(x.Dpy);
    std::this_thread::sleep_for(50ms);
    x.Click(512, 192 + 56 + 4 * 48);
    for (int i = 0; i < 300 && !options; ++i) {
      options = Light(x.Pixel(700, 470));
      if (!options) std::this_thread::sleep_for(10ms);
    }
  }
  EXPECT_TRUE(options) << "no Options window";
  End(*game);
  EXPECT_EQ(game->Errors(), "");
  kill(compositor.Pid, SIGTERM);
  EXPECT_TRUE(compositor.Wait(30s)) << "weston kept running";
}

TEST_F(WindowTest, OnA4KScreenThePictureIsThreeTimesAsLargeAndClicksLandOnWhatTheyShow) {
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

  // The automatic size keeps a 1280 x 720 picture: three times, a whole
  // number. The title's window (256 x 384 at the middle of the picture) is
  // 768 x 1152 on the screen, and every picture pixel a 3 x 3 square.
  const int wx = 3 * (1280 - 256) / 2, wy = 3 * (720 - 384) / 2;
  ASSERT_TRUE(x.WaitFor([&] { return Light(x.Pixel(wx + 30, wy + 300)); })) << "no title window";
  EXPECT_TRUE(Light(x.Pixel(wx + 767 - 90, wy + 1151 - 150)));
  EXPECT_FALSE(Light(x.Pixel(wx + 767 + 90, wy + 450)));  // the sea beside it
  auto block = x.Grab(wx - 150, wy - 150, 1068, 1452);
  ASSERT_TRUE(block);
  int uneven = 0;
  for (int py = 0; py < 1452; py += 3)
    for (int px = 0; px < 1068; px += 3) {
      const unsigned long p = XGetPixel(block.get(), px, py);
      for (int k = 1; k < 9; ++k) uneven += XGetPixel(block.get(), px + k % 3, py + k / 3) != p;
    }
  EXPECT_EQ(uneven, 0);

  // "New Game" (the first of the title's items, 32 + 24 pixels down its
  // window, 128 across) at three times its place opens the setup, whose
  // window starts where the title's does and covers the sea right of it.
  const int setupX = 3 * 850, setupY = 3 * 330;
  EXPECT_FALSE(Light(x.Pixel(setupX, setupY)));
  x.Click(3 * (512 + 128) + 1, 3 * (168 + 56) + 1);
  EXPECT_TRUE(x.WaitFor([&] { return Light(x.Pixel(setupX, setupY)); })) << "the setup did not open";
  End(*game);
}

// At 1920 x 1080 the automatic size is 150 %: a 1280 x 720 picture fills the
// screen, and a click lands on the picture pixel under it, on a control's
// edge too: the title's window's left edge line (picture x 512, screen x
// 768) is not "New Game", the next screen pixel (picture x 513) is.
TEST_F(WindowTest, At1920x1080ThePictureIsOneAndAHalfTimesAsLargeAndClicksLandOnItsEdges) {
  TXServer x(1920, 1080);
  ASSERT_NE(x.Dpy, nullptr) << "no X server (Xvfb) could be started";
  auto game = Start(x, {});
  const Window w = x.GameWindow();
  ASSERT_NE(w, 0u) << game->Errors();
  const int titleX = 768 + 30, titleY = 252 + 300;  // (512, 168) and 20, 200 in, at 150 %
  ASSERT_TRUE(x.WaitFor([&] { return Light(x.Pixel(titleX, titleY)); })) << "no title window";
  // No black around it: the sea to the screen's corners.
  for (const auto& [cx, cy] : {std::pair{1, 1}, {1918, 1}, {1, 1078}, {1918, 1078}}) EXPECT_NE(x.Pixel(cx, cy), 0u);

  const int setupX = 1275, setupY = 495;  // picture (850, 330), right of the title's window
  const int newGameY = 337;               // picture y 224, the middle of "New Game"'s band
  EXPECT_FALSE(Light(x.Pixel(setupX, setupY)));
  x.Click(768, newGameY);
  std::this_thread::sleep_for(500ms);  // a few ticks: nothing may open
  EXPECT_FALSE(Light(x.Pixel(setupX, setupY))) << "a click on the window's edge line opened the setup";
  x.Click(769, newGameY);
  EXPECT_TRUE(x.WaitFor([&] { return Light(x.Pixel(setupX, setupY)); })) << "the setup did not open";
  End(*game);
}

// Alt+Enter from a 1280 x 800 window plans the whole screen as a
// full-screen start would: at 100 % the 1920 x 1080 picture fills it with no
// black around it, at the automatic size a 1280 x 720 picture at 150 %; and
// back to the window's own picture and size.
TEST_F(WindowTest, AWindowSwitchesToTheWholeScreenAndBackWithAltEnter) {
  struct TCase {
    std::vector<std::string> Args;
    int WindowW, WindowH;
    int TitleX, TitleY;  // a light place of the title's window on the whole screen
  };
  const TCase cases[] = {
      {{"--windowed", "--size", "1280x800", "--scale", "1"}, 1280, 800, 832 + 20, 348 + 200},
      {{"--windowed", "--size", "1280x800"}, 1600, 1000, 768 + 30, 252 + 300},
  };
  for (const TCase& c : cases) {
    const std::string name = c.Args.size() > 3 ? "at 100 %" : "at Auto";
    SCOPED_TRACE(name);
    TXServer x(1920, 1080);
    ASSERT_NE(x.Dpy, nullptr) << "no X server (Xvfb) could be started";
    // Each with settings of its own: the first run remembers its size.
    auto game = Start(x, c.Args, {{"XDG_CONFIG_HOME", (Root / ("config " + name)).string()}});
    const Window w = x.GameWindow();
    ASSERT_NE(w, 0u) << game->Errors();
    EXPECT_TRUE(x.WaitForSize(w, c.WindowW, c.WindowH));

    // The title's window in the middle of the window, wherever it stands.
    int left, top, width, height;
    ASSERT_TRUE(x.Geometry(w, left, top, width, height));
    const int scale100 = c.WindowW * 100 / 1280;
    const int titleX = left + ((1280 - 256) / 2 + 20) * scale100 / 100,
              titleY = top + ((800 - 384) / 2 + 200) * scale100 / 100;
    ASSERT_TRUE(x.WaitFor([&] { return Light(x.Pixel(titleX, titleY)); })) << "no title window";

    x.AltEnter(w);
    ASSERT_TRUE(x.WaitForSize(w, 1920, 1080)) << "Alt+Enter did not fill the screen";
    ASSERT_TRUE(x.Geometry(w, left, top, width, height));
    EXPECT_EQ(left, 0);
    EXPECT_EQ(top, 0);
    // The title in the middle of the whole screen, the sea to its corners
    // (once the window has its new size: a frame may come before it).
    EXPECT_TRUE(x.WaitFor([&] {
      return Light(x.Pixel(c.TitleX, c.TitleY)) && x.Pixel(1, 1) != 0 && x.Pixel(1918, 1) != 0 &&
             x.Pixel(1, 1078) != 0 && x.Pixel(1918, 1078) != 0;
    })) << "no title on the whole screen, or black at its edges";

    x.AltEnter(w);
    EXPECT_TRUE(x.WaitForSize(w, c.WindowW, c.WindowH)) << "Alt+Enter did not go back to the window";
    // The window is moved back to the middle after it takes its size: its
    // place is asked for again as it is waited for.
    EXPECT_TRUE(x.WaitFor([&] {
      return x.Geometry(w, left, top, width, height) && Light(x.Pixel(left + ((1280 - 256) / 2 + 20) * scale100 / 100,
                                                                      top + ((800 - 384) / 2 + 200) * scale100 / 100));
    })) << "no title in the window again";
    End(*game);
  }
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
