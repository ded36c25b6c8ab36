// SPDX-License-Identifier: GPL-3.0-or-later
// One game tick of the field at 1920 x 1080 on the default map (80 x 40, a
// fixed seed, mode 3 after the fly-in), as the program runs it: the frame
// (the record of the screen's inputs, the redraw into the 8-bit surface, the
// frame step), then the painter, which sends the rows that changed through
// the palette into the window's surface and to the display, through the real
// presenter on SDL's dummy video driver (no display needed). Beside it, in
// the same run: a memcpy of one 32-bit frame (the yardstick), the parts of
// the tick, a tick that scrolls (every pixel changes), a tick of the title
// at rest, and the same field ticks shown enlarged at every picture size
// the Options offer (125, 150, 175 % sharp-bilinear, 200 % whole, in windows
// of 2400 x 1350 up to 3840 x 2160), and the field as 1920 x 1080 plays it
// at Auto: a 1280 x 720 picture at 150 %. Prints the medians and their
// ratios to the memcpy and to the tick at 100 %.
//
//   ./screens_bench --benchmark_repetitions=15 --benchmark_enable_random_interleaving=true
//                   --benchmark_report_aggregates_only=true
//
// (Interleaved, the repetitions of each benchmark share the machine's quiet
// and busy moments alike, which keeps the ratios steady on a shared machine.)
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/Form1.h"
#include "game/Random.h"
#include "platform/scripted/ScriptedPlatform.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlPresenter.h"
#include "program/FormPainter.h"
#include "program/ScreenInputs.h"
#include "screens/Screens.h"

namespace {

constexpr int TickW = 1920, TickH = 1080;
constexpr uint64_t TickSeed = 1;

// The generated data: $TIDEREACH_DATA_DIR, or ../bin beside this program.
std::filesystem::path DataFolder() {
  if (const char* env = std::getenv("TIDEREACH_DATA_DIR"); env != nullptr && *env != 0) return env;
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (ec ? std::filesystem::current_path() : self.parent_path()) / ".." / "bin";
}

// The form as the program creates it, a game in mode 3, the window and the
// painter wired as the program wires them.
class TTickScene {
public:
  TTickScene() {
    Plat.ScreenWidth = TickW;
    Plat.ScreenHeight = TickH;
    Plat.ProgramFile = (DataFolder() / "tidereach").string();
    ResetGameState();
    Form.FormCreate();
    if (!Form.Sprite || Form.Sprite->FrameCount == 0) {
      Error = "no sprite set in " + DataFolder().string();
      return;
    }
    Plat.Seed = TickSeed;
    RandSeed(TickSeed);
    Form.NewGame();
    if (!Plat.Boxes.empty()) {
      Error = "the new game said: " + Plat.Boxes.front().Text;
      return;
    }
    Form.OnRepaint = [this] { Painter.Redraw(); };
    for (int n = 0; n < 40 && Rejim == rjFlyIn; ++n) Form.PaintFrame();
    Form.PaintFrame();

    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      Error = std::string("SDL_Init: ") + SDL_GetError();
      return;
    }
    try {
      Window = std::make_unique<TSdlPresenter>(TickW, TickH);
    } catch (const std::exception& e) {
      Error = e.what();
      return;
    }
    Form.Window = Window.get();
    Painter.ShowOn(*Window);
    Painter.Paint(true);
  }
  ~TTickScene() {
    Form.Window = nullptr;
    Window.reset();
    Sized.clear();
    SDL_Quit();
  }

  // A tick of the program: the frame, then the paint.
  void Tick() {
    Form.PaintFrame();
    Painter.Paint(false);
  }

  // The same picture shown at percent in a window of its own (3840 x 2160
  // at 200 %), through a painter of its own; made on first use. At Auto,
  // the game laid out for 1280 x 720 shown at 150 % in 1920 x 1080.
  bool ShowAt(int percent, bool automatic = false) {
    const int key = automatic ? -percent : percent;
    TShown& shown = Sized[key];
    if (!shown.Window) {
      TWindowSetup setup;
      setup.PictureW = automatic ? AutoW : TickW;
      setup.PictureH = automatic ? AutoH : TickH;
      setup.Wanted = percent;
      setup.WindowW = automatic ? TickW : TickW * percent / 100;
      setup.WindowH = automatic ? TickH : TickH * percent / 100;
      try {
        shown.Window = std::make_unique<TSdlPresenter>(setup);
      } catch (const std::exception& e) {
        SizedError = e.what();
        return false;
      }
      shown.Painter = std::make_unique<TFormPainter>(Form, Hints);
      shown.Painter->ShowOn(*shown.Window);
    }
    if (automatic) Form.ResizeScreen(AutoW, AutoH);
    Form.Window = shown.Window.get();
    Form.OnRepaint = [&shown] { shown.Painter->Redraw(); };
    Sizing = &shown;
    shown.Painter->Forget();
    Form.PaintFrame();
    shown.Painter->Paint(true);
    return true;
  }
  void TickSized() {
    Form.PaintFrame();
    Sizing->Painter->Paint(false);
  }
  void ShowIn1080p() {
    Form.ResizeScreen(TickW, TickH);
    Form.Window = Window.get();
    Form.OnRepaint = [this] { Painter.Redraw(); };
    Painter.Forget();
    Form.PaintFrame();
    Painter.Paint(true);
  }

  TScriptedPlatform Plat;
  TSdlPlatform Hints;  // the hint the painter draws: none here
  TForm1 Form;
  TFormPainter Painter{Form, Hints};
  std::unique_ptr<TSdlPresenter> Window;
  std::string Error;
  struct TShown {
    std::unique_ptr<TSdlPresenter> Window;
    std::unique_ptr<TFormPainter> Painter;
  };
  std::map<int, TShown> Sized;  // by percent; at Auto by minus percent
  TShown* Sizing = nullptr;
  std::string SizedError;
  static constexpr int AutoW = 1280, AutoH = 720;
};

TTickScene& Scene() {
  static TTickScene scene;
  return scene;
}

bool Ready(benchmark::State& state) {
  if (Scene().Error.empty()) return true;
  state.SkipWithError(Scene().Error.c_str());
  return false;
}

// The yardstick: copying one 32-bit frame of the screen.
void BM_MemcpyFrame(benchmark::State& state) {
  std::vector<uint32_t> from(size_t(TickW) * TickH, 0x00336699), to(from.size());
  for (auto _ : state) {
    benchmark::DoNotOptimize(from.data());
    std::memcpy(to.data(), from.data(), to.size() * sizeof(uint32_t));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemcpyFrame)->Unit(benchmark::kMillisecond);

// The record of the screen's inputs, taken and compared every tick.
void BM_ScreenInputs(benchmark::State& state) {
  if (!Ready(state)) return;
  TScreenInputs inputs;
  for (auto _ : state) benchmark::DoNotOptimize(inputs.Changed());
}
BENCHMARK(BM_ScreenInputs)->Unit(benchmark::kMillisecond);

// The drawing alone, with the frame step it runs with.
void BM_Redraw(benchmark::State& state) {
  if (!Ready(state)) return;
  for (auto _ : state) {
    ReDrawIsland(Scene().Form);
    Scene().Form.StepFrame();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Redraw)->Unit(benchmark::kMillisecond);

// The goal's figure: one tick of the field at rest, whose ripples move.
void BM_FieldTick(benchmark::State& state) {
  if (!Ready(state)) return;
  for (auto _ : state) Scene().Tick();
}
BENCHMARK(BM_FieldTick)->Unit(benchmark::kMillisecond);

// A tick that scrolls the view by a cell: every pixel goes out.
void BM_ScrollingTick(benchmark::State& state) {
  if (!Ready(state)) return;
  const int x = ViewX;
  for (auto _ : state) {
    ViewX = ViewX == x ? (x + 1) % MapWidth : x;
    Scene().Tick();
  }
  ViewX = x;
}
BENCHMARK(BM_ScrollingTick)->Unit(benchmark::kMillisecond);

// The field tick and the scrolling tick with the picture shown at
// state.range(0) percent.
template <bool Scrolling>
void SizedTick(benchmark::State& state, bool automatic) {
  if (!Ready(state)) return;
  if (!Scene().ShowAt(int(state.range(0)), automatic)) {
    state.SkipWithError(Scene().SizedError.c_str());
    return;
  }
  const int x = ViewX;
  for (auto _ : state) {
    if (Scrolling) ViewX = ViewX == x ? (x + 1) % MapWidth : x;
    Scene().TickSized();
  }
  ViewX = x;
  Scene().ShowIn1080p();
}
void BM_FieldTickSized(benchmark::State& state) { SizedTick<false>(state, false); }
BENCHMARK(BM_FieldTickSized)->Arg(125)->Arg(150)->Arg(175)->Arg(200)->Unit(benchmark::kMillisecond);
void BM_ScrollingTickSized(benchmark::State& state) { SizedTick<true>(state, false); }
BENCHMARK(BM_ScrollingTickSized)->Arg(150)->Arg(200)->Unit(benchmark::kMillisecond);
// 1920 x 1080 at Auto: the game's 1280 x 720 picture at 150 %.
void BM_FieldTickAuto(benchmark::State& state) { SizedTick<false>(state, true); }
BENCHMARK(BM_FieldTickAuto)->Arg(150)->Unit(benchmark::kMillisecond);
void BM_ScrollingTickAuto(benchmark::State& state) { SizedTick<true>(state, true); }
BENCHMARK(BM_ScrollingTickAuto)->Arg(150)->Unit(benchmark::kMillisecond);

// Caches as a real wait between ticks leaves them: the game sleeps 60 ms, and
// the rest of the desktop runs meanwhile. Written through a buffer twice the
// size of the last level cache (at least 64 MB), one byte a line.
void EvictCaches() {
  static std::vector<uint8_t> buffer = [] {
    const long llc = sysconf(_SC_LEVEL3_CACHE_SIZE);
    return std::vector<uint8_t>(std::max<size_t>(size_t(64) << 20, llc > 0 ? size_t(llc) * 2 : 0));
  }();
  for (size_t i = 0; i < buffer.size(); i += 64) buffer[i] = uint8_t(buffer[i] + 1);
  benchmark::DoNotOptimize(buffer.data());
}

// The field tick at rest as the program paces it: one every 60 ms, the
// caches evicted and the wait slept outside the timed part; at 100 % or
// state.range(0) percent (200: 3840 x 2160).
void BM_FieldTickPaced(benchmark::State& state) {
  if (!Ready(state)) return;
  const int percent = int(state.range(0));
  if (percent != 100 && !Scene().ShowAt(percent)) {
    state.SkipWithError(Scene().SizedError.c_str());
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    EvictCaches();
    std::this_thread::sleep_for(std::chrono::milliseconds(TForm1::kTickMs));
    state.ResumeTiming();
    if (percent == 100)
      Scene().Tick();
    else
      Scene().TickSized();
  }
  if (percent != 100) Scene().ShowIn1080p();
}
BENCHMARK(BM_FieldTickPaced)->Arg(100)->Arg(200)->Iterations(20)->Unit(benchmark::kMillisecond);

// A tick of the title at rest: nothing is drawn, nothing is sent.
void BM_TitleTick(benchmark::State& state) {
  if (!Ready(state)) return;
  TForm1& form = Scene().Form;
  const int32_t mode = Rejim;
  const int32_t player = CurPlayer;
  CurPlayer = -1;
  form.SetREJIM(rjTitle);
  Scene().Tick();
  for (auto _ : state) Scene().Tick();
  CurPlayer = player;
  form.SetREJIM(uint32_t(mode));
  Scene().Tick();
}
BENCHMARK(BM_TitleTick)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's median (or its one run when not repeated) for the
// ratios printed at the end.
class TMedianReporter : public benchmark::ConsoleReporter {
public:
  std::map<std::string, double> Medians, Singles;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const std::string name = run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        Medians[name] = run.GetAdjustedRealTime();
      if (run.run_type == Run::RT_Iteration) Singles[name] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  double Of(const std::string& name) const {
    if (auto it = Medians.find(name); it != Medians.end()) return it->second;
    if (auto it = Singles.find(name); it != Singles.end()) return it->second;
    return 0;
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::AddCustomContext("screen", std::to_string(TickW) + "x" + std::to_string(TickH));
  if (!Scene().Error.empty()) {
    // Nothing to measure; the smoke run fails instead of skipping quietly.
    std::fprintf(stderr, "screens_bench: %s\n", Scene().Error.c_str());
    return 1;
  }
  benchmark::AddCustomContext("window_format", SDL_GetPixelFormatName(Scene().Window->Format()));
  TMedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  const double yardstick = reporter.Of("BM_MemcpyFrame");
  if (yardstick > 0) {
    std::printf("\nmedians in ms at %dx%d, ratios to a memcpy of one 32-bit frame:\n", TickW, TickH);
    std::printf("  %-30s %7.3f\n", "memcpy of a 32-bit frame", yardstick);
    const struct {
      const char* Name;
      const char* Label;
    } parts[] = {
        {"BM_ScreenInputs", "record of the screen's inputs"},
        {"BM_Redraw", "redraw and frame step"},
        {"BM_FieldTick", "field tick"},
        {"BM_FieldTickPaced/100", "field tick, paced, cold caches"},
        {"BM_FieldTickPaced/200", "paced, 200 % (3840x2160)"},
        {"BM_ScrollingTick", "scrolling field tick"},
        {"BM_TitleTick", "title tick at rest"},
        {"BM_FieldTickSized/125", "field tick, 125 % (2400x1350)"},
        {"BM_FieldTickSized/150", "field tick, 150 % (2880x1620)"},
        {"BM_FieldTickSized/175", "field tick, 175 % (3360x1890)"},
        {"BM_FieldTickSized/200", "field tick, 200 % (3840x2160)"},
        {"BM_ScrollingTickSized/150", "scrolling tick, 150 %"},
        {"BM_ScrollingTickSized/200", "scrolling tick, 200 %"},
        {"BM_FieldTickAuto/150", "field tick, 1280x720 at 150 %"},
        {"BM_ScrollingTickAuto/150", "scrolling, 1280x720 at 150 %"},
    };
    const double goal = reporter.Of("BM_FieldTick");
    for (const auto& p : parts) {
      const double ms = reporter.Of(p.Name);
      if (ms > 0)
        std::printf("  %-30s %7.3f  %6.2fx  %6.2fx the tick at 100 %%\n", p.Label, ms, ms / yardstick,
                    goal > 0 ? ms / goal : 0.0);
    }
    if (goal > 0)
      std::printf("goal, a field tick (draw, conversion, present) at most 1.5 ms: %.3f ms, %.2fx the memcpy: %s\n",
                  goal, goal / yardstick, goal <= 1.5 ? "met" : "not met");
    const double paced = reporter.Of("BM_FieldTickPaced/100");
    if (paced > 0)
      std::printf("goal, the paced field tick at most 2x the memcpy: %.3f ms, %.2fx: %s\n", paced, paced / yardstick,
                  paced <= 2 * yardstick ? "met" : "not met");
    const double scaled = reporter.Of("BM_FieldTickSized/200");
    if (goal > 0 && scaled > 0)
      std::printf("goal, the field tick enlarged twice at most 1.5x the tick at 1920x1080: %.2fx: %s\n", scaled / goal,
                  scaled <= 1.5 * goal ? "met" : "not met");
    const double between = reporter.Of("BM_FieldTickSized/150");
    if (goal > 0 && between > 0)
      std::printf("the field tick at 150 %% against the tick at 100 %%: %.2fx\n", between / goal);
  }
  benchmark::Shutdown();
  return 0;
}
