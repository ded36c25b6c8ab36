// The window and the per-frame conversion of the surface into it.
#include "platform/sdl/SdlPresenter.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what) { throw std::runtime_error(std::string(what) + ": " + SDL_GetError()); }

// The first packed 4-byte format the renderer takes natively.
uint32_t NativeFormat(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) == 0) {
    for (uint32_t i = 0; i < info.num_texture_formats; ++i) {
      const uint32_t format = info.texture_formats[i];
      if (!SDL_ISPIXELFORMAT_FOURCC(format) && SDL_BYTESPERPIXEL(format) == 4) return format;
    }
  }
  return SDL_PIXELFORMAT_ARGB8888;
}

// One row through the lookup, eight pixels a step: no branch per pixel, and
// the independent loads and stores keep the processor's ports busy.
void ConvertRow(const uint8_t* from, uint32_t* to, int w, const uint32_t* lookup) {
  int x = 0;
  for (; x + 8 <= w; x += 8) {
    to[x] = lookup[from[x]];
    to[x + 1] = lookup[from[x + 1]];
    to[x + 2] = lookup[from[x + 2]];
    to[x + 3] = lookup[from[x + 3]];
    to[x + 4] = lookup[from[x + 4]];
    to[x + 5] = lookup[from[x + 5]];
    to[x + 6] = lookup[from[x + 6]];
    to[x + 7] = lookup[from[x + 7]];
  }
  for (; x < w; ++x) to[x] = lookup[from[x]];
}

}  // namespace

TSdlPresenter::TSdlPresenter() {
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) Fail("SDL_GetDesktopDisplayMode");
  Open(mode.w, mode.h);
}

TSdlPresenter::TSdlPresenter(int width, int height) { Open(width, height); }

void TSdlPresenter::Open(int width, int height) {
  Win = SDL_CreateWindow("Tidereach v2.0", 0, 0, width, height, SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN);
  if (!Win) Fail("SDL_CreateWindow");

  // Whatever renderer the machine has; a window without one (the dummy
  // driver) still has a surface to draw on in software.
  Ren = SDL_CreateRenderer(Win, -1, 0);
  if (!Ren) {
    SDL_Surface* surface = SDL_GetWindowSurface(Win);
    if (surface) Ren = SDL_CreateSoftwareRenderer(surface);
  }
  if (!Ren) {
    const std::string reason = std::string("SDL_CreateRenderer: ") + SDL_GetError();
    Destroy();
    throw std::runtime_error(reason);
  }
  if (SDL_GetRendererOutputSize(Ren, &W, &H) != 0 || W <= 0 || H <= 0) {
    W = width;
    H = height;
  }

  TextureFormat = NativeFormat(Ren);
  Tex = SDL_CreateTexture(Ren, TextureFormat, SDL_TEXTUREACCESS_STREAMING, W, H);
  PixFormat = SDL_AllocFormat(TextureFormat);
  if (!Tex || !PixFormat) {
    const std::string reason = std::string("SDL_CreateTexture: ") + SDL_GetError();
    Destroy();
    throw std::runtime_error(reason);
  }
  // The texture covers the whole window and is opaque: a plain copy.
  SDL_SetTextureBlendMode(Tex, SDL_BLENDMODE_NONE);
}

TSdlPresenter::~TSdlPresenter() { Destroy(); }

void TSdlPresenter::Destroy() {
  if (PixFormat) SDL_FreeFormat(PixFormat);
  if (Tex) SDL_DestroyTexture(Tex);
  if (Ren) SDL_DestroyRenderer(Ren);
  if (Win) SDL_DestroyWindow(Win);
  PixFormat = nullptr;
  Tex = nullptr;
  Ren = nullptr;
  Win = nullptr;
}

void TSdlPresenter::Present(const TBitmap& bitmap, int sx, int sy, int w, int h, int tx, int ty,
                            const TLogPalette* palette) {
  if (Convert(bitmap, sx, sy, w, h, tx, ty, palette)) Show();
}

void TSdlPresenter::UpdateLookup(const TLogPalette& palette) {
  // Entries a short palette lacks are black.
  TPaletteEntry colours[256] = {};
  const int entries = std::clamp<int>(palette.NumEntries, 0, 256);
  std::copy_n(palette.Entries, entries, colours);
  if (LookupBuilt && std::memcmp(colours, LookupColours, sizeof colours) == 0) return;

  // Opaque colours in the texture's own layout, one per palette index.
  const SDL_PixelFormat& f = *PixFormat;
  for (int i = 0; i < 256; ++i) {
    const TPaletteEntry& e = colours[i];
    Lookup[i] = (uint32_t(e.Red >> f.Rloss) << f.Rshift) | (uint32_t(e.Green >> f.Gloss) << f.Gshift) |
                (uint32_t(e.Blue >> f.Bloss) << f.Bshift) | f.Amask;
  }
  std::copy_n(colours, 256, LookupColours);
  LookupBuilt = true;
}

bool TSdlPresenter::Convert(const TBitmap& bitmap, int sx, int sy, int w, int h, int tx, int ty,
                            const TLogPalette* palette) {
  if (!palette || bitmap.PixelFormat() != pf8bit) return false;

  // Clip to the bitmap, then to the texture, moving both corners together.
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
  w = std::min({w, bitmap.Width() - sx, W - tx});
  h = std::min({h, bitmap.Height() - sy, H - ty});
  if (w <= 0 || h <= 0) return true;

  UpdateLookup(*palette);
  const SDL_Rect area{tx, ty, w, h};
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(Tex, &area, &pixels, &pitch) != 0) return true;
  auto* rows = static_cast<uint8_t*>(pixels);
  auto convertBand = [&](int first, int last) {
    uint8_t* row = rows + size_t(first) * size_t(pitch);
    for (int y = first; y < last; ++y, row += pitch)
      ConvertRow(bitmap.ScanLine(sy + y) + sx, reinterpret_cast<uint32_t*>(row), w, Lookup);
  };
  // A big picture is converted in bands on several cores at once: the
  // conversion is bound by memory, and a 1080p frame is 8 MB of it.
  const int bands = int64_t(w) * h >= kBandedPixels ? Bands : 1;
  std::vector<std::thread> helpers;
  int started = 1;
  try {
    for (; started < bands; ++started) {
      helpers.emplace_back(convertBand, h * started / bands, h * (started + 1) / bands);
    }
  } catch (const std::system_error&) {
    // No thread to be had: the rest of the picture is converted here.
  }
  convertBand(0, h / bands);
  convertBand(h * started / bands, h);
  for (std::thread& t : helpers) t.join();
  SDL_UnlockTexture(Tex);
  return true;
}

void TSdlPresenter::Show() {
  SDL_RenderCopy(Ren, Tex, nullptr, nullptr);
  SDL_RenderPresent(Ren);
}
