// SPDX-License-Identifier: GPL-3.0-or-later
// The sprite set in memory: encoding frames from a bitmap, drawing them with
// every blitter (fit test, mirror, flip, anchors, blend), hit testing and
// stepping through frames.
#include "graphics/Sprites.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Pictures as rows of characters: '.' is the key colour, every other
// character a colour of its own. On an 8-bit bitmap a character is its own
// palette index (the key is 0), and so on a surface of one byte per pixel of
// any format; on a 24-bit one it is the pixel (c, c+1, c+2),
// whose three bytes differ so a pixel drawn with its bytes reversed shows.
using TPicture = std::vector<std::string>;
constexpr char keyChar = '.';
constexpr char seaChar = '~';  // what a fresh test surface holds

// The key character becomes zero bytes in both layouts. x is a column, not a byte offset: on a
// 24-bit line 'a' at x = 2 writes 97, 98, 99 to bytes 6 to 8.
void PutChar(uint8_t* line, uint8_t format, int x, char c) {
  const uint8_t v = c == keyChar ? 0 : uint8_t(c);
  if (format != pf24bit) {
    line[x] = v;
  } else {
    for (int k = 0; k < 3; ++k) line[3 * x + k] = v ? uint8_t(v + k) : 0;
  }
}

// Undoes PutChar. A 24-bit pixel that is neither all zero nor a rising triple comes back as '?',
// so swapped or shifted bytes can't pass for a picture character.
char GetChar(const uint8_t* line, uint8_t format, int x) {
  if (format != pf24bit) return line[x] ? char(line[x]) : keyChar;
  const uint8_t* p = line + 3 * x;
  if (p[0] == 0 && p[1] == 0 && p[2] == 0) return keyChar;
  return p[1] == uint8_t(p[0] + 1) && p[2] == uint8_t(p[0] + 2) ? char(p[0]) : '?';
}

// The picture with one more column of key colour on its right, where the key
// point is taken: outside the encoded rectangle.
std::unique_ptr<TBitmap> MakeBitmap(uint8_t format, const TPicture& pic) {
  // The loop never writes the extra column, so the key reads as 0 only because a new bitmap starts
  // out zeroed. The height is at least 1 so that an empty picture still has a row to take the key
  // from.
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetPixelFormat(TPixelFormat(format));
  bitmap->SetWidth(int(pic.empty() ? 0 : pic[0].size()) + 1);
  bitmap->SetHeight(std::max(int(pic.size()), 1));
  for (size_t y = 0; y < pic.size(); ++y)
    for (size_t x = 0; x < pic[y].size(); ++x) PutChar(bitmap->ScanLine(int(y)), format, int(x), pic[y][x]);
  return bitmap;
}

// Right and bottom are exclusive: {"ab", "cd"} gives {0, 0, 2, 2}. An empty picture has no row 0
// to measure, hence the test before pic[0].
TRect WholePicture(const TPicture& pic) { return {0, 0, pic.empty() ? 0 : int(pic[0].size()), int(pic.size())}; }

// A set holding the picture as its only frame, selected.
std::unique_ptr<TSprite> SetOf(uint8_t format, const TPicture& pic, uint8_t anchor = 0) {
  // The key point is the spare column MakeBitmap adds, at x = the picture's width. The capture
  // comes before SelectFrame because a set without frames has nothing to select. The bitmap goes
  // away on return; drawing uses the set's own record.
  auto set = std::make_unique<TSprite>();
  auto bitmap = MakeBitmap(format, pic);
  set->CaptureFrame(*bitmap, WholePicture(pic), int(pic.empty() ? 0 : pic[0].size()), 0);
  set->Anchor = anchor;
  set->SelectFrame(0);
  return set;
}

// Every pixel is filled, so that a blitter writing outside its frame, or painting a key pixel,
// shows up in a Snapshot.
std::unique_ptr<TDrawSurface> MakeSurface(uint8_t format, int w, int h) {
  auto surface = std::make_unique<TDrawSurface>();
  surface->SetPixelFormat(format);
  surface->SetWidth(w);
  surface->SetHeight(h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) PutChar(surface->ScanLines[y], format, x, seaChar);
  return surface;
}

// Reads the whole surface in its own format, not just the area drawn on, so one comparison covers
// both the frame and its surroundings.
TPicture Snapshot(const TDrawSurface& surface) {
  TPicture pic(size_t(surface.Height), std::string(size_t(surface.Width), ' '));
  for (int y = 0; y < surface.Height; ++y)
    for (int x = 0; x < surface.Width; ++x) pic[y][x] = GetChar(surface.ScanLines[y], surface.PixelFormat, x);
  return pic;
}

// What a w x h sea looks like with the picture's opaque pixels pasted so
// that its top-left corner lands on (left, top), mirrored or flipped first.
TPicture Pasted(int w, int h, TPicture pic, int left, int top, uint8_t mode = 0) {
  // pic is a copy because it is turned in place. The result is indexed without checks, so a caller
  // must pass a position where the picture fits. For example ".ab" mirrored is "ba.", and pasted
  // at left = 2 it puts 'b' on column 2, 'a' on 3 and leaves sea on 4.
  if (mode & dmFlip) std::reverse(pic.begin(), pic.end());
  if (mode & dmMirror)
    for (auto& row : pic) std::reverse(row.begin(), row.end());
  TPicture sea(size_t(h), std::string(size_t(w), seaChar));
  for (size_t y = 0; y < pic.size(); ++y)
    for (size_t x = 0; x < pic[y].size(); ++x)
      if (pic[y][x] != keyChar) sea[top + y][left + x] = pic[y][x];
  return sea;
}

TPicture Sea(int w, int h) { return Pasted(w, h, {}, 0, 0); }

// A record is a fixed head followed directly by its runs, and Size counts both. The copy therefore
// reads beyond the declared struct and relies on Size being right.
std::vector<uint8_t> BytesOf(const TFrameRec& rec) {
  const auto* p = reinterpret_cast<const uint8_t*>(&rec);
  return {p, p + rec.Size};
}

// ---- Encoding --------------------------------------------------------------

TEST(SpriteEncode, WritesTheRecordByteForByte) {
  struct Case {
    const char* Name;
    uint8_t Format;
    TPicture Pic;
    std::vector<uint8_t> Bytes;
  };
  // A run's offset is a column of its row, not a gap after the previous run: in "c..d" the 'd' has
  // offset 3. The row step does count from the previous run's row, so steps 0, 2, 0 mean rows 0,
  // 2, 2. Sizes add up as a head of 20 plus 3 bytes and the pixels per run: 20 + 5 + 4 + 4 = 33,
  // and in 24 bits 20 + 9 + 6 + 6 + 1 spare = 42.
  const uint8_t a = 'a', b = 'b', c = 'c', d = 'd', x = 'x', y = 'y';
  // clang-format off
  const std::vector<Case> cases = {
      {"runs at both edges, an empty row between", pf8bit, {"..ab", "....", "c..d"},
       {33, 0, 0, 0,  3, 0, 0, 0,  3, 0, 0, 0,  4, 0, 0, 0,  3, 0, 0, 0,  // Size, Format, RunCount, Width, Height
        2, 0, 2, a, b,                                                    // row 0
        0, 2, 1, c,                                                       // row 2
        3, 0, 1, d}},
      {"the same in 24 bits, with the spare byte", pf24bit, {"..ab", "....", "c..d"},
       {42, 0, 0, 0,  6, 0, 0, 0,  3, 0, 0, 0,  4, 0, 0, 0,  3, 0, 0, 0,
        2, 0, 2, a, a + 1, a + 2, b, b + 1, b + 2,
        0, 2, 1, c, c + 1, c + 2,
        3, 0, 1, d, d + 1, d + 2,
        0}},
      {"first opaque pixel in row 5", pf8bit, {"...", "...", "...", "...", "...", "x..", "...", ".yy"},
       {29, 0, 0, 0,  3, 0, 0, 0,  2, 0, 0, 0,  3, 0, 0, 0,  8, 0, 0, 0,
        0, 5, 1, x,
        1, 2, 2, y, y}},
      {"key everywhere", pf8bit, {"...", "..."},
       {20, 0, 0, 0,  3, 0, 0, 0,  0, 0, 0, 0,  3, 0, 0, 0,  2, 0, 0, 0}},
      {"key everywhere, 24 bits", pf24bit, {"...", "..."},
       {21, 0, 0, 0,  6, 0, 0, 0,  0, 0, 0, 0,  3, 0, 0, 0,  2, 0, 0, 0,  0}},
  };
  // clang-format on
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.Name);
    auto bitmap = MakeBitmap(cs.Format, cs.Pic);
    const int keyX = int(cs.Pic[0].size());
    // The table is indexed by pixel format, and the encoder it yields returns null when it
    // refuses. The assertion below must stop the test then, since the record is dereferenced next.
    TFrameRecPtr rec = EncodeTable[cs.Format](*bitmap, WholePicture(cs.Pic), keyX, 0);
    ASSERT_TRUE(rec);
    EXPECT_EQ(BytesOf(*rec), cs.Bytes);
    // The file tests hold loaded records to this same check, so an encoder and a loader that
    // disagree on the layout show up here.
    EXPECT_TRUE(FrameRecIsSound(*rec));
  }
}

TEST(SpriteEncode, RefusesRectanglesBeyondTheLimits) {
  struct Case {
    uint8_t Format;
    int W, H;
    bool Encodes;
  };
  // The longest side is 255 in 8 bits and 254 in 24 bits, for width and height alike. An empty
  // rectangle is not refused: it gives a record without runs.
  const std::vector<Case> cases = {
      {pf8bit, 255, 3, true},  {pf8bit, 256, 3, false},  {pf8bit, 3, 255, true},  {pf8bit, 3, 256, false},
      {pf24bit, 254, 3, true}, {pf24bit, 255, 3, false}, {pf24bit, 3, 254, true}, {pf24bit, 3, 255, false},
      {pf8bit, 0, 0, true},    {pf24bit, 0, 5, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.Format) << ": " << c.W << " x " << c.H);
    TBitmap bitmap;
    bitmap.SetPixelFormat(TPixelFormat(c.Format));
    // With 260 x 260 pixels each rectangle lies inside the bitmap, so a refusal can only come from
    // the size limit.
    bitmap.SetWidth(260);
    bitmap.SetHeight(260);
    // In 24 bits this sets one byte of three, and (7, 0, 0) still differs from the key. Any
    // rectangle with an area contains this pixel, hence the single run expected below.
    bitmap.ScanLine(0)[0] = 7;  // one opaque pixel against a key of 0
    TFrameRecPtr rec = EncodeTable[c.Format](bitmap, {0, 0, c.W, c.H}, 259, 259);
    ASSERT_EQ(bool(rec), c.Encodes);
    if (rec) {
      EXPECT_EQ(rec->Width, uint32_t(c.W));
      EXPECT_EQ(rec->Height, uint32_t(c.H));
      EXPECT_EQ(rec->RunCount, c.W > 0 && c.H > 0 ? 1u : 0u);
    }
  }
}

TEST(SpriteEncode, RefusesWhatLiesOutsideTheBitmap) {
  auto bitmap = MakeBitmap(pf8bit, {"ab", "cd"});  // 3 x 2 with the key column
  // The edges are exclusive, so this rectangle covers the 3 x 2 bitmap exactly; each refused one
  // below breaks a single condition.
  EXPECT_TRUE(Encode8(*bitmap, {0, 0, 3, 2}, 2, 0));
  EXPECT_FALSE(Encode8(*bitmap, {0, 0, 4, 2}, 2, 0));
  EXPECT_FALSE(Encode8(*bitmap, {-1, 0, 2, 2}, 2, 0));
  EXPECT_FALSE(Encode8(*bitmap, {0, 0, 2, 3}, 2, 0));
  EXPECT_FALSE(Encode8(*bitmap, {2, 0, 1, 2}, 2, 0));  // inverted
  EXPECT_FALSE(Encode8(*bitmap, {0, 0, 2, 2}, 3, 0));  // key point beyond the right edge
  EXPECT_FALSE(Encode8(*bitmap, {0, 0, 2, 2}, 0, -1));
  EXPECT_FALSE(Encode24(*bitmap, {0, 0, 2, 2}, 2, 0));  // wrong format for the encoder
}

TEST(SpriteEncode, CaptureCountsEveryFrameItTriesAndOnlyKnownFormats) {
  TSprite set;
  auto small = MakeBitmap(pf8bit, {"ab"});
  TBitmap wide;
  // No format is set: the default one has an encoder, which is why this frame is refused for its
  // width and still takes up an entry.
  wide.SetWidth(300);
  wide.SetHeight(1);
  TBitmap sixteen;
  sixteen.SetPixelFormat(pf16bit);
  sixteen.SetWidth(4);
  sixteen.SetHeight(4);

  set.CaptureFrame(*small, {0, 0, 2, 1}, 2, 0);
  set.CaptureFrame(wide, {0, 0, 300, 1}, 0, 0);   // too wide: kept as an empty entry
  set.CaptureFrame(sixteen, {0, 0, 4, 4}, 0, 0);  // no encoder: nothing at all
  set.CaptureFrame(*small, {0, 0, 1, 1}, 2, 0);
  // Four captures, three entries: the 16-bit one takes no slot, so the last capture lands in
  // Frames[2]. An empty entry still counts, which keeps later frame numbers in step with the
  // captures.
  EXPECT_EQ(set.StoredCount, 3);
  EXPECT_EQ(set.FrameCount, 3);
  EXPECT_TRUE(set.Frames[0]);
  EXPECT_FALSE(set.Frames[1]);
  ASSERT_TRUE(set.Frames[2]);
  // The first capture is 2 wide and the last 1, so the width tells which of them is in this slot.
  EXPECT_EQ(set.Frames[2]->Width, 1u);
}

// ---- Drawing ---------------------------------------------------------------

// Random frames of every run length from 1 to 255 pixels, drawn by all twelve
// blitters onto a random surface and checked against a plain per-pixel model
// of the drawing rules.
TEST(SpriteDraw, EveryBlitterMatchesThePixelModel) {
  // The seed is fixed and the standard defines this generator's output, so a failing case comes
  // back on the next run. Adding or removing a draw changes all the cases after it.
  std::mt19937 rng(20240611);
  const int meanRuns[] = {1, 2, 3, 5, 9, 17, 33, 80, 255};
  for (const uint8_t format : {uint8_t(pf8bit), uint8_t(pf24bit)}) {
    const int bpp = format == pf8bit ? 1 : 3;
    // The encoders' limits. A larger frame would be stored as an empty entry and nothing would be
    // drawn.
    const int maxSide = format == pf8bit ? 255 : 254;
    for (uint8_t mode = 0; mode < 8; ++mode) {
      // Blending exists for 24 bits only. That leaves four modes in 8 bits and eight in 24, the
      // twelve blitters.
      if (format == pf8bit && (mode & dmBlend)) continue;
      for (const int mean : meanRuns) {
        SCOPED_TRACE(testing::Message() << "format " << int(format) << " mode " << int(mode) << " runs ~" << mean);
        // The largest frame, 255 x 40, still fits the 300 x 50 surface, so the ranges for left and
        // top below are never empty.
        const int w = mean == 255 ? maxSide : 1 + int(rng() % 120), h = 1 + int(rng() % 40);
        // Opaque pixels never take the key colour 0 (0, 0, 0).
        TBitmap bitmap;
        bitmap.SetPixelFormat(TPixelFormat(format));
        bitmap.SetWidth(w + 1);
        bitmap.SetHeight(h);
        std::vector<std::vector<bool>> opaque(size_t(h), std::vector<bool>(size_t(w), false));
        for (int y = 0; y < h; ++y) {
          // Runs alternate between opaque and key, and a random start lets a row begin with
          // either.
          bool on = rng() % 2;
          for (int x = 0; x < w;) {
            // Lengths go from 1 to twice the mean and are cut off at the row's end. With a mean of
            // 255 many runs fill the rest of the row.
            const int len = 1 + int(rng() % (2 * mean));
            for (int k = 0; k < len && x < w; ++k, ++x) {
              opaque[y][x] = on;
              for (int c = 0; c < bpp; ++c) bitmap.ScanLine(y)[x * bpp + c] = on ? uint8_t(1 + rng() % 255) : 0;
            }
            on = !on;
          }
        }
        TSprite set;
        set.CaptureFrame(bitmap, {0, 0, w, h}, w, 0);
        set.SelectFrame(0);

        auto surface = MakeSurface(format, 300, 50);
        // Noise replaces the sea, so that blending meets varied bytes and a stray write is
        // unlikely to match what was there.
        for (auto* line : surface->ScanLines)
          for (int i = 0; i < 300 * bpp; ++i) line[i] = uint8_t(rng());
        // The expected rows must be copied before Draw, as the model blends with the old surface
        // bytes.
        std::vector<std::vector<uint8_t>> want;
        for (auto* line : surface->ScanLines) want.emplace_back(line, line + 300 * bpp);
        // 301 - w makes the flush right position possible: for w = 255 left runs from 0 to 45, and
        // 45 + 255 = 300.
        const int left = int(rng() % (301 - w)), top = int(rng() % (51 - h));
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x) {
            if (!opaque[y][x]) continue;
            // Mirroring swaps columns within the footprint: for w = 10, column 0 lands on left +
            // 9. Rows do the same when flipped.
            const int dx = left + ((mode & dmMirror) ? w - 1 - x : x);
            const int dy = top + ((mode & dmFlip) ? h - 1 - y : y);
            for (int c = 0; c < bpp; ++c) {
              uint8_t& d = want[dy][dx * bpp + c];
              const uint8_t s = bitmap.ScanLine(y)[x * bpp + c];
              // The sum is an int, so 255 + 255 = 510 halves to 255 instead of wrapping.
              d = (mode & dmBlend) ? uint8_t((d + s) / 2) : s;
            }
          }

        set.Draw(*surface, left, top, mode);
        // Whole rows are compared, also those above and below the frame, so writing too much fails
        // as well as drawing wrongly.
        for (int y = 0; y < 50; ++y) {
          const std::vector<uint8_t> got(surface->ScanLines[y], surface->ScanLines[y] + 300 * bpp);
          ASSERT_EQ(got, want[y]) << "row " << y;
        }
      }
    }
  }
}

TEST(SpriteDraw, MirrorAndFlipTurnTheFrameInPlace) {
  // Width 10: drawn mirrored at x = 9 it covers columns 9 to 18, the frame's
  // left column landing on 18.
  const TPicture pic = {"abc.defghi", ".j......k.", "lmnopqrstu"};
  for (const uint8_t format : {uint8_t(pf8bit), uint8_t(pf24bit)}) {
    for (uint8_t mode = 0; mode < 4; ++mode) {
      SCOPED_TRACE(testing::Message() << "format " << int(format) << " mode " << int(mode));
      auto set = SetOf(format, pic);
      auto surface = MakeSurface(format, 24, 8);
      set->Draw(*surface, 9, 2, mode);
      const TPicture got = Snapshot(*surface);
      EXPECT_EQ(got, Pasted(24, 8, pic, 9, 2, mode));
      // Worked out by hand, so that an error in Pasted can't hide one in the blitters: column x
      // lands on 18 - x, and 'j' in column 1 on 17.
      if (mode == dmMirror) {
        EXPECT_EQ(got[2][18], 'a');
        EXPECT_EQ(got[2][9], 'i');
        EXPECT_EQ(got[3][17], 'j');
      }
    }
  }
}

TEST(SpriteDraw, FitTestDrawsWholeFramesOnlyAtEveryEdge) {
  // A 10 x 10 frame on a 40 x 30 surface, in every mode, through Draw (which
  // moves mirrored and flipped frames so the footprint stays put).
  TPicture pic(10, "abcdefghij");
  // One row unlike the others makes a flip visible: row 4 of 10 lands on row 5. Its gap also gives
  // a run at each edge.
  pic[4] = "k........l";
  const int sw = 40, sh = 30;
  struct Case {
    int X, Y;
    bool Drawn;
  };
  // At x = 30 the frame ends on the last column, 39; at 31 it would need column 40, and the whole
  // frame is dropped, not clipped. The INT_MAX and INT_MIN cases catch a fit test that adds or
  // subtracts the size in int, where the result would overflow.
  const std::vector<Case> cases = {
      {sw - 10, 0, true},
      {sw - 9, 0, false},
      {0, sh - 10, true},
      {0, sh - 9, false},
      {0, 0, true},
      {-1, 0, false},
      {0, -1, false},
      {sw - 10, sh - 10, true},
      {sw, 0, false},
      {INT_MAX, 0, false},
      {INT_MIN, INT_MIN, false},
      {0, INT_MAX, false},
  };
  for (const uint8_t format : {uint8_t(pf8bit), uint8_t(pf24bit)}) {
    for (uint8_t mode = 0; mode < 4; ++mode) {
      for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << int(format) << " mode " << int(mode) << " at " << c.X << ", "
                                        << c.Y);
        auto set = SetOf(format, pic);
        auto surface = MakeSurface(format, sw, sh);
        set->Draw(*surface, c.X, c.Y, mode);
        // Pasted is evaluated only for positions that fit. For the others it would index outside
        // its picture, so this can't be turned into a call made beforehand.
        EXPECT_EQ(Snapshot(*surface), c.Drawn ? Pasted(sw, sh, pic, c.X, c.Y, mode) : Sea(sw, sh));
      }
    }
  }
}

TEST(SpriteDraw, MappedDrawPutsEachIndexThroughTheMapAndFitsLikeDraw) {
  // One picture in another owner's colours: 'a' becomes 'x', the rest stays;
  // drawn whole at the same places Draw draws it, never partly.
  TPicture pic(4, "abca");
  pic[1] = "a..b";
  uint8_t map[256];
  for (int i = 0; i < 256; ++i) map[i] = uint8_t(i);
  map[uint8_t('a')] = uint8_t('x');
  TPicture mapped = pic;
  for (auto& row : mapped)
    for (char& c : row) c = c == 'a' ? 'x' : c;
  const int sw = 12, sh = 9;
  struct Case {
    int X, Y;
    bool Drawn;
  };
  const Case cases[] = {{0, 0, true}, {8, 5, true}, {9, 5, false}, {8, 6, false}, {-1, 0, false}, {INT_MIN, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "at " << c.X << ", " << c.Y);
    auto set = SetOf(pf8bit, pic);
    auto surface = MakeSurface(pf8bit, sw, sh);
    set->DrawMapped(*surface, c.X, c.Y, map);
    EXPECT_EQ(Snapshot(*surface), c.Drawn ? Pasted(sw, sh, mapped, c.X, c.Y) : Sea(sw, sh));
  }
  // Centred like Draw; a 24-bit frame or surface draws nothing.
  auto centred = SetOf(pf8bit, pic, afCenterX | afCenterY);
  auto surface = MakeSurface(pf8bit, sw, sh);
  centred->DrawMapped(*surface, 6, 4, map);
  EXPECT_EQ(Snapshot(*surface), Pasted(sw, sh, mapped, 4, 2));
  auto deep = MakeSurface(pf24bit, sw, sh);
  SetOf(pf8bit, pic)->DrawMapped(*deep, 0, 0, map);
  EXPECT_EQ(Snapshot(*deep), Sea(sw, sh));
}

TEST(SpriteSelect, FrameOrFallsBackForFramesTheSetDoesNotHold) {
  TSprite set;
  set.FrameCount = 157;  // as a classic set loads
  EXPECT_EQ(set.FrameOr(156, 3), 156);
  EXPECT_EQ(set.FrameOr(157, 3), 3);
  EXPECT_EQ(set.FrameOr(-1, -1), -1);
}

TEST(SpriteDraw, BlittersTakeTheRightColumnAndBottomRowWhenTurned) {
  // Called directly, a mirrored blitter's x is the frame's rightmost column
  // and a flipped one's y its bottom row.
  const TPicture pic = {"abcdefghij", "k........l"};
  auto set = SetOf(pf8bit, pic);
  const TFrameRec& rec = *set->Frames[0];
  struct Case {
    TRunBlitter Blit;
    uint8_t Mode;
    int X, Y;
    bool Drawn;
  };
  // The frame is 10 x 2 and the surface 20 x 3. Mirrored at x = 9 it covers columns 0 to 9, while
  // x = 8 would need column -1. Flipped at y = 2 it covers rows 1 and 2, while y = 0 would need
  // row -1.
  const std::vector<Case> cases = {
      {BlitCopy8, 0, 10, 1, true},
      {BlitCopy8, 0, 11, 0, false},
      {BlitCopy8, 0, 0, 2, false},
      {BlitMirror8, dmMirror, 9, 0, true},
      {BlitMirror8, dmMirror, 8, 0, false},
      {BlitMirror8, dmMirror, 19, 1, true},
      {BlitMirror8, dmMirror, 20, 0, false},
      {BlitFlip8, dmFlip, 0, 1, true},
      {BlitFlip8, dmFlip, 0, 0, false},
      {BlitFlip8, dmFlip, 10, 2, true},
      {BlitFlip8, dmFlip, 0, 3, false},
      {BlitMirrorFlip8, dmMirror | dmFlip, 9, 1, true},
      {BlitMirrorFlip8, dmMirror | dmFlip, 19, 2, true},
      {BlitMirrorFlip8, dmMirror | dmFlip, 19, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << int(c.Mode) << " at " << c.X << ", " << c.Y);
    auto surface = MakeSurface(pf8bit, 20, 3);
    c.Blit(*surface, c.X, c.Y, rec);
    // Back from the turned corner to the top-left one that Pasted expects: 9 is the width less
    // one, 1 the height less one.
    const int left = (c.Mode & dmMirror) ? c.X - 9 : c.X, top = (c.Mode & dmFlip) ? c.Y - 1 : c.Y;
    EXPECT_EQ(Snapshot(*surface), c.Drawn ? Pasted(20, 3, pic, left, top, c.Mode) : Sea(20, 3));
  }
}

TEST(SpriteDraw, AnchorsMoveThePositionAndCentringWins) {
  // 7 x 5: the centre is 3 columns and 2 rows in (rounded down).
  const TPicture pic = {"abcdefg", "h.....i", "j.....k", "l.....m", "nopqrst"};
  struct Case {
    uint8_t Anchor, Mode;
    int Left, Top;
  };
  // afRight and afBottom subtract the full size, so the position is just past the frame: 20 - 7 =
  // 13 covers columns 13 to 19. Centring subtracts half, 20 - 3 = 17, and replaces the edge flag
  // on its axis instead of adding to it.
  const std::vector<Case> cases = {
      {0, 0, 20, 15},
      {afRight, 0, 13, 15},
      {afBottom, 0, 20, 10},
      {afCenterX, 0, 17, 15},
      {afCenterY, 0, 20, 13},
      {afRight | afCenterX, 0, 17, 15},
      {afBottom | afCenterY, 0, 20, 13},
      {afRight | afBottom | afCenterX | afCenterY, 0, 17, 13},
      {afRight | afBottom, dmMirror | dmFlip, 13, 10},  // the mode keeps the footprint
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "anchor " << int(c.Anchor) << " mode " << int(c.Mode));
    auto set = SetOf(pf8bit, pic, c.Anchor);
    auto surface = MakeSurface(pf8bit, 40, 30);
    set->Draw(*surface, 20, 15, c.Mode);
    EXPECT_EQ(Snapshot(*surface), Pasted(40, 30, pic, c.Left, c.Top, c.Mode));
  }
}

TEST(SpriteDraw, BlendTakesTheMeanRoundedDown) {
  struct Case {
    uint8_t Surface, Frame, Want;
  };
  // 0 and 255 give 127, not 128. {1, 2} and {2, 1} both give 1, so the rounding doesn't depend on
  // which side is odd.
  const std::vector<Case> cases = {{255, 255, 255}, {1, 2, 1}, {2, 1, 1}, {0, 255, 127}, {254, 255, 254}, {0, 0, 0}};
  // That is 3, 9 and 60 bytes: less than eight, one eight and 1 left over, seven eights and 4 left
  // over.
  for (const int len : {1, 3, 20}) {  // bytes one at a time, and eight at a time
    // All pixels of the frame are equal, so turning it changes no expected byte.
    for (const uint8_t mode : {uint8_t(dmBlend), uint8_t(dmBlend | dmMirror | dmFlip)}) {
      for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << len << " pixels, mode " << int(mode) << ": " << int(c.Surface) << " + "
                                        << int(c.Frame));
        // The key is taken from a separate pixel so that a frame of zeros still encodes.
        TBitmap bitmap;
        bitmap.SetPixelFormat(pf24bit);
        bitmap.SetWidth(len + 1);
        bitmap.SetHeight(1);
        for (int i = 0; i < 3 * len; ++i) bitmap.ScanLine(0)[i] = c.Frame;
        // Adding 77 modulo 256 can't give the same value back: 255 becomes 76. The key thus
        // differs from the frame for every case.
        for (int i = 3 * len; i < 3 * len + 3; ++i) bitmap.ScanLine(0)[i] = uint8_t(c.Frame + 77);
        TSprite set;
        set.CaptureFrame(bitmap, {0, 0, len, 1}, len, 0);
        set.SelectFrame(0);
        // One run for the whole row. Without this, a frame taken as key colour or split up would
        // not test the long path.
        ASSERT_EQ(set.Frames[0]->RunCount, 1u);
        auto surface = MakeSurface(pf24bit, len + 2, 1);
        for (int i = 0; i < 3 * (len + 2); ++i) surface->ScanLines[0][i] = c.Surface;
        // Drawn at x = 1 on a surface two pixels wider, which leaves one untouched pixel on each
        // side to catch a blitter that writes full groups of eight beyond its run.
        set.Draw(*surface, 1, 0, mode);
        const uint8_t* row = surface->ScanLines[0];
        for (int i = 0; i < 3; ++i) EXPECT_EQ(row[i], c.Surface) << "left neighbour";
        for (int i = 3; i < 3 * (len + 1); ++i) EXPECT_EQ(row[i], c.Want) << "byte " << i;
        for (int i = 3 * (len + 1); i < 3 * (len + 2); ++i) EXPECT_EQ(row[i], c.Surface) << "right neighbour";
      }
    }
  }
}

TEST(SpriteDraw, DrawsNothingWithoutAMatchingBlitterOrFrame) {
  const TPicture pic = {"ab", "cd"};
  struct Case {
    const char* Name;
    uint8_t FrameFormat, SurfaceFormat, Mode;
  };
  // Frame and surface must have the same format, and the mode must have a blitter for it. Mode 8
  // is the first value past the combinations 0 to 7.
  const std::vector<Case> cases = {
      {"8-bit frame on a 24-bit surface", pf8bit, pf24bit, 0},
      {"24-bit frame on an 8-bit surface", pf24bit, pf8bit, 0},
      {"8-bit frame on a 4-bit surface", pf8bit, pf4bit, 0},
      {"8-bit frame blended", pf8bit, pf8bit, dmBlend},
      {"8-bit frame blended, mirrored, flipped", pf8bit, pf8bit, dmBlend | dmMirror | dmFlip},
      {"a mode beyond the three flags", pf24bit, pf24bit, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto set = SetOf(c.FrameFormat, pic);
    auto surface = MakeSurface(c.SurfaceFormat, 6, 6);
    const TPicture before = Snapshot(*surface);
    set->Draw(*surface, 2, 2, c.Mode);
    EXPECT_EQ(Snapshot(*surface), before);
  }

  // A frame of key colour only: a record with no runs.
  for (const uint8_t format : {uint8_t(pf8bit), uint8_t(pf24bit)}) {
    auto blank = SetOf(format, {"...", "..."});
    ASSERT_EQ(blank->Frames[0]->RunCount, 0u);
    auto surface = MakeSurface(format, 6, 6);
    // For the 8-bit frame modes 4 to 7 have no blitter at all; in the others a run count of 0 has
    // to end the drawing before a run is read.
    for (uint8_t mode = 0; mode < 8; ++mode) blank->Draw(*surface, 2, 2, mode);
    EXPECT_EQ(Snapshot(*surface), Sea(6, 6));
  }

  // No frame selected, a selection beyond the stored records, a surface
  // without a bitmap.
  auto set = SetOf(pf8bit, pic);
  auto surface = MakeSurface(pf8bit, 6, 6);
  set->SelectFrame(-1);
  set->Draw(*surface, 2, 2, 0);
  // SelectFrame goes by FrameCount, so raising it lets frame 3 be selected although only one
  // record is stored. Draw has to check the index against the records itself.
  set->FrameCount = 5;
  set->SelectFrame(3);
  set->Draw(*surface, 2, 2, 0);
  EXPECT_EQ(Snapshot(*surface), Sea(6, 6));
  TDrawSurface bare;
  bare.SetBitmap(nullptr);
  set->SelectFrame(0);
  // There is no surface to compare; the test passes if the call returns.
  set->Draw(bare, 0, 0, 0);
}

// ---- Hit testing and selection ---------------------------------------------

TEST(SpriteHitTest, FollowsTheRunsAndTheAnchor) {
  const TPicture pic = {"a..b", "....", ".cc."};  // 4 x 3
  struct Case {
    uint8_t Anchor;
    int X, Y;
    bool Hit;
  };
  // The point is relative to the drawing position, so it moves the opposite way to the frame. With
  // afRight the 4 wide frame covers x from -4 to -1: -4 is column 0 and 0 is already outside. With
  // afBottom y = -1 is row 2. Undoing the anchor at INT_MAX would overflow an int, and the answer
  // must still be no.
  const std::vector<Case> cases = {
      {0, 0, 0, true},
      {0, 1, 0, false},
      {0, 3, 0, true},
      {0, 2, 1, false},
      {0, 1, 2, true},
      {0, 3, 2, false},
      {0, -1, 0, false},
      {0, 4, 0, false},
      {0, 0, 3, false},
      {afRight, -4, 0, true},
      {afRight, 0, 0, false},
      {afCenterX, -2, 0, true},
      {afCenterX | afRight, -2, 0, true},
      {afBottom, 1, -1, true},
      {afCenterY | afBottom, 1, 1, true},  // 3 div 2 = 1 row up
      {afRight | afBottom, -1, -3, true},
      {afRight, INT_MAX, 0, false},
      {afBottom, 0, INT_MAX, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "anchor " << int(c.Anchor) << " at " << c.X << ", " << c.Y);
    EXPECT_EQ(SetOf(pf8bit, pic, c.Anchor)->HitTest(c.X, c.Y), c.Hit);
    EXPECT_EQ(SetOf(pf24bit, pic, c.Anchor)->HitTest(c.X, c.Y), c.Hit);
  }
  auto set = SetOf(pf8bit, pic);
  set->SelectFrame(-1);
  EXPECT_FALSE(set->HitTest(0, 0));
  // A null record is an allowed argument and means no hit, as for an empty entry.
  EXPECT_FALSE(PointInFrame(0, 0, nullptr));
}

TEST(SpriteSelect, AcceptsOnlySelectableFramesAndWrapsWhenStepping) {
  TSprite set;
  EXPECT_EQ(set.Current, -1);
  EXPECT_EQ(set.Capacity, 1);
  auto bitmap = MakeBitmap(pf8bit, {"ab"});
  for (int i = 0; i < 3; ++i) set.CaptureFrame(*bitmap, {0, 0, 2, 1}, 2, 0);

  struct Case {
    int N, Current;
  };
  // A number out of range clears the selection instead of leaving the old one: after 2, asking for
  // 3 gives -1.
  for (const auto& c : std::vector<Case>{{0, 0}, {2, 2}, {3, -1}, {-1, -1}, {INT_MAX, -1}, {INT_MIN, -1}}) {
    set.SelectFrame(c.N);
    EXPECT_EQ(set.Current, c.Current) << c.N;
  }

  struct Step {
    int From;
    bool Next;
    int Current;
  };
  // With three frames, next from 2 wraps to 0 and previous from 0 to 2. With nothing selected the
  // two differ: next starts at 0, previous stays at -1.
  const std::vector<Step> steps = {{0, true, 1},  {2, true, 0},  {-1, true, 0},
                                   {2, false, 1}, {0, false, 2}, {-1, false, -1}};
  for (const auto& s : steps) {
    // Set directly, so that a step is tested apart from SelectFrame's own checks.
    set.Current = s.From;
    s.Next ? set.NextFrame() : set.PrevFrame();
    EXPECT_EQ(set.Current, s.Current) << (s.Next ? "next from " : "previous from ") << s.From;
  }

  // The selected frame's size and format, and what an empty entry reports.
  set.SelectFrame(1);
  EXPECT_EQ(set.FrameWidth(), 2);
  EXPECT_EQ(set.FrameHeight(), 1);
  EXPECT_EQ(set.FramePixelFormat(), pf8bit);
  set.SelectFrame(-1);
  EXPECT_EQ(set.FrameWidth(), 0);
  EXPECT_EQ(set.FrameHeight(), 0);
  // With nothing selected the format reads as 24-bit, so it can't be used to tell whether there is
  // a frame.
  EXPECT_EQ(set.FramePixelFormat(), pf24bit);
}

TEST(SpriteSelect, GrowsBySixteenAndClearKeepsTheCounts) {
  TSprite set;
  auto bitmap = MakeBitmap(pf8bit, {"ab"});
  // Capacity starts at 1, goes to 17 with the second capture and to 33 with the eighteenth, the
  // fewest captures that show two steps of growth.
  for (int i = 0; i < 18; ++i) set.CaptureFrame(*bitmap, {0, 0, 2, 1}, 2, 0);
  EXPECT_EQ(set.StoredCount, 18);
  EXPECT_EQ(set.Capacity, 33);
  // Frames is as long as the capacity, with unused slots at its end, so code that walks the
  // records must stop at StoredCount.
  EXPECT_EQ(set.Frames.size(), 33u);
  set.Anchor = afCenterX;
  set.SelectFrame(17);
  set.Clear();
  EXPECT_EQ(set.StoredCount, 0);
  EXPECT_EQ(set.Current, -1);
  // FrameCount now exceeds StoredCount, so a selection can succeed with no record behind it.
  EXPECT_EQ(set.FrameCount, 18);
  EXPECT_EQ(set.Anchor, afCenterX);
  EXPECT_EQ(set.Capacity, 33);
}

}  // namespace
