// SPDX-License-Identifier: GPL-3.0-or-later
// The field redraw through our run blitters, against SDL2's own colour-keyed
// RLE blit of the same frames at the same places and against a memset of the
// surface, in one run. A typical 1920 x 1088 field: per 64 x 64 cell four
// 32 x 32 terrain quarters (sea with a few ripples, coast, land), the grid
// overlay of the cell (a line on two edges and a few dots: many one-pixel
// runs), and a ship in one cell of eight. Prints the medians and the ratios.
//
//   ./blit_bench                      the whole comparison
//   ./blit_bench --benchmark_filter=Field
#include <SDL_pixels.h>
#include <SDL_surface.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "graphics/DrawSurf.h"
#include "graphics/Sprites.h"

namespace {

constexpr int fieldW = 1920, fieldH = 1088, cell = 64, quarter = 32;

// An 8-bit picture; index 0 is the key colour.
struct TPicture {
  int W = 0, H = 0;
  std::vector<uint8_t> Pixels;
  uint8_t& At(int x, int y) { return Pixels[size_t(y) * size_t(W) + size_t(x)]; }
};

TPicture Blank(int w, int h) { return {w, h, std::vector<uint8_t>(size_t(w) * size_t(h), 0)}; }

// Sea: opaque water in a few shades, and a few rows where ripples leave gaps
// of the key colour, so those rows fall into two or three runs.
TPicture SeaTile(std::mt19937& rng, int phase) {
  TPicture p = Blank(quarter, quarter);
  for (int y = 0; y < quarter; ++y)
    for (int x = 0; x < quarter; ++x) p.At(x, y) = uint8_t(40 + (x + y + phase) % 4);
  for (int ripple = 0; ripple < 4; ++ripple) {
    const int y = int(rng() % quarter), x = 2 + int(rng() % (quarter - 8));
    for (int k = 0; k < 1 + int(rng() % 3); ++k) p.At(x + 2 * k, y) = 0;
  }
  return p;
}

TPicture LandTile() {
  TPicture p = Blank(quarter, quarter);
  for (int y = 0; y < quarter; ++y)
    for (int x = 0; x < quarter; ++x) p.At(x, y) = uint8_t(90 + (x * 7 + y * 3) % 5);
  return p;
}

// Coast: land grows from the corners named by the mask (1 top left, 2 top
// right, 4 bottom left, 8 bottom right) with a wavy shore; the rest is left
// transparent, so rows hold partial runs of every length.
TPicture CoastTile(int mask, std::mt19937& rng) {
  TPicture p = Blank(quarter, quarter);
  const double wobble = double(rng() % 100) / 17.0;
  const int cx[4] = {0, quarter, 0, quarter}, cy[4] = {0, 0, quarter, quarter};
  for (int y = 0; y < quarter; ++y)
    for (int x = 0; x < quarter; ++x) {
      bool land = false;
      for (int k = 0; k < 4; ++k) {
        if (!(mask & (1 << k))) continue;
        const double d = std::hypot(x - cx[k], y - cy[k]);
        land |= d < 22 + 3 * std::sin(0.5 * (x + y) + wobble);
      }
      if (land) p.At(x, y) = uint8_t(60 + (x ^ y) % 6);
    }
  return p;
}

TPicture GridOverlay() {
  TPicture p = Blank(cell, cell);
  for (int x = 0; x < cell; ++x) p.At(x, 0) = 200;
  for (int y = 1; y < cell; ++y) p.At(0, y) = 200;
  for (const int d : {16, 48})
    for (const int e : {16, 48}) p.At(d, e) = 201;
  return p;
}

// A ship of about 48 x 48: a hull, two masts with sails, a flag.
TPicture Ship() {
  TPicture p = Blank(48, 48);
  for (int y = 30; y < 44; ++y) {
    const int inset = (y - 30) / 2;
    for (int x = 2 + inset; x < 46 - inset; ++x) p.At(x, y) = uint8_t(120 + (y % 3));
  }
  for (const int mast : {16, 32}) {
    for (int y = 4; y < 30; ++y) p.At(mast, y) = 130;
    for (int y = 8; y < 26; ++y) {
      const int half = (y - 6) / 3;
      for (int x = mast - half; x <= mast + half; ++x)
        if (x != mast) p.At(x, y) = 140;
    }
  }
  for (int y = 2; y < 6; ++y)
    for (int x = 33; x < 39; ++x) p.At(x, y) = 150;
  return p;
}

struct TPlacement {
  int Frame, X, Y;
};

// The frames and where the field puts them.
struct TScene {
  std::vector<TPicture> Pictures;
  std::vector<TPlacement> Tiles, Grid, Ships;
  size_t Runs = 0;
};

TScene MakeField() {
  TScene s;
  std::mt19937 rng(1714);
  const int sea0 = 0;  // three phases
  for (int phase = 0; phase < 3; ++phase) s.Pictures.push_back(SeaTile(rng, phase));
  const int coast0 = 3;  // masks 1 to 14
  for (int mask = 1; mask <= 14; ++mask) s.Pictures.push_back(CoastTile(mask, rng));
  const int land = int(s.Pictures.size());
  s.Pictures.push_back(LandTile());
  const int grid = int(s.Pictures.size());
  s.Pictures.push_back(GridOverlay());
  const int ship = int(s.Pictures.size());
  s.Pictures.push_back(Ship());

  // A sea with islands: most cells open water, some coast, a few all land.
  for (int cy = 0; cy < fieldH / cell; ++cy)
    for (int cx = 0; cx < fieldW / cell; ++cx) {
      const double h = std::sin(cx * 0.45) + std::cos(cy * 0.6 + cx * 0.1);
      const unsigned kind = h > 1.2 ? 2 : h > 0.6 ? 1 : 0;
      for (int q = 0; q < 4; ++q) {
        const int frame = kind == 2 ? land : kind == 1 ? coast0 + int(rng() % 14) : sea0 + int(rng() % 3);
        s.Tiles.push_back({frame, cx * cell + (q % 2) * quarter, cy * cell + (q / 2) * quarter});
      }
      s.Grid.push_back({grid, cx * cell, cy * cell});
      if (kind == 0 && rng() % 8 == 0) s.Ships.push_back({ship, cx * cell + 8, cy * cell + 8});
    }
  return s;
}

std::vector<TPlacement> Select(const TScene& s, const std::string& part) {
  std::vector<TPlacement> all;
  if (part == "Field" || part == "Tiles") all.insert(all.end(), s.Tiles.begin(), s.Tiles.end());
  if (part == "Field" || part == "Grid") all.insert(all.end(), s.Grid.begin(), s.Grid.end());
  if (part == "Field") all.insert(all.end(), s.Ships.begin(), s.Ships.end());
  return all;
}

const TScene& Field() {
  static const TScene scene = MakeField();
  return scene;
}

// ---- Ours ------------------------------------------------------------------

struct TOurs {
  TSprite Set;
  TDrawSurface Surface;
  TOurs() {
    for (const TPicture& p : Field().Pictures) {
      TBitmap bitmap;
      bitmap.SetWidth(p.W + 1);  // a key column beside the picture
      bitmap.SetHeight(p.H);
      for (int y = 0; y < p.H; ++y) std::memcpy(bitmap.ScanLine(y), &p.Pixels[size_t(y) * p.W], size_t(p.W));
      Set.CaptureFrame(bitmap, {0, 0, p.W, p.H}, p.W, 0);
    }
    Surface.SetWidth(fieldW);
    Surface.SetHeight(fieldH);
    Surface.SetPixelFormat(pf8bit);
  }
  void Draw(const std::vector<TPlacement>& list) {
    for (const TPlacement& at : list) {
      Set.SelectFrame(at.Frame);
      Set.Draw(Surface, at.X, at.Y, 0);
    }
  }
};

// ---- SDL2 ------------------------------------------------------------------

struct TSdl {
  SDL_Palette* Palette = nullptr;
  std::vector<SDL_Surface*> Frames;
  SDL_Surface* Target = nullptr;
  // SDL draws into the very memory of our surface: the same target, the same
  // state of the caches.
  explicit TSdl(TDrawSurface& surface) {
    // One palette shared by every surface: the blit then maps nothing.
    Palette = SDL_AllocPalette(256);
    SDL_Color colors[256];
    for (int i = 0; i < 256; ++i) colors[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i * 7), 255};
    SDL_SetPaletteColors(Palette, colors, 0, 256);
    for (const TPicture& p : Field().Pictures) {
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, p.W, p.H, 8, SDL_PIXELFORMAT_INDEX8);
      for (int y = 0; y < p.H; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, &p.Pixels[size_t(y) * p.W], size_t(p.W));
      SDL_SetSurfacePalette(s, Palette);
      SDL_SetColorKey(s, SDL_TRUE | SDL_RLEACCEL, 0);
      Frames.push_back(s);
    }
    Target = SDL_CreateRGBSurfaceWithFormatFrom(surface.ScanLines[0], fieldW, fieldH, 8, surface.Bitmap->RowBytes(),
                                                SDL_PIXELFORMAT_INDEX8);
    SDL_SetSurfacePalette(Target, Palette);
  }
  ~TSdl() {
    for (SDL_Surface* s : Frames) SDL_FreeSurface(s);
    SDL_FreeSurface(Target);
    SDL_FreePalette(Palette);
  }
  void Draw(const std::vector<TPlacement>& list) {
    for (const TPlacement& at : list) {
      SDL_Rect to{at.X, at.Y, 0, 0};
      SDL_BlitSurface(Frames[size_t(at.Frame)], nullptr, Target, &to);
    }
  }
  // The frames are run-length encoded at their first blit.
  bool AllEncoded() const {
    for (const SDL_Surface* s : Frames)
      if (!(s->flags & SDL_RLEACCEL)) return false;
    return true;
  }
};

TOurs& OurSide() {
  static TOurs ours;
  return ours;
}

TSdl& SdlSide() {
  static TSdl sdl(OurSide().Surface);
  return sdl;
}

// Both draw the same picture, or the comparison means nothing.
bool SamePicture() {
  const std::vector<TPlacement> all = Select(Field(), "Field");
  TOurs& ours = OurSide();
  TSdl& sdl = SdlSide();
  auto picture = [&] {
    return std::vector<uint8_t>(ours.Surface.ScanLines[0], ours.Surface.ScanLines[fieldH - 1] + fieldW);
  };
  for (auto* line : ours.Surface.ScanLines) std::memset(line, 0, fieldW);
  ours.Draw(all);
  const std::vector<uint8_t> drawnByUs = picture();
  for (auto* line : ours.Surface.ScanLines) std::memset(line, 0, fieldW);
  sdl.Draw(all);
  return picture() == drawnByUs && sdl.AllEncoded();
}

size_t RunsIn(const std::vector<TPlacement>& list) {
  size_t runs = 0;
  for (const TPlacement& at : list) runs += OurSide().Set.Frames[size_t(at.Frame)]->RunCount;
  return runs;
}

void RunOurs(benchmark::State& state, const std::string& part) {
  if (!SamePicture()) state.SkipWithError("our picture differs from SDL's, or SDL did not encode");
  const std::vector<TPlacement> list = Select(Field(), part);
  TOurs& ours = OurSide();
  for (auto _ : state) {
    ours.Draw(list);
    benchmark::ClobberMemory();
  }
  state.counters["frames"] = double(list.size());
  state.counters["runs"] = double(RunsIn(list));
}

void RunSdl(benchmark::State& state, const std::string& part) {
  if (!SamePicture()) state.SkipWithError("our picture differs from SDL's, or SDL did not encode");
  const std::vector<TPlacement> list = Select(Field(), part);
  TSdl& sdl = SdlSide();
  for (auto _ : state) {
    sdl.Draw(list);
    benchmark::ClobberMemory();
  }
  state.counters["frames"] = double(list.size());
}

void RunMemset(benchmark::State& state) {
  TDrawSurface& surface = OurSide().Surface;
  const size_t bytes = size_t(surface.Bitmap->RowBytes()) * size_t(fieldH);
  uint8_t value = 0;
  for (auto _ : state) {
    std::memset(surface.ScanLines[0], ++value, bytes);
    benchmark::ClobberMemory();
  }
}

// Ours and SDL's take turns, redraw by redraw, so that the ratio holds even
// when the speed of a shared machine drifts during the run.
void RunTurnAbout(benchmark::State& state, const std::string& part) {
  if (!SamePicture()) state.SkipWithError("our picture differs from SDL's, or SDL did not encode");
  const std::vector<TPlacement> list = Select(Field(), part);
  TOurs& ours = OurSide();
  TSdl& sdl = SdlSide();
  using TClock = std::chrono::steady_clock;
  std::vector<double> oursMs, sdlMs;
  for (auto _ : state) {
    const auto t0 = TClock::now();
    ours.Draw(list);
    benchmark::ClobberMemory();
    const auto t1 = TClock::now();
    sdl.Draw(list);
    benchmark::ClobberMemory();
    const auto t2 = TClock::now();
    oursMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    sdlMs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
  }
  auto median = [](std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  const double o = median(oursMs), d = median(sdlMs);
  state.counters["ours_ms"] = o;
  state.counters["sdl_ms"] = d;
  state.counters["ours/sdl"] = d > 0 ? o / d : 0;
}

// Keeps the median of every benchmark for the ratios printed at the end.
class TMedianReporter : public benchmark::ConsoleReporter {
public:
  std::map<std::string, double> Medians;
  std::map<std::string, std::map<std::string, double>> Counters;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        Medians[run.run_name.function_name] = run.GetAdjustedRealTime();
      if (run.run_type == Run::RT_Iteration)
        for (const auto& [name, counter] : run.counters) Counters[run.run_name.function_name][name] = counter.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const char* parts[] = {"Field", "Tiles", "Grid"};
  // Repetitions give the medians; the time is that of one whole redraw.
  auto repeat = [](benchmark::internal::Benchmark* b) {
    b->Repetitions(11)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
  };
  for (const char* part : parts) {
    repeat(benchmark::RegisterBenchmark((std::string("Ours/") + part).c_str(), RunOurs, std::string(part)));
    repeat(benchmark::RegisterBenchmark((std::string("Sdl/") + part).c_str(), RunSdl, std::string(part)));
  }
  repeat(benchmark::RegisterBenchmark("Memset/Field", RunMemset));
  for (const char* part : parts)
    benchmark::RegisterBenchmark((std::string("TurnAbout/") + part).c_str(), RunTurnAbout, std::string(part))
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  TMedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  auto median = [&](const std::string& name) {
    const auto it = reporter.Medians.find(name);
    return it == reporter.Medians.end() ? 0.0 : it->second;
  };
  std::printf("\nmedians in ms per redraw, ratios ours / reference:\n");
  for (const char* part : parts) {
    const double ours = median(std::string("Ours/") + part), sdl = median(std::string("Sdl/") + part);
    if (ours > 0 && sdl > 0) std::printf("  %-6s ours %.3f  SDL %.3f  ours/SDL %.2f\n", part, ours, sdl, ours / sdl);
  }
  const double ours = median("Ours/Field"), mem = median("Memset/Field");
  if (ours > 0 && mem > 0) std::printf("  Field  memset %.3f  ours/memset %.2f\n", mem, ours / mem);
  std::printf("taking turns, redraw by redraw (medians):\n");
  for (const char* part : parts) {
    auto& c = reporter.Counters[std::string("TurnAbout/") + part];
    if (c["sdl_ms"] > 0)
      std::printf("  %-6s ours %.3f  SDL %.3f  ours/SDL %.2f\n", part, c["ours_ms"], c["sdl_ms"], c["ours/sdl"]);
  }
  benchmark::Shutdown();
  return 0;
}
