// SPDX-License-Identifier: GPL-3.0-or-later
// A whole game, scripted, through the program's own wiring (ConnectForm: the
// painter, the record of the screen's inputs, the immediate redraw) and the
// real presenter on SDL's dummy video driver, on a virtual clock: the title
// with its hover, the setup, the fly-in, two ships sailing, a salvo, the
// computer's turn, the panel opening and a button's hint. Every frame that
// reaches the window is hashed. The run must show the same frames as the
// program did before it skipped redraws and sent only what changed
// (support/ReplayFrames.h), and the same as a run that draws every tick and
// sends every frame whole.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "game/Admiral.h"
#include "game/Classes.h"
#include "game/Form1.h"
#include "game/Layout.h"
#include "graphics/Canvas.h"
#include "platform/sdl/SdlApplication.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlPresenter.h"
#include "program/FormPainter.h"
#include "program/Program.h"
#include "resources/BuiltInResources.h"
#include "screens/Screens.h"
#include "support/DataFolder.h"
#include "support/ReplayFrames.h"
#include "support/SdlEnvironment.h"

namespace {

constexpr int kW = 800, kH = 600;

// The game's platform on a virtual clock. What the program's wiring serves
// (the immediate redraw, the hint and its measure, the paint request) goes to
// the SDL platform the wiring was made on; the clock, the pointer and the
// devices are the script's.
class TReplayPlatform final : public TPlatform {
public:
  explicit TReplayPlatform(TSdlPlatform& wired) : Wired(wired) {}

  uint32_t TickCount() override { return static_cast<uint32_t>(Now); }
  int64_t SteadyMs() override { return Now; }
  uint64_t ClockSeed() override { return 20261101; }
  void ProcessMessages() override {
    if (OnPump) OnPump();
  }
  void WaitForMessage(int64_t untilMs) override {
    if (OnWait) OnWait(untilMs);
  }
  void MessageBox(const std::string& caption, const std::string& text) override { Boxes.push_back(caption + text); }
  int AskQuestion(const std::string& caption, const std::string& text, const std::vector<std::string>&) override {
    Boxes.push_back(caption + text);
    return 0;
  }
  int HintTextWidth(const std::string& text) override { return Wired.HintTextWidth(text); }
  void ShowHint(int left, int top, int right, int bottom, const std::string& text) override {
    Wired.ShowHint(left, top, right, bottom, text);
  }
  void HideHint() override { Wired.HideHint(); }
  void RedrawNow() override { Wired.RedrawNow(); }
  void PlayWave(int) override {}
  void ScreenSize(int& width, int& height) override {
    width = kW;
    height = kH;
  }
  void PointerPos(int& x, int& y) override {
    x = PointerX;
    y = PointerY;
  }
  std::string ProgramPath() override { return (DataFolder() / "tidereach").string(); }
  std::string TimeText() override { return "12:34:56"; }
  void Invalidate() override { Wired.Invalidate(); }
  void CloseMainWindow() override { Wired.CloseMainWindow(); }
  void SetHandCursor(bool) override {}
  int PopupMenu(int, int, const std::vector<std::string>&) override { return -1; }
  bool OpenFileDialog(const std::string&, const std::string&, const std::string&, std::string&) override {
    return false;
  }
  bool SaveFileDialog(const std::string&, const std::string&, const std::string&, std::string&) override {
    return false;
  }
  int WaveDeviceCount() override { return 0; }
  int MidiDeviceCount() override { return 0; }
  void OpenWaveMixer() override {}
  int OpenWave(const uint8_t*, size_t) override { return 0; }
  void WaveMixPlay(int, int, TWaveDone) override {}
  void FreeWave(int) override {}
  void CloseWaveMixer() override {}
  std::vector<std::string> FileList(const std::string&, const std::string&) override { return {}; }
  void MediaOpen(const std::string&) override {}
  void MediaPlay() override {}
  void MediaStop() override {}
  TMPModes MediaMode() override { return mpNotReady; }
  int MediaError() override { return 1; }

  TSdlPlatform& Wired;
  int64_t Now = 5000;
  int PointerX = kW / 2, PointerY = kH / 2;
  std::vector<std::string> Boxes;
  std::function<void()> OnPump;
  std::function<void(int64_t)> OnWait;
};

uint64_t Fnv(uint64_t h, uint32_t v) { return (h ^ v) * 0x100000001B3ull; }

// What a checked run found at every frame the painter made without drawing.
struct TStepCheck {
  int Replayed = 0;      // frames put together from kept ripple steps
  int Wrong = 0;         // of them, frames other than a full redraw's
  int Missing = 0;       // changed pixels no span handed to the window
  int Extra = 0;         // groups of eight in a span with no changed pixel
  int WindowsWrong = 0;  // frames the window showed otherwise than the surface
};

// One scripted game. Naive: every tick draws the screen and every frame that
// differs goes out whole, as before the painter knew better. Checked: every
// frame the painter makes from kept ripple steps is held against a full
// redraw of the same state, its spans against the pixels that changed, and
// every frame the window shows against the surface.
class TReplay {
public:
  explicit TReplay(bool naive, TStepCheck* check = nullptr) : Check(check) {
    ResetGameState();
    SetComputerLevel(clClassic);
    SetPlatform(&Plat);
    Form.Resources = BuiltInResources();
    Form.FormCreate();
    std::filesystem::create_directories(Home);
    HomeDir = Home.string() + "/";
    Screen = std::make_unique<TSdlPresenter>(kW, kH);
    ConnectForm(Form, Sdl, App, *Screen, Painter);
    if (naive) {
      Form.OnRepaint = [this] { ReDrawIsland(Form); };
    } else if (Check) {
      Painter.ShowOn(*Screen);
      Form.OnRepaint = [this] { CheckedRedraw(); };
    } else {
      Painter.ShowOn(*Screen);
    }
    // Every frame that reaches the window, however it was asked for.
    const auto paint = App.OnPaint;
    App.OnPaint = [this, paint](bool exposed) { Noted([&] { paint(exposed); }); };
    const auto redraw = Sdl.OnRedraw;
    Sdl.OnRedraw = [this, redraw] { Noted(redraw); };
    Plat.OnPump = [this] { Pump(); };
    Plat.OnWait = [this](int64_t until) { WaitUntil(until); };
    Form.FormShow();
  }
  ~TReplay() {
    Form.FormDestroy();
    SetPlatform(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(Home, ec);
  }
  TReplay(const TReplay&) = delete;
  TReplay& operator=(const TReplay&) = delete;

  // The script; a fatal failure where the game did not go as planned.
  void Play();
  // More of the field: the view scrolled a cell at a time with the arrow
  // keys, rests between, a salvo's aftermath, the sea left to ripple.
  void PlayMore();

  std::vector<uint64_t> Frames;
  bool Hinted = false;  // a frame went out with the button's hint on it

private:
  void Noted(const std::function<void()>& paint) {
    const int before = Painter.Sent;
    paint();
    if (Painter.Sent == before) return;
    Frames.push_back(WindowHash());
    Hinted = Hinted || Sdl.Hint().Shown;
    if (Check && !Sdl.Hint().Shown && !WindowShowsSurface()) ++Check->WindowsWrong;
  }

  std::vector<uint8_t> SurfaceBytes() const {
    std::vector<uint8_t> bytes;
    for (int y = 0; y < kH; ++y) bytes.insert(bytes.end(), Form.Surface->ScanLines[y], Form.Surface->ScanLines[y] + kW);
    return bytes;
  }

  // The painter's redraw; where it made the frame from a kept step, the
  // frame a full redraw gives instead, and the spans it hands on against
  // the pixels that changed.
  void CheckedRedraw() {
    const std::vector<uint8_t> before = SurfaceBytes();
    const int replayed = Painter.Replayed;
    Painter.Redraw();
    if (Painter.Replayed == replayed) return;
    ++Check->Replayed;
    const std::vector<uint8_t> patched = SurfaceBytes();
    ReDrawIsland(Form);
    if (SurfaceBytes() != patched) ++Check->Wrong;
    std::vector<uint8_t> inSpan(before.size(), 0);
    for (const TPictureSpan& span : Painter.LastSpans()) {
      for (int x = span.Left; x < span.Right; ++x) inSpan[size_t(span.Row) * kW + size_t(x)] = 1;
      // The runs are found eight pixels at a time (the last group of a row
      // may be shorter): every group holds a change.
      for (int x = span.Left; x < span.Right; x += 8) {
        bool changed = false;
        for (int k = x; k < std::min(x + 8, span.Right); ++k) {
          const size_t i = size_t(span.Row) * kW + size_t(k);
          changed = changed || before[i] != patched[i];
        }
        if (!changed) ++Check->Extra;
      }
    }
    for (size_t i = 0; i < before.size(); ++i)
      if (before[i] != patched[i] && !inSpan[i]) ++Check->Missing;
  }

  // Every window pixel the colour of its surface pixel.
  bool WindowShowsSurface() {
    SDL_Surface* shown = SDL_ConvertSurfaceFormat(SDL_GetWindowSurface(Screen->Window()), SDL_PIXELFORMAT_ARGB8888, 0);
    if (!shown) return false;
    const TLogPalette& palette = *Form.Surface->GetPalette();
    bool same = true;
    for (int y = 0; y < kH && same; ++y) {
      const auto* row =
          reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(shown->pixels) + y * shown->pitch);
      for (int x = 0; x < kW && same; ++x) {
        const TPaletteEntry& e = palette.Entries[Form.Surface->ScanLines[y][x]];
        same = (row[x] & 0xFFFFFF) == (uint32_t(e.Red) << 16 | uint32_t(e.Green) << 8 | e.Blue);
      }
    }
    SDL_FreeSurface(shown);
    return same;
  }

  uint64_t WindowHash() {
    SDL_Surface* shown = SDL_ConvertSurfaceFormat(SDL_GetWindowSurface(Screen->Window()), SDL_PIXELFORMAT_ARGB8888, 0);
    EXPECT_NE(shown, nullptr) << SDL_GetError();
    if (!shown) return 0;
    uint64_t h = 0xCBF29CE484222325ull;
    for (int y = 0; y < shown->h; ++y) {
      const auto* row =
          reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(shown->pixels) + y * shown->pitch);
      for (int x = 0; x < shown->w; ++x) h = Fnv(h, row[x] & 0xFFFFFF);
    }
    SDL_FreeSurface(shown);
    return h;
  }

  // One round of the message loop: the queued input through the
  // application's translation, then its idle step with the timer on the
  // virtual clock.
  void Pump() {
    std::vector<SDL_Event> input;
    input.swap(Queue);
    for (const SDL_Event& event : input) {
      if (event.type == SDL_MOUSEMOTION) {
        Plat.PointerX = event.motion.x;
        Plat.PointerY = event.motion.y;
      }
      App.HandleEvent(event);
    }
    if (Sdl.CloseRequested) return;
    App.OnIdle();
    if (!App.TimerEnabled()) {
      TimerDue = -1;
    } else if (TimerDue < 0) {
      TimerDue = Plat.Now + App.TimerIntervalMs;
    } else if (Plat.Now >= TimerDue) {
      TimerDue = Plat.Now + App.TimerIntervalMs;
      App.OnTimer();
    }
    if (Sdl.PaintPending) {
      Sdl.PaintPending = false;
      App.OnPaint(false);
    }
  }

  // The clock jumps to what comes first: until, the next tick, the timer.
  void WaitUntil(int64_t until) {
    int64_t next = std::min<int64_t>(until, Plat.Now + int32_t(Form.NextTickDue() - uint32_t(Plat.Now)));
    if (TimerDue >= 0) next = std::min(next, TimerDue);
    Plat.Now = std::max(next, Plat.Now + 1);
  }

  void RunFor(int ms) {
    const int64_t end = Plat.Now + ms;
    while (Plat.Now < end) {
      Pump();
      WaitUntil(end);
    }
  }

  void Move(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    Queue.push_back(e);
  }
  void Key(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    Queue.push_back(e);
    e.type = SDL_KEYUP;
    Queue.push_back(e);
  }
  void Click(int x, int y) {
    Move(x, y);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    Queue.push_back(e);
    e.type = SDL_MOUSEBUTTONUP;
    Queue.push_back(e);
  }

  // The centre of the view cell that shows map cell (x, y) on the screen;
  // false when it is too near an edge, the wind rose or the panel.
  static bool CellOnScreen(int x, int y, int& sx, int& sy) {
    sx = ((x - ViewX) % MapWidth + MapWidth) % MapWidth * CellSize + CellSize / 2;
    sy = ((y - ViewY) % MapHeight + MapHeight) % MapHeight * CellSize + CellSize / 2;
    return sx > 64 && sx < kW - 100 && sy > 64 && sy < kH - 96;
  }
  static TPoint Centre(const TBox& b, TPoint o = {0, 0}) {
    return {o.X + (b.Left + b.Right) / 2, o.Y + (b.Top + b.Bottom) / 2};
  }
  static TPoint ButtonCentre(int b) {
    return {PanelX + (Buttons[b].Corner[0][0] + Buttons[b].Corner[2][0]) / 2,
            PanelY + (Buttons[b].Corner[0][1] + Buttons[b].Corner[2][1]) / 2};
  }

  const std::filesystem::path Home =
      std::filesystem::temp_directory_path() / ("tidereach-replay-" + std::to_string(getpid()));
  TSdlPlatform Sdl;
  TReplayPlatform Plat{Sdl};
  TSdlApplication App{Sdl};
  TForm1 Form;
  TFormPainter Painter{Form, Sdl};
  std::unique_ptr<TSdlPresenter> Screen;
  std::vector<SDL_Event> Queue;
  int64_t TimerDue = -1;
  TStepCheck* Check = nullptr;
};

void TReplay::Play() {
  // The title, then "New Game" under the pointer and clicked.
  RunFor(300);
  const TPoint title = WindowOrigin(TitleWindow);
  const TPoint newGame{title.X + TitleCaptionX, title.Y + TitleBandTop + TitleBand / 2};
  Move(newGame.X, newGame.Y);
  RunFor(300);
  Click(newGame.X, newGame.Y);
  RunFor(300);
  ASSERT_EQ(Rejim, rjSetup);
  // Two players: the third seat's kind goes round to none; then "< Ok >".
  const TPoint seat = Centre(SetupPlayerBox(2), SetupOrigin());
  Click(seat.X, seat.Y);
  RunFor(300);
  ASSERT_EQ(PlayerCount, 2);
  const TPoint ok = Centre(SetupOkBox, SetupOrigin());
  Click(ok.X, ok.Y);
  RunFor(100);
  ASSERT_EQ(Rejim, rjFlyIn);
  Move(kW / 2, kH / 2 - 40);
  RunFor(40 * 60);
  ASSERT_EQ(Rejim, rjGame);
  ASSERT_EQ(CurPlayer, 0);

  // Two of the person's ships sail, each picked in view and sent to a cell
  // it may reach.
  int moved = 0, shooter = 0;
  for (int i = 1; i <= MaxObjects && moved < 2; ++i) {
    const TObjRec& o = ObjTable[i];
    if (o.Owner != 0 || !IsShip(o.Cls) || o.MoveState != 0) continue;
    // The view goes to the ship, as the panel's list of ships takes it there.
    Form.Centraze(o.X - ViewCols / 2, o.Y - ViewRows / 2);
    RunFor(200);
    int sx, sy;
    if (!CellOnScreen(o.X, o.Y, sx, sy)) continue;
    bool done = false;
    for (int dy = -3; dy <= 3 && !done; ++dy) {
      for (int dx = -3; dx <= 3 && !done; ++dx) {
        const int tx = o.X + dx, ty = o.Y + dy;
        int ex, ey;
        if ((dx == 0 && dy == 0) || tx < 0 || ty < 0 || tx >= MapWidth || ty >= MapHeight) continue;
        if (MapCells[tx][ty].Obj != 0 || !CanMoveTo(o.X, o.Y, tx, ty, o.Cls) || !CellOnScreen(tx, ty, ex, ey)) continue;
        Click(sx, sy);
        RunFor(200);
        Click(ex, ey);
        RunFor(400);
        done = ObjTable[i].X == tx && ObjTable[i].Y == ty;
      }
    }
    if (done) {
      ++moved;
      shooter = i;
    }
  }
  ASSERT_EQ(moved, 2);

  // A salvo: an enemy ship put beside the last one that sailed, a round
  // assigned with Shift and fired at it.
  int enemy = 0;
  for (int i = 1; i <= MaxObjects && enemy == 0; ++i)
    if (ObjTable[i].Owner == 1 && IsShip(ObjTable[i].Cls)) enemy = i;
  ASSERT_GT(enemy, 0);
  const TObjRec& s = ObjTable[shooter];
  int tx = -1, ty = -1;
  for (int d = 0; d < 8 && tx < 0; ++d) {
    const int x = s.X + DirDX[d], y = s.Y + DirDY[d];
    int ex, ey;
    if (x >= 0 && y >= 0 && x < MapWidth && y < MapHeight && MapCells[x][y].Obj == 0 &&
        TerrainOf(MapCells[x][y].Ter) == terSea && CellOnScreen(x, y, ex, ey)) {
      tx = x;
      ty = y;
    }
  }
  ASSERT_GE(tx, 0);
  Form.MoveShipTo(enemy, tx, ty);
  RunFor(200);
  int sx, sy, ex, ey;
  ASSERT_TRUE(CellOnScreen(s.X, s.Y, sx, sy) && CellOnScreen(tx, ty, ex, ey));
  SDL_SetModState(KMOD_LSHIFT);
  Click(sx, sy);
  RunFor(200);
  Click(ex, ey);
  RunFor(2000);
  SDL_SetModState(KMOD_NONE);
  ASSERT_GE(FilmLen, 2);
  ASSERT_EQ(Film[FilmLen - 1].What, acSalvo);
  ASSERT_TRUE(Film[FilmLen].What == acHit || Film[FilmLen].What == acMiss);

  // The turn ends on the wind rose; the computer plays its whole turn, which
  // the ticks inside its pauses show, and ends it.
  const int filmBefore = FilmLen;
  const TPoint rose = Centre(WindRoseBox());
  Click(rose.X, rose.Y);
  RunFor(100);
  for (int n = 0; n < 2000 && !(CurPlayer == 0 && CompBusy == 0); ++n) RunFor(60);
  ASSERT_EQ(CurPlayer, 0);
  ASSERT_GT(FilmLen, filmBefore + 2);  // both ends of turn, and what the computer did between
  ASSERT_EQ(Film[FilmLen].What, acEndTurn);
  RunFor(500);

  // The panel opens; the hint of one of its buttons comes and goes.
  const TPoint open = ButtonCentre(10);
  Click(open.X, open.Y);
  RunFor(1500);
  const TPoint button = ButtonCentre(12);
  Move(button.X, button.Y);
  RunFor(2000);
  Move(kW / 2, kH / 2 - 40);
  RunFor(600);
}

void TReplay::PlayMore() {
  ASSERT_EQ(Rejim, rjGame);
  Move(kW / 2, kH / 2 - 40);
  const SDL_Keycode keys[] = {SDLK_RIGHT, SDLK_RIGHT, SDLK_DOWN, SDLK_LEFT, SDLK_UP, SDLK_UP, SDLK_RIGHT, SDLK_DOWN};
  const int startX = ViewX, startY = ViewY;
  bool scrolled = false;
  for (int n = 0; n < 16; ++n) {
    Key(keys[n % 8]);
    RunFor(n % 3 == 0 ? 900 : 180);
    scrolled = scrolled || ViewX != startX || ViewY != startY;
  }
  ASSERT_TRUE(scrolled);
  // The pointer over the wind rose, then back over the sea, which ripples on.
  const TPoint rose = Centre(WindRoseBox());
  Move(rose.X, rose.Y);
  RunFor(600);
  Move(kW / 3, kH / 3);
  RunFor(4000);
}

class FrameReplayTest : public testing::Test {
protected:
  static std::vector<uint64_t> Run(bool naive, bool& hinted) {
    TReplay replay(naive);
    replay.Play();
    hinted = replay.Hinted;
    return replay.Frames;
  }
};

TEST_F(FrameReplayTest, TheWindowShowsTheSameFramesAsWhenEveryTickWasDrawnAndSentWhole) {
  bool hinted = false, naiveHinted = false;
  const std::vector<uint64_t> frames = Run(false, hinted);
  ASSERT_FALSE(HasFatalFailure());
  if (const char* out = std::getenv("TIDEREACH_RECORD_FRAMES")) {
    if (FILE* f = std::fopen(out, "w")) {
      for (uint64_t h : frames) std::fprintf(f, "0x%016llxull,\n", static_cast<unsigned long long>(h));
      std::fclose(f);
    }
  }
  const std::vector<uint64_t> naive = Run(true, naiveHinted);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(hinted);
  EXPECT_EQ(hinted, naiveHinted);

  // Where the two runs part, and where each parts from the recorded frames.
  auto firstDifference = [](const std::vector<uint64_t>& a, const uint64_t* b, size_t n) {
    const size_t common = std::min(a.size(), n);
    return size_t(std::mismatch(a.begin(), a.begin() + long(common), b).first - a.begin());
  };
  const size_t recorded = std::size(kReplayFrames);
  EXPECT_EQ(frames.size(), naive.size());
  EXPECT_EQ(firstDifference(frames, naive.data(), naive.size()), std::min(frames.size(), naive.size()))
      << "the painter's frames differ from those of a run that draws every tick";
  EXPECT_EQ(naive.size(), recorded);
  EXPECT_EQ(firstDifference(naive, kReplayFrames, recorded), std::min(naive.size(), recorded))
      << "the screens draw otherwise than when the frames were recorded (support/ReplayFrames.h); "
         "if that is meant, record them anew with TIDEREACH_RECORD_FRAMES=file";
  EXPECT_EQ(firstDifference(frames, kReplayFrames, recorded), std::min(frames.size(), recorded));
}

// The sea at rest is put together from kept ripple steps; every such frame
// is the one a full redraw gives, its spans are the pixels that changed, and
// the window shows every frame as the surface holds it: through a whole
// game with the fly-in, sailing, a salvo, the computer's turn, the panel and
// a hint, then scrolling with rests between.
TEST_F(FrameReplayTest, FramesMadeFromKeptRippleStepsAreThoseOfAFullRedraw) {
  TStepCheck check;
  {
    TReplay replay(false, &check);
    replay.Play();
    ASSERT_FALSE(HasFatalFailure());
    replay.PlayMore();
    ASSERT_FALSE(HasFatalFailure());
  }
  // Most of the run's resting frames come from kept steps, those beside a
  // ship in flames too: its flicker goes round with the ripples and keeps
  // them (were it a change of its own, about 30 would).
  EXPECT_GT(check.Replayed, 80);
  EXPECT_EQ(check.Wrong, 0);
  EXPECT_EQ(check.Missing, 0);
  EXPECT_EQ(check.Extra, 0);
  EXPECT_EQ(check.WindowsWrong, 0);
}

}  // namespace
