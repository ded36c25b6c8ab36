// One game tick of the field at 1920 x 1080 on the default map (80 x 40, a
// fixed seed, mode 3 after the fly-in): the redraw into the 8-bit surface,
// the conversion through the palette into the window's streaming texture,
// and SDL's copy of the texture to the window with the present, each against
// a memset of the surface (ScreenW x (ScreenH + 20) bytes) in the same run.
// SDL runs on its dummy video driver, so no display is needed. Prints the
// medians and the ratios at the end.
//
//   ./screens_bench --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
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
#include "platform/sdl/SdlPresenter.h"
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

// The form as the program creates it, a game in mode 3, and the window.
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
    Form.OnRepaint = [this] { ReDrawIsland(Form); };
    for (int n = 0; n < 40 && Rejim == rjFlyIn; ++n) Form.PaintFrame();
    Form.PaintFrame();

    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      Error = std::string("SDL_Init: ") + SDL_GetError();
      return;
    }
    try {
      Presenter = std::make_unique<TSdlPresenter>(TickW, TickH);
    } catch (const std::exception& e) {
      Error = e.what();
      return;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(Presenter->Renderer(), &info) == 0) Renderer = info.name;
  }
  ~TTickScene() {
    Presenter.reset();
    SDL_Quit();
  }

  uint8_t* Pixels() { return Form.Surface->ScanLines[0]; }
  size_t SurfaceBytes() const { return size_t(ScreenW) * size_t(ScreenH + 20); }
  void Redraw() { Form.PaintFrame(); }
  void Convert() {
    Presenter->Convert(*Form.Surface->Bitmap, 0, 0, ScreenW, ScreenH, 0, 0, Form.Surface->GetPalette().get());
  }
  void Show() { Presenter->Show(); }

  TScriptedPlatform Plat;
  TForm1 Form;
  std::unique_ptr<TSdlPresenter> Presenter;
  std::string Renderer = "?";
  std::string Error;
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

// The yardstick: clearing the whole 8-bit surface. The surface's rows lie
// one after the other, so one memset covers them all.
void BM_MemsetSurface(benchmark::State& state) {
  if (!Ready(state)) return;
  TTickScene& s = Scene();
  for (auto _ : state) {
    benchmark::DoNotOptimize(s.Pixels());
    std::memset(s.Pixels(), 0, s.SurfaceBytes());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemsetSurface)->Unit(benchmark::kMillisecond);

// The floor of any conversion: writing every pixel of the 32-bit texture once.
void BM_MemsetTexture(benchmark::State& state) {
  std::vector<uint32_t> texture(size_t(TickW) * TickH);
  for (auto _ : state) {
    benchmark::DoNotOptimize(texture.data());
    std::memset(texture.data(), 0, texture.size() * sizeof(uint32_t));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemsetTexture)->Unit(benchmark::kMillisecond);

void BM_Redraw(benchmark::State& state) {
  if (!Ready(state)) return;
  for (auto _ : state) {
    Scene().Redraw();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Redraw)->Unit(benchmark::kMillisecond);

void BM_Convert(benchmark::State& state) {
  if (!Ready(state)) return;
  Scene().Redraw();  // a real picture, whatever ran before
  for (auto _ : state) Scene().Convert();
}
BENCHMARK(BM_Convert)->Unit(benchmark::kMillisecond);

// SDL's part: the texture copied to the window, and the present.
void BM_Show(benchmark::State& state) {
  if (!Ready(state)) return;
  Scene().Redraw();
  Scene().Convert();
  for (auto _ : state) Scene().Show();
}
BENCHMARK(BM_Show)->Unit(benchmark::kMillisecond);

// The goal's figure: the drawing and the conversion of one tick together.
void BM_RedrawConvert(benchmark::State& state) {
  if (!Ready(state)) return;
  for (auto _ : state) {
    Scene().Redraw();
    Scene().Convert();
  }
}
BENCHMARK(BM_RedrawConvert)->Unit(benchmark::kMillisecond);

// The whole tick as the window sees it.
void BM_WholeTick(benchmark::State& state) {
  if (!Ready(state)) return;
  for (auto _ : state) {
    Scene().Redraw();
    Scene().Convert();
    Scene().Show();
  }
}
BENCHMARK(BM_WholeTick)->Unit(benchmark::kMillisecond);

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
  benchmark::AddCustomContext("sdl_renderer", Scene().Renderer);
  if (!Scene().Error.empty()) {
    // Nothing to measure; the smoke run fails instead of skipping quietly.
    std::fprintf(stderr, "screens_bench: %s\n", Scene().Error.c_str());
    return 1;
  }
  TMedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  const double memset = reporter.Of("BM_MemsetSurface");
  if (memset > 0) {
    std::printf("\nmedians in ms per tick at %dx%d (%s renderer), ratios to the memset of the surface:\n", TickW, TickH,
                Scene().Renderer.c_str());
    std::printf("  %-22s %7.3f\n", "memset of the surface", memset);
    const struct {
      const char* Name;
      const char* Label;
    } parts[] = {
        {"BM_MemsetTexture", "memset of the texture"},
        {"BM_Redraw", "redraw"},
        {"BM_Convert", "conversion"},
        {"BM_Show", "SDL copy and present"},
        {"BM_RedrawConvert", "redraw + conversion"},
        {"BM_WholeTick", "whole tick"},
    };
    for (const auto& p : parts) {
      const double ms = reporter.Of(p.Name);
      if (ms > 0) std::printf("  %-22s %7.3f  %6.1fx\n", p.Label, ms, ms / memset);
    }
    const double goal = reporter.Of("BM_RedrawConvert");
    if (goal > 0)
      std::printf("goal, redraw + conversion under 2 ms and at most 20x the memset: %.3f ms, %.1fx: %s\n", goal,
                  goal / memset, goal < 2.0 && goal / memset <= 20.0 ? "met" : "not met");
  }
  benchmark::Shutdown();
  return 0;
}
