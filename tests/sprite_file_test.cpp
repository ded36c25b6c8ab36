// SPDX-License-Identifier: GPL-3.0-or-later
// The sprite set file kestra.spr: writing and reading back byte for byte,
// empty entries, and the malformed files the loader refuses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "graphics/RawFile.h"
#include "graphics/Sprites.h"

namespace {

using TBytes = std::vector<uint8_t>;

void Put32(TBytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

const uint8_t a = 'a', b = 'b', c = 'c', d = 'd', e = 'e', f = 'f', g = 'g', h = 'h';

// A set of two frames as the game's writer lays it out. The offsets in the
// comments are what the malformed cases below change.
const TBytes goodFile = {
    2, 0, 0, 0,          //  0 record count
    0,                   //  4 anchor
    2, 0, 0, 0,          //  5 frame count
    255, 255, 255, 255,  //  9 current: none
    // record 0, 8-bit, 3 x 3: "ab." "..." ".c."
    29, 0, 0, 0,    // 13 size
    3, 0, 0, 0,     // 17 format, reserved
    2, 0, 0, 0,     // 21 run count
    3, 0, 0, 0,     // 25 width
    3, 0, 0, 0,     // 29 height
    0, 0, 2, a, b,  // 33 offset, row step, length, pixels
    1, 2, 1, c,     // 38
    // record 1, 24-bit, 3 x 2: "d.e" "fgh"
    45, 0, 0, 0,                         // 42 size
    6, 0, 0, 0,                          // 46 format, reserved
    3, 0, 0, 0,                          // 50 run count
    3, 0, 0, 0,                          // 54 width
    2, 0, 0, 0,                          // 58 height
    0, 0, 1, d, d, d,                    // 62
    2, 0, 1, e, e, e,                    // 68
    0, 1, 3, f, f, f, g, g, g, h, h, h,  // 74
    0,                                   // 86 spare byte
};

TBytes Changed(size_t at, uint32_t v) {
  TBytes bytes = goodFile;
  Put32(bytes, at, v);
  return bytes;
}

TBytes Cut(TBytes bytes, size_t n) {
  bytes.resize(n);
  return bytes;
}

bool Load(TSprite& set, TBytes bytes) {
  TRawFile file;
  file.OpenMemory(std::move(bytes));
  return set.LoadFromFile(file);
}

// True when drawing every selectable frame in every mode leaves both kinds
// of surface as they were.
bool DrawsNothing(TSprite& set) {
  for (const uint8_t format : {uint8_t(pf8bit), uint8_t(pf24bit)}) {
    TDrawSurface surface;
    surface.SetPixelFormat(format);
    surface.SetWidth(16);
    surface.SetHeight(16);
    const TBytes before(surface.ScanLines[0], surface.ScanLines[15] + surface.Bitmap->RowBytes());
    for (int n = 0; n < std::min(set.FrameCount, 8); ++n) {
      set.SelectFrame(n);
      for (uint8_t mode = 0; mode < 8; ++mode) set.Draw(surface, 4, 4, mode);
    }
    if (TBytes(surface.ScanLines[0], surface.ScanLines[15] + surface.Bitmap->RowBytes()) != before) return false;
  }
  return true;
}

TBytes BytesOf(const TFrameRec& rec) {
  const auto* p = reinterpret_cast<const uint8_t*>(&rec);
  return {p, p + rec.Size};
}

// ---- Round trip ------------------------------------------------------------

// Three entries, the middle one empty: a frame too wide to encode.
void BuildSet(TSprite& set) {
  TBitmap bitmap8;
  bitmap8.SetWidth(300);
  bitmap8.SetHeight(3);
  bitmap8.ScanLine(1)[1] = 9;
  bitmap8.ScanLine(2)[0] = 8;
  set.CaptureFrame(bitmap8, {0, 0, 3, 3}, 299, 0);
  set.CaptureFrame(bitmap8, {0, 0, 300, 3}, 299, 0);
  TBitmap bitmap24;
  bitmap24.SetPixelFormat(pf24bit);
  bitmap24.SetWidth(4);
  bitmap24.SetHeight(2);
  for (int i = 0; i < 9; ++i) bitmap24.ScanLine(1)[i] = uint8_t(i + 1);
  set.CaptureFrame(bitmap24, {0, 0, 4, 2}, 3, 0);
  set.Anchor = afCenterX | afBottom;
  set.SelectFrame(2);
}

TEST(SpriteFile, WritesAndReadsBackByteForByte) {
  TSprite set;
  BuildSet(set);
  ASSERT_EQ(set.StoredCount, 3);
  ASSERT_FALSE(set.Frames[1]);

  TRawFile out;
  out.OpenMemory({});
  ASSERT_TRUE(set.SaveToFile(out));
  TBytes want = {3, 0, 0, 0, afCenterX | afBottom, 3, 0, 0, 0, 2, 0, 0, 0};
  const TBytes rec0 = BytesOf(*set.Frames[0]), rec2 = BytesOf(*set.Frames[2]);
  want.insert(want.end(), rec0.begin(), rec0.end());
  want.insert(want.end(), {0, 0, 0, 0});
  want.insert(want.end(), rec2.begin(), rec2.end());
  ASSERT_EQ(out.Bytes(), want);

  // Read back into a set that held something else, from memory and from disk,
  // each from the position the file is at.
  char path[] = "/tmp/sprite_file_test_XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  for (const bool onDisk : {false, true}) {
    SCOPED_TRACE(onDisk ? "disk" : "memory");
    TBytes bytes = {7, 7, 7};
    bytes.insert(bytes.end(), want.begin(), want.end());
    TRawFile in;
    if (onDisk) {
      TRawFile w;
      ASSERT_TRUE(w.OpenWrite(path));
      w.Write(bytes.data(), bytes.size());
      w.Close();
      ASSERT_TRUE(in.OpenRead(path));
    } else {
      in.OpenMemory(bytes);
    }
    in.Seek(3);
    TSprite back;
    BuildSet(back);
    back.CaptureFrame(*std::make_unique<TBitmap>(), {0, 0, 1, 1}, 0, 0);
    ASSERT_TRUE(back.LoadFromFile(in));
    EXPECT_EQ(back.StoredCount, 3);
    EXPECT_EQ(back.FrameCount, 3);
    EXPECT_EQ(back.Current, 2);
    EXPECT_EQ(back.Anchor, afCenterX | afBottom);
    ASSERT_TRUE(back.Frames[0] && back.Frames[2]);
    EXPECT_FALSE(back.Frames[1]);
    EXPECT_EQ(BytesOf(*back.Frames[0]), rec0);
    EXPECT_EQ(BytesOf(*back.Frames[2]), rec2);
  }
  std::remove(path);
}

TEST(SpriteFile, AnEmptyEntryIsSelectableAndDrawsNothing) {
  TBytes bytes = {3, 0, 0, 0, 0, 3, 0, 0, 0, 255, 255, 255, 255};
  bytes.insert(bytes.end(), goodFile.begin() + 13, goodFile.begin() + 42);
  bytes.insert(bytes.end(), {0, 0, 0, 0});
  bytes.insert(bytes.end(), goodFile.begin() + 42, goodFile.end());
  TSprite set;
  ASSERT_TRUE(Load(set, bytes));
  EXPECT_EQ(set.StoredCount, 3);
  EXPECT_FALSE(set.Frames[1]);
  set.SelectFrame(1);
  EXPECT_EQ(set.Current, 1);
  EXPECT_EQ(set.FrameWidth(), 0);
  EXPECT_EQ(set.FrameHeight(), 0);
  EXPECT_EQ(set.FramePixelFormat(), pf24bit);
  EXPECT_FALSE(set.HitTest(0, 0));
  TDrawSurface surface;
  surface.SetWidth(8);
  surface.SetHeight(8);
  set.Draw(surface, 0, 0, 0);
  EXPECT_EQ(surface.ScanLines[0][0], 0);

  // The neighbours are whole: frame 2 is the 24-bit frame.
  set.SelectFrame(2);
  EXPECT_EQ(set.FramePixelFormat(), pf24bit);
  EXPECT_TRUE(set.HitTest(2, 1));
  EXPECT_FALSE(set.HitTest(1, 0));
}

TEST(SpriteFile, SaveReportsAWriteError) {
  TSprite set;
  BuildSet(set);
  TRawFile closed;
  EXPECT_FALSE(set.SaveToFile(closed));
  EXPECT_EQ(closed.IOResult(), 0);  // taken by the save
}

// ---- What the loader accepts and refuses -----------------------------------

TEST(SpriteFile, RefusesMalformedFilesAndAcceptsTheirSoundNeighbours) {
  struct Case {
    const char* Name;
    TBytes Bytes;
    bool Loads;
  };
  TBytes trailing = goodFile;
  trailing.insert(trailing.end(), {1, 2, 3, 4, 5});
  TBytes noSpare = Cut(Changed(42, 44), 86);
  TBytes overrun = Cut(Changed(42, 43), 85);  // the last run sticks out of its record
  TBytes zeroLength = goodFile;
  zeroLength[35] = 0;
  TBytes pastRightEdge = goodFile;
  pastRightEdge[33] = 2;  // offset 2 + length 2 > width 3
  TBytes belowBottom = goodFile;
  belowBottom[39] = 3;  // row 3 of a frame 3 high
  TBytes format0 = goodFile, format4 = goodFile, format255 = goodFile, format6as3 = goodFile;
  format0[17] = 0;
  format4[17] = 4;
  format255[46] = 255;
  format6as3[46] = 3;  // its pixels then read as runs: the second run starts past the edge
  const std::vector<Case> cases = {
      {"as written", goodFile, true},
      {"bytes after the last record", trailing, true},
      {"a 24-bit record without its spare byte", noSpare, true},
      {"fewer selectable frames than records", Changed(5, 1), true},
      {"the last frame selected", Changed(9, 1), true},
      {"no records at all", {0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255, 255}, true},
      {"an empty file", {}, false},
      {"a header cut short", Cut(goodFile, 12), false},
      {"a negative record count", Changed(0, uint32_t(-1)), false},
      {"a record count the file cannot hold", Changed(0, 0x7FFFFFFF), false},
      {"one record more than the file holds", Changed(0, 3), false},
      {"a record size of one", Changed(13, 1), false},
      {"a record size below the head", Changed(13, 19), false},
      {"a record that runs past the end of the file", Cut(goodFile, 86), false},
      {"a record size beyond the file", Changed(42, 46), false},
      {"a record size of four billion", Changed(42, 0xFFFFFFFF), false},
      {"the last run overrunning its record", overrun, false},
      {"more runs than the record holds", Changed(21, 3), false},
      {"a run count of four billion", Changed(50, 0xFFFFFFFF), false},
      {"a run of length zero", zeroLength, false},
      {"a run past the right edge", pastRightEdge, false},
      {"a run below the bottom row", belowBottom, false},
      {"format 0", format0, false},
      {"format 4", format4, false},
      {"format 255", format255, false},
      {"a 24-bit record marked 8-bit", format6as3, false},
      {"an 8-bit frame 256 wide", Changed(25, 256), false},
      {"a 24-bit frame 255 high", Changed(58, 255), false},
      {"a negative frame count", Changed(5, uint32_t(-1)), false},
      {"a frame count beyond the records", Changed(5, 3), false},
      {"a current frame below -1", Changed(9, uint32_t(-2)), false},
      {"a current frame at the frame count", Changed(9, 2), false},
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.Name);
    TSprite set;
    BuildSet(set);  // whatever the set held before is gone either way
    ASSERT_EQ(Load(set, cs.Bytes), cs.Loads);
    if (!cs.Loads) {
      EXPECT_EQ(set.StoredCount, 0);
      EXPECT_EQ(set.Current, -1);
      EXPECT_TRUE(DrawsNothing(set));
    } else {
      for (int n = 0; n < set.StoredCount; ++n) EXPECT_TRUE(!set.Frames[n] || FrameRecIsSound(*set.Frames[n]));
    }
  }
}

TEST(SpriteFile, ARefusedFileKeepsItsHeaderLikeAReadError) {
  // Selections succeed, as after a read error, but there is nothing to draw.
  TSprite set;
  EXPECT_FALSE(Load(set, Cut(goodFile, 60)));
  EXPECT_EQ(set.FrameCount, 2);
  EXPECT_EQ(set.StoredCount, 0);
  set.SelectFrame(1);
  EXPECT_EQ(set.Current, 1);
  EXPECT_EQ(set.FrameWidth(), 0);
  EXPECT_TRUE(DrawsNothing(set));
}

}  // namespace
