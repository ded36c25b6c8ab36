// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL platform run headless on SDL's dummy video driver: the event pump,
// the wait, message boxes, the hint and hooks, the presenter's colours, and
// the single-instance guard.
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "graphics/DrawSurf.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlPresenter.h"
#include "platform/sdl/SdlSession.h"
#include "platform/sdl/SingleInstance.h"
#include "support/ScopedEnv.h"
#include "support/SdlEnvironment.h"

namespace {

// A guard name of this test run alone, so a running game or a parallel test
// never holds it.
std::string TestGuardName() { return "tidereach_guard_test_" + std::to_string(getpid()); }

// The zeroed initialiser leaves the remaining fields at zero; the code alone tells one test event
// from another.
SDL_Event UserEvent(int code) {
  SDL_Event event{};
  event.type = SDL_USEREVENT;
  event.user.code = code;
  return event;
}

// The user-event codes the platform handed over, in order.
std::vector<int> PumpUserCodes(TSdlPlatform& platform) {
  // The handler captures this local vector by reference, so it has to be taken off the platform
  // again before the function returns. A handler that a test had installed earlier is lost as
  // well.
  std::vector<int> codes;
  platform.OnEvent = [&](const SDL_Event& e) {
    if (e.type == SDL_USEREVENT) codes.push_back(e.user.code);
  };
  platform.ProcessMessages();
  platform.OnEvent = nullptr;
  return codes;
}

// Each test gets its own platform object, but SDL's event queue belongs to the whole process, so
// SetUp has to empty it or events left by one test would turn up in the next.
class SdlPlatformTest : public testing::Test {
protected:
  void SetUp() override {
    // Flushing discards just what is already queued, so events still pending in the video driver
    // are pumped into the queue first.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  TSdlPlatform P;
};

// ---- The event pump and the wait -------------------------------------------

TEST_F(SdlPlatformTest, ProcessMessagesHandsEveryQueuedEventInOrder) {
  SDL_Event a = UserEvent(11), b = UserEvent(22);
  ASSERT_EQ(SDL_PushEvent(&a), 1);
  ASSERT_EQ(SDL_PushEvent(&b), 1);
  EXPECT_EQ(PumpUserCodes(P), (std::vector<int>{11, 22}));
  // The queue was drained.
  EXPECT_TRUE(PumpUserCodes(P).empty());
}

// With no handler set the pump must still drain the queue. Had the event been left there, the
// second pump, which does have a handler, would return code 5.
TEST_F(SdlPlatformTest, ProcessMessagesWithoutHandlerDropsEvents) {
  SDL_Event a = UserEvent(5);
  ASSERT_EQ(SDL_PushEvent(&a), 1);
  P.ProcessMessages();
  EXPECT_TRUE(PumpUserCodes(P).empty());
}

TEST_F(SdlPlatformTest, WaitForMessageLeavesTheEventForProcessMessages) {
  SDL_Event a = UserEvent(7);
  ASSERT_EQ(SDL_PushEvent(&a), 1);
  // The first wait finds the event already queued, the second gets an expired deadline. Neither
  // may take the event out, because ProcessMessages is what delivers it.
  P.WaitForMessage(P.SteadyMs() + 1000);
  P.WaitForMessage(P.SteadyMs() - 5);  // a deadline already past
  EXPECT_EQ(PumpUserCodes(P), (std::vector<int>{7}));
}

TEST_F(SdlPlatformTest, WaitForMessageReturnsLongBeforeAFarDeadline) {
  // Asked to wait up to ten seconds with nothing coming, it waits only a
  // moment; repeated, the steady clock never runs backwards.
  int64_t last = P.SteadyMs();
  // The deadline moves on with the clock and is ten seconds ahead in each round. Twenty rounds
  // within 5000 ms allow 250 ms a wait on average, so a single wait that ran to its deadline would
  // fail the test.
  const int64_t start = last;
  for (int i = 0; i < 20; ++i) {
    P.WaitForMessage(last + 10000);
    const int64_t now = P.SteadyMs();
    EXPECT_GE(now, last);
    last = now;
  }
  EXPECT_LT(last - start, 5000);
}

TEST_F(SdlPlatformTest, WaitForMessageWithPastDeadlineReturnsAtOnce) {
  const int64_t now = P.SteadyMs();
  P.WaitForMessage(now);
  P.WaitForMessage(now - 1000000);
  EXPECT_GE(P.SteadyMs(), now);
}

TEST_F(SdlPlatformTest, ClocksRunForward) {
  const uint32_t tick = P.TickCount();
  const int64_t steady = P.SteadyMs();
  // SDL_Delay waits at least the time asked for. Three milliseconds are therefore enough for both
  // millisecond clocks to advance by one, even if they round down.
  SDL_Delay(3);
  EXPECT_GE(P.TickCount() - tick, 1u);
  EXPECT_GE(P.SteadyMs(), steady + 1);
}

// ---- Message boxes ---------------------------------------------------------

TEST_F(SdlPlatformTest, MessageBoxWithoutDisplayGoesToStandardError) {
  testing::internal::CaptureStderr();
  P.MessageBox("Tidereach", "The fleet is ready.");
  // Fetching the text also ends the capture, so it comes before the check and a failure message
  // can reach the real standard error.
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("Tidereach: The fleet is ready.\n"), std::string::npos) << said;
}

TEST_F(SdlPlatformTest, MessageBoxFlushesInputButKeepsOtherEvents) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_RETURN;
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_LEFT;
  SDL_Event user = UserEvent(3);
  ASSERT_EQ(SDL_PushEvent(&key), 1);
  ASSERT_EQ(SDL_PushEvent(&click), 1);
  ASSERT_EQ(SDL_PushEvent(&user), 1);

  // The capture here just keeps the box's text out of the test's output; the returned string is
  // dropped.
  testing::internal::CaptureStderr();
  P.MessageBox("Tidereach", "Sunk.");
  testing::internal::GetCapturedStderr();

  std::vector<uint32_t> types;
  P.OnEvent = [&](const SDL_Event& e) { types.push_back(e.type); };
  P.ProcessMessages();
  // SDL may queue events of its own, so the test does not compare the whole list: it checks that
  // the two input types are absent and that the user event came through exactly once.
  for (uint32_t type : types) {
    EXPECT_NE(type, uint32_t(SDL_KEYDOWN));
    EXPECT_NE(type, uint32_t(SDL_MOUSEBUTTONDOWN));
  }
  EXPECT_EQ(std::count(types.begin(), types.end(), uint32_t(SDL_USEREVENT)), 1);
}

// ---- Hint and hooks --------------------------------------------------------

TEST_F(SdlPlatformTest, HintIsStoredForThePresenter) {
  int changes = 0;
  P.OnHintChanged = [&] { ++changes; };
  EXPECT_FALSE(P.Hint().Shown);
  P.ShowHint(10, 20, 110, 40, "Fire");
  EXPECT_TRUE(P.Hint().Shown);
  EXPECT_EQ(P.Hint().Left, 10);
  EXPECT_EQ(P.Hint().Top, 20);
  EXPECT_EQ(P.Hint().Right, 110);
  EXPECT_EQ(P.Hint().Bottom, 40);
  EXPECT_EQ(P.Hint().Text, "Fire");
  P.HideHint();
  EXPECT_FALSE(P.Hint().Shown);
  // One call for showing the hint and one for hiding it.
  EXPECT_EQ(changes, 2);
}

TEST_F(SdlPlatformTest, HintWidthComesFromTheHookWhenSet) {
  // Without a hook the four characters measure 28. The hook then replaces that measure altogether:
  // 100 + 4 = 104.
  EXPECT_EQ(P.HintTextWidth("abcd"), 28);
  P.OnHintTextWidth = [](const std::string& s) { return 100 + static_cast<int>(s.size()); };
  EXPECT_EQ(P.HintTextWidth("abcd"), 104);
}

TEST_F(SdlPlatformTest, RedrawAndSoundsGoToTheirHooks) {
  P.RedrawNow();  // no hook: nothing happens
  P.PlayWave(2);
  int redraws = 0;
  std::vector<int> waves;
  P.OnRedraw = [&] { ++redraws; };
  P.OnPlayWave = [&](int n) { waves.push_back(n); };
  P.RedrawNow();
  P.PlayWave(5);
  P.PlayWave(0);
  EXPECT_EQ(redraws, 1);
  // Wave 2 was played before the hook was set and must not be delivered late. Number 0 is passed
  // on like any other.
  EXPECT_EQ(waves, (std::vector<int>{5, 0}));
}

// ---- The presenter ---------------------------------------------------------

class SdlPresenterTest : public testing::Test {
protected:
  void SetUp() override {
    Presenter = std::make_unique<TSdlPresenter>();
    auto palette = std::make_shared<TLogPalette>();
    palette->Entries[0] = {0, 0, 0, pcNoCollapse};
    palette->Entries[1] = {255, 0, 0, pcNoCollapse};
    palette->Entries[2] = {0, 255, 0, pcNoCollapse};
    palette->Entries[3] = {0, 0, 255, pcNoCollapse};
    palette->Entries[200] = {0x12, 0x34, 0x56, pcNoCollapse};
    palette->Entries[255] = {255, 255, 255, pcNoCollapse};
    Palette = palette;
    Bitmap.SetPixelFormat(pf8bit);
    Bitmap.SetWidth(4);
    Bitmap.SetHeight(3);
    Bitmap.SetPalette(Palette);
    // These are palette indices, not colours, and each index used has an entry above. Most tests
    // below work out their expected pixels from this table, so changing a cell changes what they
    // must expect.
    const uint8_t rows[3][4] = {{1, 2, 3, 0}, {200, 255, 1, 2}, {3, 3, 200, 255}};
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x) Bitmap.ScanLine(y)[x] = rows[y][x];
  }

  // The window's pixel at (x, y) as 0xRRGGBB.
  uint32_t Pixel(int x, int y) { return Presenter->ColourAt(x, y); }

  // Packs the fixture's own palette entry in the form Pixel returns: index 200 with 0x12, 0x34,
  // 0x56 gives 0x123456.
  uint32_t Rgb(uint8_t index) {
    const TPaletteEntry& e = Palette->Entries[index];
    return uint32_t(e.Red) << 16 | uint32_t(e.Green) << 8 | e.Blue;
  }

  std::unique_ptr<TSdlPresenter> Presenter;
  TPaletteHandle Palette;
  TBitmap Bitmap;
};

TEST_F(SdlPresenterTest, WindowCoversTheDesktop) {
  SDL_DisplayMode mode;
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &mode), 0);
  int w = 0, h = 0;
  SDL_GetWindowSize(Presenter->Window(), &w, &h);
  EXPECT_EQ(w, mode.w);
  EXPECT_EQ(h, mode.h);
  EXPECT_EQ(Presenter->Width(), mode.w);
  EXPECT_EQ(Presenter->Height(), mode.h);
  // Starting at -1 means a position that was never filled in cannot pass for the expected 0.
  int x = -1, y = -1;
  SDL_GetWindowPosition(Presenter->Window(), &x, &y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_STREQ(SDL_GetWindowTitle(Presenter->Window()), "Tidereach v2.0");
  EXPECT_NE(SDL_GetWindowFlags(Presenter->Window()) & SDL_WINDOW_BORDERLESS, 0u);
  EXPECT_EQ(SDL_BYTESPERPIXEL(Presenter->Format()), 4);
}

TEST_F(SdlPresenterTest, PixelsArriveInThePaletteColours) {
  // The arguments are the source corner, the width and height, the corner in the window, and the
  // palette. Unequal offsets of 10 and 20 would expose swapped coordinates.
  Presenter->Present(Bitmap, 0, 0, 4, 3, 10, 20, Palette.get());
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(Pixel(10 + x, 20 + y), Rgb(Bitmap.ScanLine(y)[x])) << "at " << x << "," << y;
}

// A whole screen: every pixel of every row arrives in its colour.
TEST_F(SdlPresenterTest, AWholeScreenArrivesRowByRow) {
  const int w = Presenter->Width(), h = Presenter->Height();
  TBitmap screen;
  screen.SetPixelFormat(pf8bit);
  screen.SetWidth(w);
  // The bitmap is 20 rows taller than the window, so the copy must stop at the height asked for,
  // not at the bitmap's end.
  screen.SetHeight(h + 20);
  // The pattern shifts from row to row: rows 0 to 3 begin with shades 1, 200, 3 and 2. A row
  // copied from its neighbour, or with a wrong stride, therefore shows up as wrong colours.
  const uint8_t shades[4] = {1, 2, 3, 200};
  for (int y = 0; y < h + 20; ++y)
    for (int x = 0; x < w; ++x) screen.ScanLine(y)[x] = shades[(x + 3 * y) % 4];
  Presenter->Present(screen, 0, 0, w, h, 0, 0, Palette.get());
  // Mismatches are counted so that a bad frame gives one failure, not one for each pixel.
  int wrong = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) wrong += Pixel(x, y) != Rgb(shades[(x + 3 * y) % 4]);
  EXPECT_EQ(wrong, 0);
}

TEST_F(SdlPresenterTest, PartOfTheBitmapGoesWhereAsked) {
  Presenter->Present(Bitmap, 0, 0, 4, 3, 0, 0, Palette.get());
  // The lower right 2 x 2 block over the upper left corner.
  Presenter->Present(Bitmap, 2, 1, 2, 2, 0, 0, Palette.get());
  // The block's source starts at column 2, row 1: cells 1, 2 and below them 200, 255 land on the
  // window's first two columns and rows.
  EXPECT_EQ(Pixel(0, 0), Rgb(1));
  EXPECT_EQ(Pixel(1, 0), Rgb(2));
  EXPECT_EQ(Pixel(0, 1), Rgb(200));
  EXPECT_EQ(Pixel(1, 1), Rgb(255));
  // Outside the block the first frame stays.
  EXPECT_EQ(Pixel(2, 0), Rgb(3));
  EXPECT_EQ(Pixel(3, 2), Rgb(255));
}

TEST_F(SdlPresenterTest, RectanglesPastTheEdgesAreClipped) {
  const int w = Presenter->Width(), h = Presenter->Height();
  // Half off the right and bottom edges of the window.
  Presenter->Present(Bitmap, 0, 0, 4, 3, w - 2, h - 1, Palette.get());
  // Two columns of the bitmap's first row still fit, holding indices 1 and 2.
  EXPECT_EQ(Pixel(w - 2, h - 1), Rgb(1));
  EXPECT_EQ(Pixel(w - 1, h - 1), Rgb(2));
  // Off the top left: the visible part starts inside the bitmap.
  Presenter->Present(Bitmap, 0, 0, 4, 3, -1, -1, Palette.get());
  // Shifted by -1 both ways, window pixel (0, 0) shows bitmap cell (1, 1) and pixel (2, 1) shows
  // cell (3, 2); both hold 255.
  EXPECT_EQ(Pixel(0, 0), Rgb(255));
  EXPECT_EQ(Pixel(2, 1), Rgb(255));
  // Asked for more than the bitmap holds, it copies what there is.
  Presenter->Present(Bitmap, 2, 2, 50, 50, 100, 100, Palette.get());
  EXPECT_EQ(Pixel(100, 100), Rgb(200));
  EXPECT_EQ(Pixel(101, 100), Rgb(255));
  // Nothing to copy at all.
  Presenter->Present(Bitmap, 4, 0, 4, 3, 0, 0, Palette.get());
  Presenter->Present(Bitmap, 0, 0, 4, 3, w, h, Palette.get());
  Presenter->Present(Bitmap, 0, 0, 0, 0, 0, 0, Palette.get());
  // This is still cell (2, 1) of the frame drawn at (-1, -1). Had one of the empty calls drawn the
  // bitmap at the origin, index 2 would be here.
  EXPECT_EQ(Pixel(1, 0), Rgb(1));
}

TEST_F(SdlPresenterTest, WithoutPaletteNothingIsDrawn) {
  Presenter->Present(Bitmap, 0, 0, 4, 3, 0, 0, Palette.get());
  // The cell changes from index 1 to 3, so a draw that fell back on the earlier palette would turn
  // the pixel blue instead of leaving it red.
  Bitmap.ScanLine(0)[0] = 3;
  Presenter->Present(Bitmap, 0, 0, 4, 3, 0, 0, nullptr);
  EXPECT_EQ(Pixel(0, 0), Rgb(1));
}

TEST_F(SdlPresenterTest, ANewPaletteRecoloursTheSamePixels) {
  Presenter->Present(Bitmap, 0, 0, 4, 3, 0, 0, Palette.get());
  // A copy is altered because Rgb reads the fixture's palette: the changed index 1 is checked
  // against a literal, the unchanged index 2 through Rgb.
  auto dusk = std::make_shared<TLogPalette>(*Palette);
  dusk->Entries[1] = {0x80, 0x40, 0x20, pcNoCollapse};
  Presenter->Present(Bitmap, 0, 0, 4, 3, 0, 0, dusk.get());
  EXPECT_EQ(Pixel(0, 0), 0x804020u);
  EXPECT_EQ(Pixel(1, 0), Rgb(2));
}

// ---- The video driver ------------------------------------------------------

// SDL falls back to its offscreen driver where there is no desktop; the game
// must not run unseen there, yet headless runs that name a driver may.
TEST(VideoDriverTest, OffscreenAndDummyShowTheGameOnlyWhenNamed) {
  struct TCase {
    const char* Driver;
    const char* Wanted;  // SDL_VIDEODRIVER; null when not set
    bool Shows;
  } cases[] = {
      {"x11", nullptr, true},
      {"wayland", nullptr, true},
      {"kmsdrm", "", true},
      {"offscreen", nullptr, false},
      {"offscreen", "", false},
      {"offscreen", "x11", false},
      {"offscreen", "offscreenx", false},
      {"offscreen", "offscreen", true},
      {"offscreen", "x11,wayland,OFFSCREEN", true},
      {"dummy", nullptr, false},
      {"dummy", "x11,", false},
      {"dummy", "dummy", true},
      {"dummy", "wayland,dummy", true},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(DriverShowsTheGame(c.Driver, c.Wanted), c.Shows)
        << c.Driver << " with SDL_VIDEODRIVER " << (c.Wanted ? c.Wanted : "not set");
}

// ---- The single-instance guard ---------------------------------------------

// Each player's game has a name of its own, and so has each runtime folder:
// another user's game, or a test run with a folder of its own, blocks none.
TEST(SingleInstanceTest, EachPlayerAndRuntimeFolderHasANameOfItsOwn) {
  EXPECT_EQ(GuardNameFor(1000, nullptr), "kestra_one_file.1000");
  EXPECT_EQ(GuardNameFor(1000, ""), "kestra_one_file.1000");
  EXPECT_EQ(GuardNameFor(1001, nullptr), "kestra_one_file.1001");
  EXPECT_EQ(GuardNameFor(1000, "/run/user/1000"), "kestra_one_file.1000:/run/user/1000");
  // A folder too long for a socket's name is named by its hash, the same
  // every time and another for another folder.
  const std::string deep = "/tmp/" + std::string(150, 'a'), deeper = deep + "b";
  const std::string named = GuardNameFor(1000, deep.c_str());
  EXPECT_LE(named.size(), 107u);
  EXPECT_EQ(named.rfind("kestra_one_file.1000:", 0), 0u) << named;
  EXPECT_EQ(named, GuardNameFor(1000, deep.c_str()));
  EXPECT_NE(named, GuardNameFor(1000, deeper.c_str()));
  {
    const TScopedEnv runtime("XDG_RUNTIME_DIR", "/run/user/4242");
    EXPECT_EQ(PlayersGuardName(), GuardNameFor(geteuid(), "/run/user/4242"));
  }
  // Two players' games on one machine both hold their names.
  const std::string folder = "/tmp/" + TestGuardName();
  TSingleInstance ann(GuardNameFor(1000, folder.c_str())), bob(GuardNameFor(1001, folder.c_str()));
  EXPECT_TRUE(ann.Acquire()) << ann.Error();
  EXPECT_TRUE(bob.Acquire()) << bob.Error();
}

// Waits (up to a minute, for a busy machine) until count has reached n.
bool WaitForCalls(std::atomic<int>& count, int n) {
  for (int i = 0; i < 6000 && count.load() < n; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return count.load() >= n;
}

TEST(SingleInstanceTest, ASecondStartsCallReachesTheHolder) {
  const std::string name = TestGuardName() + "_call";
  TSingleInstance holder(name), second(name);
  EXPECT_EQ(second.Knock(), TSingleInstance::knNobody);
  ASSERT_TRUE(holder.Acquire()) << holder.Error();
  // A call before the holder watches waits for it.
  EXPECT_EQ(second.Knock(), TSingleInstance::knAnswered);
  std::atomic<int> calls{0};
  holder.Watch([&calls] { calls.fetch_add(1); });
  EXPECT_TRUE(WaitForCalls(calls, 1));
  EXPECT_EQ(second.Knock(), TSingleInstance::knAnswered);
  EXPECT_TRUE(WaitForCalls(calls, 2));
  holder.Release();
  EXPECT_EQ(second.Knock(), TSingleInstance::knNobody);
  EXPECT_EQ(calls.load(), 2);
}

// A child process that takes name (as the user nobody when stranger) and
// holds it until killed: its pid once it holds the name, -1 when it could not.
pid_t ChildHolding(const std::string& name, bool stranger) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    TSingleInstance guard(name);
    const bool user = !stranger || (setresgid(65534, 65534, 65534) == 0 && setresuid(65534, 65534, 65534) == 0);
    const char held = user && guard.Acquire() ? '1' : '0';
    if (write(pipeFds[1], &held, 1) != 1) _exit(2);
    for (;;) pause();
  }
  close(pipeFds[1]);
  char held = 0;
  const bool holding = child > 0 && read(pipeFds[0], &held, 1) == 1 && held == '1';
  close(pipeFds[0]);
  if (child > 0 && !holding) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  return holding ? child : -1;
}

// A name held by another user's program (taken on purpose, or an old copy of
// another player's) is not this player's game: the second start is told so,
// and the program runs all the same.
TEST(SingleInstanceTest, AnotherUsersHolderIsAStranger) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to run a holder as another user";
  const std::string name = TestGuardName() + "_stranger";
  const pid_t child = ChildHolding(name, true);
  ASSERT_GT(child, 0);
  TSingleInstance ours(name);
  EXPECT_FALSE(ours.Acquire());
  EXPECT_EQ(ours.Knock(), TSingleInstance::knStranger);
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
}

TEST(SingleInstanceTest, OnlyOneHolderAtATime) {
  const std::string name = TestGuardName();
  TSingleInstance first(name), second(name);
  ASSERT_TRUE(first.Acquire()) << first.Error();
  EXPECT_TRUE(first.Held());
  EXPECT_TRUE(first.Acquire());  // holding it already
  EXPECT_FALSE(second.Acquire());
  EXPECT_EQ(second.Error(), EADDRINUSE);
  EXPECT_FALSE(second.Held());

  first.Release();
  EXPECT_FALSE(first.Held());
  EXPECT_TRUE(second.Acquire()) << second.Error();
  // A successful Acquire clears the error left by the failed one before it.
  EXPECT_EQ(second.Error(), 0);
  EXPECT_FALSE(first.Acquire());
  EXPECT_EQ(first.Error(), EADDRINUSE);
}

TEST(SingleInstanceTest, DestroyingTheGuardFreesTheName) {
  const std::string name = TestGuardName();
  {
    // Release is not called, so the end of this block, through the destructor, is what must give
    // the name back.
    TSingleInstance held(name);
    ASSERT_TRUE(held.Acquire());
  }
  TSingleInstance again(name);
  EXPECT_TRUE(again.Acquire()) << again.Error();
}

TEST(SingleInstanceTest, AKilledHolderFreesTheName) {
  const std::string name = TestGuardName() + "_child";
  TSingleInstance guard(name);
  const pid_t child = ChildHolding(name, false);
  ASSERT_GT(child, 0);

  EXPECT_FALSE(guard.Acquire());
  EXPECT_EQ(guard.Error(), EADDRINUSE);

  ASSERT_EQ(kill(child, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  EXPECT_TRUE(guard.Acquire()) << guard.Error();
}

}  // namespace
