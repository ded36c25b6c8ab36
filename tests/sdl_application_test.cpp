// SPDX-License-Identifier: GPL-3.0-or-later
// The message loop on SDL's dummy video driver: SDL's events translated for
// the form's handlers, the idle step with its timer and paint, the loop's
// end; then the program's wiring of a real form to it and the hint's look.
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/Form1.h"
#include "game/Layout.h"
#include "graphics/Canvas.h"
#include "graphics/RawFile.h"
#include "platform/QuitSignals.h"
#include "platform/sdl/SdlApplication.h"
#include "platform/sdl/SdlPresenter.h"
#include "program/FormPainter.h"
#include "program/HintBox.h"
#include "program/Program.h"
#include "support/DataFolder.h"
#include "support/SdlEnvironment.h"

namespace {

void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

SDL_Event Button(uint32_t type, uint8_t button, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event Motion(uint32_t buttons, int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.state = buttons;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

SDL_Event Key(uint32_t type, SDL_Keycode sym, uint16_t mods = KMOD_NONE) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
  e.key.keysym.mod = mods;
  return e;
}

SDL_Event WindowEvent(uint8_t what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

SDL_Event Quit() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  return e;
}

// What the handlers were told, one line per call.
class ApplicationTest : public testing::Test {
protected:
  void SetUp() override {
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_SetModState(KMOD_NONE);
    App.OnMouseDown = [this](TMouseButton b, TShiftState s, int x, int y) { Log("down", b, s, x, y); };
    App.OnMouseUp = [this](TMouseButton b, TShiftState s, int x, int y) { Log("up", b, s, x, y); };
    App.OnMouseMove = [this](TShiftState s, int x, int y) { Log("move", -1, s, x, y); };
    App.OnKeyUp = [this](TKeyCode k, TShiftState s) { Log("key", k, s, 0, 0); };
    App.OnPaint = [this](bool exposed) { Calls.push_back(exposed ? "expose" : "paint"); };
    App.OnIdle = [this] { Calls.push_back("idle"); };
    App.OnClose = [this] { Calls.push_back("close"); };
  }
  void TearDown() override { SDL_SetModState(KMOD_NONE); }

  void Log(const char* what, int n, TShiftState s, int x, int y) {
    Calls.push_back(std::string(what) + " " + std::to_string(n) + " s" + std::to_string(s) + " " + std::to_string(x) +
                    "," + std::to_string(y));
  }
  static std::string S(TShiftState s) { return 's' + std::to_string(s); }
  // The calls of one pump, without its idle step.
  std::vector<std::string> Pump() {
    Calls.clear();
    Plat.ProcessMessages();
    std::erase(Calls, "idle");
    return Calls;
  }

  TSdlPlatform Plat;
  TSdlApplication App{Plat};
  std::vector<std::string> Calls;
};

// ---- Translation -----------------------------------------------------------

TEST(InputCodesTest, TheDesktopsClassicValues) {
  EXPECT_EQ(mbLeft, 0);
  EXPECT_EQ(mbRight, 1);
  EXPECT_EQ(mbMiddle, 2);
  EXPECT_EQ(VK_ESCAPE, 27);
  EXPECT_EQ(VK_RETURN, 13);
  EXPECT_EQ(VK_LEFT, 37);
  EXPECT_EQ(VK_UP, 38);
  EXPECT_EQ(VK_RIGHT, 39);
  EXPECT_EQ(VK_DOWN, 40);
  // The modifier set: one bit each, none shared.
  const TShiftState all[] = {ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle};
  TShiftState seen = 0;
  for (TShiftState s : all) {
    EXPECT_EQ(s & (s - 1), 0) << int(s);
    EXPECT_EQ(seen & s, 0) << int(s);
    seen |= s;
  }
}

TEST(InputCodesTest, KeysTranslateToTheirCodes) {
  struct TCase {
    SDL_Keycode Sym;
    SDL_Scancode Scan;
    TKeyCode Code;
  } cases[] = {
      {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27},
      {SDLK_RETURN, SDL_SCANCODE_RETURN, 13},
      {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13},
      {SDLK_LEFT, SDL_SCANCODE_LEFT, 37},
      {SDLK_UP, SDL_SCANCODE_UP, 38},
      {SDLK_RIGHT, SDL_SCANCODE_RIGHT, 39},
      {SDLK_DOWN, SDL_SCANCODE_DOWN, 40},
      {SDLK_a, SDL_SCANCODE_A, 'A'},
      {SDLK_z, SDL_SCANCODE_Z, 'Z'},
      {SDLK_0, SDL_SCANCODE_0, '0'},
      {SDLK_9, SDL_SCANCODE_9, '9'},
      // A layout whose digit row gives symbols: the key's place decides.
      {SDLK_AMPERSAND, SDL_SCANCODE_1, '1'},
      {SDL_Keycode(0xE0), SDL_SCANCODE_0, '0'},  // "à"
      // A letter where another layout has it.
      {SDLK_q, SDL_SCANCODE_A, 'Q'},
      {SDLK_SPACE, SDL_SCANCODE_SPACE, 32},
      {SDLK_F1, SDL_SCANCODE_F1, 112},
      {SDLK_F12, SDL_SCANCODE_F12, 123},
      {SDLK_KP_5, SDL_SCANCODE_KP_5, 101},
      {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 16},
      {SDLK_RCTRL, SDL_SCANCODE_RCTRL, 17},
      {SDLK_DELETE, SDL_SCANCODE_DELETE, 46},
      {SDLK_APPLICATION, SDL_SCANCODE_APPLICATION, 0},  // no code in the game
  };
  for (const TCase& c : cases) {
    SDL_Keysym key{};
    key.sym = c.Sym;
    key.scancode = c.Scan;
    EXPECT_EQ(KeyFromSdl(key), c.Code) << SDL_GetKeyName(c.Sym);
  }
}

TEST(InputCodesTest, ModifierKeysAndButtonsMakeOneSet) {
  struct TCase {
    uint16_t Mods;
    uint32_t Buttons;
    TShiftState Expected;
  } cases[] = {
      {KMOD_NONE, 0, 0},
      {KMOD_LSHIFT, 0, ssShift},
      {KMOD_RSHIFT, 0, ssShift},
      {KMOD_LCTRL | KMOD_RALT, 0, ssCtrl | ssAlt},
      {KMOD_NUM | KMOD_CAPS, 0, 0},  // locks are no modifiers
      {KMOD_NONE, SDL_BUTTON_LMASK, ssLeft},
      {KMOD_NONE, SDL_BUTTON_RMASK | SDL_BUTTON_MMASK, ssRight | ssMiddle},
      {KMOD_NONE, SDL_BUTTON_X1MASK, 0},
      {KMOD_SHIFT, SDL_BUTTON_LMASK, ssShift | ssLeft},
  };
  for (const TCase& c : cases) EXPECT_EQ(ShiftFromSdl(c.Mods, c.Buttons), c.Expected) << c.Mods << " " << c.Buttons;
  TMouseButton b = mbMiddle;
  EXPECT_TRUE(MouseButtonFromSdl(SDL_BUTTON_LEFT, b));
  EXPECT_EQ(b, mbLeft);
  EXPECT_TRUE(MouseButtonFromSdl(SDL_BUTTON_RIGHT, b));
  EXPECT_EQ(b, mbRight);
  EXPECT_TRUE(MouseButtonFromSdl(SDL_BUTTON_MIDDLE, b));
  EXPECT_EQ(b, mbMiddle);
  EXPECT_FALSE(MouseButtonFromSdl(SDL_BUTTON_X1, b));
}

TEST_F(ApplicationTest, ClicksCarryButtonModifiersAndPlace) {
  SDL_SetModState(KMOD_LSHIFT);
  Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20));
  Push(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 11, 21));
  EXPECT_EQ(Pump(), (std::vector<std::string>{"down 0 " + S(ssShift | ssLeft) + " 10,20",  // a press holds its button
                                              "up 0 " + S(ssShift) + " 11,21"}));          // a release no longer
  SDL_SetModState(KMOD_NONE);
  Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 700, 500));
  Push(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 700, 500));
  Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 1, 2));
  Push(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 1, 2));
  EXPECT_EQ(Pump(), (std::vector<std::string>{"down 1 " + S(ssRight) + " 700,500", "up 1 s0 700,500",
                                              "down 2 " + S(ssMiddle) + " 1,2", "up 2 s0 1,2"}));
}

TEST_F(ApplicationTest, ButtonsHeldTogetherShowInEachOthersEvents) {
  SDL_SetModState(KMOD_LCTRL);
  Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5));
  Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5));
  Push(Key(SDL_KEYUP, SDLK_ESCAPE, KMOD_LCTRL));
  Push(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 5, 5));
  Push(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 5, 5));
  EXPECT_EQ(Pump(), (std::vector<std::string>{
                        "down 0 " + S(ssCtrl | ssLeft) + " 5,5",
                        "down 1 " + S(ssCtrl | ssLeft | ssRight) + " 5,5",
                        "key 27 " + S(ssCtrl | ssLeft | ssRight) + " 0,0",
                        "up 0 " + S(ssCtrl | ssRight) + " 5,5",
                        "up 1 " + S(ssCtrl) + " 5,5",
                    }));
  EXPECT_EQ(App.ButtonsHeld(), 0);
}

TEST_F(ApplicationTest, SideButtonsAndWheelAreNotTheFormsBusiness) {
  Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 5, 5));
  Push(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_X2, 5, 5));
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 1;
  Push(wheel);
  EXPECT_TRUE(Pump().empty());
  EXPECT_EQ(App.ButtonsHeld(), 0);
}

TEST_F(ApplicationTest, MovesCarryTheButtonsOfTheMoveItself) {
  SDL_SetModState(KMOD_RALT);
  Push(Motion(0, 3, 4));
  Push(Motion(SDL_BUTTON_LMASK | SDL_BUTTON_MMASK, 1919, 1079));
  EXPECT_EQ(Pump(), (std::vector<std::string>{"move -1 " + S(ssAlt) + " 3,4",
                                              "move -1 " + S(ssAlt | ssLeft | ssMiddle) + " 1919,1079"}));
}

TEST_F(ApplicationTest, OnlyKeyReleasesReachTheForm) {
  Push(Key(SDL_KEYDOWN, SDLK_ESCAPE));
  Push(Key(SDL_KEYUP, SDLK_ESCAPE));
  Push(Key(SDL_KEYUP, SDLK_a, KMOD_LSHIFT));
  Push(Key(SDL_KEYUP, SDLK_LEFT, KMOD_LALT | KMOD_CAPS));
  EXPECT_EQ(Pump(), (std::vector<std::string>{"key 27 s0 0,0", "key 65 " + S(ssShift) + " 0,0",
                                              "key 37 " + S(ssAlt) + " 0,0"}));
}

TEST_F(ApplicationTest, AltEnterSwitchesTheWindowAndItsKeysReachNobodyElse) {
  int toggles = 0;
  App.OnToggleWindowed = [&toggles] { ++toggles; };
  Push(Key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT));
  SDL_Event repeat = Key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT);
  repeat.key.repeat = 1;  // held down: one switch all the same
  Push(repeat);
  Push(Key(SDL_KEYUP, SDLK_RETURN, KMOD_LALT));
  Push(Key(SDL_KEYUP, SDLK_LALT));
  EXPECT_EQ(Pump(), (std::vector<std::string>{"key 18 s0 0,0"}));
  EXPECT_EQ(toggles, 1);
  // Enter alone, or on the keypad with Alt, as before and as a switch.
  Push(Key(SDL_KEYDOWN, SDLK_RETURN));
  Push(Key(SDL_KEYUP, SDLK_RETURN));
  Push(Key(SDL_KEYDOWN, SDLK_KP_ENTER, KMOD_RALT));
  Push(Key(SDL_KEYUP, SDLK_KP_ENTER, KMOD_RALT));
  EXPECT_EQ(Pump(), (std::vector<std::string>{"key 13 s0 0,0"}));
  EXPECT_EQ(toggles, 2);
}

TEST_F(ApplicationTest, AWindowThatLostItsPictureIsPaintedWholeAndQuitCloses) {
  Push(WindowEvent(SDL_WINDOWEVENT_EXPOSED));
  Push(WindowEvent(SDL_WINDOWEVENT_MOVED));
  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  Push(WindowEvent(SDL_WINDOWEVENT_RESTORED));
  SDL_Event reset{};
  reset.type = SDL_RENDER_TARGETS_RESET;
  Push(reset);
  Push(Quit());
  EXPECT_EQ(Pump(), (std::vector<std::string>{"expose", "expose", "expose", "close"}));
}

TEST_F(ApplicationTest, HandlersLeftEmptyAreSkipped) {
  TSdlPlatform plat;
  TSdlApplication bare(plat);
  Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1));
  Push(Motion(0, 1, 1));
  Push(Key(SDL_KEYUP, SDLK_ESCAPE));
  Push(WindowEvent(SDL_WINDOWEVENT_EXPOSED));
  Push(Quit());
  plat.Invalidate();
  plat.ProcessMessages();
  EXPECT_FALSE(plat.PaintPending);
}

// ---- The idle step and the loop --------------------------------------------

TEST_F(ApplicationTest, AnEmptiedQueueRunsTheIdleStepOncePerPump) {
  Push(Key(SDL_KEYUP, SDLK_ESCAPE));
  Push(Motion(0, 1, 1));
  Calls.clear();
  Plat.ProcessMessages();
  EXPECT_EQ(Calls, (std::vector<std::string>{"key 27 s0 0,0", "move -1 s0 1,1", "idle"}));
  Calls.clear();
  Plat.ProcessMessages();  // nothing queued: the idle step all the same
  EXPECT_EQ(Calls, (std::vector<std::string>{"idle"}));
}

TEST_F(ApplicationTest, APendingPaintIsDoneAfterTheIdleHandler) {
  App.OnIdle = [this] {
    Calls.push_back("idle");
    Plat.Invalidate();  // as a game tick does
  };
  Calls.clear();
  App.Idle();
  EXPECT_EQ(Calls, (std::vector<std::string>{"idle", "paint"}));
  EXPECT_FALSE(Plat.PaintPending);
  App.OnIdle = [this] { Calls.push_back("idle"); };
  Calls.clear();
  App.Idle();  // nothing invalidated: no paint
  EXPECT_EQ(Calls, (std::vector<std::string>{"idle"}));
}

TEST_F(ApplicationTest, AClosingWindowTakesNoMoreIdleSteps) {
  Plat.Invalidate();
  Plat.CloseMainWindow();
  Calls.clear();
  App.Idle();
  EXPECT_TRUE(Calls.empty());
}

TEST_F(ApplicationTest, TheLoopRunsUntilTheWindowIsClosed) {
  int idles = 0;
  App.OnIdle = [&] {
    if (++idles == 3) Push(Quit());
  };
  App.OnClose = [this] { Plat.CloseMainWindow(); };
  App.Run();
  // SDL may need one more round of its queue to see an event pushed from
  // inside the loop; none after the close.
  EXPECT_GE(idles, 3);
  EXPECT_LE(idles, 4);
  EXPECT_TRUE(Plat.CloseRequested);
}

TEST_F(ApplicationTest, TheLoopWaitsBetweenIdleSteps) {
  // With nothing to do the loop sleeps up to a millisecond between idle
  // steps instead of spinning.
  int idles = 0;
  App.OnIdle = [&] {
    if (++idles == 40) Plat.CloseMainWindow();
  };
  const int64_t start = Plat.SteadyMs();
  App.Run();
  EXPECT_EQ(idles, 40);
  EXPECT_GE(Plat.SteadyMs() - start, 30);
}

TEST_F(ApplicationTest, NestedPumpsRunTheIdleStepToo) {
  // A pause inside an action pumps the queue; ticks and paints go on in it.
  int depth = 0, idles = 0;
  App.OnIdle = [&] {
    ++idles;
    if (depth++ == 0) Plat.ProcessMessages();
    --depth;
  };
  Plat.ProcessMessages();
  EXPECT_EQ(idles, 2);
}

TEST_F(ApplicationTest, TheTimerRepeatsWhileEnabledAndRestartsWhenEnabledAgain) {
  bool enabled = false;
  std::vector<int64_t> fired;
  App.TimerIntervalMs = 30;
  App.TimerEnabled = [&] { return enabled; };
  App.OnTimer = [&] { fired.push_back(Plat.SteadyMs()); };
  auto idleFor = [&](int64_t ms) {
    const int64_t end = Plat.SteadyMs() + ms;
    while (Plat.SteadyMs() < end) {
      App.Idle();
      SDL_Delay(1);
    }
  };

  idleFor(50);
  EXPECT_TRUE(fired.empty());  // disabled
  enabled = true;
  const int64_t on = Plat.SteadyMs();
  while (fired.size() < 3) {
    App.Idle();
    SDL_Delay(1);
  }
  EXPECT_GE(fired[0] - on, 30);  // one interval after it was enabled
  EXPECT_GE(fired[1] - fired[0], 30);
  EXPECT_GE(fired[2] - fired[1], 30);

  enabled = false;
  idleFor(40);
  EXPECT_EQ(fired.size(), 3u);
  enabled = true;
  const int64_t again = Plat.SteadyMs();
  while (fired.size() < 4) {
    App.Idle();
    SDL_Delay(1);
  }
  EXPECT_GE(fired[3] - again, 30);
}

TEST_F(ApplicationTest, TheApplicationHandsThePlatformsHooksBack) {
  {
    TSdlPlatform plat;
    {
      TSdlApplication app(plat);
      EXPECT_TRUE(plat.OnEvent);
      EXPECT_TRUE(plat.OnQueueEmpty);
    }
    EXPECT_FALSE(plat.OnEvent);
    EXPECT_FALSE(plat.OnQueueEmpty);
  }
}

// ---- The hand and crosshair cursors ------------------------------------------

TEST_F(ApplicationTest, HandAndCrosshairCursorsAreRememberedEvenWithoutSystemCursors) {
  // The dummy driver has no system cursors: the arrow stays, nothing fails.
  EXPECT_FALSE(Plat.HandCursorOn());
  Plat.SetHandCursor(true);
  EXPECT_TRUE(Plat.HandCursorOn());
  Plat.SetHandCursor(true);
  Plat.SetHandCursor(false);
  EXPECT_FALSE(Plat.HandCursorOn());
  // The crosshair the same way, asked for beside the hand.
  Plat.SetCrosshairCursor(true);
  Plat.SetHandCursor(true);
  Plat.SetHandCursor(false);
  EXPECT_TRUE(Plat.CrosshairCursorOn());
  Plat.SetCrosshairCursor(false);
  EXPECT_FALSE(Plat.CrosshairCursorOn());
  Plat.FreeCursors();
  Plat.FreeCursors();
}

// ---- The hint's look -------------------------------------------------------

TPaletteHandle GamePalette() {
  TRawFile file;
  if (!file.OpenRead((DataFolder() / "kestra.pal").string())) return nullptr;
  return LoadPalette(file);
}

class HintBoxTest : public testing::Test {
protected:
  void SetUp() override {
    Palette = GamePalette();
    ASSERT_NE(Palette, nullptr) << "no palette in " << DataFolder();
    Surface.SetBitmap(std::make_unique<TBitmap>());
    Surface.SetWidth(400);
    Surface.SetHeight(100);
    Surface.SetPixelFormat(pf8bit);
    Surface.SetPalette(Palette);
    Background = Canvas().NearestIndex(RGB(0, 0, 128));
    for (auto* row : Surface.ScanLines) std::fill_n(row, Surface.Width, Background);
    Sand = Canvas().NearestIndex(InkSand);
    Black = Canvas().NearestIndex(RGB(0, 0, 0));
  }
  TCanvas& Canvas() { return Surface.GetCanvas(); }
  uint8_t At(int x, int y) { return Surface.ScanLines[y][x]; }
  int CountIn(int left, int top, int right, int bottom, uint8_t index) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) n += At(x, y) == index;
    return n;
  }

  TDrawSurface Surface;
  TPaletteHandle Palette;
  uint8_t Background = 0, Sand = 0, Black = 0;
};

TEST_F(HintBoxTest, ALightBoxWithABlackFrameAndBlackText) {
  ASSERT_EQ(Palette->Entries[Sand].Red, 250);  // the palette has the colour itself
  Canvas().SetFontSize(9);
  const int width = Canvas().TextWidth("Save Game");
  ASSERT_GT(width, 20) << "no font";
  const int left = 50, top = 40, right = left + width + 20, bottom = top + 16;
  const TRect box = HintBoxRect(Canvas(), left, top, right, bottom, "Save Game");
  EXPECT_EQ(box.Right, right);  // measured in its own font: no need to grow
  DrawHintBox(Canvas(), box, "Save Game");

  // The frame, one pixel wide, all round.
  for (int x = left; x < right; ++x) {
    EXPECT_EQ(At(x, top), Black) << x;
    EXPECT_EQ(At(x, bottom - 1), Black) << x;
  }
  for (int y = top; y < bottom; ++y) {
    EXPECT_EQ(At(left, y), Black) << y;
    EXPECT_EQ(At(right - 1, y), Black) << y;
  }
  // Inside: the light ground, text in black from 10 pixels in, nothing else.
  const int inside = (right - left - 2) * (bottom - top - 2);
  const int sand = CountIn(left + 1, top + 1, right - 1, bottom - 1, Sand);
  const int ink = CountIn(left + 1, top + 1, right - 1, bottom - 1, Black);
  EXPECT_EQ(sand + ink, inside);
  EXPECT_GT(ink, 30);
  EXPECT_EQ(CountIn(left + 1, top + 1, left + 10, bottom - 1, Black), 0);  // the padding
  EXPECT_EQ(At(left + 1, top + 1), Sand);
  // Nothing outside the box.
  EXPECT_EQ(CountIn(0, 0, 400, 100, Background), 400 * 100 - (right - left) * (bottom - top));
}

TEST_F(HintBoxTest, TheCanvasKeepsItsSettings) {
  Canvas().SetBrushColor(RGB(10, 200, 30));
  Canvas().SetBrushStyle(bsClear);
  Canvas().SetFontSize(18);
  Canvas().SetFontStyle(fsBold);
  Canvas().SetFontColor(RGB(200, 0, 0));
  const TRect box = HintBoxRect(Canvas(), 10, 10, 150, 26, "Game Options");
  DrawHintBox(Canvas(), box, "Game Options");
  EXPECT_EQ(Canvas().BrushColor(), RGB(10, 200, 30));
  EXPECT_EQ(Canvas().BrushStyle(), bsClear);
  EXPECT_EQ(Canvas().FontSize(), 18);
  EXPECT_EQ(Canvas().FontStyle(), fsBold);
  EXPECT_EQ(Canvas().FontColor(), RGB(200, 0, 0));
}

TEST_F(HintBoxTest, ABoxMeasuredInASmallerFontGrowsToHoldTheText) {
  Canvas().SetFontSize(9);
  const int width = Canvas().TextWidth("Move Window to Centr");
  ASSERT_GT(width, 40) << "no font";
  // Measured far too narrow: the right edge moves out to text + padding.
  const TRect box = HintBoxRect(Canvas(), 20, 20, 60, 36, "Move Window to Centr");
  EXPECT_EQ(box.Left, 20);
  EXPECT_EQ(box.Top, 20);
  EXPECT_EQ(box.Right, 20 + 10 + width + 10);
  EXPECT_EQ(box.Bottom, 36);
  // A wide enough box stays as it was asked for.
  EXPECT_EQ(HintBoxRect(Canvas(), 20, 20, 300, 36, "Move Window to Centr").Right, 300);
}

TEST_F(HintBoxTest, PresentingWithTheHintPutsThePixelsUnderItBack) {
  // A picture with something on it where the hint goes.
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 400; ++x) Surface.ScanLines[y][x] = uint8_t(x + y);
  std::vector<uint8_t> before;
  for (auto* row : Surface.ScanLines) before.insert(before.end(), row, row + 400);
  int presents = 0;
  PresentWithHint(Surface, {390, 90, 420, 106}, "Exit From Program", [&] {  // partly off the surface
    ++presents;
    EXPECT_EQ(At(390, 90), Black);
    EXPECT_EQ(At(395, 95), Sand);
  });
  PresentWithHint(Surface, {100, 10, 200, 26}, "Save Game", [&] {
    ++presents;
    EXPECT_EQ(At(101, 11), Sand);
  });
  EXPECT_EQ(presents, 2);
  std::vector<uint8_t> after;
  for (auto* row : Surface.ScanLines) after.insert(after.end(), row, row + 400);
  EXPECT_TRUE(after == before);
}

// ---- The program's wiring of the form ------------------------------------

// Counts what is put on it, and notes the pixel at one place of each frame.
class TCountingWindow final : public TPresentTarget {
public:
  void Present(const TBitmap& bitmap, int, int, int, int, int, int, const TLogPalette*) override {
    ++Presents;
    Seen.push_back(bitmap.ScanLine(ProbeY)[ProbeX]);
  }
  int Presents = 0;
  int ProbeX = 0, ProbeY = 0;
  std::vector<uint8_t> Seen;
};

class WiringTest : public testing::Test {
protected:
  void SetUp() override {
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    ResetGameState();
    SetPlatform(&Plat);
    Form.FormCreate();
    // The test program's folder has no data files: give the surface the
    // game's colours.
    Form.Surface->SetPalette(GamePalette());
    TRawFile sprites;
    ASSERT_TRUE(sprites.OpenRead((DataFolder() / "kestra.spr").string()) && Form.Sprite->LoadFromFile(sprites));
    std::filesystem::create_directories(Home);
    HomeDir = Home.string() + "/";
  }
  void TearDown() override {
    Form.FormDestroy();
    SetPlatform(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(Home, ec);
  }
  uint8_t At(int x, int y) { return Form.Surface->ScanLines[y][x]; }
  void Fill(uint8_t index) {
    for (auto* row : Form.Surface->ScanLines) std::fill_n(row, Form.Surface->Width, index);
  }

  // The film of each test goes to a folder of its own.
  const std::filesystem::path Home =
      std::filesystem::temp_directory_path() / ("tidereach-wiring-" + std::to_string(getpid()) + "-" +
                                                testing::UnitTest::GetInstance()->current_test_info()->name());

  TSdlPlatform Plat;
  TSdlApplication App{Plat};
  TForm1 Form;
  TFormPainter Painter{Form, Plat};
};

TEST_F(WiringTest, IdleStepsTickRepaintAndPresent) {
  // The pacing itself runs on the real clock here; its rules are tested on the
  // scripted one. The first idle step after showing is a tick.
  TCountingWindow window;
  ConnectForm(Form, Plat, App, window, Painter);
  Form.FormShow();
  App.Idle();
  EXPECT_EQ(window.Presents, 1);
  EXPECT_FALSE(Plat.PaintPending);
  Form.IdleTick -= TForm1::kTickMs;  // the next tick is due now
  App.Idle();                        // a tick again, the same title again: not sent
  EXPECT_FALSE(Plat.PaintPending);
  EXPECT_EQ(Painter.Sent, 1);
  EXPECT_EQ(Painter.Unchanged, 1);
  EXPECT_EQ(window.Presents, 1);
}

TEST_F(WiringTest, AnImmediateRedrawDrawsAndPresentsAtOnce) {
  TCountingWindow window;
  ConnectForm(Form, Plat, App, window, Painter);
  // Redrawn over two different grounds: a pixel the title leaves alone shows
  // the ground each time.
  Fill(77);
  Plat.RedrawNow();
  std::vector<uint8_t> first;
  for (int y = 0; y < ScreenH; ++y)
    first.insert(first.end(), Form.Surface->ScanLines[y], Form.Surface->ScanLines[y] + ScreenW);
  Fill(78);
  Plat.RedrawNow();
  // The same title again: the window shows it already.
  EXPECT_EQ(window.Presents, 1);
  EXPECT_EQ(Painter.Unchanged, 1);
  int untouched = 0;
  for (int y = 0; y < ScreenH; ++y)
    for (int x = 0; x < ScreenW; ++x) untouched += first[size_t(y) * ScreenW + x] == 77 && At(x, y) == 78;
  // The title covers the whole screen: sea, window and picture.
  EXPECT_EQ(untouched, 0);
}

TEST_F(WiringTest, TheHintIsMeasuredInTheSurfacesFontAndShownOverThePicture) {
  TCountingWindow window;
  window.ProbeX = 101;
  window.ProbeY = 301;
  ConnectForm(Form, Plat, App, window, Painter);
  TCanvas& canvas = Form.Surface->GetCanvas();
  canvas.SetFontSize(12);
  EXPECT_EQ(Plat.HintTextWidth("Load Game"), canvas.TextWidth("Load Game"));

  Plat.RedrawNow();
  const uint8_t plain = At(101, 301);
  const uint8_t sand = canvas.NearestIndex(InkSand);
  ASSERT_NE(plain, sand);
  Plat.ShowHint(100, 300, 200, 316, "Load Game");
  Plat.RedrawNow();    // a redraw at once
  App.OnPaint(true);   // an expose
  App.OnPaint(false);  // nothing changed: not sent again
  Plat.HideHint();
  App.OnPaint(false);
  EXPECT_EQ(window.Seen, (std::vector<uint8_t>{plain, sand, sand, plain}));
  // The surface itself keeps the picture.
  EXPECT_EQ(At(101, 301), plain);
}

TEST_F(WiringTest, OnlyFramesThatDifferFromTheWindowsAreSent) {
  TCountingWindow window;
  ConnectForm(Form, Plat, App, window, Painter);
  Fill(5);
  struct TStep {
    const char* What;
    std::function<void()> Change;
    bool Exposed;
    int Presents;  // after the paint
  } steps[] = {
      {"the first frame", [] {}, false, 1},
      {"the same again", [] {}, false, 1},
      {"an expose", [] {}, true, 2},
      {"one pixel of the screen", [this] { Form.Surface->ScanLines[ScreenH - 1][ScreenW - 1] = 6; }, false, 3},
      {"below the screen's edge", [this] { Form.Surface->ScanLines[ScreenH][0] = 6; }, false, 3},
      {"one colour",
       [this] {
         auto palette = std::make_shared<TLogPalette>(*Form.Surface->GetPalette());
         palette->Entries[5].Red ^= 1;
         Form.Surface->SetPalette(palette);
       },
       false, 4},
      {"a hint over it", [this] { Plat.ShowHint(10, 10, 90, 26, "Save Game"); }, false, 5},
      {"the hint again", [] {}, false, 5},
      {"the hint gone", [this] { Plat.HideHint(); }, false, 6},
  };
  for (TStep& step : steps) {
    step.Change();
    Painter.Paint(step.Exposed);
    EXPECT_EQ(window.Presents, step.Presents) << step.What;
  }
  EXPECT_EQ(Painter.Sent, 6);
  EXPECT_EQ(Painter.Unchanged, 3);
}

TEST_F(WiringTest, TheHintShowsOnTheWindowInItsColours) {
  TSdlPresenter presenter;
  ConnectForm(Form, Plat, App, presenter, Painter);
  Plat.ShowHint(100, 300, 200, 316, "Load Game");
  Plat.RedrawNow();
  EXPECT_EQ(presenter.ColourAt(105, 303), 0xFADCB4u);  // InkSand (250, 220, 180)
}

TEST_F(WiringTest, TheWindowManagersCloseClosesTheForm) {
  TCountingWindow window;
  ConnectForm(Form, Plat, App, window, Painter);
  Push(Quit());
  Plat.ProcessMessages();
  EXPECT_TRUE(Form.Closing);
  EXPECT_TRUE(Plat.CloseRequested);
  App.Run();  // ends at once
}

// The player's close and a quit signal reach the form from every loop of its
// own: a pause inside an action, and each box drawn over the picture, which
// closes without an answer; the form is then closing, and the pauses that
// follow return at once.
TEST_F(WiringTest, ACloseOrAQuitSignalEndsThePausesAndTheBoxesOverThePicture) {
  TCountingWindow window;
  ConnectForm(Form, Plat, App, window, Painter);
  CatchQuitSignals();
  const auto save = [this] {
    std::string chosen;
    return Plat.SaveFileDialog("Save Game", Home.string(), "*.sav", chosen) ? 1 : -1;
  };
  struct TCase {
    std::string Where;
    std::function<int()> Run;  // the answer given
    int None;                  // the answer when nobody answered
  } cases[] = {
      {"a pause", [this] { return Form.WaitSec(200), 0; }, 0},  // 17 s unless ended
      {"a message box", [this] { return Plat.MessageBox("Attention!", "Sunk."), 0; }, 0},
      {"a question",
       [this] {
         return Plat.AskQuestion("New Game", "Start?", {"Yes", "No"});
       },
       -1},
      {"the popup menu",
       [this] {
         return Plat.PopupMenu(300, 300, {"4 - Cannon", "6 - Big Cannon"});
       },
       -1},
      {"the save dialog", save, -1},
  };
  // A SIGHUP stands for the first quit signal: it never ends the program.
  const std::function<void()> quits[] = {[] { Push(Quit()); }, [] { raise(SIGHUP); }};
  for (const auto& quit : quits) {
    for (const TCase& c : cases) {
      Form.Closing = false;
      Plat.CloseRequested = false;
      ForgetQuitSignals();
      quit();
      EXPECT_EQ(c.Run(), c.None) << c.Where;
      // The quit a box leaves queued may come a pump later: SDL ends a pump
      // where the one before it stopped.
      Plat.ProcessMessages();
      Plat.ProcessMessages();
      EXPECT_TRUE(Form.Closing) << c.Where;
      EXPECT_TRUE(Plat.CloseRequested) << c.Where;
    }
  }
  ForgetQuitSignals();
}

// A click that comes with the close, in the same batch of events, opens no
// dialog that would keep the closing program.
TEST_F(WiringTest, AClosingWindowTakesNoMoreInput) {
  TCountingWindow window;
  ConnectForm(Form, Plat, App, window, Painter);
  int dialogs = 0;
  Plat.OnOpenFileDialog = [&](const std::string&, const std::string&, const std::string&, std::string&) {
    ++dialogs;
    return false;
  };
  const TPoint title = WindowOrigin(TitleWindow);
  const int x = title.X + TitleCaptionX, y = title.Y + TitleBandTop + TitleBand * tiLoad + TitleBand / 2;
  Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y));
  Push(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y));
  Plat.ProcessMessages();
  ASSERT_EQ(dialogs, 1) << "the title's Load opens the dialog";
  Push(Quit());
  Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y));
  Push(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y));
  Push(Key(SDL_KEYUP, SDLK_ESCAPE));
  Plat.ProcessMessages();
  EXPECT_TRUE(Form.Closing);
  EXPECT_EQ(dialogs, 1);
}

TEST_F(WiringTest, TheHintTimerIsTheForms) {
  TCountingWindow window;
  ConnectForm(Form, Plat, App, window, Painter);
  EXPECT_FALSE(App.TimerEnabled());
  Form.Timer2Enabled = true;
  EXPECT_TRUE(App.TimerEnabled());
  HintTicks = 1;
  App.OnTimer();
  EXPECT_EQ(HintTicks, 2);
}

TEST_F(WiringTest, KeysAndMovesReachTheFormsHandlers) {
  TCountingWindow window;
  ConnectForm(Form, Plat, App, window, Painter);
  // Escape on the options screen before any game goes back to the title.
  Form.SetREJIM(rjOptions);
  Push(Key(SDL_KEYUP, SDLK_ESCAPE));
  Plat.ProcessMessages();
  EXPECT_EQ(Rejim, rjTitle);
  // A move takes the hover look off the panel buttons.
  BtnState[btnSaveGame] = 1;
  Push(Motion(0, 400, 300));
  Plat.ProcessMessages();
  EXPECT_EQ(BtnState[btnSaveGame], 0);
}

}  // namespace
