// SPDX-License-Identifier: GPL-3.0-or-later
// The encoders go through libpng's simplified writer, which keeps its error
// handling to itself: no setjmp here.
#include "graphics/PngFile.h"

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// What libpng would refuse, said in our own terms.
std::string CheckShape(int w, int h, const uint8_t* pixels, ptrdiff_t stride, int bytesPerPixel) {
  if (w <= 0 || h <= 0) return "a picture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels is empty";
  if (pixels == nullptr) return "no pixels given";
  const ptrdiff_t row = ptrdiff_t(w) * bytesPerPixel;
  if (stride < row)
    return "rows " + std::to_string(stride) + " bytes apart cannot hold " + std::to_string(row) + " bytes each";
  if (stride > std::numeric_limits<png_int_32>::max()) return "rows " + std::to_string(stride) + " bytes apart";
  return "";
}

// image holds the header. The first buffer is the raw size, which anything
// that compresses at all stays below; libpng tells how much it needed when
// that was short, and the second attempt gets exactly that.
std::string Write(const png_image& image, const void* pixels, ptrdiff_t stride, const void* colormap,
                  std::string& png) {
  png_alloc_size_t room = PNG_IMAGE_DATA_SIZE(image) + 1024;
  for (int attempt = 0; attempt < 2; ++attempt) {
    png.resize(room);
    png_image work = image;  // libpng frees its state in the image on return
    png_alloc_size_t bytes = room;
    if (png_image_write_to_memory(&work, png.data(), &bytes, 0, pixels, png_int_32(stride), colormap)) {
      png.resize(bytes);
      return "";
    }
    if (PNG_IMAGE_FAILED(work) || bytes <= room) {
      png.clear();
      return std::string("libpng: ") + (work.message[0] != 0 ? work.message : "the picture could not be encoded");
    }
    room = bytes;
  }
  png.clear();
  return "libpng: the picture needed more room than it asked for";
}

png_image Header(int w, int h, png_uint_32 format) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(w);
  image.height = png_uint_32(h);
  image.format = format;
  return image;
}

}  // namespace

std::string EncodeIndexedPng(int w, int h, const uint8_t* pixels, ptrdiff_t stride, const TLogPalette& palette,
                             std::string& png) {
  png.clear();
  if (std::string bad = CheckShape(w, h, pixels, stride, 1); !bad.empty()) return bad;
  // All 256 entries, so that no index of the surface falls outside the map.
  uint8_t colormap[256 * 3] = {};
  const int entries = std::min<int>(palette.NumEntries, 256);
  for (int i = 0; i < entries; ++i) {
    colormap[3 * i] = palette.Entries[i].Red;
    colormap[3 * i + 1] = palette.Entries[i].Green;
    colormap[3 * i + 2] = palette.Entries[i].Blue;
  }
  png_image image = Header(w, h, PNG_FORMAT_RGB_COLORMAP);
  image.colormap_entries = 256;
  return Write(image, pixels, stride, colormap, png);
}

std::string EncodeRgbPng(int w, int h, const uint8_t* rgb, ptrdiff_t stride, std::string& png) {
  png.clear();
  if (std::string bad = CheckShape(w, h, rgb, stride, 3); !bad.empty()) return bad;
  return Write(Header(w, h, PNG_FORMAT_RGB), rgb, stride, nullptr, png);
}

std::string EncodeRgbaPng(int w, int h, const uint8_t* rgba, ptrdiff_t stride, std::string& png) {
  png.clear();
  if (std::string bad = CheckShape(w, h, rgba, stride, 4); !bad.empty()) return bad;
  return Write(Header(w, h, PNG_FORMAT_RGBA), rgba, stride, nullptr, png);
}
