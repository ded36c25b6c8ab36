// SPDX-License-Identifier: GPL-3.0-or-later
// tidereach-shots: pictures of every screen of the game as the game paints
// them, for looking at the screens at a given screen size. A developer tool.
//
//   tidereach-shots [--size WxH] [--out DIR] [--data DIR] [--seed N]
//   tidereach-shots --list
//   tidereach-shots --crop IN.png X Y W H ZOOM OUT.png
//
// The first form creates the form on the scripted platform for a W x H
// screen (800x600 if not given), reading kestra.pal and kestra.spr from DIR
// (the tool's own folder if not given), and writes one PNG per shot into the
// --out folder (the current one if not given), printing each path. --seed
// gives the new game's dice. --list prints the file names without painting.
// The last form enlarges a part of a picture, for a closer look.
#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/screen-shots/Shots.h"

namespace {

constexpr const char* Usage =
    "usage: tidereach-shots [--size WxH] [--out DIR] [--data DIR] [--seed N]\n"
    "       tidereach-shots --list\n"
    "       tidereach-shots --crop IN.png X Y W H ZOOM OUT.png\n";

std::filesystem::path OwnFolder() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : self.parent_path();
}

// A whole number in [low, high], or false.
bool ParseInt(const std::string& text, long low, long high, long& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtol(text.c_str(), &end, 10);
  return *end == 0 && value >= low && value <= high;
}

bool ParseSize(const std::string& text, int& w, int& h) {
  const size_t x = text.find('x');
  long a = 0, b = 0;
  // The game needs a screen at least 780 pixels wide.
  if (x == std::string::npos || !ParseInt(text.substr(0, x), 780, 8192, a) ||
      !ParseInt(text.substr(x + 1), 200, 8192, b))
    return false;
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}

int Crop(char** a) {
  long v[5];
  for (int i = 0; i < 5; ++i) {
    if (!ParseInt(a[3 + i], i < 2 ? 0 : 1, 8192, v[i])) {
      std::fprintf(stderr, "tidereach-shots: bad number %s\n", a[3 + i]);
      return 2;
    }
  }
  cairo_surface_t* in = cairo_image_surface_create_from_png(a[2]);
  if (cairo_surface_status(in) != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "tidereach-shots: cannot read %s\n", a[2]);
    cairo_surface_destroy(in);
    return 1;
  }
  const int x = int(v[0]), y = int(v[1]), w = int(v[2]), h = int(v[3]), z = int(v[4]);
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w * z, h * z);
  cairo_t* cr = cairo_create(out);
  cairo_scale(cr, z, z);
  cairo_set_source_surface(cr, in, -x, -y);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_destroy(cr);
  const bool ok = cairo_surface_write_to_png(out, a[8]) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(out);
  cairo_surface_destroy(in);
  if (!ok) std::fprintf(stderr, "tidereach-shots: cannot write %s\n", a[8]);
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "--crop") {
    if (argc != 9) {
      std::fputs(Usage, stderr);
      return 2;
    }
    return Crop(argv);
  }

  int width = 800, height = 600;
  std::string out = ".", data = OwnFolder().string();
  uint64_t seed = 1;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    long n = 0;
    if (a == "--help" || a == "-h") {
      std::fputs(Usage, stdout);
      return 0;
    } else if (a == "--list") {
      for (const std::string& name : TShotRun::FileNames()) std::printf("%s\n", name.c_str());
      return 0;
    } else if (a == "--size" && hasValue && ParseSize(args[i + 1], width, height)) {
      ++i;
    } else if (a == "--out" && hasValue) {
      out = args[++i];
    } else if (a == "--data" && hasValue) {
      data = args[++i];
    } else if (a == "--seed" && hasValue && ParseInt(args[i + 1], 0, 0x7fffffffL, n)) {
      seed = static_cast<uint64_t>(n);
      ++i;
    } else {
      const char* hint = a == "--size" ? " (WxH, at least 780 wide)" : "";
      std::fprintf(stderr, "tidereach-shots: bad option %s%s\n%s", a.c_str(), hint, Usage);
      return 2;
    }
  }

  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  TShotRun run(width, height, data, seed);
  std::string error;
  if (!run.Open(error) || !run.RunAll(out, error)) {
    std::fprintf(stderr, "tidereach-shots: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
