// Puts the 8-bit drawing surface on the screen: a borderless window covering
// the desktop, its renderer, and one streaming texture in the renderer's own
// pixel format that each frame is converted into through the palette, once,
// straight into the locked texture.
#pragma once

#include <algorithm>
#include <cstdint>
#include <thread>

#include "graphics/DrawSurf.h"
#include "platform/sdl/SdlTypes.h"

class TSdlPresenter final : public TPresentTarget {
public:
  // Opens the window; SDL's video subsystem must be initialised. Throws
  // std::runtime_error with SDL's reason when no window or renderer can be had.
  TSdlPresenter();
  // A window of width x height at (0, 0) instead, for headless runs whose
  // desktop is smaller than the screen being measured.
  TSdlPresenter(int width, int height);
  ~TSdlPresenter() override;
  TSdlPresenter(const TSdlPresenter&) = delete;
  TSdlPresenter& operator=(const TSdlPresenter&) = delete;

  // Converts the 8-bit rectangle through its palette into the texture and
  // shows the frame. Other pixel formats, or no palette, draw nothing.
  void Present(const TBitmap& bitmap, int sx, int sy, int w, int h, int tx, int ty,
               const TLogPalette* palette) override;

  // The two halves of Present. Convert puts the rectangle, clipped to the
  // bitmap and the window, into the texture in the palette's colours; false
  // (and nothing converted) for a bitmap that is not 8-bit or has no palette.
  bool Convert(const TBitmap& bitmap, int sx, int sy, int w, int h, int tx, int ty, const TLogPalette* palette);
  // Copies the texture to the window and shows the frame.
  void Show();

  SDL_Window* Window() const { return Win; }
  SDL_Renderer* Renderer() const { return Ren; }
  int Width() const { return W; }
  int Height() const { return H; }
  // The texture's pixel format (an SDL_PIXELFORMAT_* value, 4 bytes a pixel).
  uint32_t Format() const { return TextureFormat; }

private:
  void Open(int width, int height);
  void Destroy();
  // Rebuilds Lookup when the palette's colours differ from the last ones.
  void UpdateLookup(const TLogPalette& palette);

  SDL_Window* Win = nullptr;
  SDL_Renderer* Ren = nullptr;
  SDL_Texture* Tex = nullptr;
  SDL_PixelFormat* PixFormat = nullptr;
  uint32_t TextureFormat = 0;  // set by Open
  int W = 0, H = 0;
  uint32_t Lookup[256] = {};              // texture pixel of each palette index
  TPaletteEntry LookupColours[256] = {};  // the colours Lookup was built from
  bool LookupBuilt = false;
  // Pictures of at least this many pixels are converted in Bands bands at once.
  static constexpr int64_t kBandedPixels = 512 * 384;
  const int Bands = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
};
