// SPDX-License-Identifier: GPL-3.0-or-later
// The PNG encoders, read back by libpng: an indexed picture shows every pixel
// in exactly its palette colour at any size and row spacing, a short palette
// leaves the rest black, RGB and RGBA pictures come back byte for byte (alpha
// too), and bad shapes are refused with a reason.
#include <gtest/gtest.h>
#include <png.h>

#include <string>
#include <vector>

#include "graphics/PngFile.h"

namespace {

struct TDecoded {
  int W = 0, H = 0;
  bool ColourMapped = false;
  bool HasAlpha = false;
  int MapEntries = 0;
  std::vector<uint8_t> Rgb;  // rows of w pixels in the format asked for: red, green, blue (and alpha)
};

// Reads png as RGB (or the format given) through libpng's simplified reader;
// fails the test when it cannot.
TDecoded Decode(const std::string& png, png_uint_32 format = PNG_FORMAT_RGB) {
  TDecoded out;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) {
    ADD_FAILURE() << "not a PNG: " << image.message;
    return out;
  }
  out.W = int(image.width);
  out.H = int(image.height);
  out.ColourMapped = (image.format & PNG_FORMAT_FLAG_COLORMAP) != 0;
  out.HasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  out.MapEntries = int(image.colormap_entries);
  image.format = format;
  out.Rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.Rgb.data(), 0, nullptr)) {
    ADD_FAILURE() << "cannot read the PNG: " << image.message;
    out.Rgb.clear();
  }
  return out;
}

// Every entry a different colour, so that a pixel in the wrong entry shows.
TLogPalette DistinctPalette() {
  TLogPalette palette;
  for (int i = 0; i < 256; ++i) palette.Entries[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i * 37), pcNoCollapse};
  return palette;
}

TEST(PngFileTest, IndexedPicturesShowEachPixelInItsPaletteColourAtAnySizeAndRowSpacing) {
  struct TCase {
    int W, H, Stride;
  };
  const TLogPalette palette = DistinctPalette();
  for (const TCase c : {TCase{1, 1, 1}, TCase{3, 5, 3}, TCase{3, 5, 8}, TCase{17, 4, 32}, TCase{640, 3, 640}}) {
    SCOPED_TRACE(std::to_string(c.W) + "x" + std::to_string(c.H) + " stride " + std::to_string(c.Stride));
    // The bytes between rows hold a value no pixel uses: reading them would show.
    std::vector<uint8_t> pixels(size_t(c.Stride) * size_t(c.H), 255);
    for (int y = 0; y < c.H; ++y)
      for (int x = 0; x < c.W; ++x) pixels[size_t(y * c.Stride + x)] = uint8_t((x * 31 + y * 7) % 255);

    std::string png;
    ASSERT_EQ(EncodeIndexedPng(c.W, c.H, pixels.data(), c.Stride, palette, png), "");
    const TDecoded got = Decode(png);
    ASSERT_EQ(got.W, c.W);
    ASSERT_EQ(got.H, c.H);
    EXPECT_TRUE(got.ColourMapped);
    EXPECT_EQ(got.MapEntries, 256);
    ASSERT_EQ(got.Rgb.size(), size_t(c.W) * size_t(c.H) * 3);
    for (int y = 0; y < c.H; ++y) {
      for (int x = 0; x < c.W; ++x) {
        const TPaletteEntry& e = palette.Entries[pixels[size_t(y * c.Stride + x)]];
        const uint8_t* p = &got.Rgb[size_t(y * c.W + x) * 3];
        ASSERT_EQ((std::vector<int>{p[0], p[1], p[2]}), (std::vector<int>{e.Red, e.Green, e.Blue}))
            << "pixel " << x << ", " << y;
      }
    }
  }
}

TEST(PngFileTest, EntriesBeyondAShortPaletteAreBlack) {
  TLogPalette palette = DistinctPalette();
  palette.NumEntries = 4;
  const uint8_t pixels[] = {0, 3, 4, 200, 255};
  std::string png;
  ASSERT_EQ(EncodeIndexedPng(5, 1, pixels, 5, palette, png), "");
  const TDecoded got = Decode(png);
  EXPECT_EQ(got.MapEntries, 256);
  const std::vector<uint8_t> want = {0, 255, 0, 3, 252, 111, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(got.Rgb, want);
}

TEST(PngFileTest, RgbPicturesComeBackByteForByte) {
  const int w = 5, h = 3, stride = 19;  // four bytes past each row's fifteen
  std::vector<uint8_t> rgb(size_t(stride * h), 0xEE);
  std::vector<uint8_t> want;
  for (int y = 0; y < h; ++y) {
    for (int i = 0; i < w * 3; ++i) {
      rgb[size_t(y * stride + i)] = uint8_t(y * 50 + i * 13);
      want.push_back(uint8_t(y * 50 + i * 13));
    }
  }
  std::string png;
  ASSERT_EQ(EncodeRgbPng(w, h, rgb.data(), stride, png), "");
  const TDecoded got = Decode(png);
  EXPECT_EQ(got.W, w);
  EXPECT_EQ(got.H, h);
  EXPECT_FALSE(got.ColourMapped);
  EXPECT_FALSE(got.HasAlpha);
  EXPECT_EQ(got.Rgb, want);
}

TEST(PngFileTest, RgbaPicturesComeBackByteForByteWithTheirCover) {
  // Colour under no cover at all must survive too: an icon's edge is
  // smoothed against whatever ground the desktop puts behind it.
  const int w = 4, h = 3, stride = 21;  // five bytes past each row's sixteen
  std::vector<uint8_t> rgba(size_t(stride * h), 0xEE);
  std::vector<uint8_t> want;
  const uint8_t covers[4] = {0, 1, 128, 255};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint8_t px[4] = {uint8_t(y * 60 + x * 17), uint8_t(200 - x * 40), uint8_t(y * 90), covers[(x + y) % 4]};
      for (int k = 0; k < 4; ++k) {
        rgba[size_t(y * stride + x * 4 + k)] = px[k];
        want.push_back(px[k]);
      }
    }
  }
  std::string png;
  ASSERT_EQ(EncodeRgbaPng(w, h, rgba.data(), stride, png), "");
  const TDecoded got = Decode(png, PNG_FORMAT_RGBA);
  EXPECT_EQ(got.W, w);
  EXPECT_EQ(got.H, h);
  EXPECT_FALSE(got.ColourMapped);
  EXPECT_TRUE(got.HasAlpha);
  EXPECT_EQ(got.Rgb, want);
}

TEST(PngFileTest, BadShapesAreRefusedWithAReasonAndNoBytes) {
  struct TCase {
    const char* Name;
    int W, H;
    ptrdiff_t Stride;
    bool NoPixels;
    bool IndexedFits;  // rows wide enough for one byte a pixel, not three
    bool RgbFits;      // rows wide enough for three bytes a pixel, not four
  };
  const TLogPalette palette = DistinctPalette();
  const std::vector<uint8_t> pixels(4096, 1);
  for (const TCase c :
       {TCase{"no width", 0, 4, 16, false, false, false}, TCase{"negative height", 4, -1, 16, false, false, false},
        TCase{"rows overlap", 8, 2, 7, false, false, false}, TCase{"no pixels", 2, 2, 16, true, false, false},
        TCase{"rows overlap in RGB", 8, 2, 16, false, true, false},
        TCase{"rows overlap in RGBA only", 5, 2, 15, false, true, true}}) {
    SCOPED_TRACE(c.Name);
    const uint8_t* data = c.NoPixels ? nullptr : pixels.data();
    std::string png = "old";
    if (!c.IndexedFits) {
      EXPECT_NE(EncodeIndexedPng(c.W, c.H, data, c.Stride, palette, png), "");
      EXPECT_EQ(png, "");
      png = "old";
    }
    if (!c.RgbFits) {
      EXPECT_NE(EncodeRgbPng(c.W, c.H, data, c.Stride, png), "");
      EXPECT_EQ(png, "");
      png = "old";
    }
    EXPECT_NE(EncodeRgbaPng(c.W, c.H, data, c.Stride, png), "");
    EXPECT_EQ(png, "");
  }
}

}  // namespace
