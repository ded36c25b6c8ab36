// SPDX-License-Identifier: GPL-3.0-or-later
// Doing nothing while nothing happens: the record of what the screens draw
// from, the painter that neither draws nor sends an unchanged screen and sends
// only the rows that changed, the presenter's colours in every pixel layout a
// window may have, the loop that sleeps until the next event or the next
// thing due, and the audio left alone until sound is switched on.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/Admiral.h"
#include "game/Form1.h"
#include "game/Layout.h"
#include "graphics/RawFile.h"
#include "platform/scripted/ScriptedPlatform.h"
#include "platform/sdl/SdlApplication.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlPresenter.h"
#include "platform/sdl/SdlSession.h"
#include "platform/sdl/SdlSound.h"
#include "program/FormPainter.h"
#include "program/Program.h"
#include "program/ScreenInputs.h"
#include "resources/BuiltInResources.h"
#include "support/DataFolder.h"
#include "support/ScopedEnv.h"
#include "support/SdlEnvironment.h"

namespace {

// ---- The record of the screen's inputs ------------------------------------------

class ScreenInputsTest : public testing::Test {
protected:
  ScreenInputsTest() {
    ResetGameState();
    SetComputerLevel(clClassic);
  }
  ~ScreenInputsTest() override { SetComputerLevel(clClassic); }

  TScriptedPlatform Plat;
  TForm1 Form;
  TScreenInputs Inputs;
};

TEST_F(ScreenInputsTest, EveryThingAScreenDrawsFromCountsAndNothingElse) {
  const struct {
    const char* What;
    std::function<void(TScriptedPlatform&)> Change;
    bool Counts;
  } cases[] = {
      {"nothing", [](TScriptedPlatform&) {}, false},
      {"the first cell's terrain", [](TScriptedPlatform&) { MapCells[0][0].Ter = terReef; }, true},
      {"a ripple phase", [](TScriptedPlatform&) { KVGrid[17][9] ^= 0x10; }, true},
      {"the last object's armour", [](TScriptedPlatform&) { ++ObjTable[MaxObjects].Armor; }, true},
      {"the screen mode", [](TScriptedPlatform&) { Rejim = rjOptions; }, true},
      {"a start point of the flight", [](TScriptedPlatform&) { ++FlyX.back().back(); }, true},
      {"the flight's step", [](TScriptedPlatform&) { ++FlyStep; }, true},
      {"a panel button's look", [](TScriptedPlatform&) { BtnState[btnShipInfo] = 1; }, true},
      {"the film's last record", [](TScriptedPlatform&) { Film[FilmSlots].What = acMiss; }, true},
      {"a computer seat's level", [](TScriptedPlatform&) { ComputerLevel[3] = clAdmiral; }, true},
      {"the pointer", [](TScriptedPlatform& p) { p.PointerX += 1; }, true},
      {"the clock, shown on the panel",
       [](TScriptedPlatform& p) {
         ShowTime = 1;
         p.Clock = "12:34:57";
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    ResetGameState();
    SetComputerLevel(clClassic);
    Form.SetREJIM(rjFlyIn);  // the flight's start points exist
    Plat.PointerX = Plat.PointerY = 100;
    Plat.Clock = "12:34:56";
    Inputs.Forget();
    EXPECT_TRUE(Inputs.Changed());
    EXPECT_FALSE(Inputs.Changed());
    c.Change(Plat);
    EXPECT_EQ(Inputs.Changed(), c.Counts);
    EXPECT_FALSE(Inputs.Changed());  // taken as the new record
  }
}

TEST_F(ScreenInputsTest, TheClockCountsOnlyWhileThePanelMayShowIt) {
  ShowTime = 0;
  EXPECT_TRUE(Inputs.Changed());
  Plat.Clock = "23:59:59";
  EXPECT_FALSE(Inputs.Changed());
}

// What the owner adds (a film's line) counts like the state.
TEST_F(ScreenInputsTest, TheOwnersExtraCountsToo) {
  std::string line = "Record 1 of 9";
  Inputs.Extra = [&line] { return line; };
  EXPECT_TRUE(Inputs.Changed());
  EXPECT_FALSE(Inputs.Changed());
  line = "Record 1 of 9   Paused";
  EXPECT_TRUE(Inputs.Changed());
  EXPECT_FALSE(Inputs.Changed());
}

// The ripples and the owner's cycle (the flames' flicker) move alone as
// scRipples, so that the painter may keep their steps; with anything else
// they are scOther.
TEST_F(ScreenInputsTest, TheRipplesAndTheOwnersCycleMoveApart) {
  uint16_t flicker = 1;
  Inputs.Cycle = [&flicker] { return flicker; };
  const struct {
    const char* What;
    std::function<void()> Change;
    TScreenChange Expected;
  } cases[] = {
      {"nothing", [] {}, TScreenChange::scNone},
      {"a ripple phase", [] { KVGrid[17][9] ^= 0x10; }, TScreenChange::scRipples},
      {"the flicker", [&flicker] { flicker = 3 - flicker; }, TScreenChange::scRipples},
      {"both",
       [&flicker] {
         flicker = 3 - flicker;
         KVGrid[3][4] ^= 0x20;
       },
       TScreenChange::scRipples},
      {"the flicker and the terrain",
       [&flicker] {
         flicker = 3 - flicker;
         MapCells[0][0].Ter = terReef;
       },
       TScreenChange::scOther},
      {"a ripple and the land under it", [] { KVGrid[17][9] ^= 0x11; }, TScreenChange::scOther},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    ResetGameState();
    Inputs.Forget();
    EXPECT_EQ(Inputs.Change(), TScreenChange::scOther);
    c.Change();
    EXPECT_EQ(Inputs.Change(), c.Expected);
    EXPECT_EQ(Inputs.Change(), TScreenChange::scNone);  // taken as the new record
  }
}

TEST_F(ScreenInputsTest, ForgottenTheScreenIsDrawnWhatever) {
  EXPECT_TRUE(Inputs.Changed());
  EXPECT_FALSE(Inputs.Changed());
  Inputs.Forget();
  EXPECT_TRUE(Inputs.Changed());
  EXPECT_FALSE(Inputs.Changed());
}

// ---- The painter on the real presenter ------------------------------------------

TPaletteHandle GamePalette() {
  TRawFile file;
  if (!file.OpenRead((DataFolder() / "kestra.pal").string())) return nullptr;
  return LoadPalette(file);
}

class QuietPainterTest : public testing::Test {
protected:
  void SetUp() override {
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    ResetGameState();
    SetComputerLevel(clClassic);
    SetPlatform(&Plat);
    Form.Resources = BuiltInResources();
    Form.FormCreate();
    Form.Surface->SetPalette(GamePalette());
    TRawFile sprites;
    ASSERT_TRUE(sprites.OpenRead((DataFolder() / "kestra.spr").string()) && Form.Sprite->LoadFromFile(sprites));
    std::filesystem::create_directories(Home);
    HomeDir = Home.string() + "/";
    Screen = std::make_unique<TSdlPresenter>();
    ConnectForm(Form, Plat, App, *Screen, Painter);
    Painter.ShowOn(*Screen);
    SDL_WarpMouseInWindow(Screen->Window(), 1, 1);
    Form.FormShow();
  }
  void TearDown() override {
    Form.FormDestroy();
    SetPlatform(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(Home, ec);
  }
  // The next idle step is a game tick.
  void Tick() {
    Form.IdleTick = Plat.TickCount() - TForm1::kTickMs;
    App.Idle();
  }
  uint32_t Rgb(uint8_t index) const {
    const TPaletteEntry& e = Form.Surface->GetPalette()->Entries[index];
    return uint32_t(e.Red) << 16 | uint32_t(e.Green) << 8 | e.Blue;
  }
  // Writes straight into the window's surface, behind the presenter's back:
  // a pixel the presenter converts again shows the frame's colour once more.
  void MarkWindow(int x, int y, uint32_t pixel) {
    SDL_Surface* s = SDL_GetWindowSurface(Screen->Window());
    std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4, &pixel, 4);
  }

  const std::filesystem::path Home =
      std::filesystem::temp_directory_path() / ("tidereach-quiet-" + std::to_string(getpid()) + "-" +
                                                testing::UnitTest::GetInstance()->current_test_info()->name());
  TSdlPlatform Plat;
  TSdlApplication App{Plat};
  TForm1 Form;
  TFormPainter Painter{Form, Plat};
  std::unique_ptr<TSdlPresenter> Screen;
};

TEST_F(QuietPainterTest, AnUnchangedScreenIsNeitherDrawnNorSent) {
  Tick();
  EXPECT_EQ(Painter.Drawn, 1);
  EXPECT_EQ(Screen->Updates(), 1);
  for (int n = 0; n < 3; ++n) Tick();
  EXPECT_EQ(Painter.Drawn, 1);
  EXPECT_EQ(Painter.NotDrawn, 3);
  EXPECT_EQ(Painter.Sent, 1);
  EXPECT_EQ(Painter.Unchanged, 3);
  EXPECT_EQ(Screen->Updates(), 1);

  // The pointer onto "New Game": drawn again, and sent where the caption lit up.
  const TPoint o = WindowOrigin(TitleWindow);
  const int x = o.X + TitleCaptionX, y = o.Y + TitleBandTop + TitleBand / 2;
  SDL_WarpMouseInWindow(Screen->Window(), x, y);
  MarkWindow(3, 3, 0x00123456);  // far from the caption
  Tick();
  EXPECT_EQ(Painter.Drawn, 2);
  EXPECT_EQ(Screen->Updates(), 2);
  EXPECT_EQ(Screen->ColourAt(3, 3), 0x123456u);
  Tick();
  EXPECT_EQ(Painter.Drawn, 2);
  EXPECT_EQ(Screen->Updates(), 2);
}

TEST_F(QuietPainterTest, AnInputEventOrAnImmediateRedrawDrawsTheScreenAgain) {
  Tick();
  SDL_Event key{};
  key.type = SDL_KEYUP;
  key.key.keysym.sym = SDLK_F5;  // a key the title does nothing with
  App.HandleEvent(key);
  Tick();
  EXPECT_EQ(Painter.Drawn, 2);
  Plat.RedrawNow();
  EXPECT_EQ(Painter.Drawn, 3);
  Tick();
  EXPECT_EQ(Painter.Drawn, 3);
  EXPECT_EQ(Screen->Updates(), 1);  // the same title each time
}

// The title at rest animates nothing: the loop asks for no tick, only for a
// look a second on; the hint's timer brings its own deadline; an event wakes
// the beat at once, and it goes on every tick from there.
TEST_F(QuietPainterTest, AStillScreenAsksForNoTickAndWakesForItsDeadlines) {
  Tick();
  EXPECT_FALSE(Painter.Still());  // the first frame was drawn
  Tick();
  ASSERT_TRUE(Painter.Still());
  int64_t now = Plat.SteadyMs();
  EXPECT_GE(App.NextDueMs(), now + 10 * int64_t(TForm1::kTickMs));

  Form.Timer2Enabled = true;  // a button's hint waiting to show
  App.Idle();
  now = Plat.SteadyMs();
  EXPECT_LE(App.NextDueMs(), now + App.TimerIntervalMs);
  Form.Timer2Enabled = false;
  App.Idle();
  EXPECT_GE(App.NextDueMs(), Plat.SteadyMs() + 10 * int64_t(TForm1::kTickMs));

  // Long asleep, then a key: the next tick is due now, and the one after it
  // a beat later.
  Form.IdleTick = Plat.TickCount() - 100 * TForm1::kTickMs;
  SDL_Event key{};
  key.type = SDL_KEYUP;
  key.key.keysym.sym = SDLK_F5;
  App.HandleEvent(key);
  EXPECT_FALSE(Painter.Still());
  EXPECT_LE(App.NextDueMs(), Plat.SteadyMs());
  App.Idle();
  const uint32_t ticked = Plat.TickCount();
  EXPECT_EQ(Painter.Drawn, 2);
  EXPECT_LE(Form.NextTickDue() - ticked, TForm1::kTickMs);
  EXPECT_GT(App.NextDueMs(), Plat.SteadyMs());
}

TEST_F(QuietPainterTest, OnlyThePlacesThatChangedAreConvertedAgain) {
  Painter.Paint(true);
  const int w = ScreenW, h = ScreenH;
  const struct {
    const char* What;
    int X, Y;
  } places[] = {
      {"the first pixel", 0, 0},
      {"inside a row", 333, 123},
      {"the last pixel", w - 1, h - 1},
      {"the last pixel of the first row", w - 1, 0},
  };
  for (const auto& p : places) {
    SCOPED_TRACE(p.What);
    const int updates = Screen->Updates();
    uint8_t& pixel = Form.Surface->ScanLines[p.Y][p.X];
    pixel = static_cast<uint8_t>(pixel + 1);
    // Rows without a change keep what the window holds; a pixel far along
    // the changed row, too.
    const int otherRow = p.Y < h / 2 ? h - 2 : 1;
    const int farX = p.X < w / 2 ? w - 1 : 0;
    MarkWindow(farX, otherRow, 0x00ABCDEF);
    MarkWindow(farX, p.Y, 0x00ABCDEF);
    Painter.Paint(false);
    EXPECT_EQ(Screen->Updates(), updates + 1);
    EXPECT_EQ(Screen->ColourAt(p.X, p.Y), Rgb(pixel));
    EXPECT_EQ(Screen->ColourAt(farX, otherRow), 0xABCDEFu);
    EXPECT_EQ(Screen->ColourAt(farX, p.Y), 0xABCDEFu);
    Painter.Paint(false);  // the same again: nothing goes out
    EXPECT_EQ(Screen->Updates(), updates + 1);
  }
  // The window lost its picture: all of it goes out, the marks too.
  Painter.Paint(true);
  EXPECT_EQ(Screen->ColourAt(0, 1), Rgb(Form.Surface->ScanLines[1][0]));
  EXPECT_EQ(Screen->ColourAt(w - 1, h - 2), Rgb(Form.Surface->ScanLines[h - 2][w - 1]));
}

// ---- The colours in every layout a window may have ------------------------------

TEST(PixelLayoutTest, EveryPaletteColourReadsBackInTheWindowsLayout) {
  TLogPalette palette;
  palette.Entries[0] = {0, 0, 0, pcNoCollapse};
  palette.Entries[1] = {255, 0, 0, pcNoCollapse};
  palette.Entries[2] = {0, 255, 0, pcNoCollapse};
  palette.Entries[3] = {0, 0, 255, pcNoCollapse};
  palette.Entries[200] = {0x12, 0x34, 0x56, pcNoCollapse};
  palette.Entries[255] = {255, 255, 255, pcNoCollapse};
  const uint8_t indices[] = {1, 2, 3, 200, 255, 0, 200, 1, 3, 2, 255};  // past one step of eight
  const int n = int(sizeof indices);
  const uint32_t formats[] = {SDL_PIXELFORMAT_RGB888,   SDL_PIXELFORMAT_BGR888,   SDL_PIXELFORMAT_ARGB8888,
                              SDL_PIXELFORMAT_RGBA8888, SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_BGRA8888,
                              SDL_PIXELFORMAT_RGB24,    SDL_PIXELFORMAT_BGR24,    SDL_PIXELFORMAT_RGB565,
                              SDL_PIXELFORMAT_RGB332};
  for (uint32_t f : formats) {
    SCOPED_TRACE(SDL_GetPixelFormatName(f));
    SDL_PixelFormat* format = SDL_AllocFormat(f);
    ASSERT_NE(format, nullptr);
    uint32_t lookup[256];
    MapPalette(*format, palette, lookup);
    const int bytes = format->BytesPerPixel;
    std::vector<uint8_t> pixels(size_t(n) * bytes + 4, 0xEE);
    ConvertPixels(indices, pixels.data(), n, bytes, lookup);
    // Where a channel keeps fewer than eight bits, the colour comes back to
    // within the step of those it keeps.
    const int slack[3] = {1 << format->Rloss, 1 << format->Gloss, 1 << format->Bloss};
    for (int i = 0; i < n; ++i) {
      uint32_t value = 0;
      std::memcpy(&value, &pixels[size_t(i) * bytes], size_t(bytes));
      uint8_t rgb[3];
      SDL_GetRGB(value, format, &rgb[0], &rgb[1], &rgb[2]);
      const TPaletteEntry& e = palette.Entries[indices[i]];
      const int want[3] = {e.Red, e.Green, e.Blue};
      for (int c = 0; c < 3; ++c) EXPECT_LT(std::abs(rgb[c] - want[c]), slack[c]) << "pixel " << i << " channel " << c;
      if (format->Amask != 0) {
        EXPECT_EQ(value & format->Amask, format->Amask) << "pixel " << i << " is opaque";
      }
    }
    EXPECT_EQ(pixels[size_t(n) * bytes], 0xEE);  // nothing written past the last pixel
    SDL_FreeFormat(format);
  }
}

TEST(PixelLayoutTest, TheDummyWindowsOwnLayoutReadsBackFromTheWindow) {
  TSdlPresenter screen(64, 8);
  auto palette = std::make_shared<TLogPalette>();
  palette->Entries[9] = {0x9A, 0xBC, 0xDE, pcNoCollapse};
  TBitmap bitmap;
  bitmap.SetPixelFormat(pf8bit);
  bitmap.SetWidth(64);
  bitmap.SetHeight(8);
  std::vector<uint8_t> shown(64 * 8, 0);
  bitmap.ScanLine(5)[40] = 9;
  EXPECT_TRUE(screen.PresentChanges(bitmap, 64, 8, shown.data(), palette.get()));
  EXPECT_EQ(screen.ColourAt(40, 5), 0x9ABCDEu);
  EXPECT_EQ(shown[5 * 64 + 40], 9);
  EXPECT_FALSE(screen.PresentChanges(bitmap, 64, 8, shown.data(), palette.get()));
  EXPECT_EQ(screen.Updates(), 1);
  EXPECT_EQ(SDL_BYTESPERPIXEL(screen.Format()), 4);
}

// ---- The loop's sleep -------------------------------------------------------------

class LoopSleepTest : public testing::Test {
protected:
  void SetUp() override {
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  TSdlPlatform Plat;
  TSdlApplication App{Plat};
};

TEST_F(LoopSleepTest, TheLoopSleepsUntilTheIdleStepHasWork) {
  // Work every 20 ms, for 200 ms: about ten idle steps, where a loop that
  // looked every millisecond took some two hundred.
  const int64_t start = Plat.SteadyMs();
  int64_t due = start;
  int idles = 0;
  App.IdleDueMs = [&] { return due; };
  App.OnIdle = [&] {
    ++idles;
    const int64_t now = Plat.SteadyMs();
    if (now >= due) due = now + 20;
    if (now >= start + 200) Plat.CloseMainWindow();
  };
  App.Run();
  EXPECT_GE(idles, 2);
  EXPECT_LE(idles, 200 / 20 + 4);
}

TEST_F(LoopSleepTest, TheTimerWakesTheLoopWhenItComesFirst) {
  int idles = 0, calls = 0;
  App.IdleDueMs = [&] { return Plat.SteadyMs() + 60000; };
  App.OnIdle = [&] { ++idles; };
  App.TimerIntervalMs = 20;
  App.TimerEnabled = [] { return true; };
  App.OnTimer = [&] {
    if (++calls == 5) Plat.CloseMainWindow();
  };
  App.Run();
  EXPECT_EQ(calls, 5);
  EXPECT_LE(idles, 5 + 4);
}

TEST_F(LoopSleepTest, TheNextThingDue) {
  const int64_t now = Plat.SteadyMs();
  App.IdleDueMs = [&] { return now + 50; };
  EXPECT_GE(App.NextDueMs(), now + 50);  // the tick
  App.TimerEnabled = [] { return true; };
  App.OnTimer = [] {};
  App.TimerIntervalMs = 10;
  App.Idle();  // the timer starts: due one interval on
  EXPECT_LE(App.NextDueMs(), Plat.SteadyMs() + 10);
  App.TimerIntervalMs = 1000;
  App.TimerEnabled = [] { return false; };
  App.Idle();
  EXPECT_GE(App.NextDueMs(), now + 50);
  Plat.Invalidate();  // a paint waiting: now
  EXPECT_LE(App.NextDueMs(), Plat.SteadyMs());
}

TEST_F(LoopSleepTest, APauseInsideAnActionSleepsOnlyUntilTheIdleStepHasWork) {
  // A pause asking for ten seconds returns when the next tick is due, so the
  // game's beat goes on inside it.
  App.IdleDueMs = [this] { return Plat.SteadyMs() + 30; };
  const int64_t start = Plat.SteadyMs();
  Plat.WaitForMessage(start + 10000);
  EXPECT_LT(Plat.SteadyMs() - start, 5000);
}

// ---- Audio only once sound is switched on ---------------------------------------

TEST(AudioStartTest, TheSessionLeavesAudioAloneUntilSoundIsFirstAskedFor) {
  const auto output = std::filesystem::temp_directory_path() / ("tidereach-audio-" + std::to_string(getpid()));
  {
    TScopedEnv driver("SDL_AUDIODRIVER", "disk");
    TScopedEnv file("SDL_DISKAUDIOFILE", output.string());
    SDL_Quit();  // the suite's own start of SDL
    {
      TSdlSession session;
      ASSERT_TRUE(session.Ok()) << session.Error();
      EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
      TSdlPlatform platform;
      {
        TSdlSound sound(platform);
        sound.StartAudio = TSdlSession::StartAudio;
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
        EXPECT_EQ(platform.WaveDeviceCount(), 1);  // the first time sound is asked for
        EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
      }
    }
  }
  std::error_code ec;
  std::filesystem::remove(output, ec);
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();  // as the suite had it
}

}  // namespace
