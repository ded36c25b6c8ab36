// The window and the per-frame conversion of the surface into it.
#include "platform/sdl/SdlPresenter.h"

#include <algorithm>
#include <stdexcept>
#include <string>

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

}  // namespace

TSdlPresenter::TSdlPresenter() {
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) Fail("SDL_GetDesktopDisplayMode");
  Win = SDL_CreateWindow("Tidereach v2.0", 0, 0, mode.w, mode.h, SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN);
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
    W = mode.w;
    H = mode.h;
  }

  TextureFormat = NativeFormat(Ren);
  Tex = SDL_CreateTexture(Ren, TextureFormat, SDL_TEXTUREACCESS_STREAMING, W, H);
  PixFormat = SDL_AllocFormat(TextureFormat);
  if (!Tex || !PixFormat) {
    const std::string reason = std::string("SDL_CreateTexture: ") + SDL_GetError();
    Destroy();
    throw std::runtime_error(reason);
  }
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
  if (!palette || bitmap.PixelFormat() != pf8bit) return;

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

  if (w > 0 && h > 0) {
    // Opaque colours in the texture's own layout, one per palette index.
    const SDL_PixelFormat& f = *PixFormat;
    const int entries = std::clamp<int>(palette->NumEntries, 0, 256);
    for (int i = 0; i < 256; ++i) {
      const TPaletteEntry e = i < entries ? palette->Entries[i] : TPaletteEntry{};
      Lookup[i] = (uint32_t(e.Red >> f.Rloss) << f.Rshift) | (uint32_t(e.Green >> f.Gloss) << f.Gshift) |
                  (uint32_t(e.Blue >> f.Bloss) << f.Bshift) | f.Amask;
    }

    const SDL_Rect area{tx, ty, w, h};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(Tex, &area, &pixels, &pitch) != 0) return;
    auto* row = static_cast<uint8_t*>(pixels);
    for (int y = 0; y < h; ++y, row += pitch) {
      const uint8_t* from = bitmap.ScanLine(sy + y) + sx;
      auto* to = reinterpret_cast<uint32_t*>(row);
      for (int x = 0; x < w; ++x) to[x] = Lookup[from[x]];
    }
    SDL_UnlockTexture(Tex);
  }

  SDL_RenderCopy(Ren, Tex, nullptr, nullptr);
  SDL_RenderPresent(Ren);
}
