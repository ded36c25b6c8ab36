// SPDX-License-Identifier: GPL-3.0-or-later
// One game tick of the field at 1920 x 1080 on the default map (80 x 40, a
// fixed seed, mode 3 after the fly-in), as the program runs it: the frame
// (the record of the screen's inputs, the redraw into the 8-bit surface, the
// frame step), then the painter, which sends the rows that changed through
// the palette into the window's surface and to the display, through the real
// presenter on SDL's dummy video driver (no display needed). Beside it, in
// the same run: a memcpy of one 32-bit frame (the yardstick), the parts of
// the tick, a tick that scrolls (every pixel changes), a tick of the title
// at rest, and the same field ticks shown enlarged twice in a 3840 x 2160
// window. Prints the medians and their ratios to the memcpy.
//
//   ./screens_bench --benchmark_repetitions=15 --benchmark_enable_random_interleaving=true
//                   --benchmark_report_aggregates_only=true
//
// (Interleaved, the repetitions of each benchmark share the machine's quiet
// and busy moments alike, which keeps the ratios steady on a shared machine.)
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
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
    Window4K.reset();
    SDL_Quit();
  }

  // A tick of the program: the frame, then the paint.
  void Tick() {
    Form.PaintFrame();
    Painter.Paint(false);
  }

  // The same picture in a 3840 x 2160 window, enlarged twice, through a
  // painter of its own; made on first use.
  bool ShowIn4K() {
    if (!Window4K) {
      TWindowSetup setup;
      setup.PictureW = TickW;
      setup.PictureH = TickH;
      setup.WindowW = 2 * TickW;
      setup.WindowH = 2 * TickH;
      try {
        Window4K = std::make_unique<TSdlPresenter>(setup);
      } catch (const std::exception& e) {
        Error4K = e.what();
        return false;
      }
      Painter4K.ShowOn(*Window4K);
    }
    Form.Window = Window4K.get();
    Form.OnRepaint = [this] { Painter4K.Redraw(); };
    Painter4K.Paint(true);
    return true;
  }
  void Tick4K() {
    Form.PaintFrame();
    Painter4K.Paint(false);
  }
  void ShowIn1080p() {
    Form.Window = Window.get();
    Form.OnRepaint = [this] { Painter.Redraw(); };
    Painter.Paint(true);
  }

  TScriptedPlatform Plat;
  TSdlPlatform Hints;  // the hint the painter draws: none here
  TForm1 Form;
  TFormPainter Painter{Form, Hints};
  std::unique_ptr<TSdlPresenter> Window;
  std::string Error;
  TFormPainter Painter4K{Form, Hints};
  std::unique_ptr<TSdlPresenter> Window4K;
  std::string Error4K;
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

// The field tick and the scrolling tick with the picture enlarged twice in a
// 3840 x 2160 window.
template <bool Scrolling>
void ScaledTick(benchmark::State& state) {
  if (!Ready(state)) return;
  if (!Scene().ShowIn4K()) {
    state.SkipWithError(Scene().Error4K.c_str());
    return;
  }
  const int x = ViewX;
  for (auto _ : state) {
    if (Scrolling) ViewX = ViewX == x ? (x + 1) % MapWidth : x;
    Scene().Tick4K();
  }
  ViewX = x;
  Scene().ShowIn1080p();
}
void BM_FieldTick4K(benchmark::State& state) { ScaledTick<false>(state); }
BENCHMARK(BM_FieldTick4K)->Unit(benchmark::kMillisecond);
void BM_ScrollingTick4K(benchmark::State& state) { ScaledTick<true>(state); }
BENCHMARK(BM_ScrollingTick4K)->Unit(benchmark::kMillisecond);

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
      const std::string name = run.run_name.function_name;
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
        {"BM_ScrollingTick", "scrolling field tick"},
        {"BM_TitleTick", "title tick at rest"},
        {"BM_FieldTick4K", "field tick, 2x in 3840x2160"},
        {"BM_ScrollingTick4K", "scrolling tick, 2x in 3840x2160"},
    };
    for (const auto& p : parts) {
      const double ms = reporter.Of(p.Name);
      if (ms > 0) std::printf("  %-30s %7.3f  %6.2fx\n", p.Label, ms, ms / yardstick);
    }
    const double goal = reporter.Of("BM_FieldTick");
    if (goal > 0)
      std::printf("goal, a field tick (draw, conversion, present) at most 1.5 ms: %.3f ms, %.2fx the memcpy: %s\n",
                  goal, goal / yardstick, goal <= 1.5 ? "met" : "not met");
    const double scaled = reporter.Of("BM_FieldTick4K");
    if (goal > 0 && scaled > 0)
      std::printf("goal, the field tick enlarged twice at most 1.5x the tick at 1920x1080: %.2fx: %s\n", scaled / goal,
                  scaled <= 1.5 * goal ? "met" : "not met");
  }
  benchmark::Shutdown();
  return 0;
}
