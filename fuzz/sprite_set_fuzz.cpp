// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds any bytes to the sprite set loader. Whatever it accepts must draw
// safely: every frame, in every draw mode, on a surface of each format just
// one pixel larger than the frame all round, must leave that border alone,
// and drawn where it does not fit must change nothing. What the loader
// accepts, written back by our writer, must load again and write back the
// same bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "graphics/DrawSurf.h"
#include "graphics/RawFile.h"
#include "graphics/Sprites.h"

namespace {

constexpr uint8_t sentinel = 0xA5;

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

std::vector<uint8_t> Pixels(const TDrawSurface& s) {
  const size_t rowBytes = size_t(s.Bitmap->RowBytes());
  return {s.ScanLines[0], s.ScanLines[0] + rowBytes * size_t(s.Height)};
}

// Where Draw must be called for the frame's top-left corner to land on
// (left, top), whatever the set's anchor.
int AnchoredX(const TSprite& set, int left, int w) {
  return left + ((set.Anchor & afCenterX) ? w / 2 : (set.Anchor & afRight) ? w : 0);
}
int AnchoredY(const TSprite& set, int top, int h) {
  return top + ((set.Anchor & afCenterY) ? h / 2 : (set.Anchor & afBottom) ? h : 0);
}

void DrawFrameEveryWay(TSprite& set) {
  const int w = set.FrameWidth(), h = set.FrameHeight();
  for (const uint8_t format : {uint8_t(pf8bit), uint8_t(pf24bit)}) {
    TDrawSurface surface;
    surface.SetPixelFormat(format);
    surface.SetWidth(w + 2);
    surface.SetHeight(h + 2);
    const int bpp = format == pf8bit ? 1 : 3;
    for (uint8_t mode = 0; mode < 8; ++mode) {
      for (uint8_t* line : surface.ScanLines) std::memset(line, sentinel, size_t(surface.Bitmap->RowBytes()));
      set.Draw(surface, AnchoredX(set, 1, w), AnchoredY(set, 1, h), mode);
      for (int y = 0; y < h + 2; ++y) {
        const uint8_t* line = surface.ScanLines[y];
        const bool border = y == 0 || y == h + 1;
        for (int x = 0; x < (w + 2) * bpp; ++x)
          if (border || x < bpp || x >= (w + 1) * bpp) Check(line[x] == sentinel);
      }
      const std::vector<uint8_t> before = Pixels(surface);
      set.Draw(surface, AnchoredX(set, 2, w), AnchoredY(set, 3, h), mode);  // one row too low
      set.Draw(surface, AnchoredX(set, 3, w), AnchoredY(set, 1, h), mode);  // one column too far
      Check(Pixels(surface) == before);
    }
  }
  for (int y = -1; y <= h; y += h / 4 + 1)
    for (int x = -1; x <= w; x += w / 4 + 1)
      Check(set.HitTest(x - AnchoredX(set, 0, w), y - AnchoredY(set, 0, h)) ==
            PointInFrame(x, y, set.Frames[size_t(set.Current)].get()));
}

std::vector<uint8_t> Saved(TSprite& set) {
  TRawFile out;
  out.OpenMemory({});
  Check(set.SaveToFile(out));
  return out.Bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TRawFile file;
  file.OpenMemory(std::vector<uint8_t>(data, data + size));
  TSprite set;
  if (!set.LoadFromFile(file)) {
    Check(set.StoredCount == 0 && set.Current == -1);
    return 0;
  }
  Check(set.FrameCount >= 0 && set.FrameCount <= set.StoredCount && set.Current >= -1 && set.Current < set.FrameCount);

  for (int n = 0; n < set.FrameCount; ++n) {
    set.SelectFrame(n);
    DrawFrameEveryWay(set);
  }
  set.NextFrame();
  set.PrevFrame();

  const std::vector<uint8_t> once = Saved(set);
  TRawFile again;
  again.OpenMemory(once);
  TSprite back;
  Check(back.LoadFromFile(again) && Saved(back) == once);
  return 0;
}
