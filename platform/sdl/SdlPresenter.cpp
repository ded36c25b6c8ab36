// The window and the conversion of the surface into it.
#include "platform/sdl/SdlPresenter.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

[[noreturn]] void Fail(const char* what) { throw std::runtime_error(std::string(what) + ": " + SDL_GetError()); }

// Rows of one update closer than this many apart are sent as one rectangle:
// fewer requests to the display for a few rows sent again.
constexpr int kBandGap = 8;

// One run of a row through the lookup, in the window's pixel size, eight
// pixels a step: no branch per pixel, and the independent loads and stores
// keep the processor's ports busy.
template <int Bytes>
void ConvertRun(const uint8_t* from, uint8_t* to, int n, const uint32_t* lookup) {
  if constexpr (Bytes == 4) {
    auto* out = reinterpret_cast<uint32_t*>(to);
    int x = 0;
    for (; x + 8 <= n; x += 8) {
      out[x] = lookup[from[x]];
      out[x + 1] = lookup[from[x + 1]];
      out[x + 2] = lookup[from[x + 2]];
      out[x + 3] = lookup[from[x + 3]];
      out[x + 4] = lookup[from[x + 4]];
      out[x + 5] = lookup[from[x + 5]];
      out[x + 6] = lookup[from[x + 6]];
      out[x + 7] = lookup[from[x + 7]];
    }
    for (; x < n; ++x) out[x] = lookup[from[x]];
  } else {
    for (int x = 0; x < n; ++x) {
      const uint32_t p = lookup[from[x]];
      std::memcpy(to + size_t(x) * Bytes, &p, Bytes);  // the low bytes, as SDL keeps them on this machine
    }
  }
}

// The frame PresentChanges compares with what the window shows, and where
// it converts what differs.
struct TChangedArea {
  const TBitmap& Bitmap;
  int Cols, Rows;  // compared and shown
  int ShownWidth;  // bytes a row of Shown
  uint8_t* Shown;  // what the window shows, as palette indices
  uint8_t* Out;    // the window's pixels
  int Pitch;       // bytes a row of them
  const uint32_t* Lookup;
};

// Each run that differs is converted as it is found (the runs are short, so
// the conversion is inlined for the window's pixel size); the rows it finds
// them in are gathered into bands for the display.
template <int Bytes>
bool TakeChanges(const TChangedArea& a, std::vector<SDL_Rect>& rects) {
  int top = 0, bottom = -1, left = 0, right = 0;  // the band being gathered, rows top..bottom
  uint8_t* out = a.Out;
  for (int y = 0; y < a.Rows; ++y, out += a.Pitch) {
    const uint8_t* now = a.Bitmap.ScanLine(y);
    int l = a.Cols, r = 0;
    const bool changed = TakeRowChanges(now, a.Shown + size_t(y) * size_t(a.ShownWidth), a.Cols, [&](int from, int to) {
      ConvertRun<Bytes>(now + from, out + size_t(from) * Bytes, to - from, a.Lookup);
      l = std::min(l, from);
      r = std::max(r, to);
    });
    if (!changed) continue;
    if (bottom >= top && y <= bottom + kBandGap) {
      bottom = y;
      left = std::min(left, l);
      right = std::max(right, r);
      continue;
    }
    if (bottom >= top) rects.push_back({left, top, right - left, bottom - top + 1});
    top = bottom = y;
    left = l;
    right = r;
  }
  if (bottom >= top) rects.push_back({left, top, right - left, bottom - top + 1});
  return !rects.empty();
}

}  // namespace

void MapPalette(const SDL_PixelFormat& format, const TLogPalette& palette, uint32_t lookup[256]) {
  const int entries = std::clamp<int>(palette.NumEntries, 0, 256);
  for (int i = 0; i < 256; ++i) {
    const TPaletteEntry e = i < entries ? palette.Entries[i] : TPaletteEntry{};
    lookup[i] = SDL_MapRGB(&format, e.Red, e.Green, e.Blue);
  }
}

void ConvertPixels(const uint8_t* from, uint8_t* to, int n, int bytes, const uint32_t* lookup) {
  switch (bytes) {
    case 4:
      ConvertRun<4>(from, to, n, lookup);
      break;
    case 3:
      ConvertRun<3>(from, to, n, lookup);
      break;
    case 2:
      ConvertRun<2>(from, to, n, lookup);
      break;
    default:
      ConvertRun<1>(from, to, n, lookup);
      break;
  }
}

TSdlPresenter::TSdlPresenter() {
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) Fail("SDL_GetDesktopDisplayMode");
  Open(mode.w, mode.h);
}

TSdlPresenter::TSdlPresenter(int width, int height) { Open(width, height); }

void TSdlPresenter::Open(int width, int height) {
  Win = SDL_CreateWindow("Tidereach v2.0", 0, 0, width, height, SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN);
  if (!Win) Fail("SDL_CreateWindow");
  const SDL_Surface* surface = SDL_GetWindowSurface(Win);
  if (!surface) {
    const std::string reason = std::string("SDL_GetWindowSurface: ") + SDL_GetError();
    SDL_DestroyWindow(Win);
    Win = nullptr;
    throw std::runtime_error(reason);
  }
  W = surface->w;
  H = surface->h;
}

TSdlPresenter::~TSdlPresenter() {
  if (Win) SDL_DestroyWindow(Win);
}

uint32_t TSdlPresenter::Format() {
  const SDL_Surface* surface = SDL_GetWindowSurface(Win);
  return surface ? surface->format->format : uint32_t(SDL_PIXELFORMAT_UNKNOWN);
}

uint32_t TSdlPresenter::ColourAt(int x, int y) {
  SDL_Surface* surface = SDL_GetWindowSurface(Win);
  if (!surface || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return 0;
  const int bytes = surface->format->BytesPerPixel;
  const auto* row = static_cast<const uint8_t*>(surface->pixels) + size_t(y) * size_t(surface->pitch);
  uint32_t pixel = 0;
  std::memcpy(&pixel, row + size_t(x) * size_t(bytes), size_t(bytes));
  uint8_t r = 0, g = 0, b = 0;
  SDL_GetRGB(pixel, surface->format, &r, &g, &b);
  return uint32_t(r) << 16 | uint32_t(g) << 8 | b;
}

SDL_Surface* TSdlPresenter::Target(const TLogPalette& palette) {
  // Asked again each time: SDL makes the surface anew when the window
  // changes size, and then its format may differ too.
  SDL_Surface* surface = SDL_GetWindowSurface(Win);
  if (!surface) return nullptr;
  TPaletteEntry colours[256] = {};
  std::copy_n(palette.Entries, std::clamp<int>(palette.NumEntries, 0, 256), colours);
  const uint32_t format = surface->format->format;
  if (format == LookupFormat && std::memcmp(colours, LookupColours, sizeof colours) == 0) return surface;
  MapPalette(*surface->format, palette, Lookup);
  std::copy_n(colours, 256, LookupColours);
  LookupFormat = format;
  return surface;
}

void TSdlPresenter::Show(const std::vector<SDL_Rect>& rects) {
  if (rects.empty()) return;
  SDL_UpdateWindowSurfaceRects(Win, rects.data(), int(rects.size()));
  ++UpdateCount;
}

void TSdlPresenter::Present(const TBitmap& bitmap, int sx, int sy, int w, int h, int tx, int ty,
                            const TLogPalette* palette) {
  if (!palette || bitmap.PixelFormat() != pf8bit) return;
  SDL_Surface* target = Target(*palette);
  if (!target) return;

  // Clip to the bitmap, then to the window, moving both corners together.
  if (sx < 0) {
    w += sx;
    tx -= sx;
    sx = 0;
  }
  if (sy < 0) {
    h += sy;
    ty -= sy;
    sy = 0;
  }
  if (tx < 0) {
    w += tx;
    sx -= tx;
    tx = 0;
  }
  if (ty < 0) {
    h += ty;
    sy -= ty;
    ty = 0;
  }
  w = std::min({w, bitmap.Width() - sx, target->w - tx});
  h = std::min({h, bitmap.Height() - sy, target->h - ty});
  if (w <= 0 || h <= 0) return;

  const int bytes = target->format->BytesPerPixel;
  auto* to = static_cast<uint8_t*>(target->pixels) + size_t(ty) * size_t(target->pitch) + size_t(tx) * bytes;
  for (int y = 0; y < h; ++y, to += target->pitch) ConvertPixels(bitmap.ScanLine(sy + y) + sx, to, w, bytes, Lookup);
  Show({SDL_Rect{tx, ty, w, h}});
}

bool TSdlPresenter::PresentChanges(const TBitmap& bitmap, int w, int h, uint8_t* shown, const TLogPalette* palette) {
  if (!palette || bitmap.PixelFormat() != pf8bit) return false;
  SDL_Surface* target = Target(*palette);
  if (!target) return false;
  // What lies outside the bitmap or the window is neither compared nor shown;
  // shown keeps its rows of w bytes.
  const TChangedArea area{bitmap,
                          std::min({w, bitmap.Width(), target->w}),
                          std::min({h, bitmap.Height(), target->h}),
                          w,
                          shown,
                          static_cast<uint8_t*>(target->pixels),
                          target->pitch,
                          Lookup};
  Rects.clear();
  bool any = false;
  switch (target->format->BytesPerPixel) {
    case 4:
      any = TakeChanges<4>(area, Rects);
      break;
    case 3:
      any = TakeChanges<3>(area, Rects);
      break;
    case 2:
      any = TakeChanges<2>(area, Rects);
      break;
    default:
      any = TakeChanges<1>(area, Rects);
      break;
  }
  Show(Rects);
  return any;
}
