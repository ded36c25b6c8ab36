// SPDX-License-Identifier: GPL-3.0-or-later
// The generated data files: the sprite set against the frame geometry table,
// the palette's named colours, the background picture built into the
// program, the framed window put together from its pieces, and that the
// generator gives the same bytes every time.
//
// The pictures added after the classic frames join the classic ones: every
// look of a quarter meets every quarter it may lie beside, and the wind
// rose's bezel is dark under every letter and dot the rose lights.
//
// The files are read from the build's data folder: $TIDEREACH_DATA_DIR, or
// ../bin beside this test's own folder; the generated background source from
// ../tools/make-assets/ImageFon.cpp.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/Form1.h"
#include "game/State.h"
#include "graphics/DrawSurf.h"
#include "graphics/Frames.h"
#include "graphics/RawFile.h"
#include "graphics/Sprites.h"
#include "support/DataFolder.h"
#include "tools/make-assets/Geometry.h"

namespace fs = std::filesystem;

namespace {

fs::path BackgroundSource() { return TestFolder() / ".." / "tools" / "make-assets" / "ImageFon.cpp"; }

std::vector<uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The pixels that the runs of a record cover, and whether any of them is the
// key index 0.
struct TCover {
  long Pixels = 0;
  bool UsesKey = false;
};

TCover CoverOf(const TFrameRec& rec) {
  TCover c;
  const uint8_t* run = RunsOf(rec);
  for (uint32_t k = 0; k < rec.RunCount; ++k) {
    const int length = run[2];
    c.Pixels += length;
    for (int i = 0; i < length; ++i) c.UsesKey |= run[3 + i] == 0;
    run += 3 + length;
  }
  return c;
}

// The palette indices of a frame drawn alone, 0 where it is transparent, row
// by row.
std::vector<uint8_t> PixelsOf(TSprite& set, int n, int& w, int& h) {
  set.SelectFrame(n);
  w = set.FrameWidth();
  h = set.FrameHeight();
  TDrawSurface s;
  s.SetWidth(std::max(w, 1));
  s.SetHeight(std::max(h, 1));
  s.SetPixelFormat(pf8bit);
  set.Draw(s, 0, 0, 0);
  std::vector<uint8_t> px;
  for (int y = 0; y < h; ++y) px.insert(px.end(), s.ScanLines[y], s.ScanLines[y] + w);
  return px;
}

class AssetsTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    TRawFile file;
    Loaded = file.OpenRead((DataFolder() / "kestra.spr").string()) && Set.LoadFromFile(file);
  }

  static TSprite Set;
  static bool Loaded;
};

TSprite AssetsTest::Set;
bool AssetsTest::Loaded = false;

TEST_F(AssetsTest, SpriteSetHoldsEveryFrameAtTheSizeOfTheGeometryTable) {
  ASSERT_TRUE(Loaded) << "cannot load " << (DataFolder() / "kestra.spr");
  EXPECT_EQ(Set.Anchor, 0) << "positions must be the frames' top-left corners";
  ASSERT_EQ(Set.FrameCount, art::FrameTotal);
  ASSERT_EQ(Set.StoredCount, art::FrameTotal);
  for (int n = 0; n < art::FrameTotal; ++n) {
    const art::TFrameGeom g = art::FrameGeometry(n);
    const TFrameRec* rec = Set.Frames[size_t(n)].get();
    ASSERT_NE(rec, nullptr) << "frame " << n;
    EXPECT_EQ(int(rec->Format), int(pf8bit)) << "frame " << n;
    EXPECT_EQ(int(rec->Width), g.W) << "frame " << n;
    EXPECT_EQ(int(rec->Height), g.H) << "frame " << n;
    const TCover cover = CoverOf(*rec);
    if (g.Drawn) {
      EXPECT_GT(cover.Pixels, 0) << "frame " << n << " is drawn by the game but empty";
    }
    EXPECT_FALSE(cover.UsesKey) << "frame " << n << " shows the key colour";
  }
}

// FNV-1a over the records of frames [first, first + count), as the file
// holds them.
uint64_t RecordsHash(const TSprite& set, int first, int count) {
  uint64_t h = 14695981039346656037ull;
  for (int n = first; n < first + count; ++n) {
    const TFrameRec* rec = set.Frames[size_t(n)].get();
    const uint32_t size = rec != nullptr ? rec->Size : 0;
    const auto* bytes = reinterpret_cast<const uint8_t*>(rec);
    for (uint32_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
    h = (h ^ 0xFFu) * 1099511628211ull;  // parts frame from frame
  }
  return h;
}

// The art pass of the land, the grid, the title's sea and the game's name
// changed these frames on purpose: the land and coast quarters and their
// looks (0-14, frMoreLand, frMoreCoast), the grid (29), the title's ship and
// lighthouse foot, which stood on pale water (155, 156), and the name added
// after the battle's frames. Every other frame is the picture it was, byte
// for byte: a change to one of them shows here with its run. A change meant
// on purpose records the new hash the failure prints.
TEST_F(AssetsTest, FramesLeftOutOfTheArtPassKeepTheirBytes) {
  ASSERT_TRUE(Loaded);
  struct TRun {
    const char* Name;
    int First, Count;
    uint64_t Hash;
  };
  // clang-format off
  const TRun runs[] = {
    // name                                   first               count                          hash
    {"sea, mine, border pieces",              frSea,              frGrid - frSea,                0x90d1442cc6030a89ull},
    {"fill, panel, buttons, marks, objects",  frSpare,            frShipUnderSail - frSpare,     0xe32ead26cd3c0e79ull},
    {"splash, bezel, shoals",                 frSplash,           frMoreLand - frSplash,         0x2decddd0083fcb37ull},
    {"sea looks",                             frMoreSea,          frMoreCoast - frMoreSea,       0x7f2d98206364705bull},
    {"reef looks and the battle's frames",    frMoreReefs,        frTitleLogo - frMoreReefs,     0x54d0bc996842858bull},
  };
  // clang-format on
  for (const TRun& r : runs) {
    EXPECT_EQ(RecordsHash(Set, r.First, r.Count), r.Hash)
        << r.Name << " (frames " << r.First << " to " << r.First + r.Count - 1 << ") now hash to 0x" << std::hex
        << RecordsHash(Set, r.First, r.Count);
  }
  EXPECT_EQ(frTitleLogo + 1, frOwnTotal) << "the name is the last frame";
}

TEST_F(AssetsTest, TilesAndBarsCoverEveryPixel) {
  // Terrain quarters, the screen fill, the small map's sea and the panel's
  // bars are laid edge to edge over whatever was there: a hole would show it.
  ASSERT_TRUE(Loaded);
  std::vector<int> opaque;
  for (int n = 0; n <= 17; ++n) opaque.push_back(n);
  for (int n : {31, 32, 33, 34, 35, 36, 37, 38, 39, 79}) opaque.push_back(n);
  for (int n = frShoal; n < frMoreReefs; ++n) opaque.push_back(n);  // shoals and the other looks of the quarters
  for (int n : opaque) {
    const TFrameRec& rec = *Set.Frames[size_t(n)];
    EXPECT_EQ(CoverOf(rec).Pixels, long(rec.Width) * rec.Height) << "frame " << n << " has transparent pixels";
  }
}

TEST_F(AssetsTest, SeaPhasesAgreeAlongTheirEdges) {
  // Neighbouring sea quarters ripple in phases of their own, so a quarter's
  // edge must look the same in every phase. Drawn side by side, the three
  // phases differ only away from the edges; so in every look of the sea.
  ASSERT_TRUE(Loaded);
  for (int look = 0; look <= frMoreSeaLooks; ++look) {
    SCOPED_TRACE(testing::Message() << "look " << look);
    const int first = look == 0 ? frSea : MoreSeaFrame(look - 1, 0);
    TDrawSurface s;
    s.SetWidth(96);
    s.SetHeight(32);
    s.SetPixelFormat(pf8bit);
    for (int phase = 0; phase < 3; ++phase) {
      Set.SelectFrame(first + phase);
      Set.Draw(s, 32 * phase, 0, 0);
    }
    int differ = 0;
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        const bool edge = x < 2 || y < 2 || x >= 30 || y >= 30;
        const uint8_t a = s.ScanLines[y][x], b = s.ScanLines[y][32 + x], c = s.ScanLines[y][64 + x];
        if (edge) {
          ASSERT_TRUE(a == b && b == c) << "phases differ at the edge pixel (" << x << ", " << y << ")";
        } else {
          differ += a != b || b != c;
        }
      }
    }
    EXPECT_GT(differ, 20) << "the sea does not ripple";
  }
}

// The quarters of the land grid that may lie side by side, each with the
// corner mask it shows: the sea's looks and phases (mask 0), the land's
// looks (15), the coasts' looks.
struct TQuarter {
  int Frame, Mask;
};
std::vector<TQuarter> AllQuarters() {
  std::vector<TQuarter> q;
  for (int phase = 0; phase < frSeaPhases; ++phase) {
    q.push_back({frSea + phase, 0});
    for (int look = 0; look < frMoreSeaLooks; ++look) q.push_back({MoreSeaFrame(look, phase), 0});
  }
  q.push_back({frLand, 15});
  for (int look = 0; look < frMoreLandLooks; ++look) q.push_back({frMoreLand + look, 15});
  for (int mask = 1; mask <= frCoastCount; ++mask) {
    q.push_back({frCoast + mask - 1, mask});
    for (int look = 0; look < frMoreCoastLooks; ++look) q.push_back({MoreCoastFrame(look, mask), mask});
  }
  return q;
}

TEST_F(AssetsTest, EveryQuarterMeetsEveryOtherThatSharesTheCornersOfAnEdge) {
  // Along each edge a quarter's picture may depend only on the edge's two
  // corners, whatever its other corners, its look or its phase: so any two
  // quarters the map may put side by side join without a seam. The two
  // pixels along each edge of every quarter with the same two corners there
  // must be the same.
  ASSERT_TRUE(Loaded);
  struct TEdge {
    const char* Name;
    int CornerA, CornerB;  // mask bits: 8 top-left, 4 top-right, 2 bottom-left, 1 bottom-right
    bool Across;           // a row (top, bottom) rather than a column
    int Line;              // the first of its two rows or columns
  };
  const TEdge edges[] = {
      {"top", 8, 4, true, 0}, {"bottom", 2, 1, true, 30}, {"left", 8, 2, false, 0}, {"right", 4, 1, false, 30}};
  const std::vector<TQuarter> quarters = AllQuarters();
  for (const TEdge& e : edges) {
    for (int corners = 0; corners < 4; ++corners) {
      SCOPED_TRACE(testing::Message() << e.Name << " edge, corners " << corners);
      const int want = (corners & 1 ? e.CornerA : 0) | (corners & 2 ? e.CornerB : 0);
      std::vector<uint8_t> first;
      int firstFrame = -1;
      for (const TQuarter& q : quarters) {
        if ((q.Mask & (e.CornerA | e.CornerB)) != want) continue;
        int w = 0, h = 0;
        const std::vector<uint8_t> px = PixelsOf(Set, q.Frame, w, h);
        ASSERT_EQ(w, 32);
        ASSERT_EQ(h, 32);
        std::vector<uint8_t> band;
        for (int k = 0; k < 2; ++k)
          for (int i = 0; i < 32; ++i)
            band.push_back(e.Across ? px[size_t((e.Line + k) * 32 + i)] : px[size_t(i * 32 + e.Line + k)]);
        if (firstFrame < 0) {
          first = band, firstFrame = q.Frame;
        } else {
          EXPECT_EQ(band, first) << "frame " << q.Frame << " against frame " << firstFrame;
        }
      }
      EXPECT_GE(firstFrame, 0);
    }
  }
}

TEST_F(AssetsTest, EveryLookIsAPictureOfItsOwn) {
  // A look that only repeated its classic picture would not break the
  // field's repeat: inside its edges it must differ.
  ASSERT_TRUE(Loaded);
  struct TLook {
    int Frame, Classic;
  };
  std::vector<TLook> looks;
  for (int look = 0; look < frMoreLandLooks; ++look) looks.push_back({frMoreLand + look, frLand});
  for (int look = 0; look < frMoreSeaLooks; ++look) looks.push_back({MoreSeaFrame(look, 0), frSea});
  for (int mask = 1; mask <= frCoastCount; ++mask)
    for (int look = 0; look < frMoreCoastLooks; ++look)
      looks.push_back({MoreCoastFrame(look, mask), frCoast + mask - 1});
  for (int look = 0; look < frMoreReefLooks; ++look) looks.push_back({frMoreReefs + look, frReef});
  for (const TLook& l : looks) {
    int w = 0, h = 0, cw = 0, ch = 0;
    const std::vector<uint8_t> a = PixelsOf(Set, l.Frame, w, h), b = PixelsOf(Set, l.Classic, cw, ch);
    ASSERT_EQ(a.size(), b.size()) << "frame " << l.Frame;
    int differ = 0;
    for (size_t i = 0; i < a.size(); ++i) differ += a[i] != b[i] ? 1 : 0;
    EXPECT_GT(differ, int(a.size()) / 20) << "frame " << l.Frame << " is nearly frame " << l.Classic;
  }
}

TEST_F(AssetsTest, ShoalsMeetTheSeaRoundTheirCell) {
  // A shallow spot's four quarters make one picture whose outer edges are
  // the sea's, so the open sea round it joins it in any look.
  ASSERT_TRUE(Loaded);
  int sw = 0, sh = 0;
  const std::vector<uint8_t> sea = PixelsOf(Set, frSea, sw, sh);
  for (int shape = 0; shape < frShoalShapes; ++shape) {
    for (int q = 0; q < frShoalQuarters; ++q) {
      int w = 0, h = 0;
      const std::vector<uint8_t> px = PixelsOf(Set, ShoalFrame(shape, q), w, h);
      ASSERT_EQ(px.size(), sea.size());
      const bool left = q % 2 == 0, top = q < 2;
      for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
          const bool outer = (left ? x < 2 : x >= 30) || (top ? y < 2 : y >= 30);
          if (!outer) continue;
          ASSERT_EQ(px[size_t(y * 32 + x)], sea[size_t(y * 32 + x)])
              << "shape " << shape << " quarter " << q << " at " << x << ", " << y;
        }
      }
    }
  }
}

TEST_F(AssetsTest, PicturesOverACellLeaveItsCornersToWhatLiesBelow) {
  // The reefs, the rock, the mine and the splash stand on the sea: the
  // corners of their cell show the water under them.
  ASSERT_TRUE(Loaded);
  std::vector<int> frames = {frReef, frRock, frMine, frSplash};
  for (int look = 0; look < frMoreReefLooks; ++look) frames.push_back(frMoreReefs + look);
  for (const int n : frames) {
    int w = 0, h = 0;
    const std::vector<uint8_t> px = PixelsOf(Set, n, w, h);
    for (const auto& [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
      EXPECT_EQ(px[size_t(y * w + x)], 0) << "frame " << n << " covers its corner " << x << ", " << y;
  }
}

TEST_F(AssetsTest, TheRosesBezelIsDarkUnderEveryLetterAndDotTheRoseLights) {
  // The rose's letters are white for the wind and silver for the others, its
  // dots white: the bezel under them (and the rose's sockets under the dots)
  // must be dark and neither white nor silver, wherever the rose lies.
  ASSERT_TRUE(Loaded);
  const std::vector<uint8_t> pal = ReadBytes(DataFolder() / "kestra.pal");
  ASSERT_EQ(pal.size(), 1024u);
  auto dark = [&pal](uint8_t v) {
    const int r = pal[4 * v], g = pal[4 * v + 1], b = pal[4 * v + 2];
    return v != 0 && (299 * r + 587 * g + 114 * b) / 1000 < 110;
  };
  // The screen is SW wide; the bezel lies at (SW - 122, 6), the rose at
  // (SW - 103, 25). Letter boxes and dots from the screen's right edge.
  int bw = 0, bh = 0, rw = 0, rh = 0;
  const std::vector<uint8_t> bezel = PixelsOf(Set, frRoseBezel, bw, bh);
  struct TBox {
    int FromRight, Top, W, H;
  };
  const TBox letters[] = {{69, 12, 14, 18}, {69, 99, 14, 18}, {118, 55, 14, 18}, {24, 55, 14, 18}};
  for (const TBox& b : letters) {
    for (int y = b.Top + 2; y < b.Top + b.H - 2; ++y) {
      for (int x = -b.FromRight; x < -b.FromRight + b.W - 2; ++x) {
        const int bx = x + 122, by = y - 6;
        ASSERT_TRUE(bx >= 0 && bx < bw && by >= 0 && by < bh);
        EXPECT_TRUE(dark(bezel[size_t(by * bw + bx)])) << "under the letter at " << b.FromRight << ", " << b.Top;
      }
    }
  }
  for (int player = 0; player < frPlayers; ++player) {
    const std::vector<uint8_t> rose = PixelsOf(Set, frWindRoses + player, rw, rh);
    for (const auto& [l, t] : {std::pair{44, 41}, {44, 82}, {88, 82}, {88, 41}}) {
      for (int y = t; y < t + 7; ++y)
        for (int x = -l; x < -l + 7; ++x)
          EXPECT_TRUE(dark(rose[size_t((y - 25) * rw + x + 103)])) << "player " << player << ", the dot at " << l;
    }
  }
}

// The border piece of tile (i, j) of a W x H window and its offset, the way
// the game chooses it; later rules win.
int BorderPiece(int col, int row, int cols, int rows, int& dx, int& dy) {
  struct TRule {
    int Piece;
    bool (*Match)(int i, int j, int W, int H);
    int Dx, Dy;
  };
  static const TRule rules[] = {
      {0, [](int i, int j, int, int) { return i == 1 && j == 1; }, -20, -16},
      {1, [](int i, int j, int, int H) { return i == 1 && j > 1 && j < H; }, -20, -16},
      {2, [](int i, int j, int, int H) { return i == 1 && j == H - 2; }, -20, -16},
      {3, [](int i, int j, int, int H) { return i == 1 && j == H; }, -20, 16},
      {4, [](int i, int j, int W, int) { return i > 1 && i < W && j == 1; }, -20, -16},
      {5, [](int i, int j, int W, int H) { return i > 1 && i < W && j == H; }, -20, 16},
      {6, [](int i, int j, int W, int) { return i == W && j == 1; }, 20, -16},
      {7, [](int i, int j, int W, int) { return i == W && j == 2; }, 20, -16},
      {8, [](int i, int j, int W, int H) { return i == W && j > 2 && j < H; }, 20, -16},
      {9, [](int i, int j, int W, int H) { return i == W && j == H; }, 20, 16},
  };
  int piece = -1;
  for (const TRule& r : rules) {
    if (r.Match(col, row, cols, rows)) piece = r.Piece, dx = r.Dx, dy = r.Dy;
  }
  return piece;
}

TEST_F(AssetsTest, FramedWindowsOfEveryGameSizeAreClosedAndSeamless) {
  // Each window the game opens, drawn from its pieces the way the game draws
  // them (without the parchment): the frame round it, 20 pixels beside and
  // 16 above and below, has no hole, and the four extra pieces laid last
  // agree with the pieces under them wherever they overlap.
  ASSERT_TRUE(Loaded);
  const int sizes[][2] = {{4, 6}, {8, 6}, {10, 7}, {8, 4}, {6, 2}};
  for (const auto& size : sizes) {
    const int W = size[0], H = size[1];
    const int x0 = 40, y0 = 40;
    TDrawSurface s;
    s.SetWidth(64 * W + 80);
    s.SetHeight(64 * H + 80);
    s.SetPixelFormat(pf8bit);
    auto piece = [&](int frame, int x, int y) {
      Set.SelectFrame(frame);
      Set.Draw(s, x, y, 0);
    };
    for (int j = 1; j <= H; ++j) {
      for (int i = 1; i <= W; ++i) {
        int dx = 0, dy = 0;
        const int p = BorderPiece(i, j, W, H, dx, dy);
        if (p >= 0) piece(19 + p, x0 + 64 * (i - 1) + dx, y0 + 64 * (j - 1) + dy);
      }
    }
    std::vector<std::vector<uint8_t>> before(size_t(s.Height));
    for (int y = 0; y < s.Height; ++y) before[size_t(y)].assign(s.ScanLines[y], s.ScanLines[y] + s.Width);
    if (H > 2) piece(20, x0 - 20, y0 + 64 * (H - 2) + 16);
    piece(23, x0 + 64 * (W - 2) + 20, y0 - 16);
    piece(24, x0 + 64 * (W - 2) + 20, y0 + 64 * (H - 1) + 16);
    piece(27, x0 + 64 * (W - 1) + 20, y0 + 64 * (H - 2) + 16);

    int holes = 0, disagreements = 0;
    for (int y = y0 - 16; y < y0 + 64 * H + 16; ++y) {
      for (int x = x0 - 20; x < x0 + 64 * W + 20; ++x) {
        const bool inside = x >= x0 && x < x0 + 64 * W && y >= y0 && y < y0 + 64 * H;
        const uint8_t was = before[size_t(y)][size_t(x)], now = s.ScanLines[y][x];
        if (!inside && now == 0) ++holes;
        if (was != 0 && now != was) ++disagreements;
      }
    }
    EXPECT_EQ(holes, 0) << "window " << W << " x " << H << ": pixels of its frame are not covered";
    EXPECT_EQ(disagreements, 0) << "window " << W << " x " << H << ": the extra pieces do not match";
  }
}

TEST_F(AssetsTest, ButtonFramesFitTheGameButtons) {
  // A button's frame reaches from its draw position to the far corners of
  // its quadrilateral, for the panel of any map size.
  ASSERT_TRUE(Loaded);
  ResetGameState();
  TForm1 form;
  for (int width : {72, 120}) {
    MapWidth = width;
    MapHeight = 60;
    form.SetNewSize();
    for (int b = 1; b <= ButtonCount; ++b) {
      const TBtnRec& r = Buttons[b];
      int w = 0, h = 0;
      for (const auto& corner : r.Corner) {
        w = std::max(w, corner[0] - r.DrawX + 1);
        h = std::max(h, corner[1] - r.DrawY + 1);
      }
      for (int look = 0; look < 3; ++look) {
        const TFrameRec& rec = *Set.Frames[size_t(39 + b + 13 * look)];
        EXPECT_EQ(int(rec.Width), w) << "button " << b << " look " << look;
        EXPECT_EQ(int(rec.Height), h) << "button " << b << " look " << look;
      }
    }
  }
}

TEST(AssetsPalette, HoldsEveryColourTheGameNames) {
  const std::vector<uint8_t> pal = ReadBytes(DataFolder() / "kestra.pal");
  ASSERT_EQ(pal.size(), 1024u);
  const uint8_t named[][3] = {
      {255, 0, 0},     {0, 0, 255},     {0, 255, 0}, {255, 0, 255},   {192, 192, 192},
      {128, 128, 128}, {100, 100, 100}, {0, 0, 224}, {180, 120, 80},  {250, 220, 180},
      {0, 0, 128},     {0, 128, 0},     {128, 0, 0}, {255, 255, 255}, {0, 0, 0},
  };
  for (const auto& c : named) {
    bool found = false;
    for (int i = 0; i < 256 && !found; ++i)
      found = pal[4 * i] == c[0] && pal[4 * i + 1] == c[1] && pal[4 * i + 2] == c[2];
    EXPECT_TRUE(found) << "no entry (" << int(c[0]) << ", " << int(c[1]) << ", " << int(c[2]) << ")";
  }
  for (int i = 0; i < 256; ++i) EXPECT_EQ(pal[4 * i + 3], 0) << "flags of entry " << i;
}

// The numbers inside the braces of the array whose definition starts with
// head, one list per inner brace pair; comments skipped.
std::vector<std::vector<int>> ArrayRows(const std::string& text, const std::string& head) {
  std::vector<std::vector<int>> rows;
  size_t at = text.find(head);
  if (at == std::string::npos) return rows;
  at = text.find('{', at);
  int depth = 0;
  std::string number;
  for (size_t i = at; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      i = text.find('\n', i);
      if (i == std::string::npos) break;
      continue;
    }
    if (c >= '0' && c <= '9') {
      number += c;
      continue;
    }
    if (!number.empty() && depth == 2) rows.back().push_back(std::stoi(number));
    number.clear();
    if (c == '{' && ++depth == 2) rows.emplace_back();
    if (c == '}' && --depth == 0) break;
  }
  return rows;
}

TEST(AssetsBackground, IsA553By320PictureOnTheGamePalette) {
  const std::string text = ReadText(BackgroundSource());
  ASSERT_FALSE(text.empty()) << "cannot read " << BackgroundSource();
  const auto rows = ArrayRows(text, "ImageFonPixels[ImageFonHeight][ImageFonWidth] =");
  ASSERT_EQ(rows.size(), 320u);
  for (size_t y = 0; y < rows.size(); ++y) {
    ASSERT_EQ(rows[y].size(), 553u) << "row " << y;
    for (int v : rows[y]) ASSERT_LT(v, 256) << "row " << y;
    // The chart repeats every 512 columns; the columns beyond continue it.
    for (size_t x = 512; x < 553; ++x) ASSERT_EQ(rows[y][x], rows[y][x - 512]) << "row " << y << " column " << x;
  }
  const auto palette = ArrayRows(text, "ImageFonPalette[256][4] =");
  const std::vector<uint8_t> pal = ReadBytes(DataFolder() / "kestra.pal");
  ASSERT_EQ(palette.size(), 256u);
  ASSERT_EQ(pal.size(), 1024u);
  for (size_t i = 0; i < 256; ++i) {
    ASSERT_EQ(palette[i].size(), 4u);
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(palette[i][k], pal[4 * i + k]) << "entry " << i;
  }
}

TEST(AssetsGenerator, GivesTheSameBytesEveryTime) {
  const fs::path tool = DataFolder() / "make-assets";
  ASSERT_TRUE(fs::exists(tool)) << tool;
  const fs::path scratch = fs::temp_directory_path() / ("tidereach-assets-" + std::to_string(getpid()));
  const fs::path runs[2] = {scratch / "a", scratch / "b"};
  for (const fs::path& run : runs) {
    fs::create_directories(run);
    const std::string command =
        '"' + tool.string() + "\" \"" + run.string() + "\" \"" + (run / "ImageFon.cpp").string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  for (const char* name : {"kestra.pal", "kestra.spr", "kestra-frames.png", "kestra-classes.png", "ImageFon.cpp"}) {
    const std::vector<uint8_t> a = ReadBytes(runs[0] / name), b = ReadBytes(runs[1] / name);
    EXPECT_FALSE(a.empty()) << name;
    EXPECT_TRUE(a == b) << name << " differs between two runs";
    const fs::path built = std::string(name) == "ImageFon.cpp" ? BackgroundSource() : DataFolder() / name;
    EXPECT_TRUE(a == ReadBytes(built)) << name << " differs from the build's " << built;
    EXPECT_FALSE(fs::exists(runs[0] / (std::string(name) + ".tmp"))) << "a temporary file was left behind";
  }
  fs::remove_all(scratch);
}

}  // namespace
