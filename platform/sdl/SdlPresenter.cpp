// SPDX-License-Identifier: GPL-3.0-or-later
// The window and the conversion of the surface into it.
#include "platform/sdl/SdlPresenter.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <type_traits>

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

// The same run enlarged scale times along the row: each index looked up
// once and written scale times.
template <int Bytes>
void ConvertScaledRun(const uint8_t* from, uint8_t* to, int n, const uint32_t* lookup, int scale) {
  if (scale == 1) {
    ConvertRun<Bytes>(from, to, n, lookup);
  } else if constexpr (Bytes == 4) {
    auto* out = reinterpret_cast<uint32_t*>(to);
    if (scale == 2) {
      for (int x = 0; x < n; ++x) {
        const uint32_t p = lookup[from[x]];
        out[2 * x] = p;
        out[2 * x + 1] = p;
      }
    } else {
      for (int x = 0; x < n; ++x) std::fill_n(out + size_t(x) * scale, scale, lookup[from[x]]);
    }
  } else {
    for (int x = 0; x < n; ++x) {
      const uint32_t p = lookup[from[x]];
      for (int k = 0; k < scale; ++k) std::memcpy(to + (size_t(x) * scale + k) * Bytes, &p, Bytes);
    }
  }
}

// A run of picture row y enlarged into the window: converted into the first
// of its scale window rows, then copied into the others.
template <int Bytes>
void ConvertEnlarged(const uint8_t* from, uint8_t* row, int pitch, int n, const uint32_t* lookup, int scale) {
  if constexpr (Bytes == 4) {
    if (scale == 2) {
      // The common enlargement (a 4K screen): two pixels at a time as one
      // 16-byte store into each of the two rows, with no second pass over
      // them.
      uint8_t* below = row + pitch;
      int x = 0;
      for (; x + 2 <= n; x += 2) {
        const uint32_t a = lookup[from[x]], b = lookup[from[x + 1]];
        const uint32_t quad[4] = {a, a, b, b};
        std::memcpy(row + size_t(x) * 8, quad, 16);
        std::memcpy(below + size_t(x) * 8, quad, 16);
      }
      if (x < n) {
        const uint32_t pair[2] = {lookup[from[x]], lookup[from[x]]};
        std::memcpy(row + size_t(x) * 8, pair, 8);
        std::memcpy(below + size_t(x) * 8, pair, 8);
      }
      return;
    }
  }
  ConvertScaledRun<Bytes>(from, row, n, lookup, scale);
  for (int k = 1; k < scale; ++k) std::memcpy(row + size_t(k) * pitch, row, size_t(n) * scale * Bytes);
}

// The frame PresentChanges compares with what the window shows, and where
// it converts what differs.
struct TChangedArea {
  const TBitmap& Bitmap;
  int Cols, Rows;  // compared and shown
  int ShownWidth;  // bytes a row of Shown
  uint8_t* Shown;  // what the window shows, as palette indices
  uint8_t* Out;    // the window pixel of the picture's top left corner
  int Pitch;       // bytes a row of the window
  int Scale;       // window pixels per picture pixel
  const uint32_t* Lookup;
  std::vector<SDL_Rect>* Runs = nullptr;  // when given, each run that differs, in picture pixels
};

// The rows an update reaches, gathered into bands for the display, in
// picture pixels: rows closer than kBandGap go as one.
class TBands {
public:
  explicit TBands(std::vector<SDL_Rect>& rects) : Rects(rects) {}
  // Row y changed from left to right (exclusive); rows come top to bottom.
  void Add(int y, int l, int r) {
    if (Bottom >= Top && y <= Bottom + kBandGap) {
      Bottom = y;
      Left = std::min(Left, l);
      Right = std::max(Right, r);
      return;
    }
    Finish();
    Top = Bottom = y;
    Left = l;
    Right = r;
  }
  void Finish() {
    if (Bottom >= Top) Rects.push_back({Left, Top, Right - Left, Bottom - Top + 1});
    Bottom = Top - 1;
  }

private:
  std::vector<SDL_Rect>& Rects;
  int Top = 0, Bottom = -1, Left = 0, Right = 0;  // the band being gathered, rows Top..Bottom
};

// Each run that differs is converted as it is found (the runs are short, so
// the conversion is inlined for the window's pixel size); the rows it finds
// them in are gathered into bands for the display, in picture pixels.
template <int Bytes>
bool TakeChanges(const TChangedArea& a, std::vector<SDL_Rect>& rects) {
  TBands bands(rects);
  const size_t rowStep = size_t(a.Pitch) * size_t(a.Scale);
  uint8_t* out = a.Out;
  for (int y = 0; y < a.Rows; ++y, out += rowStep) {
    const uint8_t* now = a.Bitmap.ScanLine(y);
    int l = a.Cols, r = 0;
    const bool changed = TakeRowChanges(now, a.Shown + size_t(y) * size_t(a.ShownWidth), a.Cols, [&](int from, int to) {
      ConvertEnlarged<Bytes>(now + from, out + size_t(from) * a.Scale * Bytes, a.Pitch, to - from, a.Lookup, a.Scale);
      if (a.Runs) a.Runs->push_back({from, y, to - from, 1});
      l = std::min(l, from);
      r = std::max(r, to);
    });
    if (changed) bands.Add(y, l, r);
  }
  bands.Finish();
  return !rects.empty();
}

// The spans a caller knows changed, converted and gathered as TakeChanges
// does its runs; those outside the area are clipped to it.
template <int Bytes>
bool ConvertSpans(const TChangedArea& a, const std::vector<TPictureSpan>& spans, std::vector<SDL_Rect>& rects) {
  TBands bands(rects);
  int row = -1, l = 0, r = 0;
  for (const TPictureSpan& s : spans) {
    const int from = std::max(s.Left, 0), to = std::min(s.Right, a.Cols);
    if (s.Row < 0 || s.Row >= a.Rows || from >= to) continue;
    const uint8_t* now = a.Bitmap.ScanLine(s.Row);
    uint8_t* out = a.Out + size_t(s.Row) * size_t(a.Pitch) * size_t(a.Scale);
    ConvertEnlarged<Bytes>(now + from, out + size_t(from) * a.Scale * Bytes, a.Pitch, to - from, a.Lookup, a.Scale);
    if (a.Runs) a.Runs->push_back({from, s.Row, to - from, 1});
    if (s.Row != row) {
      if (row >= 0) bands.Add(row, l, r);
      row = s.Row;
      l = from;
      r = to;
    } else {
      l = std::min(l, from);
      r = std::max(r, to);
    }
  }
  if (row >= 0) bands.Add(row, l, r);
  bands.Finish();
  return !rects.empty();
}

template <class TFn>
auto ByPixelSize(int bytes, TFn&& fn) {
  switch (bytes) {
    case 4:
      return fn(std::integral_constant<int, 4>{});
    case 3:
      return fn(std::integral_constant<int, 3>{});
    case 2:
      return fn(std::integral_constant<int, 2>{});
    default:
      return fn(std::integral_constant<int, 1>{});
  }
}

// Blends two 32-bit pixels byte by byte, w/256 of b: two bytes at a time in
// each half of a 32-bit word, whatever the channels' order.
inline uint32_t Blend(uint32_t a, uint32_t b, uint32_t w) {
  const uint32_t v = 256 - w;
  const uint32_t even = (((a & 0xFF00FFu) * v + (b & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
  const uint32_t odd = ((((a >> 8) & 0xFF00FFu) * v + ((b >> 8) & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
  return even | (odd << 8);
}

}  // namespace

std::vector<TLinearTap> LinearTaps(int from, int to) {
  std::vector<TLinearTap> taps(size_t(std::max(to, 0)));
  if (from <= 0 || to <= 0) return taps;
  // Window pixel d's centre falls at (d + 1/2) * from / to on the source;
  // its two nearest source pixel centres and the weight of the second, in
  // 256ths, held at the source's ends.
  const long long top = 256LL * (from - 1);
  for (int d = 0; d < to; ++d) {
    const long long num = (2LL * d + 1) * from - to;  // twice (centre - 1/2), times to
    const long long u = std::clamp<long long>(num * 256 / (2LL * to), 0, top);
    TLinearTap& t = taps[size_t(d)];
    t.First = int(u >> 8);
    t.Second = std::min(t.First + 1, from - 1);
    t.Weight = int(u & 255);
  }
  return taps;
}

void FitLinearRow(const uint8_t* from, int fromPitch, uint8_t* to, const std::vector<TLinearTap>& cols,
                  const TLinearTap& row, int left, int right) {
  if (left >= right) return;
  const auto* upper = reinterpret_cast<const uint32_t*>(from + size_t(row.First) * size_t(fromPitch));
  const auto* lower = reinterpret_cast<const uint32_t*>(from + size_t(row.Second) * size_t(fromPitch));
  auto* out = reinterpret_cast<uint32_t*>(to);
  // Down first, once for each source pixel the span reaches, then across:
  // fewer blends than four taps a window pixel when the fit enlarges.
  const int first = cols[size_t(left)].First, last = cols[size_t(right - 1)].Second;
  thread_local std::vector<uint32_t> between;
  between.resize(size_t(last - first + 1));
  const uint32_t w = uint32_t(row.Weight);
  for (int x = first; x <= last; ++x) between[size_t(x - first)] = w == 0 ? upper[x] : Blend(upper[x], lower[x], w);
  const uint32_t* mid = between.data() - first;
  for (int x = left; x < right; ++x) {
    const TLinearTap& c = cols[size_t(x)];
    out[x] = c.Weight == 0 ? mid[c.First] : Blend(mid[c.First], mid[c.Second], uint32_t(c.Weight));
  }
}

void FitLinear(const uint8_t* from, int fromPitch, uint8_t* to, int toPitch, const std::vector<TLinearTap>& cols,
               const std::vector<TLinearTap>& rows, int left, int top, int right, int bottom) {
  for (int y = top; y < bottom; ++y)
    FitLinearRow(from, fromPitch, to + size_t(y) * size_t(toPitch), cols, rows[size_t(y)], left, right);
}

TLinearAxis FitAxis(int from, int to) {
  TLinearAxis axis;
  axis.Taps = LinearTaps(from, to);
  if (from <= 0 || to <= 0) return axis;
  // The taps only move forward: each source pixel's window pixels are a run.
  axis.From.assign(size_t(from), to);
  axis.To.assign(size_t(from), 0);
  for (int d = 0; d < to; ++d) {
    const TLinearTap& t = axis.Taps[size_t(d)];
    for (const int src : {t.First, t.Second}) {
      axis.From[size_t(src)] = std::min(axis.From[size_t(src)], d);
      axis.To[size_t(src)] = std::max(axis.To[size_t(src)], d + 1);
    }
  }
  // A source pixel no window pixel samples (a picture scaled down) reaches
  // none; it changes nothing, and its neighbours' reach covers it.
  for (int src = 0; src < from; ++src)
    if (axis.From[size_t(src)] >= axis.To[size_t(src)]) {
      axis.From[size_t(src)] = src > 0 ? axis.To[size_t(src - 1)] : 0;
      axis.To[size_t(src)] = axis.From[size_t(src)];
    }
  return axis;
}

void MapPalette(const SDL_PixelFormat& format, const TLogPalette& palette, uint32_t lookup[256]) {
  const int entries = std::clamp<int>(palette.NumEntries, 0, 256);
  for (int i = 0; i < 256; ++i) {
    const TPaletteEntry e = i < entries ? palette.Entries[i] : TPaletteEntry{};
    lookup[i] = SDL_MapRGB(&format, e.Red, e.Green, e.Blue);
  }
}

void ConvertPixels(const uint8_t* from, uint8_t* to, int n, int bytes, const uint32_t* lookup, int scale) {
  ByPixelSize(bytes,
              [&](auto size) { ConvertScaledRun<decltype(size)::value>(from, to, n, lookup, std::max(scale, 1)); });
}

TSdlPresenter::TSdlPresenter() {
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) Fail("SDL_GetDesktopDisplayMode");
  TWindowSetup setup;
  setup.PictureW = setup.WindowW = mode.w;
  setup.PictureH = setup.WindowH = mode.h;
  Open(setup);
}

TSdlPresenter::TSdlPresenter(int width, int height) {
  TWindowSetup setup;
  setup.PictureW = setup.WindowW = width;
  setup.PictureH = setup.WindowH = height;
  Open(setup);
}

TSdlPresenter::TSdlPresenter(const TWindowSetup& setup) { Open(setup); }

void TSdlPresenter::Open(const TWindowSetup& setup) {
  PictureW = setup.PictureW;
  PictureH = setup.PictureH;
  WantedSize = setup.Wanted;
  IsWindowed = setup.Windowed;
  WindowedW = setup.WindowedW > 0 ? setup.WindowedW : setup.WindowW;
  WindowedH = setup.WindowedH > 0 ? setup.WindowedH : setup.WindowH;
  const int at = setup.Windowed ? int(SDL_WINDOWPOS_CENTERED) : 0;
  const uint32_t flags = SDL_WINDOW_SHOWN | (setup.Windowed ? SDL_WINDOW_RESIZABLE : SDL_WINDOW_BORDERLESS);
  Win = SDL_CreateWindow("Tidereach v" TIDEREACH_VERSION, at, at, setup.WindowW, setup.WindowH, flags);
  if (!Win) Fail("SDL_CreateWindow");
  if (setup.Icon && setup.IconSize > 0) {
    // SDL hands the desktop a copy (under X11 the window's _NET_WM_ICON).
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(setup.Icon), setup.IconSize, setup.IconSize, 32,
                                           setup.IconSize * 4, SDL_PIXELFORMAT_RGBA32);
    if (icon) {
      SDL_SetWindowIcon(Win, icon);
      SDL_FreeSurface(icon);
    }
  }
  SDL_Surface* surface = SDL_GetWindowSurface(Win);
  if (!surface) {
    const std::string reason = std::string("SDL_GetWindowSurface: ") + SDL_GetError();
    SDL_DestroyWindow(Win);
    Win = nullptr;
    throw std::runtime_error(reason);
  }
  Refit(surface);
}

TSdlPresenter::~TSdlPresenter() {
  SetShownPictureFit({});  // no window, no fit: places map to themselves again
  if (Staging) SDL_FreeSurface(Staging);
  if (Win) SDL_DestroyWindow(Win);
}

void TSdlPresenter::ToggleWindowed(int windowW, int windowH) {
  const int display = std::max(SDL_GetWindowDisplayIndex(Win), 0);
  SDL_Rect desktop{0, 0, 0, 0};
  if (SDL_GetDisplayBounds(display, &desktop) != 0) return;
  FittedSurface = nullptr;  // fitted anew, and sent whole, even where SDL keeps the surface
  if (IsWindowed) {
    SDL_GetWindowSize(Win, &WindowedW, &WindowedH);
    SDL_SetWindowResizable(Win, SDL_FALSE);
    SDL_SetWindowBordered(Win, SDL_FALSE);
    SDL_SetWindowPosition(Win, desktop.x, desktop.y);
    SDL_SetWindowSize(Win, desktop.w, desktop.h);
  } else {
    if (windowW > 0 && windowH > 0) {
      WindowedW = windowW;
      WindowedH = windowH;
    }
    SDL_SetWindowBordered(Win, SDL_TRUE);
    SDL_SetWindowResizable(Win, SDL_TRUE);
    SDL_SetWindowSize(Win, WindowedW, WindowedH);
    SDL_SetWindowPosition(Win, int(SDL_WINDOWPOS_CENTERED_DISPLAY(display)),
                          int(SDL_WINDOWPOS_CENTERED_DISPLAY(display)));
  }
  IsWindowed = !IsWindowed;
}

void TSdlPresenter::SetPicture(int pictureW, int pictureH, int wanted) {
  PictureW = pictureW;
  PictureH = pictureH;
  WantedSize = wanted;
  FittedSurface = nullptr;  // fitted anew at the next frame, and sent whole
}

void TSdlPresenter::ResizeWindow(int w, int h) {
  if (!IsWindowed || w <= 0 || h <= 0) return;
  const int display = std::max(SDL_GetWindowDisplayIndex(Win), 0);
  SDL_SetWindowSize(Win, w, h);
  SDL_SetWindowPosition(Win, int(SDL_WINDOWPOS_CENTERED_DISPLAY(display)),
                        int(SDL_WINDOWPOS_CENTERED_DISPLAY(display)));
  FittedSurface = nullptr;
}

bool TSdlPresenter::DesktopSize(int& w, int& h) const {
  SDL_Rect desktop{0, 0, 0, 0};
  if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(Win), 0), &desktop) != 0) return false;
  w = desktop.w;
  h = desktop.h;
  return true;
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

void TSdlPresenter::Refit(SDL_Surface* surface) {
  CurrentFit = FitPicture(PictureW, PictureH, surface->w, surface->h, WantedSize);
  SetShownPictureFit(CurrentFit);
  FittedSurface = surface;
  FittedW = surface->w;
  FittedH = surface->h;
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  WantWhole = true;
  if (Staging) SDL_FreeSurface(Staging);
  Staging = nullptr;
  Cols = {};
  Rows = {};
  if (CurrentFit.Scale == 0 && CurrentFit.Width > 0) {
    const int k = CurrentFit.Whole;
    Staging = SDL_CreateRGBSurfaceWithFormat(0, PictureW * k, PictureH * k, surface->format->BitsPerPixel,
                                             surface->format->format);
    Cols = FitAxis(PictureW * k, CurrentFit.Width);
    Rows = FitAxis(PictureH * k, CurrentFit.Height);
  }
}

SDL_Surface* TSdlPresenter::Target(const TLogPalette& palette) {
  // Asked again each time: SDL makes the surface anew when the window
  // changes size, and then its format may differ too.
  SDL_Surface* surface = SDL_GetWindowSurface(Win);
  if (!surface) return nullptr;
  if (surface != FittedSurface || surface->w != FittedW || surface->h != FittedH) Refit(surface);
  TPaletteEntry colours[256] = {};
  std::copy_n(palette.Entries, std::clamp<int>(palette.NumEntries, 0, 256), colours);
  const uint32_t format = surface->format->format;
  if (format == LookupFormat && std::memcmp(colours, LookupColours, sizeof colours) == 0) return surface;
  MapPalette(*surface->format, palette, Lookup);
  std::copy_n(colours, 256, LookupColours);
  LookupFormat = format;
  return surface;
}

SDL_Rect TSdlPresenter::OnWindow(int x, int y, int w, int h) const {
  const TPictureFit& f = CurrentFit;
  return {f.Left + x * f.Scale, f.Top + y * f.Scale, w * f.Scale, h * f.Scale};
}

TSdlPresenter::TDestination TSdlPresenter::Destination(SDL_Surface* target) const {
  if (CurrentFit.Scale >= 1) {
    const int bytes = target->format->BytesPerPixel;
    return {target, CurrentFit.Scale,
            static_cast<uint8_t*>(target->pixels) + size_t(CurrentFit.Top) * size_t(target->pitch) +
                size_t(CurrentFit.Left) * size_t(bytes)};
  }
  // Any other size: enlarged by the whole number into the staging copy first.
  return {Staging, CurrentFit.Whole, Staging ? static_cast<uint8_t*>(Staging->pixels) : nullptr};
}

void TSdlPresenter::ConvertRect(SDL_Surface* target, const TBitmap& bitmap, int sx, int sy, int w, int h, int tx,
                                int ty) {
  const TDestination d = Destination(target);
  if (!d.Into) return;
  const int bytes = d.Into->format->BytesPerPixel, pitch = d.Into->pitch;
  auto* to = d.Origin + size_t(ty * d.Scale) * size_t(pitch) + size_t(tx * d.Scale) * size_t(bytes);
  ByPixelSize(bytes, [&](auto size) {
    for (int r = 0; r < h; ++r, to += size_t(pitch) * d.Scale)
      ConvertEnlarged<decltype(size)::value>(bitmap.ScanLine(sy + r) + sx, to, pitch, w, Lookup, d.Scale);
    return 0;
  });
}

SDL_Rect TSdlPresenter::FittedRect(const SDL_Rect& r) const {
  const TPictureFit& f = CurrentFit;
  const int k = f.Whole;
  if (Cols.Taps.empty() || Rows.Taps.empty() || r.w <= 0 || r.h <= 0) return {f.Left, f.Top, 0, 0};
  const int left = Cols.From[size_t(r.x * k)], right = Cols.To[size_t((r.x + r.w) * k - 1)];
  const int top = Rows.From[size_t(r.y * k)], bottom = Rows.To[size_t((r.y + r.h) * k - 1)];
  return {f.Left + left, f.Top + top, right - left, bottom - top};
}

void TSdlPresenter::FitStaging(SDL_Surface* target, SDL_Rect& r) {
  const TPictureFit& f = CurrentFit;
  if (!Staging) {
    r = {0, 0, 0, 0};
    return;
  }
  if (target->format->BytesPerPixel != 4) {
    // Rare pixel sizes: the nearest pixel, all of it.
    SDL_Rect to{f.Left, f.Top, f.Width, f.Height};
    SDL_SoftStretch(Staging, nullptr, target, &to);
    r = to;
    return;
  }
  r = FittedRect(r);
  auto* origin = static_cast<uint8_t*>(target->pixels) + size_t(f.Top) * size_t(target->pitch) + size_t(f.Left) * 4;
  FitLinear(static_cast<const uint8_t*>(Staging->pixels), Staging->pitch, origin, target->pitch, Cols.Taps, Rows.Taps,
            r.x - f.Left, r.y - f.Top, r.x - f.Left + r.w, r.y - f.Top + r.h);
}

void TSdlPresenter::FitRuns(SDL_Surface* target) {
  // Each window row once over the runs it takes part of: the runs of picture
  // rows above and below one another reach the same window rows. The spans
  // are put in order of their window row by counting (the runs come row by
  // row, so a window row's spans come from a picture row or two, each left to
  // right), and spans closer than kSpanGap are fitted as one.
  constexpr int kSpanGap = 8;
  const TPictureFit& f = CurrentFit;
  RowStart.assign(size_t(f.Height) + 1, 0);
  for (SDL_Rect& run : Runs) {
    run = FittedRect(run);
    for (int y = run.y - f.Top; y < run.y - f.Top + run.h; ++y) ++RowStart[size_t(y) + 1];
  }
  for (size_t y = 1; y < RowStart.size(); ++y) RowStart[y] += RowStart[y - 1];
  Spans.resize(size_t(RowStart.back()));
  RowFill.assign(RowStart.begin(), RowStart.end() - 1);
  for (const SDL_Rect& r : Runs)
    for (int y = r.y - f.Top; y < r.y - f.Top + r.h; ++y)
      Spans[size_t(RowFill[size_t(y)]++)] = {y, r.x - f.Left, r.x - f.Left + r.w};
  const auto* from = static_cast<const uint8_t*>(Staging->pixels);
  auto* origin = static_cast<uint8_t*>(target->pixels) + size_t(f.Top) * size_t(target->pitch) + size_t(f.Left) * 4;
  for (int y = 0; y < f.Height; ++y) {
    const auto begin = Spans.begin() + RowStart[size_t(y)], end = Spans.begin() + RowStart[size_t(y) + 1];
    if (begin == end) continue;
    if (!std::is_sorted(begin, end, [](const TSpan& a, const TSpan& b) { return a.Left < b.Left; }))
      std::sort(begin, end, [](const TSpan& a, const TSpan& b) { return a.Left < b.Left; });
    uint8_t* row = origin + size_t(y) * size_t(target->pitch);
    for (auto i = begin; i != end;) {
      TSpan span = *i++;
      while (i != end && i->Left <= span.Right + kSpanGap) span.Right = std::max(span.Right, (i++)->Right);
      FitLinearRow(from, Staging->pitch, row, Cols.Taps, Rows.Taps[size_t(y)], span.Left, span.Right);
    }
  }
}

void TSdlPresenter::Show(const std::vector<SDL_Rect>& rects) {
  if (rects.empty()) return;
  SDL_UpdateWindowSurfaceRects(Win, rects.data(), int(rects.size()));
  ++UpdateCount;
}

void TSdlPresenter::ShowWholeWindow() {
  Show({SDL_Rect{0, 0, CurrentFit.WindowW, CurrentFit.WindowH}});
  WantWhole = false;
}

void TSdlPresenter::Present(const TBitmap& bitmap, int sx, int sy, int w, int h, int tx, int ty,
                            const TLogPalette* palette) {
  if (!palette || bitmap.PixelFormat() != pf8bit) return;
  SDL_Surface* target = Target(*palette);
  if (!target) return;
  // Clip to the bitmap, then to the picture, moving both corners together.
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
  w = std::min({w, bitmap.Width() - sx, PictureW - tx});
  h = std::min({h, bitmap.Height() - sy, PictureH - ty});
  if (w <= 0 || h <= 0) return;

  ConvertRect(target, bitmap, sx, sy, w, h, tx, ty);
  SDL_Rect shown = OnWindow(tx, ty, w, h);
  if (CurrentFit.Scale == 0) {
    shown = {tx, ty, w, h};
    FitStaging(target, shown);
  }
  // A window made anew sends its black beside the picture too.
  if (WantWhole) {
    ShowWholeWindow();
    return;
  }
  Show({shown});
}

bool TSdlPresenter::PresentWhole(SDL_Surface* target, const TBitmap& bitmap, int cols, int rows) {
  ConvertRect(target, bitmap, 0, 0, cols, rows, 0, 0);
  if (CurrentFit.Scale == 0) {
    SDL_Rect all{0, 0, PictureW, PictureH};
    FitStaging(target, all);
  }
  ShowWholeWindow();
  return true;
}

void TSdlPresenter::ShowConverted(SDL_Surface* target, bool runsGathered) {
  const bool fitted = CurrentFit.Scale == 0;
  if (runsGathered) FitRuns(target);
  for (SDL_Rect& r : Rects) {
    if (!fitted)
      r = OnWindow(r.x, r.y, r.w, r.h);
    else if (runsGathered)
      r = FittedRect(r);
    else
      FitStaging(target, r);
  }
  Show(Rects);
}

bool TSdlPresenter::PresentChanges(const TBitmap& bitmap, int w, int h, uint8_t* shown, const TLogPalette* palette) {
  if (!palette || bitmap.PixelFormat() != pf8bit) return false;
  SDL_Surface* target = Target(*palette);
  if (!target) return false;
  // What lies outside the bitmap or the picture is neither compared nor
  // shown; shown keeps its rows of w bytes.
  const int cols = std::min({w, bitmap.Width(), PictureW}), rows = std::min({h, bitmap.Height(), PictureH});
  if (cols <= 0 || rows <= 0) return false;
  if (WantWhole) {
    for (int y = 0; y < rows; ++y) std::memcpy(shown + size_t(y) * size_t(w), bitmap.ScanLine(y), size_t(cols));
    return PresentWhole(target, bitmap, cols, rows);
  }
  const TDestination d = Destination(target);
  if (!d.Into) return false;
  // Fitted smoothly, each run that differs is fitted alone (the ripples of
  // a field tick lie all over it); the display takes the bands they lie in.
  Runs.clear();
  TChangedArea area{bitmap, cols, rows, w, shown, d.Origin, d.Into->pitch, d.Scale, Lookup};
  if (CurrentFit.Scale == 0 && Staging && target->format->BytesPerPixel == 4) area.Runs = &Runs;
  Rects.clear();
  const bool any = ByPixelSize(d.Into->format->BytesPerPixel,
                               [&](auto size) { return TakeChanges<decltype(size)::value>(area, Rects); });
  if (!any) return false;
  ShowConverted(target, area.Runs != nullptr);
  return true;
}

bool TSdlPresenter::PresentSpans(const TBitmap& bitmap, const std::vector<TPictureSpan>& spans,
                                 const TLogPalette* palette) {
  if (!palette || bitmap.PixelFormat() != pf8bit) return false;
  SDL_Surface* target = Target(*palette);
  if (!target) return false;
  const int cols = std::min(bitmap.Width(), PictureW), rows = std::min(bitmap.Height(), PictureH);
  if (cols <= 0 || rows <= 0) return false;
  if (WantWhole) return PresentWhole(target, bitmap, cols, rows);
  const TDestination d = Destination(target);
  if (!d.Into) return false;
  Runs.clear();
  TChangedArea area{bitmap, cols, rows, 0, nullptr, d.Origin, d.Into->pitch, d.Scale, Lookup};
  if (CurrentFit.Scale == 0 && Staging && target->format->BytesPerPixel == 4) area.Runs = &Runs;
  Rects.clear();
  const bool any = ByPixelSize(d.Into->format->BytesPerPixel,
                               [&](auto size) { return ConvertSpans<decltype(size)::value>(area, spans, Rects); });
  if (!any) return false;
  ShowConverted(target, area.Runs != nullptr);
  return true;
}
