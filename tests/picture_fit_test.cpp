// SPDX-License-Identifier: GPL-3.0-or-later
// The picture in its window: the fit for windows of every shape, the mouse
// mapped back through it, and the presenter's enlarged, letterboxed and
// scaled-down picture read back from the window on SDL's dummy driver.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "graphics/DrawSurf.h"
#include "platform/sdl/PictureFit.h"
#include "platform/sdl/SdlPresenter.h"
#include "support/SdlEnvironment.h"

namespace {

std::string Describe(const TPictureFit& f) {
  return "scale " + std::to_string(f.Scale) + (f.Scale == 0 ? " whole " + std::to_string(f.Whole) : "") + " at " +
         std::to_string(f.Left) + "," + std::to_string(f.Top) + " " + std::to_string(f.Width) + "x" +
         std::to_string(f.Height);
}

TEST(PictureFit, TheLargestWholeScaleCentredElseSmoothlySmaller) {
  struct TCase {
    int pw, ph, ww, wh;
    const char* expected;
  };
  const TCase cases[] = {
      {1920, 1080, 1920, 1080, "scale 1 at 0,0 1920x1080"},
      {1920, 1080, 3840, 2160, "scale 2 at 0,0 3840x2160"},
      {1920, 1080, 3841, 2161, "scale 2 at 0,0 3840x2160"},    // an odd pixel over: left and top
      {1706, 960, 5120, 2880, "scale 3 at 1,0 5118x2880"},     // a desktop not a whole multiple
      {1024, 768, 1920, 1080, "scale 1 at 448,156 1024x768"},  // a window on a larger screen
      {1024, 768, 2560, 1600, "scale 2 at 256,32 2048x1536"},
      {1024, 768, 3072, 2304, "scale 3 at 0,0 3072x2304"},
      {1024, 768, 800, 600, "scale 0 whole 1 at 0,0 800x600"},  // too small: scaled down, whole
      {1920, 1080, 1000, 1000, "scale 0 whole 1 at 0,218 1000x563"},
      {800, 600, 400, 900, "scale 0 whole 1 at 0,300 400x300"},
      {800, 600, 0, 0, "scale 0 whole 1 at 0,0 0x0"},  // a window of no size shows nothing
  };
  for (const TCase& c : cases)
    EXPECT_EQ(Describe(FitPicture(c.pw, c.ph, c.ww, c.wh)), c.expected)
        << c.pw << "x" << c.ph << " in " << c.ww << "x" << c.wh;
}

// The corners and the centre of the picture, and the black around it, for
// whole scales 1 to 3 in a letterboxed window and for a scaled-down one.
TEST(PictureFit, EveryPlaceMapsToThePicturePixelDrawnThere) {
  struct TCase {
    TPictureFit fit;
    int wx, wy;
    int px, py;
    bool on;
  };
  const TPictureFit one = FitPicture(1024, 768, 1920, 1080);   // at 448,156
  const TPictureFit two = FitPicture(1024, 768, 2560, 1600);   // at 256,32
  const TPictureFit three = FitPicture(800, 600, 2560, 1900);  // at 80,50
  const TPictureFit down = FitPicture(1024, 768, 800, 600);
  const TCase cases[] = {
      {one, 448, 156, 0, 0, true},
      {one, 448 + 1023, 156 + 767, 1023, 767, true},
      {one, 448 + 512, 156 + 384, 512, 384, true},
      {one, 0, 0, 0, 0, false},             // on the black: held at the nearest edge
      {one, 1919, 1079, 1023, 767, false},  // so that pushing at the screen's edge scrolls
      {one, 447, 500, 0, 344, false},
      {two, 256, 32, 0, 0, true},
      {two, 257, 33, 0, 0, true},  // all four window pixels of a picture pixel
      {two, 258, 34, 1, 1, true},
      {two, 256 + 2047, 32 + 1535, 1023, 767, true},
      {two, 256 + 1024, 32 + 768, 512, 384, true},
      {two, 255, 31, 0, 0, false},
      {three, 80 + 2, 50 + 2, 0, 0, true},
      {three, 80 + 3, 50 + 5, 1, 1, true},
      {three, 80 + 2399, 50 + 1799, 799, 599, true},
      {three, 2559, 1899, 799, 599, false},
      {down, 0, 0, 0, 0, true},
      {down, 799, 599, 1023, 767, true},  // the last window pixel's centre is on the last picture pixel
      {down, 400, 300, 512, 384, true},
  };
  for (const TCase& c : cases) {
    int px = -1, py = -1;
    EXPECT_EQ(WindowToPicture(c.fit, c.wx, c.wy, px, py), c.on) << Describe(c.fit) << " at " << c.wx << "," << c.wy;
    EXPECT_EQ(px, c.px) << Describe(c.fit) << " at " << c.wx << "," << c.wy;
    EXPECT_EQ(py, c.py) << Describe(c.fit) << " at " << c.wx << "," << c.wy;
  }
  // Without a fit (no window yet) a place is itself.
  int px = 0, py = 0;
  EXPECT_TRUE(WindowToPicture(TPictureFit{}, -5, 4000, px, py));
  EXPECT_EQ(px, -5);
  EXPECT_EQ(py, 4000);
}

// A size between whole numbers fills a screen planned for it, and is
// enlarged by its whole part first; a window with room for a larger whole
// number takes that; one too small for the size shows the picture as large
// as fits.
TEST(PictureFit, SizesBetweenWholeNumbersGoSharpBilinear) {
  struct TCase {
    int pw, ph, ww, wh, wanted;
    const char* expected;
  };
  const TCase cases[] = {
      {1280, 720, 1920, 1080, 150, "scale 0 whole 1 at 0,0 1920x1080"},  // 1920 x 1080 at Auto
      {1536, 864, 1920, 1080, 125, "scale 0 whole 1 at 0,0 1920x1080"},
      {1097, 617, 1920, 1080, 175, "scale 0 whole 1 at 0,0 1920x1080"},  // 1919.75 x 1079.75, rounded
      {1280, 720, 2880, 1620, 225, "scale 0 whole 2 at 0,0 2880x1620"},
      {1024, 768, 1536, 1152, 150, "scale 0 whole 1 at 0,0 1536x1152"},
      {1024, 768, 1600, 1200, 150, "scale 0 whole 1 at 32,24 1536x1152"},  // the size asked for, centred
      {1024, 768, 2100, 1600, 150, "scale 2 at 26,32 2048x1536"},          // room for twice: whole
      {1024, 768, 1400, 1000, 150, "scale 0 whole 1 at 33,0 1333x1000"},   // too small for 150 %
      {1024, 768, 2560, 1600, 250, "scale 0 whole 2 at 213,0 2133x1600"},  // too small for 250 %
      {800, 600, 400, 300, 175, "scale 0 whole 1 at 0,0 400x300"},
      // Whole numbers, and no wish, keep the whole-number path.
      {1280, 720, 3840, 2160, 300, "scale 3 at 0,0 3840x2160"},
      {1920, 1080, 1920, 1080, 100, "scale 1 at 0,0 1920x1080"},
      {1280, 720, 1920, 1080, 0, "scale 1 at 320,180 1280x720"},
      {1280, 720, 1920, 1080, 200, "scale 1 at 320,180 1280x720"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(Describe(FitPicture(c.pw, c.ph, c.ww, c.wh, c.wanted)), c.expected)
        << c.pw << "x" << c.ph << " in " << c.ww << "x" << c.wh << " at " << c.wanted << " %";
}

// At 125, 150 and 175 % every window pixel is the picture pixel under its
// centre; every picture pixel, a line of one pixel included, has window
// pixels of its own; the corners and the middle land where they are drawn;
// and a click on a button's edge line is on the line, one window pixel in
// is inside the button.
TEST(PictureFit, TheMouseIsMappedExactlyAtSizesBetweenWholeNumbers) {
  struct TCase {
    int pw, ph, wanted;
    int midX, midY;  // the picture pixel under the window's middle (960, 540)
  };
  const TCase cases[] = {{1536, 864, 125, 768, 432}, {1280, 720, 150, 640, 360}, {1097, 617, 175, 548, 308}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.wanted) + " %");
    const TPictureFit fit = FitPicture(c.pw, c.ph, 1920, 1080, c.wanted);
    ASSERT_EQ(Describe(fit), "scale 0 whole 1 at 0,0 1920x1080");
    int px = -1, py = -1;
    EXPECT_TRUE(WindowToPicture(fit, 0, 0, px, py));
    EXPECT_EQ(px, 0);
    EXPECT_EQ(py, 0);
    EXPECT_TRUE(WindowToPicture(fit, 1919, 1079, px, py));
    EXPECT_EQ(px, c.pw - 1);
    EXPECT_EQ(py, c.ph - 1);
    EXPECT_TRUE(WindowToPicture(fit, 960, 540, px, py));
    EXPECT_EQ(px, c.midX);
    EXPECT_EQ(py, c.midY);

    // Across the whole width: the pixel under each window pixel's centre,
    // never going back, none left out.
    std::vector<int> hits(size_t(c.pw), 0);
    int last = 0, wrong = 0;
    for (int wx = 0; wx < 1920; ++wx) {
      WindowToPicture(fit, wx, 0, px, py);
      const double centre = (wx + 0.5) * c.pw / 1920.0;
      wrong += px != int(centre) || px < last;
      last = px;
      ++hits[size_t(px)];
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(std::count(hits.begin(), hits.end(), 0), 0) << "a picture pixel no window pixel reaches";

    // A button (a box counts a click strictly inside it, as the game's
    // layout does) from picture pixel 200 to 300 across, 230 to 245 down: the
    // window pixels on its edge lines click on the lines, the next ones in
    // click inside.
    const int left = 200, right = 300, top = 230, bottom = 245;
    auto inside = [&](int wx, int wy) {
      WindowToPicture(fit, wx, wy, px, py);
      return left < px && px < right && top < py && py < bottom;
    };
    auto firstOn = [&](int p, bool across) {  // the first window pixel showing picture pixel p
      int w = 0;
      for (;; ++w) {
        WindowToPicture(fit, across ? w : 0, across ? 0 : w, px, py);
        if ((across ? px : py) == p) return w;
      }
    };
    auto lastOn = [&](int p, bool across) { return firstOn(p + 1, across) - 1; };
    const int midWy = firstOn((top + bottom) / 2, false), midWx = firstOn((left + right) / 2, true);
    EXPECT_FALSE(inside(lastOn(left, true), midWy));
    EXPECT_TRUE(inside(lastOn(left, true) + 1, midWy));
    EXPECT_TRUE(inside(firstOn(right, true) - 1, midWy));
    EXPECT_FALSE(inside(firstOn(right, true), midWy));
    EXPECT_FALSE(inside(midWx, lastOn(top, false)));
    EXPECT_TRUE(inside(midWx, lastOn(top, false) + 1));
    EXPECT_TRUE(inside(midWx, firstOn(bottom, false) - 1));
    EXPECT_FALSE(inside(midWx, firstOn(bottom, false)));
  }
}

TEST(PictureFit, MouseEventsAreMappedThroughTheShownFit) {
  SetShownPictureFit(FitPicture(1024, 768, 2560, 1600));
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.x = 256 + 2 * 100 + 1;
  click.button.y = 32 + 2 * 50;
  MapEventToPicture(click);
  EXPECT_EQ(click.button.x, 100);
  EXPECT_EQ(click.button.y, 50);
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 2559;
  move.motion.y = 0;
  MapEventToPicture(move);
  EXPECT_EQ(move.motion.x, 1023);
  EXPECT_EQ(move.motion.y, 0);
  SDL_Event key{};
  key.type = SDL_KEYUP;
  key.key.keysym.sym = SDLK_a;
  MapEventToPicture(key);
  EXPECT_EQ(key.key.keysym.sym, SDLK_a);
  SetShownPictureFit({});
}

// ---- The presenter ---------------------------------------------------------

class ScaledPresenterTest : public testing::Test {
protected:
  static constexpr int kW = 40, kH = 24;  // the picture

  void SetUp() override {
    auto palette = std::make_shared<TLogPalette>();
    palette->Entries[1] = {255, 0, 0, pcNoCollapse};
    palette->Entries[2] = {0, 255, 0, pcNoCollapse};
    palette->Entries[3] = {0, 0, 255, pcNoCollapse};
    palette->Entries[4] = {200, 100, 50, pcNoCollapse};
    Palette = palette;
    Picture.SetPixelFormat(pf8bit);
    Picture.SetWidth(kW);
    Picture.SetHeight(kH);
    Picture.SetPalette(Palette);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) Picture.ScanLine(y)[x] = uint8_t(1 + (x + 2 * y) % 3);
    Shown.assign(size_t(kW) * kH, 0);
  }

  void Open(int windowW, int windowH, int wanted = 0) {
    TWindowSetup setup;
    setup.PictureW = kW;
    setup.PictureH = kH;
    setup.Wanted = wanted;
    setup.WindowW = windowW;
    setup.WindowH = windowH;
    setup.Windowed = true;
    Presenter = std::make_unique<TSdlPresenter>(setup);
  }

  uint32_t Rgb(uint8_t index) const {
    const TPaletteEntry& e = Palette->Entries[index];
    return uint32_t(e.Red) << 16 | uint32_t(e.Green) << 8 | e.Blue;
  }

  // Window pixels that do not show what the fit says they show: the picture
  // pixel under them inside, black outside.
  int WrongPixels() {
    const TPictureFit& f = Presenter->Fit();
    int wrong = 0;
    for (int y = 0; y < f.WindowH; ++y)
      for (int x = 0; x < f.WindowW; ++x) {
        int px = 0, py = 0;
        const bool on = WindowToPicture(f, x, y, px, py);
        wrong += Presenter->ColourAt(x, y) != (on ? Rgb(Picture.ScanLine(py)[px]) : 0u);
      }
    return wrong;
  }

  std::unique_ptr<TSdlPresenter> Presenter;
  TPaletteHandle Palette;
  TBitmap Picture;
  std::vector<uint8_t> Shown;
};

TEST_F(ScaledPresenterTest, AnEnlargedPictureIsCentredOnBlackAndChangesArriveEnlarged) {
  Open(2 * kW + 9, 3 * kH + 4);  // scale 2, letterboxed on both sides
  EXPECT_EQ(Describe(Presenter->Fit()), "scale 2 at 4,14 80x48");
  EXPECT_EQ(Describe(ShownPictureFit()), "scale 2 at 4,14 80x48");
  ASSERT_TRUE(Presenter->PresentChanges(Picture, kW, kH, Shown.data(), Palette.get()));
  EXPECT_EQ(WrongPixels(), 0);

  // One pixel and a short run change: they arrive as 2 x 2 blocks.
  Picture.ScanLine(5)[7] = 4;
  for (int x = 20; x < 31; ++x) Picture.ScanLine(23)[x] = 4;
  const int updates = Presenter->Updates();
  ASSERT_TRUE(Presenter->PresentChanges(Picture, kW, kH, Shown.data(), Palette.get()));
  EXPECT_EQ(Presenter->Updates(), updates + 1);
  EXPECT_EQ(Presenter->ColourAt(4 + 14, 14 + 10), Rgb(4));
  EXPECT_EQ(Presenter->ColourAt(4 + 15, 14 + 11), Rgb(4));
  EXPECT_EQ(WrongPixels(), 0);
  // Nothing changed: nothing is sent.
  EXPECT_FALSE(Presenter->PresentChanges(Picture, kW, kH, Shown.data(), Palette.get()));
  EXPECT_EQ(Presenter->Updates(), updates + 1);

  // A whole frame through Present lands enlarged too.
  for (int x = 0; x < kW; ++x) Picture.ScanLine(0)[x] = 3;
  Presenter->Present(Picture, 0, 0, kW, kH, 0, 0, Palette.get());
  EXPECT_EQ(WrongPixels(), 0);
}

TEST_F(ScaledPresenterTest, AResizedWindowIsFittedAnewAndSentWhole) {
  Open(3 * kW, 3 * kH);
  ASSERT_TRUE(Presenter->PresentChanges(Picture, kW, kH, Shown.data(), Palette.get()));
  EXPECT_EQ(Presenter->Fit().Scale, 3);

  // Larger but not twice: scale 1, centred; the unchanged frame goes out
  // whole all the same, since the new window holds nothing yet.
  SDL_SetWindowSize(Presenter->Window(), 2 * kW - 1, kH + 10);
  ASSERT_TRUE(Presenter->PresentChanges(Picture, kW, kH, Shown.data(), Palette.get()));
  EXPECT_EQ(Describe(Presenter->Fit()), "scale 1 at 19,5 40x24");
  EXPECT_EQ(WrongPixels(), 0);

  // Smaller than the picture: all of it, scaled down, no colour but the
  // picture's and black.
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) Picture.ScanLine(y)[x] = 4;
  SDL_SetWindowSize(Presenter->Window(), kW / 2, kH);
  ASSERT_TRUE(Presenter->PresentChanges(Picture, kW, kH, Shown.data(), Palette.get()));
  const TPictureFit& f = Presenter->Fit();
  EXPECT_EQ(Describe(f), "scale 0 whole 1 at 0,6 20x12");
  EXPECT_EQ(WrongPixels(), 0);
}

// Everything the window shows, as 0xRRGGBB.
std::vector<uint32_t> WindowPixels(TSdlPresenter& p) {
  std::vector<uint32_t> pixels;
  const TPictureFit& f = p.Fit();
  for (int y = 0; y < f.WindowH; ++y)
    for (int x = 0; x < f.WindowW; ++x) pixels.push_back(p.ColourAt(x, y));
  return pixels;
}

// The spans a caller hands on as all that changed come out, at every size,
// as the whole frame of the same picture would; nothing else is touched.
TEST_F(ScaledPresenterTest, GivenSpansComeOutAsAWholeFrameWouldAtEverySize) {
  for (const int wanted : {100, 200, 125, 150, 175, 250}) {
    SCOPED_TRACE(std::to_string(wanted) + " %");
    SetUp();
    const int w = (kW * wanted + 50) / 100, h = (kH * wanted + 50) / 100;
    Open(w + 6, h + 4, wanted);
    ASSERT_TRUE(Presenter->PresentChanges(Picture, kW, kH, Shown.data(), Palette.get()));
    const std::vector<TPictureSpan> spans = {{0, 0, 1}, {9, 17, 18}, {9, 30, 36}, {10, 2, 9}, {kH - 1, 20, 31}};
    for (const TPictureSpan& span : spans)
      for (int x = span.Left; x < span.Right; ++x) Picture.ScanLine(span.Row)[x] = 4;
    const int updates = Presenter->Updates();
    ASSERT_TRUE(Presenter->PresentSpans(Picture, spans, Palette.get()));
    EXPECT_EQ(Presenter->Updates(), updates + 1);
    EXPECT_FALSE(Presenter->PresentSpans(Picture, {}, Palette.get()));
    const std::vector<uint32_t> changed = WindowPixels(*Presenter);
    std::vector<uint8_t> fresh(Shown.size(), 0);
    Presenter.reset();
    Open(w + 6, h + 4, wanted);
    ASSERT_TRUE(Presenter->PresentChanges(Picture, kW, kH, fresh.data(), Palette.get()));
    EXPECT_TRUE(WindowPixels(*Presenter) == changed) << "the spans came out otherwise than a whole frame";
  }
}

// Between whole numbers, a frame that changes in a few places is fitted
// there alone and leaves the window as a whole frame of the same picture
// would; one colour everywhere comes out exactly that colour.
TEST_F(ScaledPresenterTest, AtSizesBetweenWholeNumbersChangedPlacesComeOutAsAWholeFrameWould) {
  for (const int wanted : {125, 150, 175, 250}) {
    SCOPED_TRACE(std::to_string(wanted) + " %");
    SetUp();
    const int w = (kW * wanted + 50) / 100, h = (kH * wanted + 50) / 100;
    Open(w + 6, h + 4, wanted);
    EXPECT_EQ(Presenter->Fit().Scale, 0);
    EXPECT_EQ(Presenter->Fit().Width, w);
    ASSERT_TRUE(Presenter->PresentChanges(Picture, kW, kH, Shown.data(), Palette.get()));
    // One pixel at an edge, one inside, a run at the foot.
    Picture.ScanLine(0)[0] = 4;
    Picture.ScanLine(9)[17] = 4;
    for (int x = 20; x < 31; ++x) Picture.ScanLine(kH - 1)[x] = 4;
    const int updates = Presenter->Updates();
    ASSERT_TRUE(Presenter->PresentChanges(Picture, kW, kH, Shown.data(), Palette.get()));
    EXPECT_EQ(Presenter->Updates(), updates + 1);
    EXPECT_FALSE(Presenter->PresentChanges(Picture, kW, kH, Shown.data(), Palette.get()));
    const std::vector<uint32_t> changed = WindowPixels(*Presenter);
    // The same picture sent whole to a new window.
    std::vector<uint8_t> fresh(Shown.size(), 0);
    Presenter.reset();
    Open(w + 6, h + 4, wanted);
    ASSERT_TRUE(Presenter->PresentChanges(Picture, kW, kH, fresh.data(), Palette.get()));
    EXPECT_TRUE(WindowPixels(*Presenter) == changed) << "the changes came out otherwise than a whole frame";
    // And as a whole frame through Present, in two halves.
    Presenter.reset();
    Open(w + 6, h + 4, wanted);
    Presenter->Present(Picture, 0, 0, kW, kH / 2, 0, 0, Palette.get());
    Presenter->Present(Picture, 0, kH / 2, kW, kH - kH / 2, 0, kH / 2, Palette.get());
    EXPECT_TRUE(WindowPixels(*Presenter) == changed) << "Present came out otherwise than a whole frame";

    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) Picture.ScanLine(y)[x] = 4;
    ASSERT_TRUE(Presenter->PresentChanges(Picture, kW, kH, fresh.data(), Palette.get()));
    const TPictureFit& f = Presenter->Fit();
    int off = 0;
    for (int y = f.Top; y < f.Top + f.Height; ++y)
      for (int x = f.Left; x < f.Left + f.Width; ++x) off += Presenter->ColourAt(x, y) != Rgb(4);
    EXPECT_EQ(off, 0);
    EXPECT_EQ(Presenter->ColourAt(f.Left - 1, f.Top), 0u);  // black beside it
    Presenter.reset();
  }
}

// Sharp: at 350 % the picture is first enlarged three times, so the edge
// between two colours blends over a window pixel or two (a little more than
// one wide), not over the three or four a plain smooth enlargement would;
// away from the edge the colours are pure.
TEST_F(ScaledPresenterTest, TheSmoothFitBlendsOnlyAtThePixelsEdges) {
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) Picture.ScanLine(y)[x] = x < kW / 2 ? 1 : 3;
  Open(kW * 7 / 2, kH * 7 / 2, 350);
  ASSERT_EQ(Describe(Presenter->Fit()), "scale 0 whole 3 at 0,0 140x84");
  ASSERT_TRUE(Presenter->PresentChanges(Picture, kW, kH, Shown.data(), Palette.get()));
  int blended = 0;
  for (int x = 0; x < 140; ++x) {
    const uint32_t c = Presenter->ColourAt(x, 40);
    blended += c != Rgb(1) && c != Rgb(3);
    int px = 0, py = 0;
    WindowToPicture(Presenter->Fit(), x, 40, px, py);
    if (c == Rgb(1) || c == Rgb(3)) {
      EXPECT_EQ(c, Rgb(Picture.ScanLine(py)[px])) << "at " << x;
    }
  }
  EXPECT_GE(blended, 1);
  EXPECT_LE(blended, 2);
}

TEST_F(ScaledPresenterTest, SwitchingToTheWholeScreenAndBackKeepsThePicture) {
  Open(2 * kW, 2 * kH);
  ASSERT_TRUE(Presenter->PresentChanges(Picture, kW, kH, Shown.data(), Palette.get()));
  ASSERT_TRUE(Presenter->Windowed());
  SDL_Rect desktop;
  ASSERT_EQ(SDL_GetDisplayBounds(0, &desktop), 0);

  Presenter->ToggleWindowed();
  EXPECT_FALSE(Presenter->Windowed());
  int w = 0, h = 0;
  SDL_GetWindowSize(Presenter->Window(), &w, &h);
  EXPECT_EQ(w, desktop.w);
  EXPECT_EQ(h, desktop.h);
  ASSERT_TRUE(Presenter->PresentChanges(Picture, kW, kH, Shown.data(), Palette.get()));
  EXPECT_EQ(Presenter->Fit().Scale, std::min(desktop.w / kW, desktop.h / kH));
  EXPECT_EQ(Presenter->Width(), kW);  // the picture keeps its size
  EXPECT_EQ(WrongPixels(), 0);

  Presenter->ToggleWindowed();
  EXPECT_TRUE(Presenter->Windowed());
  SDL_GetWindowSize(Presenter->Window(), &w, &h);
  EXPECT_EQ(w, 2 * kW);
  EXPECT_EQ(h, 2 * kH);
  ASSERT_TRUE(Presenter->PresentChanges(Picture, kW, kH, Shown.data(), Palette.get()));
  EXPECT_EQ(Presenter->Fit().Scale, 2);
  EXPECT_EQ(WrongPixels(), 0);
}

}  // namespace
