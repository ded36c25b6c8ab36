// Puts the 8-bit drawing surface on the screen: a borderless window covering
// the desktop, and the window's own surface, into which the picture is
// converted through the palette straight in the window's pixel format; SDL
// then hands the rows that were written to the display. Under X11 this costs
// half what a streaming texture and SDL's renderer cost (the renderer copies
// the texture into this same surface once more and always sends all of it).
// One thread converts: most frames change only in places and are converted
// only there, and for a whole frame a pool of threads started once was no
// faster on a quiet machine and up to six times slower on a busy one.
// Scaling the picture up by whole factors would fit into the conversion.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "graphics/DrawSurf.h"
#include "platform/sdl/SdlTypes.h"

// Compares row now with was, w pixels: a row that differs, eight pixels at a
// time (32 where they agree). Each run of groups that differ is copied into
// was and handed to changed(left, right), pixels left to right (exclusive).
// False when the rows were the same.
template <class TChanged>
bool TakeRowChanges(const uint8_t* now, uint8_t* was, int w, TChanged&& changed) {
  auto word = [](const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
  };
  auto differs = [&](int x) { return word(now + x) != word(was + x); };
  if (std::memcmp(now, was, size_t(w)) == 0) return false;  // most rows, at the library's speed
  bool any = false;
  int x = 0;
  while (x + 8 <= w) {
    if (x + 32 <= w && ((word(now + x) ^ word(was + x)) | (word(now + x + 8) ^ word(was + x + 8)) |
                        (word(now + x + 16) ^ word(was + x + 16)) | (word(now + x + 24) ^ word(was + x + 24))) == 0) {
      x += 32;
      continue;
    }
    if (!differs(x)) {
      x += 8;
      continue;
    }
    const int left = x;
    do {
      std::memcpy(was + x, now + x, 8);
      x += 8;
    } while (x + 8 <= w && differs(x));
    changed(left, x);
    any = true;
  }
  if (x < w && std::memcmp(now + x, was + x, size_t(w - x)) != 0) {
    std::memcpy(was + x, now + x, size_t(w - x));
    changed(x, w);
    any = true;
  }
  return any;
}

// The pixel value of each palette index in the layout of format, as SDL keeps
// it (SDL_MapRGB); entries a short palette lacks are black.
void MapPalette(const SDL_PixelFormat& format, const TLogPalette& palette, uint32_t lookup[256]);
// n palette indices as pixels of bytes (1 to 4) bytes each, through lookup.
void ConvertPixels(const uint8_t* from, uint8_t* to, int n, int bytes, const uint32_t* lookup);

class TSdlPresenter final : public TPresentTarget {
public:
  // Opens the window; SDL's video subsystem must be initialised. Throws
  // std::runtime_error with SDL's reason when no window or surface can be had.
  TSdlPresenter();
  // A window of width x height at (0, 0) instead, for headless runs whose
  // desktop is smaller than the screen being measured.
  TSdlPresenter(int width, int height);
  ~TSdlPresenter() override;
  TSdlPresenter(const TSdlPresenter&) = delete;
  TSdlPresenter& operator=(const TSdlPresenter&) = delete;

  // Converts the 8-bit rectangle through its palette into the window and
  // shows it. Other pixel formats, or no palette, draw nothing.
  void Present(const TBitmap& bitmap, int sx, int sy, int w, int h, int tx, int ty,
               const TLogPalette* palette) override;
  // Puts on the window, at the same places, the parts of the bitmap's top
  // left w x h pixels that differ from shown (w x h bytes, row after row, what
  // the window shows), and takes them into shown; the rows they lie on go to
  // the display in one update. False when nothing differed.
  bool PresentChanges(const TBitmap& bitmap, int w, int h, uint8_t* shown, const TLogPalette* palette);

  SDL_Window* Window() const { return Win; }
  int Width() const { return W; }
  int Height() const { return H; }
  // The window surface's pixel format (an SDL_PIXELFORMAT_* value).
  uint32_t Format();
  // What the window shows at (x, y), read back from its surface, as 0xRRGGBB.
  uint32_t ColourAt(int x, int y);
  // How many updates went to the display.
  int Updates() const { return UpdateCount; }

private:
  void Open(int width, int height);
  // The window's surface as it is now, with Lookup fitting its format and
  // palette's colours; nullptr when there is none.
  SDL_Surface* Target(const TLogPalette& palette);
  void Show(const std::vector<SDL_Rect>& rects);

  SDL_Window* Win = nullptr;
  int W = 0, H = 0;
  uint32_t Lookup[256] = {};              // window pixel of each palette index
  TPaletteEntry LookupColours[256] = {};  // the colours Lookup was built from
  uint32_t LookupFormat = 0;              // and the format; 0 until built
  std::vector<SDL_Rect> Rects;            // the update being gathered
  int UpdateCount = 0;
};
