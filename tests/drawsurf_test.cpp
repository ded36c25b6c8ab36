// SPDX-License-Identifier: GPL-3.0-or-later
// The raw byte file, the palette file and the drawing surface with its row
// table and presentation.
#include "graphics/DrawSurf.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "graphics/Canvas.h"
#include "graphics/RawFile.h"

namespace {

// The test library's TempDir already ends in a path separator, so the prefix joins on directly. No
// directory is made here, which the missing file check below counts on.
std::string TempPath(const std::string& name) { return ::testing::TempDir() + "tidereach_" + name; }

// Byte i is i * 7 + 3 modulo 256: 3, 10, 17 and so on, with byte 36 at 255 and byte 37 wrapping to
// 6. As 7 is odd, no value repeats within 256 bytes, so a read from the wrong offset among the
// first 40 shows up.
std::vector<uint8_t> Ramp(size_t n) {
  std::vector<uint8_t> bytes(n);
  for (size_t i = 0; i < n; ++i) bytes[i] = uint8_t(i * 7 + 3);
  return bytes;
}

// ---- TRawFile ----------------------------------------------------------------

// The same file held on disk and in memory must behave alike.
struct TFileKind {
  const char* Name;
  // Opens a file holding these bytes for reading.
  std::function<void(TRawFile&, const std::vector<uint8_t>&)> OpenWith;
};

const TFileKind fileKinds[] = {
    {"disk",
     [](TRawFile& f, const std::vector<uint8_t>& bytes) {
       const std::string path = TempPath("raw_read.bin");
       std::FILE* out = std::fopen(path.c_str(), "wb");
       ASSERT_NE(out, nullptr);
       // An empty vector may hand out a null data pointer, so nothing is written for it and the
       // file is left empty.
       if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), out);
       // Closing pushes the buffered bytes out, so the file must be closed before OpenRead looks
       // at it.
       std::fclose(out);
       ASSERT_TRUE(f.OpenRead(path));
     }},
    {"memory", [](TRawFile& f, const std::vector<uint8_t>& bytes) { f.OpenMemory(bytes); }},
};

TEST(RawFileTest, ReadsSeeksAndReportsShortReadsAlikeOnDiskAndInMemory) {
  const std::vector<uint8_t> bytes = Ramp(40);
  for (const TFileKind& kind : fileKinds) {
    SCOPED_TRACE(kind.Name);
    TRawFile f;
    kind.OpenWith(f, bytes);
    // A failed ASSERT inside OpenWith leaves only that lambda, not this test, so the open state is
    // checked again before any reading.
    ASSERT_TRUE(f.IsOpen());
    EXPECT_EQ(f.Size(), 40);
    EXPECT_EQ(f.Position(), 0);

    uint8_t got[64] = {};
    EXPECT_EQ(f.Read(got, 10), 10u);
    EXPECT_EQ(std::vector<uint8_t>(got, got + 10), std::vector<uint8_t>(bytes.begin(), bytes.begin() + 10));
    EXPECT_EQ(f.Position(), 10);
    EXPECT_EQ(f.IOResult(), 0);

    f.Seek(35);
    EXPECT_EQ(f.Position(), 35);
    EXPECT_EQ(f.Size(), 40);  // asking the size does not move the position
    EXPECT_EQ(f.Position(), 35);

    // A read past the end gives what there is and leaves an error pending,
    // even across a later good read, until IOResult takes it.
    EXPECT_EQ(f.Read(got, 20), 5u);
    EXPECT_EQ(std::vector<uint8_t>(got, got + 5), std::vector<uint8_t>(bytes.begin() + 35, bytes.end()));
    f.Seek(0);
    EXPECT_EQ(f.Read(got, 1), 1u);
    // The first IOResult hands over the pending error and clears it, so the same call on the next
    // line gives 0. The two must stay in this order.
    EXPECT_NE(f.IOResult(), 0);
    EXPECT_EQ(f.IOResult(), 0);

    f.Seek(40);
    EXPECT_EQ(f.Read(got, 1), 0u);
    EXPECT_NE(f.IOResult(), 0);
    EXPECT_EQ(f.Read(got, 0), 0u);  // reading nothing at the end is no error
    EXPECT_EQ(f.IOResult(), 0);
  }
}

TEST(RawFileTest, WritesToDiskAndReadsBack) {
  const std::string path = TempPath("raw_write.bin");
  const std::vector<uint8_t> bytes = Ramp(300);
  TRawFile out;
  ASSERT_TRUE(out.OpenWrite(path));
  out.Write(bytes.data(), 100);
  out.Write(bytes.data() + 100, 200);
  EXPECT_EQ(out.Position(), 300);
  // Going back to 5 makes the two patch bytes replace bytes 5 and 6. The length must stay 300,
  // which the size check after reopening confirms.
  out.Seek(5);
  const uint8_t patch[2] = {0xAA, 0xBB};
  out.Write(patch, 2);  // over bytes already written
  out.Flush();
  EXPECT_EQ(out.IOResult(), 0);
  out.Close();
  EXPECT_FALSE(out.IsOpen());

  std::vector<uint8_t> expected = bytes;
  expected[5] = 0xAA;
  expected[6] = 0xBB;
  TRawFile in;
  ASSERT_TRUE(in.OpenRead(path));
  EXPECT_EQ(in.Size(), 300);
  std::vector<uint8_t> got(300);
  EXPECT_EQ(in.Read(got.data(), got.size()), 300u);
  EXPECT_EQ(got, expected);
  EXPECT_EQ(in.IOResult(), 0);

  // Writing to a file opened for reading fails with a pending error.
  in.Write(patch, 2);
  EXPECT_NE(in.IOResult(), 0);

  // Opening for writing empties the file.
  ASSERT_TRUE(out.OpenWrite(path));
  out.Close();
  // The object still holds the 300 byte file from the reads above and was not closed, so OpenRead
  // has to replace that file with the emptied one.
  ASSERT_TRUE(in.OpenRead(path));
  EXPECT_EQ(in.Size(), 0);
  std::remove(path.c_str());
}

TEST(RawFileTest, MemoryWritesOverwriteAndGrowTheBytes) {
  TRawFile f;
  f.OpenMemory({1, 2, 3, 4});
  f.Seek(2);
  const uint8_t nines[3] = {9, 9, 9};
  // Three bytes from position 2 of a four byte file: two replace the 3 and the 4, the third is
  // added, and the size becomes 5.
  f.Write(nines, 3);
  EXPECT_EQ(f.Bytes(), (std::vector<uint8_t>{1, 2, 9, 9, 9}));
  EXPECT_EQ(f.Position(), 5);
  // Past the end the gap reads as zeros.
  f.Seek(7);
  // The size was 5 and the write lands at 7, so bytes 5 and 6 are the zero gap and the size
  // becomes 8.
  f.Write(nines, 1);
  EXPECT_EQ(f.Bytes(), (std::vector<uint8_t>{1, 2, 9, 9, 9, 0, 0, 9}));
  EXPECT_EQ(f.Size(), 8);
  EXPECT_EQ(f.IOResult(), 0);
}

TEST(RawFileTest, ClosedMissingAndBadSeeksLeaveAnError) {
  TRawFile f;
  EXPECT_FALSE(f.OpenRead(TempPath("no_such_dir/none.bin")));
  EXPECT_FALSE(f.IsOpen());
  uint8_t b[4];
  EXPECT_EQ(f.Read(b, 4), 0u);
  // This takes whatever is pending so far, so the check after Write can only see an error that
  // Write itself left.
  EXPECT_NE(f.IOResult(), 0);
  f.Write(b, 4);
  EXPECT_NE(f.IOResult(), 0);
  EXPECT_EQ(f.Position(), 0);
  EXPECT_EQ(f.Size(), 0);

  f.OpenMemory({1, 2, 3});
  // The refused seek must leave both an error and the old position, here 0.
  f.Seek(-1);
  EXPECT_NE(f.IOResult(), 0);
  EXPECT_EQ(f.Position(), 0);
}

// ---- The palette file ---------------------------------------------------------

std::vector<uint8_t> PaletteBytes(uint8_t flags) {
  std::vector<uint8_t> bytes(1024);
  for (int i = 0; i < 256; ++i) {
    bytes[4 * i] = uint8_t(i);
    bytes[4 * i + 1] = uint8_t(255 - i);
    bytes[4 * i + 2] = uint8_t(i * 37);
    bytes[4 * i + 3] = uint8_t(flags + i);  // for flags 0 this still varies
  }
  return bytes;
}

TEST(PaletteFileTest, ColoursAreTakenAsTheyStandAndFlagsBytesAreIgnored) {
  TRawFile zeros;
  std::vector<uint8_t> zeroFlags = PaletteBytes(0);
  // PaletteBytes(0) still puts i in the flags byte, so these are cleared by hand to get a
  // reference whose flags bytes are all zero.
  for (int i = 0; i < 256; ++i) zeroFlags[4 * i + 3] = 0;
  zeros.OpenMemory(zeroFlags);
  const TPaletteHandle reference = LoadPalette(zeros);

  for (uint8_t flags : {uint8_t(1), uint8_t(4), uint8_t(0x80), uint8_t(0xFF)}) {
    SCOPED_TRACE(int(flags));
    TRawFile f;
    f.OpenMemory(PaletteBytes(flags));
    const TPaletteHandle palette = LoadPalette(f);
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->Version, 0x300);
    EXPECT_EQ(palette->NumEntries, 256);
    for (int i = 0; i < 256; ++i) {
      const TPaletteEntry& e = palette->Entries[i];
      const TPaletteEntry& r = reference->Entries[i];
      // ASSERT stops at the first wrong entry instead of reporting up to 256 of them.
      ASSERT_EQ(e.Red, i);
      ASSERT_EQ(e.Green, 255 - i);
      ASSERT_EQ(e.Blue, uint8_t(i * 37));
      ASSERT_EQ(e.Flags, pcNoCollapse);
      ASSERT_TRUE(e.Red == r.Red && e.Green == r.Green && e.Blue == r.Blue && e.Flags == r.Flags) << i;
    }
  }
}

TEST(PaletteFileTest, ShortFileLeavesTheRestBlackAndClearsTheError) {
  const std::vector<uint8_t> full = PaletteBytes(0x55);
  // Length 0 has no entries at all. Length 10 ends inside entry 2, which keeps red and green but
  // gets blue 0. Length 1023 lacks only the last flags byte, so every colour is still read.
  for (size_t length : {size_t(0), size_t(10), size_t(1023)}) {
    SCOPED_TRACE(length);
    TRawFile f;
    f.OpenMemory(std::vector<uint8_t>(full.begin(), full.begin() + long(length)));
    const TPaletteHandle palette = LoadPalette(f);
    // The short read leaves an error pending in the file, and LoadPalette must take it itself, or
    // the caller's next check would blame a later operation.
    EXPECT_EQ(f.IOResult(), 0);
    for (size_t i = 0; i < 256; ++i) {
      const TPaletteEntry& e = palette->Entries[i];
      // Gives the expected channel k of entry i: the file's byte if it lies before the cut,
      // otherwise 0.
      const auto byte = [&](size_t k) { return 4 * i + k < length ? full[4 * i + k] : 0; };
      ASSERT_EQ(e.Red, byte(0)) << i;
      ASSERT_EQ(e.Green, byte(1)) << i;
      ASSERT_EQ(e.Blue, byte(2)) << i;
      ASSERT_EQ(e.Flags, pcNoCollapse) << i;
    }
  }
}

TEST(PaletteFileTest, ReadsFromTheCurrentPositionAndNoFurther) {
  std::vector<uint8_t> bytes(3, 0xEE);
  const std::vector<uint8_t> palette = PaletteBytes(0);
  bytes.insert(bytes.end(), palette.begin(), palette.end());
  bytes.insert(bytes.end(), 50, 0xEE);
  TRawFile f;
  f.OpenMemory(bytes);
  f.Seek(3);
  const TPaletteHandle loaded = LoadPalette(f);
  // The file holds 3 + 1024 + 50 bytes, and the position must stop at 1027, before the 50 filler
  // bytes.
  EXPECT_EQ(f.Position(), 3 + 1024);
  EXPECT_TRUE(f.IsOpen());  // reading the palette does not close the file
  EXPECT_EQ(loaded->Entries[0].Red, 0);
  EXPECT_EQ(loaded->Entries[255].Red, 255);
  EXPECT_EQ(loaded->Entries[255].Blue, uint8_t(255 * 37));
}

TEST(PaletteFileTest, LoadsFromDisk) {
  const std::string path = TempPath("kestra.pal");
  {
    // No Close is called, so the destructor at the end of this block has to finish the file before
    // it is opened for reading below.
    TRawFile out;
    ASSERT_TRUE(out.OpenWrite(path));
    const std::vector<uint8_t> bytes = PaletteBytes(9);
    out.Write(bytes.data(), bytes.size());
  }
  TRawFile in;
  ASSERT_TRUE(in.OpenRead(path));
  const TPaletteHandle palette = LoadPalette(in);
  EXPECT_EQ(in.IOResult(), 0);
  EXPECT_EQ(palette->Entries[200].Red, 200);
  EXPECT_EQ(palette->Entries[200].Green, 55);
  EXPECT_EQ(palette->Entries[200].Flags, pcNoCollapse);
  std::remove(path.c_str());
}

// ---- TDrawSurface -------------------------------------------------------------

// The row table must describe the bitmap's memory exactly.
void ExpectRowTableMatches(TDrawSurface& s) {
  ASSERT_NE(s.Bitmap, nullptr);
  EXPECT_EQ(s.Width, s.Bitmap->Width());
  EXPECT_EQ(s.Height, s.Bitmap->Height());
  EXPECT_EQ(s.PixelFormat, s.Bitmap->PixelFormat());
  ASSERT_EQ(s.ScanLines.size(), size_t(s.Height));
  for (int y = 0; y < s.Height; ++y) ASSERT_EQ(s.ScanLines[size_t(y)], s.Bitmap->ScanLine(y)) << y;
}

TEST(DrawSurfTest, RowTableHasOneEntryPerRowAndStartsAtTheTop) {
  TDrawSurface s;
  EXPECT_TRUE(s.ScanLines.empty());
  s.SetWidth(37);
  // The heights grow and then shrink, so a table that only ever gets longer would fail at 3.
  for (int h : {1, 7, 620, 3}) {
    SCOPED_TRACE(h);
    s.SetHeight(h);
    ExpectRowTableMatches(s);
    // The canvas's top row is the row entry 0 addresses; the last row the
    // last entry.
    s.GetCanvas().SetPixel(5, 0, RGB(255, 0, 0));
    // At height 1 both pixels fall in the same row, but in columns 5 and 36, so neither overwrites
    // the other.
    s.GetCanvas().SetPixel(36, h - 1, RGB(0, 0, 255));
    EXPECT_EQ(s.ScanLines[0][5], s.GetCanvas().NearestIndex(RGB(255, 0, 0)));
    EXPECT_EQ(s.ScanLines[size_t(h - 1)][36], s.GetCanvas().NearestIndex(RGB(0, 0, 255)));
  }
}

TEST(DrawSurfTest, StartUpOrderGivesAScreenSizedEightBitSurface) {
  TDrawSurface s;
  s.SetWidth(800);
  s.SetHeight(600 + 20);
  s.SetPixelFormat(pf8bit);
  EXPECT_EQ(s.Width, 800);
  EXPECT_EQ(s.Height, 620);
  EXPECT_EQ(s.PixelFormat, pf8bit);
  ExpectRowTableMatches(s);
  // Pixel (x, y) is byte x of row y: the sprite blitters rely on it.
  s.ScanLines[619][799] = 42;
  EXPECT_EQ(s.Bitmap->ScanLine(619)[799], 42);
}

TEST(DrawSurfTest, PaletteAndPixelFormatChangesRebuildTheRowTable) {
  TDrawSurface s;
  s.SetWidth(20);
  s.SetHeight(10);
  s.SetPixelFormat(pf8bit);

  // A damaged table is whole again after each change, even one that keeps
  // the size.
  const auto damage = [&] { s.ScanLines.assign(3, nullptr); };
  damage();
  auto palette = std::make_shared<TLogPalette>();
  s.SetPalette(palette);
  EXPECT_EQ(s.GetPalette(), palette);
  ExpectRowTableMatches(s);

  // Setting the format the surface already has must rebuild the table too, not return early.
  damage();
  s.SetPixelFormat(pf8bit);
  ExpectRowTableMatches(s);

  damage();
  s.SetPixelFormat(pf24bit);
  EXPECT_EQ(s.PixelFormat, pf24bit);
  ExpectRowTableMatches(s);
  // Three bytes a pixel, blue first, rows padded to four bytes.
  EXPECT_EQ(s.ScanLines[1] - s.ScanLines[0], 60);
  s.GetCanvas().SetPixel(3, 2, RGB(10, 20, 30));
  // Pixel 3 starts at byte 3 * 3 = 9, and its blue value 30 comes first.
  EXPECT_EQ(s.ScanLines[2][9], 30);
  EXPECT_EQ(s.ScanLines[2][10], 20);
  EXPECT_EQ(s.ScanLines[2][11], 10);
}

TEST(DrawSurfTest, ResizingKeepsThePixelsThatStillFit) {
  TDrawSurface s;
  s.SetWidth(10);
  s.SetHeight(10);
  s.ScanLines[4][6] = 77;
  s.ScanLines[9][9] = 78;
  s.SetWidth(30);
  s.SetHeight(8);
  ExpectRowTableMatches(s);
  // The row is looked up in the table again, since resizing may move the pixels and leave earlier
  // row pointers stale.
  EXPECT_EQ(s.ScanLines[4][6], 77);
  EXPECT_EQ(s.ScanLines[4][20], 0);
  s.SetHeight(10);
  EXPECT_EQ(s.ScanLines[9][9], 0);  // row 9 was cut away in between
}

TEST(DrawSurfTest, SetBitmapTakesTheBitmapsValuesOrNone) {
  TDrawSurface s;
  s.SetWidth(16);
  s.SetHeight(12);
  s.SetPixelFormat(pf24bit);

  s.SetBitmap(nullptr);
  EXPECT_EQ(s.Width, 0);
  EXPECT_EQ(s.Height, 0);
  EXPECT_TRUE(s.ScanLines.empty());
  EXPECT_EQ(s.PixelFormat, pf24bit);  // left as it was
  EXPECT_EQ(s.GetPalette(), nullptr);

  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetWidth(5);
  bitmap->SetHeight(4);
  bitmap->SetPixelFormat(pf8bit);
  // The surface takes ownership and the local pointer is empty afterwards, so the checks below go
  // through the surface.
  s.SetBitmap(std::move(bitmap));
  EXPECT_EQ(s.Width, 5);
  EXPECT_EQ(s.Height, 4);
  EXPECT_EQ(s.PixelFormat, pf8bit);
  ExpectRowTableMatches(s);
}

TEST(DrawSurfTest, NewAndClearedPalettesFallBackToTheDefault) {
  TDrawSurface s;
  EXPECT_EQ(s.GetPalette(), TBitmap::DefaultPalette());
  // A new surface already has the default palette, so another one is set first; otherwise clearing
  // it would prove nothing.
  s.SetPalette(std::make_shared<TLogPalette>());
  s.SetPalette(nullptr);
  EXPECT_EQ(s.GetPalette(), TBitmap::DefaultPalette());
}

// Records what the surface presents.
class TRecordingTarget : public TPresentTarget {
public:
  // The pointers are kept as addresses to compare, not as copies, and own nothing. They must not
  // be followed once the surface has dropped its bitmap or palette.
  struct TCall {
    const TBitmap* Bitmap;
    int Sx, Sy, W, H, Tx, Ty;
    const TLogPalette* Palette;
  };
  std::vector<TCall> Calls;
  void Present(const TBitmap& bitmap, int sx, int sy, int w, int h, int tx, int ty,
               const TLogPalette* palette) override {
    Calls.push_back({&bitmap, sx, sy, w, h, tx, ty, palette});
  }
};

TEST(DrawSurfTest, DrawPassesThePaletteOnlyForAnEightBitSurface) {
  TDrawSurface s;
  s.SetWidth(64);
  s.SetHeight(48 + 20);
  s.SetPixelFormat(pf8bit);
  auto palette = std::make_shared<TLogPalette>();
  s.SetPalette(palette);

  TRecordingTarget target;
  s.Draw(target, 1, 2, 64, 48, 3, 4);
  ASSERT_EQ(target.Calls.size(), 1u);
  const TRecordingTarget::TCall& call = target.Calls[0];
  EXPECT_EQ(call.Bitmap, s.Bitmap.get());
  EXPECT_EQ(call.Sx, 1);
  EXPECT_EQ(call.Sy, 2);
  EXPECT_EQ(call.W, 64);
  EXPECT_EQ(call.H, 48);
  EXPECT_EQ(call.Tx, 3);
  EXPECT_EQ(call.Ty, 4);
  EXPECT_EQ(call.Palette, palette.get());

  // The palette stays set on the surface, yet the target must get null, as 24 bit pixels carry
  // their own colours.
  s.SetPixelFormat(pf24bit);
  s.Draw(target, 0, 0, 64, 48, 0, 0);
  ASSERT_EQ(target.Calls.size(), 2u);
  EXPECT_EQ(target.Calls[1].Palette, nullptr);

  s.SetBitmap(nullptr);  // nothing to show
  s.Draw(target, 0, 0, 64, 48, 0, 0);
  // With no bitmap, Draw must return without calling the target, so the count stays at the two
  // earlier calls.
  EXPECT_EQ(target.Calls.size(), 2u);
}

}  // namespace
