// SPDX-License-Identifier: GPL-3.0-or-later
// The surface's canvas: rectangles, pixels, the nearest palette entry,
// ellipses, polygons, rectangle copies and text, checked by pixel probes.
#include "graphics/Canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "graphics/DrawSurf.h"
#include "graphics/Fonts.h"

namespace {

// Entry i of the test palette: every entry a different colour.
TColor EntryColor(int i) { return RGB(i, 255 - i, (i * 7) & 255); }

TPaletteHandle TestPalette() {
  auto palette = std::make_shared<TLogPalette>();
  for (int i = 0; i < 256; ++i) {
    const TColor c = EntryColor(i);
    palette->Entries[i] = {uint8_t(RedOf(c)), uint8_t(GreenOf(c)), uint8_t(BlueOf(c)), pcNoCollapse};
  }
  return palette;
}

constexpr int background = 1;  // the index every picture starts filled with
constexpr int brush = 200;
constexpr int ink = 90;

// An 8-bit picture of the test palette, filled with the background.
class TPicture {
public:
  TPicture(int w, int h, uint8_t format = pf8bit) {
    Surface.SetWidth(w);
    Surface.SetHeight(h);
    Surface.SetPixelFormat(format);
    Surface.SetPalette(TestPalette());
    Clear();
    Canvas().SetPenStyle(psClear);
    Canvas().SetBrushColor(EntryColor(brush));
  }
  TCanvas& Canvas() { return Surface.GetCanvas(); }
  int W() const { return Surface.Width; }
  int H() const { return Surface.Height; }
  int At(int x, int y) const { return Surface.ScanLines[size_t(y)][x]; }
  // 8-bit pictures start as the background index, true-colour ones black.
  void Clear() {
    for (int y = 0; y < H(); ++y) {
      uint8_t* row = Surface.ScanLines[size_t(y)];
      if (Surface.PixelFormat == pf8bit) {
        std::fill(row, row + W(), uint8_t(background));
      } else {
        std::fill(row, row + Surface.Bitmap->RowBytes(), uint8_t(0));
      }
    }
  }
  // The pixels of one index.
  std::set<std::pair<int, int>> Pixels(int index) const {
    std::set<std::pair<int, int>> pixels;
    for (int y = 0; y < H(); ++y)
      for (int x = 0; x < W(); ++x)
        if (At(x, y) == index) pixels.insert({x, y});
    return pixels;
  }
  std::set<std::pair<int, int>> Drawn() const {
    std::set<std::pair<int, int>> pixels;
    for (int y = 0; y < H(); ++y)
      for (int x = 0; x < W(); ++x)
        if (At(x, y) != background) pixels.insert({x, y});
    return pixels;
  }

  TDrawSurface Surface;
};

using TPixelSet = std::set<std::pair<int, int>>;

TPixelSet RectPixels(int left, int top, int right, int bottom) {
  TPixelSet pixels;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) pixels.insert({x, y});
  return pixels;
}

TPixelSet Union(TPixelSet a, const TPixelSet& b) {
  a.insert(b.begin(), b.end());
  return a;
}

// A clipped drawing must show exactly the part of the same drawing that an
// unclipped picture shows: draw it on 64 x 48 and, moved by (100, 100), on a
// picture large enough for all of it.
void ExpectClippedLikeUnclipped(const std::function<void(TCanvas&, int dx, int dy)>& draw) {
  TPicture small(64, 48), large(400, 400);
  draw(small.Canvas(), 0, 0);
  draw(large.Canvas(), 100, 100);
  for (int y = 0; y < small.H(); ++y)
    for (int x = 0; x < small.W(); ++x) ASSERT_EQ(small.At(x, y), large.At(x + 100, y + 100)) << x << "," << y;
}

// ---- Rectangles and pixels ---------------------------------------------------

struct TRectCase {
  TRect Rect;
  TRect OnPicture;  // the part inside the 64 x 48 picture
};

const TRectCase rectCases[] = {
    // rect                 on the picture
    {{2, 3, 10, 8}, {2, 3, 10, 8}},        // right and bottom exclusive
    {{0, 0, 1, 1}, {0, 0, 1, 1}},          // one pixel
    {{-5, -7, 3, 2}, {0, 0, 3, 2}},        // off the top left
    {{60, 45, 70, 50}, {60, 45, 64, 48}},  // off the bottom right
    {{-100, -100, 1000, 1000}, {0, 0, 64, 48}},
    {{5, 5, 5, 9}, {0, 0, 0, 0}},     // no width
    {{8, 2, 3, 6}, {0, 0, 0, 0}},     // inverted
    {{70, 0, 90, 10}, {0, 0, 0, 0}},  // wholly off
    {{-2000000000, 10, 2000000000, 12}, {0, 10, 64, 12}},
};

TEST(CanvasTest, FillRectFillsExactlyTheClippedRectangle) {
  for (const TRectCase& c : rectCases) {
    SCOPED_TRACE(::testing::Message() << c.Rect.Left << "," << c.Rect.Top << "," << c.Rect.Right << ","
                                      << c.Rect.Bottom);
    TPicture p(64, 48);
    p.Canvas().FillRect(c.Rect);
    EXPECT_EQ(p.Drawn(), RectPixels(c.OnPicture.Left, c.OnPicture.Top, c.OnPicture.Right, c.OnPicture.Bottom));
    EXPECT_EQ(p.Pixels(brush), p.Drawn());
  }
}

TEST(CanvasTest, FrameRectDrawsTheOutlineOnlyAndClipsItsSides) {
  TPicture p(64, 48);
  p.Canvas().FrameRect({2, 3, 10, 8});
  TPixelSet outline;
  for (int x = 2; x < 10; ++x) outline.insert({x, 3}), outline.insert({x, 7});
  for (int y = 3; y < 8; ++y) outline.insert({2, y}), outline.insert({9, y});
  EXPECT_EQ(p.Pixels(brush), outline);
  EXPECT_EQ(p.Drawn(), outline);

  // A frame hanging off the top left shows only its right and bottom sides:
  // its other sides are off the picture, not moved onto its edge.
  p.Clear();
  p.Canvas().FrameRect({-3, -3, 5, 5});
  EXPECT_EQ(p.Drawn(), Union(RectPixels(4, 0, 5, 5), RectPixels(0, 4, 5, 5)));

  // Thin frames: one pixel high is a line, one wide a column, empty nothing.
  p.Clear();
  p.Canvas().FrameRect({10, 10, 20, 11});
  p.Canvas().FrameRect({30, 10, 31, 20});
  p.Canvas().FrameRect({40, 10, 40, 20});
  EXPECT_EQ(p.Drawn(), Union(RectPixels(10, 10, 20, 11), RectPixels(30, 10, 31, 20)));
}

TEST(CanvasTest, SetPixelDrawsOnePixelAndIgnoresPixelsOffThePicture) {
  TPicture p(64, 48);
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {64, 0}, {0, 48}, {64, 48}, {-100000, 5}}) {
    p.Canvas().SetPixel(x, y, EntryColor(7));
  }
  EXPECT_TRUE(p.Drawn().empty());
  p.Canvas().SetPixel(63, 47, EntryColor(7));
  p.Canvas().SetPixel(0, 0, EntryColor(8));
  EXPECT_EQ(p.Drawn(), (TPixelSet{{0, 0}, {63, 47}}));
  EXPECT_EQ(p.At(63, 47), 7);
  EXPECT_EQ(p.At(0, 0), 8);
}

TEST(CanvasTest, TwentyFourBitPicturesTakeTheColourItself) {
  TPicture p(8, 4, pf24bit);
  p.Canvas().SetBrushColor(RGB(10, 20, 30));
  p.Canvas().FillRect({1, 1, 3, 2});
  p.Canvas().SetPixel(7, 3, RGB(200, 100, 50));
  const uint8_t* row1 = p.Surface.ScanLines[1];
  EXPECT_EQ(std::vector<uint8_t>(row1 + 3, row1 + 9), (std::vector<uint8_t>{30, 20, 10, 30, 20, 10}));
  EXPECT_EQ(row1[9], 0);
  const uint8_t* row3 = p.Surface.ScanLines[3];
  EXPECT_EQ(std::vector<uint8_t>(row3 + 21, row3 + 24), (std::vector<uint8_t>{50, 100, 200}));
}

// ---- Brush and nearest colours ---------------------------------------------------

TEST(CanvasTest, SettingTheBrushColourMakesAClearBrushSolid) {
  TPicture p(16, 16);
  TCanvas& c = p.Canvas();
  c.SetBrushStyle(bsClear);
  EXPECT_EQ(c.BrushStyle(), bsClear);
  c.SetBrushColor(EntryColor(33));
  EXPECT_EQ(c.BrushStyle(), bsSolid);
  EXPECT_EQ(c.BrushColor(), EntryColor(33));
}

TEST(CanvasTest, NearestIndexMapsExactColoursExactlyAndPrefersTheFirstOfEqualEntries) {
  TPicture p(4, 4);
  TCanvas& c = p.Canvas();
  for (int i = 0; i < 256; ++i) ASSERT_EQ(c.NearestIndex(EntryColor(i)), i);
  // Between two entries the nearer wins: entry 100 is (100, 155, 188).
  EXPECT_EQ(c.NearestIndex(RGB(100, 156, 189)), 100);

  auto twins = std::make_shared<TLogPalette>(*TestPalette());
  twins->Entries[20] = twins->Entries[10];
  twins->Entries[30] = twins->Entries[10];
  p.Surface.SetPalette(twins);
  EXPECT_EQ(c.NearestIndex(EntryColor(10)), 10);
  // Entry 20's colour is gone; entries 19 and 21 are equally near it and
  // the first wins.
  EXPECT_EQ(c.NearestIndex(EntryColor(20)), 19);
}

TEST(CanvasTest, NearestIndexFollowsAPaletteChange) {
  TPicture p(4, 4);
  TCanvas& c = p.Canvas();
  EXPECT_EQ(c.NearestIndex(EntryColor(50)), 50);
  c.SetBrushColor(EntryColor(50));
  c.FillRect({0, 0, 1, 1});
  EXPECT_EQ(p.At(0, 0), 50);

  // The same colours in reverse order.
  auto reversed = std::make_shared<TLogPalette>();
  const TPaletteHandle original = TestPalette();
  for (int i = 0; i < 256; ++i) reversed->Entries[255 - i] = original->Entries[i];
  p.Surface.SetPalette(reversed);
  EXPECT_EQ(c.NearestIndex(EntryColor(50)), 205);
  c.FillRect({1, 0, 2, 1});
  EXPECT_EQ(p.At(1, 0), 205);

  // Palettes handed over and let go at once, some of them never drawn with:
  // a new palette may be given the memory of the one the cache was built for.
  for (int round = 0; round < 20; ++round) {
    for (int k = 0; k < 3; ++k) {
      auto palette = std::make_shared<TLogPalette>();
      for (TPaletteEntry& e : palette->Entries) e = {255, 255, 255, pcNoCollapse};
      palette->Entries[10 + round + k] = {10, 20, 30, pcNoCollapse};
      p.Surface.SetPalette(std::move(palette));
      if (k == 1) continue;  // never drawn with
      ASSERT_EQ(c.NearestIndex(RGB(10, 20, 30)), 10 + round + k) << round;
    }
  }
}

// ---- Ellipses ---------------------------------------------------------------------

// The ellipse a rectangle gives, drawn alone on a fresh picture.
TPixelSet EllipsePixels(const TRect& r, int w = 64, int h = 48) {
  TPicture p(w, h);
  p.Canvas().Ellipse(r);
  return p.Drawn();
}

TEST(CanvasTest, SmallCircleHasTheExpectedRows) {
  // The wind rose's 7 x 7 direction dot.
  const TPixelSet dot = EllipsePixels({20, 10, 27, 17});
  const int widths[7] = {3, 5, 7, 7, 7, 5, 3};
  TPixelSet expected;
  for (int row = 0; row < 7; ++row) {
    const int left = 20 + (7 - widths[row]) / 2;
    for (int x = left; x < left + widths[row]; ++x) expected.insert({x, 10 + row});
  }
  EXPECT_EQ(dot, expected);
}

TEST(CanvasTest, EllipseTouchesEverySideOfItsRectangleAndIsSymmetric) {
  const TRect rects[] = {
      {10, 10, 30, 20},  // even sizes
      {8, 8, 17, 25},    // odd sizes
      {0, 0, 64, 48},    // the whole picture
      {5, 5, 6, 6},      // one pixel
      {3, 4, 4, 20},     // one column
      {20, 7, 41, 8},    // one row
      {30, 20, 10, 10},  // corners given the other way round
  };
  for (const TRect& r : rects) {
    SCOPED_TRACE(::testing::Message() << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom);
    const int left = std::min(r.Left, r.Right), right = std::max(r.Left, r.Right);
    const int top = std::min(r.Top, r.Bottom), bottom = std::max(r.Top, r.Bottom);
    const TPixelSet e = EllipsePixels(r);
    ASSERT_FALSE(e.empty());
    int minX = 1 << 20, maxX = -1, minY = 1 << 20, maxY = -1;
    for (auto [x, y] : e) {
      minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
      EXPECT_TRUE(e.count({left + right - 1 - x, y})) << "mirror left-right of " << x << "," << y;
      EXPECT_TRUE(e.count({x, top + bottom - 1 - y})) << "mirror top-bottom of " << x << "," << y;
    }
    EXPECT_EQ(minX, left);
    EXPECT_EQ(maxX, right - 1);
    EXPECT_EQ(minY, top);
    EXPECT_EQ(maxY, bottom - 1);
    // Every row is one run, widest in the middle.
    for (int y = top; y < bottom; ++y) {
      int first = -1, last = -1, count = 0;
      for (int x = left; x < right; ++x)
        if (e.count({x, y})) count++, last = x, first = first < 0 ? x : first;
      EXPECT_EQ(count, last - first + 1) << "row " << y;
    }
    // The area is that of the ellipse, give or take its rim.
    const double a = (right - left) / 2.0, b = (bottom - top) / 2.0;
    EXPECT_NEAR(double(e.size()), std::numbers::pi * a * b, 2 * (a + b) + 1);
  }
}

TEST(CanvasTest, EllipseProbesInsideAndOutside) {
  const TPixelSet e = EllipsePixels({10, 10, 30, 20});
  for (auto [x, y] : {std::pair{19, 14}, {20, 15}, {10, 14}, {10, 15}, {29, 14}, {19, 10}, {20, 19}, {13, 12}}) {
    EXPECT_TRUE(e.count({x, y})) << x << "," << y;
  }
  for (auto [x, y] : {std::pair{10, 10}, {29, 10}, {10, 19}, {29, 19}, {9, 14}, {30, 14}, {19, 9}, {20, 20}}) {
    EXPECT_FALSE(e.count({x, y})) << x << "," << y;
  }
  EXPECT_TRUE(EllipsePixels({5, 5, 5, 20}).empty());
  EXPECT_TRUE(EllipsePixels({5, 5, 20, 5}).empty());
}

TEST(CanvasTest, EllipseIsClippedToThePicture) {
  const TRect rects[] = {{-10, -8, 20, 30}, {50, 40, 90, 70}, {-100, -100, 200, 200}, {-30, 10, 100, 30}};
  for (const TRect& r : rects) {
    ExpectClippedLikeUnclipped([&](TCanvas& c, int dx, int dy) {
      c.Ellipse({r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy});
    });
  }
  // Far beyond the picture on every side, the ellipse still covers it.
  TPicture p(64, 48);
  p.Canvas().Ellipse({-2000000000, -2000000000, 2000000000, 2000000000});
  EXPECT_EQ(p.Drawn(), RectPixels(0, 0, 64, 48));
}

// With a solid pen a shape gets a one-pixel black rim inside its pixels; the
// brush, when solid, fills the rest.
void ExpectRimOf(const TPixelSet& filled, TPicture& p, bool filledInside) {
  const int rim = p.Canvas().NearestIndex(RGB(0, 0, 0));
  ASSERT_NE(rim, brush);
  ASSERT_NE(rim, background);
  const TPixelSet edge = p.Pixels(rim);
  EXPECT_FALSE(edge.empty());
  for (auto [x, y] : filled) {
    const bool onEdge = !filled.count({x - 1, y}) || !filled.count({x + 1, y}) || !filled.count({x, y - 1}) ||
                        !filled.count({x, y + 1});
    EXPECT_EQ(edge.count({x, y}) == 1, onEdge) << x << "," << y;
    if (!onEdge) {
      EXPECT_EQ(p.At(x, y), filledInside ? brush : background) << x << "," << y;
    }
  }
  for (auto pixel : edge) EXPECT_TRUE(filled.count(pixel));
}

TEST(CanvasTest, SolidPenOutlinesAnEllipseAndAClearBrushLeavesItHollow) {
  const TRect r{10, 5, 40, 30};
  const TPixelSet filled = EllipsePixels(r);
  TPicture p(64, 48);
  p.Canvas().SetPenStyle(psSolid);
  p.Canvas().Ellipse(r);
  ExpectRimOf(filled, p, true);

  p.Clear();
  p.Canvas().SetBrushStyle(bsClear);
  p.Canvas().Ellipse(r);
  ExpectRimOf(filled, p, false);

  // Clear pen and clear brush: nothing at all.
  p.Clear();
  p.Canvas().SetPenStyle(psClear);
  p.Canvas().Ellipse(r);
  EXPECT_TRUE(p.Drawn().empty());
}

// ---- Polygons ---------------------------------------------------------------------

TPixelSet PolygonPixels(const std::vector<TPoint>& points) {
  TPicture p(64, 48);
  p.Canvas().Polygon(points);
  return p.Drawn();
}

std::vector<TPoint> Reversed(std::vector<TPoint> points) { return {points.rbegin(), points.rend()}; }

TEST(CanvasTest, PolygonsWithStraightSidesCoverTheirPixelsLikeRectangles) {
  struct TCase {
    const char* Name;
    std::vector<TPoint> Points;
    TPixelSet Expected;
  };
  const TCase cases[] = {
      {"rectangle", {{10, 10}, {30, 10}, {30, 20}, {10, 20}}, RectPixels(10, 10, 30, 20)},
      {"L shape",
       {{10, 10}, {30, 10}, {30, 20}, {20, 20}, {20, 30}, {10, 30}},
       Union(RectPixels(10, 10, 30, 20), RectPixels(10, 20, 20, 30))},
      {"U shape",
       {{5, 5}, {15, 5}, {15, 25}, {25, 25}, {25, 5}, {35, 5}, {35, 35}, {5, 35}},
       Union(Union(RectPixels(5, 5, 15, 35), RectPixels(25, 5, 35, 35)), RectPixels(15, 25, 25, 35))},
      {"off the picture", {{-10, -10}, {10, -10}, {10, 5}, {-10, 5}}, RectPixels(0, 0, 10, 5)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(PolygonPixels(c.Points), c.Expected);
    EXPECT_EQ(PolygonPixels(Reversed(c.Points)), c.Expected);
  }
}

TEST(CanvasTest, AdjacentPolygonsNeitherOverlapNorLeaveGaps) {
  // A fan of triangles around an inner point, with slanted shared edges, must
  // cover exactly what the whole outline covers, each pixel once.
  const TPoint centre{31, 22};
  const std::vector<TPoint> rim = {{8, 4}, {40, 2}, {60, 17}, {55, 44}, {23, 46}, {3, 30}};
  TPixelSet covered;
  size_t total = 0;
  for (size_t i = 0; i < rim.size(); ++i) {
    const TPixelSet piece = PolygonPixels({centre, rim[i], rim[(i + 1) % rim.size()]});
    EXPECT_FALSE(piece.empty()) << i;
    total += piece.size();
    covered.insert(piece.begin(), piece.end());
  }
  EXPECT_EQ(total, covered.size()) << "some pixels belong to two triangles";
  EXPECT_EQ(covered, PolygonPixels(rim));

  // Two triangles halving a rectangle along its diagonal make the rectangle.
  const TPixelSet lower = PolygonPixels({{10, 10}, {40, 30}, {10, 30}});
  const TPixelSet upper = PolygonPixels({{10, 10}, {40, 10}, {40, 30}});
  TPixelSet both = Union(lower, upper);
  EXPECT_EQ(lower.size() + upper.size(), both.size());
  EXPECT_EQ(both, RectPixels(10, 10, 40, 30));
}

TEST(CanvasTest, ConcavePolygonProbes) {
  // An arrow head pointing right with a notch at its back.
  const std::vector<TPoint> arrow = {{10, 10}, {50, 25}, {10, 40}, {22, 25}};
  const TPixelSet a = PolygonPixels(arrow);
  for (auto [x, y] : {std::pair{13, 12}, {30, 25}, {48, 25}, {13, 37}, {22, 25}}) {
    EXPECT_TRUE(a.count({x, y})) << x << "," << y;
  }
  for (auto [x, y] : {std::pair{15, 25}, {21, 25}, {10, 25}, {51, 25}, {30, 12}, {30, 38}}) {
    EXPECT_FALSE(a.count({x, y})) << x << "," << y;
  }
  // Mirror image points give the mirror image pixels (about x = 29.5).
  std::vector<TPoint> mirrored;
  for (TPoint p : arrow) mirrored.push_back({59 - p.X, p.Y});
  TPixelSet flipped;
  for (auto [x, y] : a) flipped.insert({58 - x, y});
  EXPECT_EQ(PolygonPixels(mirrored), flipped);
}

TEST(CanvasTest, PolygonIsClippedAndDegeneratePolygonsDrawNothing) {
  const std::vector<TPoint> shapes[] = {
      {{-20, -10}, {40, 5}, {10, 70}},
      {{50, -30}, {120, 20}, {60, 90}, {30, 20}},
      {{-90, -90}, {290, -50}, {100, 290}},
  };
  for (const auto& shape : shapes) {
    ExpectClippedLikeUnclipped([&](TCanvas& c, int dx, int dy) {
      std::vector<TPoint> moved;
      for (TPoint p : shape) moved.push_back({p.X + dx, p.Y + dy});
      c.Polygon(moved);
    });
  }
  TPicture huge(64, 48);
  huge.Canvas().Polygon({{-1000000000, -1000000000}, {1000000000, -1000000000}, {0, 1000000000}});
  EXPECT_EQ(huge.Drawn(), RectPixels(0, 0, 64, 48));

  EXPECT_TRUE(PolygonPixels({}).empty());
  EXPECT_TRUE(PolygonPixels({{5, 5}}).empty());
  EXPECT_TRUE(PolygonPixels({{5, 5}, {20, 20}}).empty());
  EXPECT_TRUE(PolygonPixels({{5, 5}, {10, 10}, {20, 20}}).empty());  // all on one line
}

TEST(CanvasTest, SolidPenOutlinesAPolygon) {
  const std::vector<TPoint> points = {{10, 10}, {40, 10}, {40, 30}, {10, 30}};
  TPicture p(64, 48);
  p.Canvas().SetPenStyle(psSolid);
  p.Canvas().Polygon(points);
  const int rim = p.Canvas().NearestIndex(RGB(0, 0, 0));
  // The corners and sides in black, the inside in the brush colour.
  for (TPoint v : points) EXPECT_EQ(p.At(v.X, v.Y), rim);
  EXPECT_EQ(p.At(25, 10), rim);
  EXPECT_EQ(p.At(40, 20), rim);
  EXPECT_EQ(p.At(25, 20), brush);
  EXPECT_EQ(p.At(11, 11), brush);
}

// ---- Copies -----------------------------------------------------------------------

// A 40 x 30 picture with a different index at nearly every pixel.
std::unique_ptr<TBitmap> PatternBitmap() {
  auto b = std::make_unique<TBitmap>();
  b->SetWidth(40);
  b->SetHeight(30);
  b->SetPixelFormat(pf8bit);
  b->SetPalette(TestPalette());
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) b->ScanLine(y)[x] = uint8_t(2 + (x * 5 + y * 11) % 250);
  return b;
}

TEST(CanvasTest, CopyRectCopiesPixelForPixelAndClipsBothPictures) {
  struct TCase {
    TRect Dest, Source;
  };
  const TCase cases[] = {
      {{5, 6, 25, 18}, {3, 2, 23, 14}},      // wholly inside both
      {{-4, -3, 10, 10}, {0, 0, 14, 13}},    // off the destination's top left
      {{50, 40, 70, 60}, {10, 10, 30, 30}},  // off the destination's bottom right
      {{0, 0, 20, 20}, {-5, -6, 15, 14}},    // off the source's top left
      {{10, 10, 40, 40}, {30, 20, 60, 50}},  // off the source's bottom right
      {{0, 0, 10, 10}, {0, 0, 4, 3}},        // sizes differ: the smaller counts
  };
  const std::unique_ptr<TBitmap> source = PatternBitmap();
  for (const TCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.Dest.Left << "," << c.Dest.Top << " from " << c.Source.Left << ","
                                      << c.Source.Top);
    TPicture p(64, 48);
    p.Canvas().CopyRect(c.Dest, source->Canvas(), c.Source);
    const int w = std::min(c.Dest.Right - c.Dest.Left, c.Source.Right - c.Source.Left);
    const int h = std::min(c.Dest.Bottom - c.Dest.Top, c.Source.Bottom - c.Source.Top);
    for (int y = 0; y < p.H(); ++y) {
      for (int x = 0; x < p.W(); ++x) {
        const int col = x - c.Dest.Left, row = y - c.Dest.Top;
        const int sx = c.Source.Left + col, sy = c.Source.Top + row;
        const bool copied = col >= 0 && row >= 0 && col < w && row < h && sx >= 0 && sy >= 0 && sx < source->Width() &&
                            sy < source->Height();
        ASSERT_EQ(p.At(x, y), copied ? source->ScanLine(sy)[sx] : background) << x << "," << y;
      }
    }
  }
}

TEST(CanvasTest, CopyRectFromATrueColourPictureTakesTheNearestEntries) {
  TBitmap source;
  source.SetWidth(4);
  source.SetHeight(1);
  source.SetPixelFormat(pf24bit);
  for (int x = 0; x < 4; ++x) {
    const TColor c = EntryColor(60 + x);
    source.ScanLine(0)[3 * x] = uint8_t(BlueOf(c));
    source.ScanLine(0)[3 * x + 1] = uint8_t(GreenOf(c));
    source.ScanLine(0)[3 * x + 2] = uint8_t(RedOf(c));
  }
  TPicture p(8, 2);
  p.Canvas().CopyRect({2, 1, 6, 2}, source.Canvas(), {0, 0, 4, 1});
  for (int x = 0; x < 4; ++x) EXPECT_EQ(p.At(2 + x, 1), 60 + x);
  EXPECT_EQ(p.At(1, 1), background);
}

TEST(CanvasTest, CopyRectWithinOnePictureReadsThePixelsAsTheyWereBefore) {
  for (auto [dx, dy] : {std::pair{3, 2}, {-3, -2}, {4, 0}, {0, -5}}) {
    SCOPED_TRACE(::testing::Message() << dx << "," << dy);
    TPicture p(40, 30);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) p.Surface.ScanLines[size_t(y)][x] = uint8_t(2 + (x * 5 + y * 11) % 250);
    const std::unique_ptr<TBitmap> before = PatternBitmap();
    p.Canvas().CopyRect({10 + dx, 10 + dy, 30 + dx, 22 + dy}, p.Canvas(), {10, 10, 30, 22});
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 20; ++x) ASSERT_EQ(p.At(10 + dx + x, 10 + dy + y), before->ScanLine(10 + y)[10 + x]);
  }
}

// ---- Text -------------------------------------------------------------------------

// Text tests use the font fontconfig finds, and leave it so.
class CanvasTextTest : public ::testing::Test {
protected:
  void SetUp() override {
    SetFontFile("");
    ASSERT_FALSE(FontFile().empty()) << "no sans-serif font installed (fonts-liberation)";
  }
  void TearDown() override { SetFontFile(""); }
};

TEST_F(CanvasTextTest, LineHeightsMatchTheFontSizes) {
  TPicture p(8, 8);
  TCanvas& c = p.Canvas();
  // size in points, its em height in pixels at 96 dots per inch
  const std::pair<int, double> sizes[] = {{9, 12}, {12, 16}, {14, 18.7}, {18, 24}, {24, 32}};
  int previous = 0;
  for (auto [points, em] : sizes) {
    SCOPED_TRACE(points);
    c.SetFontSize(points);
    const int h = c.TextHeight("A");
    // The line box is a little taller than the letters' em.
    EXPECT_GE(h, em + 1);
    EXPECT_LE(h, em * 1.25 + 1);
    EXPECT_GT(h, previous);
    previous = h;
    // One line height for plain letters, descenders included.
    EXPECT_EQ(c.TextHeight("gjy"), h);
    EXPECT_EQ(c.TextHeight("Players: 1 2 3 4"), h);
  }
}

TEST_F(CanvasTextTest, WidthsGrowWithTheTextAndBoldIsWider) {
  TPicture p(8, 8);
  TCanvas& c = p.Canvas();
  c.SetFontSize(12);
  EXPECT_EQ(c.TextWidth(""), 0);
  const int one = c.TextWidth("W"), two = c.TextWidth("WW"), three = c.TextWidth("WWW");
  EXPECT_GT(one, 0);
  EXPECT_GT(two, one);
  EXPECT_GT(three, two);
  EXPECT_GT(c.TextWidth("Tidereach"), c.TextWidth("Tide"));
  const int regular = c.TextWidth("G A M E   O V E R");
  c.SetFontStyle(fsBold);
  EXPECT_EQ(c.FontStyle(), fsBold);
  EXPECT_GT(c.TextWidth("G A M E   O V E R"), regular);
  c.SetFontStyle(0);
  c.SetFontSize(24);
  EXPECT_GT(c.TextWidth("G A M E   O V E R"), regular);
}

TEST_F(CanvasTextTest, TextsAreUtf8) {
  TPicture p(200, 40);
  TCanvas& c = p.Canvas();
  c.SetFontSize(12);
  // Cyrillic letters drawn like Latin ones have their width; read as single
  // bytes they would be two odd characters each.
  const std::pair<const char*, const char*> twins[] = {{"\xD0\x90", "A"}, {"\xD0\x92", "B"}, {"\xD0\xA1", "C"},
                                                       {"\xD0\x95", "E"}, {"\xD0\x9E", "O"}, {"\xD0\xA0", "P"}};
  for (auto [cyrillic, latin] : twins) EXPECT_EQ(c.TextWidth(cyrillic), c.TextWidth(latin)) << latin;
  const std::string word = "\xD0\x9A\xD0\xBE\xD1\x80\xD0\xB0\xD0\xB1\xD0\xBB\xD1\x8C";  // "Корабль"
  EXPECT_GT(c.TextWidth(word), 0);
  c.SetBrushStyle(bsClear);
  c.SetFontColor(EntryColor(ink));
  c.TextOut(2, 2, word);
  EXPECT_GT(p.Pixels(ink).size(), 30u);
}

TEST_F(CanvasTextTest, ClearBrushTextDrawsOnlyInkInTheFontColour) {
  TPicture p(120, 40);
  TCanvas& c = p.Canvas();
  c.SetFontSize(14);
  c.SetFontColor(EntryColor(ink));
  c.SetBrushStyle(bsClear);
  c.TextOut(5, 6, "Tidereach");
  const TPixelSet drawn = p.Drawn();
  EXPECT_GT(drawn.size(), 60u);
  EXPECT_EQ(p.Pixels(ink), drawn);  // nothing but ink, all in the font's entry
  const TPixelSet box = RectPixels(5, 6, 5 + c.TextWidth("Tidereach"), 6 + c.TextHeight("Tidereach"));
  for (auto pixel : drawn) EXPECT_TRUE(box.count(pixel));
  // Most of the box stays background.
  EXPECT_LT(drawn.size(), box.size() / 2);
  // The ink starts near the top-left corner given: a capital reaches high.
  int top = 1000, left = 1000;
  for (auto [x, y] : drawn) top = std::min(top, y), left = std::min(left, x);
  EXPECT_LE(top, 6 + c.TextHeight("A") / 3);
  EXPECT_LE(left, 5 + 2);
}

// Texts are laid out once and kept; a face that has seen many texts starts
// its store afresh, and the same text still draws the same pixels.
TEST_F(CanvasTextTest, ATextDrawsTheSameAfterManyOthers) {
  TPicture first(120, 40), later(120, 40);
  for (TPicture* p : {&first, &later}) {
    p->Canvas().SetFontSize(9);
    p->Canvas().SetFontColor(EntryColor(ink));
    p->Canvas().SetBrushStyle(bsClear);
  }
  first.Canvas().TextOut(3, 4, "12:34");
  TPicture scratch(60, 20);
  scratch.Canvas().SetFontSize(9);
  for (int n = 0; n < 2500; ++n) scratch.Canvas().TextOut(0, 0, std::to_string(n));
  later.Canvas().TextOut(3, 4, "12:34");
  EXPECT_FALSE(first.Drawn().empty());
  EXPECT_EQ(later.Drawn(), first.Drawn());
  EXPECT_EQ(later.Canvas().TextWidth("12:34"), first.Canvas().TextWidth("12:34"));
}

TEST_F(CanvasTextTest, SolidBrushTextFillsItsBoxFirst) {
  TPicture p(120, 40);
  TCanvas& c = p.Canvas();
  c.SetFontSize(9);
  c.SetFontStyle(fsBold);
  c.SetFontColor(EntryColor(ink));
  c.SetBrushColor(EntryColor(brush));
  c.TextOut(10, 8, "Players:");
  const TPixelSet box = RectPixels(10, 8, 10 + c.TextWidth("Players:"), 8 + c.TextHeight("Players:"));
  EXPECT_EQ(p.Drawn(), box);
  EXPECT_EQ(Union(p.Pixels(ink), p.Pixels(brush)), box);
  EXPECT_GT(p.Pixels(ink).size(), 20u);

  // An empty text draws no box.
  p.Clear();
  c.TextOut(10, 8, "");
  EXPECT_TRUE(p.Drawn().empty());
}

TEST_F(CanvasTextTest, UnderlineDrawsALineUnderTheText) {
  TPicture p(160, 40);
  TCanvas& c = p.Canvas();
  c.SetFontSize(12);
  c.SetBrushStyle(bsClear);
  c.SetFontColor(EntryColor(ink));
  const std::string text = "Midi Music";
  const int w = c.TextWidth(text);
  const auto longestRun = [&] {
    int best = 0;
    for (int y = 0; y < p.H(); ++y) {
      int run = 0;
      for (int x = 0; x < p.W(); ++x) run = p.At(x, y) == ink ? run + 1 : 0, best = std::max(best, run);
    }
    return best;
  };
  c.TextOut(4, 4, text);
  EXPECT_LT(longestRun(), w / 2);
  p.Clear();
  c.SetFontStyle(fsUnderline);
  c.TextOut(4, 4, text);
  EXPECT_GE(longestRun(), w * 9 / 10);
}

TEST_F(CanvasTextTest, TextIsClippedToThePicture) {
  for (auto [x, y] : {std::pair{-7, -5}, {40, 30}, {-30, 20}, {55, -10}}) {
    SCOPED_TRACE(::testing::Message() << x << "," << y);
    ExpectClippedLikeUnclipped([x = x, y = y](TCanvas& c, int dx, int dy) {
      c.SetFontSize(18);
      c.SetFontStyle(fsBold);
      c.SetFontColor(EntryColor(ink));
      c.SetBrushColor(EntryColor(brush));
      c.TextOut(x + dx, y + dy, "STORM");
      c.SetBrushStyle(bsClear);
      c.SetFontColor(EntryColor(ink + 1));
      c.TextOut(x + dx + 3, y + dy + 3, "WIND");
    });
  }
  TPicture p(64, 48);
  p.Canvas().TextOut(2000000000, 2000000000, "far away");
  p.Canvas().TextOut(-2000000000, -2000000000, "far away");
  EXPECT_TRUE(p.Drawn().empty());
}

TEST_F(CanvasTextTest, TrueColourTextTakesTheFontColourItself) {
  TPicture p(60, 30, pf24bit);
  TCanvas& c = p.Canvas();
  c.SetFontSize(12);
  c.SetBrushStyle(bsClear);
  c.SetFontColor(RGB(0, 0, 224));
  c.TextOut(2, 2, "N");
  int inked = 0, other = 0;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 60; ++x) {
      const uint8_t* px = p.Surface.ScanLines[size_t(y)] + 3 * x;
      if (px[0] == 224 && px[1] == 0 && px[2] == 0) {
        inked++;
      } else if (px[0] || px[1] || px[2]) {
        other++;
      }
    }
  }
  EXPECT_GT(inked, 10);
  EXPECT_EQ(other, 0);
}

TEST_F(CanvasTextTest, WithoutAUsableFontNothingIsDrawnOrMeasured) {
  const std::string notAFont = ::testing::TempDir() + "tidereach_not_a_font.ttf";
  if (std::FILE* f = std::fopen(notAFont.c_str(), "wb")) {
    std::fputs("this is no font", f);
    std::fclose(f);
  }
  for (const std::string& path : {::testing::TempDir() + "tidereach_no_such_font.ttf", notAFont}) {
    SCOPED_TRACE(path);
    SetFontFile(path);
    EXPECT_EQ(FontFile(), path);
    TPicture p(64, 48);
    TCanvas& c = p.Canvas();
    for (int points : {9, 24}) {
      c.SetFontSize(points);
      c.SetFontStyle(points == 9 ? fsBold : fsUnderline);
      EXPECT_EQ(c.TextWidth("Tidereach"), 0);
      EXPECT_EQ(c.TextHeight("Tidereach"), 0);
      c.TextOut(5, 5, "Tidereach");  // solid brush: still no box
      c.SetBrushStyle(bsClear);
      c.TextOut(5, 5, "Tidereach");
    }
    EXPECT_TRUE(p.Drawn().empty());
  }
  std::remove(notAFont.c_str());

  // Back to the installed font, text returns.
  SetFontFile("");
  TPicture p(64, 48);
  EXPECT_GT(p.Canvas().TextWidth("Tidereach"), 0);
}

TEST_F(CanvasTextTest, AChosenFontFileIsUsed) {
  const std::string found = FontFile();
  TPicture p(64, 48);
  TCanvas& c = p.Canvas();
  c.SetFontSize(12);
  const int width = c.TextWidth("Tidereach");
  SetFontFile(found);
  EXPECT_EQ(FontFile(), found);
  EXPECT_EQ(c.TextWidth("Tidereach"), width);
  // Without a bold file of its own the face is emboldened: still more ink.
  c.SetBrushStyle(bsClear);
  c.SetFontColor(EntryColor(ink));
  c.TextOut(0, 0, "Tide");
  const size_t regularInk = p.Pixels(ink).size();
  p.Clear();
  c.SetFontStyle(fsBold);
  c.TextOut(0, 0, "Tide");
  EXPECT_GT(p.Pixels(ink).size(), regularInk);
}

}  // namespace
