// SPDX-License-Identifier: GPL-3.0-or-later
// Puts the 8-bit drawing surface on the screen: a borderless window covering
// the desktop or an ordinary window, and the window's own surface, into which
// the picture is converted through the palette straight in the window's pixel
// format; SDL then hands the rows that were written to the display. Under X11
// this costs half what a streaming texture and SDL's renderer cost (the
// renderer copies the texture into this same surface once more and always
// sends all of it). The picture keeps its size whatever the window's: the
// conversion enlarges it by a whole number (PictureFit.h), each picture pixel
// looked up once and written as a square. Any other size (150 %, or a window
// too small for the picture) goes sharp-bilinear: converted, enlarged by the
// largest whole number not above it, into a staging copy, which is then
// fitted smoothly into the window, only where the picture changed. On a
// desktop without a graphics card SDL's renderer would do the same work on
// the processor, and a texture could not take part of a frame.
// One thread converts: most frames change only in places and are converted
// only there, and for a whole frame a pool of threads started once was no
// faster on a quiet machine and up to six times slower on a busy one.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "graphics/DrawSurf.h"
#include "platform/sdl/PictureFit.h"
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
// n palette indices as pixels of bytes (1 to 4) bytes each, through lookup,
// each written scale times over (scale >= 1): one row of the enlarged picture.
void ConvertPixels(const uint8_t* from, uint8_t* to, int n, int bytes, const uint32_t* lookup, int scale = 1);

// The smooth fit of a source row or column of from pixels onto to pixels:
// for each of the to, the two source pixels it lies between and the weight
// of the second, in 256ths.
struct TLinearTap {
  int First = 0, Second = 0, Weight = 0;
};
std::vector<TLinearTap> LinearTaps(int from, int to);
// The taps of from source pixels onto to window pixels, and for each source
// pixel the window pixels From..To (exclusive) that take part of it.
struct TLinearAxis {
  std::vector<TLinearTap> Taps;
  std::vector<int> From, To;
};
TLinearAxis FitAxis(int from, int to);
// The window rows top..bottom (exclusive), columns left..right, of a smooth
// fit of 32-bit pixels from a source (pitch bytes a row) through the taps of
// its columns and rows; FitLinearRow one window row through its row's tap.
void FitLinear(const uint8_t* from, int fromPitch, uint8_t* to, int toPitch, const std::vector<TLinearTap>& cols,
               const std::vector<TLinearTap>& rows, int left, int top, int right, int bottom);
void FitLinearRow(const uint8_t* from, int fromPitch, uint8_t* to, const std::vector<TLinearTap>& cols,
                  const TLinearTap& row, int left, int right);

// Picture pixels Left..Right (exclusive) of picture row Row.
struct TPictureSpan {
  int Row = 0, Left = 0, Right = 0;
};

// The window to open.
struct TWindowSetup {
  int PictureW = 0, PictureH = 0;  // the picture the game draws
  int Wanted = 0;                  // its size in percent (PictureFit.h); 0 the largest whole number
  int WindowW = 0, WindowH = 0;    // the window as it opens
  bool Windowed = false;           // decorated and resizable; else borderless over the desktop from (0, 0)
  // The window's size once switched from full screen to a window; 0 for a
  // size worked out from the desktop then.
  int WindowedW = 0, WindowedH = 0;
  // The icon the desktop shows for the window: IconSize x IconSize pixels of
  // red, green, blue and alpha bytes, row by row; none when null.
  const uint8_t* Icon = nullptr;
  int IconSize = 0;
};

class TSdlPresenter final : public TPresentTarget {
public:
  // Opens the window; SDL's video subsystem must be initialised. Throws
  // std::runtime_error with SDL's reason when no window or surface can be had.
  // Without a setup: borderless over the desktop, the picture as large.
  TSdlPresenter();
  // A borderless window of width x height at (0, 0) showing a picture as
  // large, for headless runs whose desktop is smaller than the screen being
  // measured.
  TSdlPresenter(int width, int height);
  explicit TSdlPresenter(const TWindowSetup& setup);
  ~TSdlPresenter() override;
  TSdlPresenter(const TSdlPresenter&) = delete;
  TSdlPresenter& operator=(const TSdlPresenter&) = delete;

  // Converts the 8-bit rectangle through its palette into the window (tx, ty
  // a place on the picture) and shows it. Other pixel formats, or no
  // palette, draw nothing.
  void Present(const TBitmap& bitmap, int sx, int sy, int w, int h, int tx, int ty,
               const TLogPalette* palette) override;
  // Puts on the window, at the same places, the parts of the bitmap's top
  // left w x h pixels that differ from shown (w x h bytes, row after row, what
  // the window shows), and takes them into shown; the rows they lie on go to
  // the display in one update. After the window changed size all of it goes.
  // False when nothing differed.
  bool PresentChanges(const TBitmap& bitmap, int w, int h, uint8_t* shown, const TLogPalette* palette);
  // Puts on the window just the given spans of the bitmap, which the caller
  // knows to be all that changed since the last frame (row by row, top to
  // bottom, left to right within a row): nothing is compared. After the
  // window changed size all of it goes. False when nothing was sent.
  bool PresentSpans(const TBitmap& bitmap, const std::vector<TPictureSpan>& spans, const TLogPalette* palette);

  // Between an ordinary window and the borderless one over the whole
  // desktop; the picture is fitted anew. The window comes back at the size
  // it had, or at windowW x windowH when given.
  void ToggleWindowed(int windowW = 0, int windowH = 0);
  bool Windowed() const { return IsWindowed; }
  // A picture of another size, or shown at another size (percent, as
  // TWindowSetup's Wanted): fitted anew and sent whole with the next frame.
  void SetPicture(int pictureW, int pictureH, int wanted);
  // The ordinary window made w x h, centred on its desktop again.
  void ResizeWindow(int w, int h);
  // The picture size in percent it was asked to show.
  int Wanted() const { return WantedSize; }
  // The size of the desktop the window is on; false when SDL cannot tell.
  bool DesktopSize(int& w, int& h) const;

  SDL_Window* Window() const { return Win; }
  // The picture's size.
  int Width() const { return PictureW; }
  int Height() const { return PictureH; }
  // Where the picture sits in the window as last presented.
  const TPictureFit& Fit() const { return CurrentFit; }
  // The window surface's pixel format (an SDL_PIXELFORMAT_* value).
  uint32_t Format();
  // What the window shows at window pixel (x, y), read back from its
  // surface, as 0xRRGGBB.
  uint32_t ColourAt(int x, int y);
  // How many updates went to the display.
  int Updates() const { return UpdateCount; }

private:
  void Open(const TWindowSetup& setup);
  // The window's surface as it is now, with Lookup fitting its format and
  // palette's colours; nullptr when there is none. A surface SDL made anew
  // (the window changed size) is fitted, cleared to black and wanted whole.
  SDL_Surface* Target(const TLogPalette& palette);
  void Refit(SDL_Surface* surface);
  // Where the picture's top left pixel is converted to: the window itself,
  // enlarged, or the staging copy of a size that is no whole number.
  struct TDestination {
    SDL_Surface* Into;  // nullptr when there is nowhere to convert to
    int Scale;
    uint8_t* Origin;
  };
  TDestination Destination(SDL_Surface* target) const;
  // Converts the w x h rectangle of the bitmap at (sx, sy) to picture place
  // (tx, ty): into the window, or the staging copy.
  void ConvertRect(SDL_Surface* target, const TBitmap& bitmap, int sx, int sy, int w, int h, int tx, int ty);
  // The staging copy's part under picture rectangle r fitted smoothly into
  // the window; r becomes the window rectangle that changed.
  void FitStaging(SDL_Surface* target, SDL_Rect& r);
  // The window rectangle a smooth fit of picture rectangle r writes.
  SDL_Rect FittedRect(const SDL_Rect& r) const;
  // The runs that differ fitted smoothly into the window.
  void FitRuns(SDL_Surface* target);
  // The window rectangle of a picture rectangle at a whole scale.
  SDL_Rect OnWindow(int x, int y, int w, int h) const;
  // The whole picture converted and the whole window sent; false when there
  // is nowhere to convert to.
  bool PresentWhole(SDL_Surface* target, const TBitmap& bitmap, int cols, int rows);
  // Rects (picture bands) and Runs, as converted, put on the window.
  void ShowConverted(SDL_Surface* target, bool runsGathered);
  void Show(const std::vector<SDL_Rect>& rects);
  void ShowWholeWindow();

  SDL_Window* Win = nullptr;
  int PictureW = 0, PictureH = 0;
  int WantedSize = 0;
  bool IsWindowed = false;
  int WindowedW = 0, WindowedH = 0;  // the window's size to go back to
  TPictureFit CurrentFit;
  const SDL_Surface* FittedSurface = nullptr;  // the surface CurrentFit was made for
  int FittedW = 0, FittedH = 0;
  bool WantWhole = true;                  // the window holds no picture yet
  SDL_Surface* Staging = nullptr;         // the picture enlarged by Fit().Whole, for a smooth fit
  TLinearAxis Cols, Rows;                 // the smooth fit's, across and down the picture's rectangle
  uint32_t Lookup[256] = {};              // window pixel of each palette index
  TPaletteEntry LookupColours[256] = {};  // the colours Lookup was built from
  uint32_t LookupFormat = 0;              // and the format; 0 until built
  std::vector<SDL_Rect> Rects;            // the update being gathered
  std::vector<SDL_Rect> Runs;             // the runs that differ, for a smooth fit
  struct TSpan {
    int Row, Left, Right;  // window pixels
  };
  std::vector<TSpan> Spans;            // the window rows' parts the runs reach, row by row
  std::vector<int> RowStart, RowFill;  // where each window row's spans start in Spans
  int UpdateCount = 0;
};
