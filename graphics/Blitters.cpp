// SPDX-License-Identifier: GPL-3.0-or-later
// The run blitters: the hot path of every redraw. A frame was checked whole
// when it was loaded or encoded, and the fit test below places it wholly on
// the surface, so the runs are copied with no per-pixel or per-run test.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "graphics/Sprites.h"

namespace {

// A fixed-size move: memcpy of a constant size compiles to plain loads and
// stores (a byte-length memcpy does not: GCC makes it a slow rep movs).
template <size_t N>
inline void Move(uint8_t* d, const uint8_t* s) {
  std::memcpy(d, s, N);
}

// Copies n >= 1 bytes. Short runs take two moves that overlap in the middle,
// long ones a loop of 32-byte moves and a last move that overlaps the one
// before: every byte read lies in the run's pixels, every byte written in the
// run's own span of the row.
inline void CopyRun(uint8_t* d, const uint8_t* s, size_t n) {
  if (n <= 8) {
    if (n >= 4) {
      Move<4>(d, s);
      Move<4>(d + n - 4, s + n - 4);
    } else {
      d[0] = s[0];
      d[n >> 1] = s[n >> 1];
      d[n - 1] = s[n - 1];
    }
  } else if (n <= 16) {
    Move<8>(d, s);
    Move<8>(d + n - 8, s + n - 8);
  } else if (n <= 32) {
    Move<16>(d, s);
    Move<16>(d + n - 16, s + n - 16);
  } else {
    uint8_t* const lastD = d + n - 32;
    const uint8_t* const lastS = s + n - 32;
    do {
      Move<32>(d, s);
      d += 32;
      s += 32;
    } while (s < lastS);
    Move<32>(lastD, lastS);
  }
}

// Each byte becomes the mean of surface and frame, rounded down; eight bytes
// at a time: (a + b) / 2 = (a & b) + (a ^ b) / 2 cannot carry into the next
// byte.
inline void BlendRun(uint8_t* d, const uint8_t* s, size_t n) {
  constexpr uint64_t lowBitsOff = 0xFEFEFEFEFEFEFEFEull;
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t a, b;
    std::memcpy(&a, d + i, 8);
    std::memcpy(&b, s + i, 8);
    const uint64_t mean = (a & b) + (((a ^ b) & lowBitsOff) >> 1);
    std::memcpy(d + i, &mean, 8);
  }
  for (; i < n; ++i) d[i] = uint8_t((d[i] + s[i]) >> 1);
}

// Mirrored: pixel k of the run goes k pixels to the left of d.
template <int B, bool Blend>
inline void PutMirrored(uint8_t* d, const uint8_t* s, size_t len) {
  for (size_t k = 0; k < len; ++k, d -= B, s += B) {
    for (int c = 0; c < B; ++c) d[c] = Blend ? uint8_t((d[c] + s[c]) >> 1) : s[c];
  }
}

// The one scheme of all twelve blitters. B bytes per pixel; (x, y) is the
// frame's left (mirrored: right) column and top (flipped: bottom) row.
template <int B, bool Mirror, bool Flip, bool Blend>
void BlitRuns(TDrawSurface& surface, int x, int y, const TFrameRec& rec) {
  constexpr uint8_t format = B == 1 ? pf8bit : pf24bit;
  if (surface.PixelFormat != format) return;
  // Drawn whole or not at all; written so that nothing overflows.
  const int w = int(rec.Width), h = int(rec.Height);
  const int sw = surface.Width, sh = surface.Height;
  if (Mirror ? (x < w - 1 || x >= sw) : (x < 0 || x > sw - w)) return;
  if (Flip ? (y < h - 1 || y >= sh) : (y < 0 || y > sh - h)) return;

  uint8_t* const* line = surface.ScanLines.data() + y;  // the current run's row
  const ptrdiff_t column = ptrdiff_t(x) * B;
  const uint8_t* p = RunsOf(rec);
  for (uint32_t i = rec.RunCount; i != 0; --i) {
    const size_t offset = p[0], len = p[2];
    line += Flip ? -ptrdiff_t(p[1]) : ptrdiff_t(p[1]);
    const uint8_t* const pixels = p + 3;
    p = pixels + len * B;
    uint8_t* const d = *line + column + (Mirror ? -ptrdiff_t(offset * B) : ptrdiff_t(offset * B));
    if constexpr (Mirror) {
      PutMirrored<B, Blend>(d, pixels, len);
    } else if constexpr (Blend) {
      BlendRun(d, pixels, len * B);
    } else {
      CopyRun(d, pixels, len * B);
    }
  }
}

}  // namespace

// Each blitter starts on a 64-byte boundary, so where the branches of its run
// loop fall against the processor's 32-byte instruction lines depends on this
// code alone, not on what the linker happens to place before it. On the Xeons
// we measure on (which carry the jump-erratum fix in microcode) a loop branch
// that straddles such a line costs a fifth of the field's redraw; the loop
// below keeps clear of them with both GCC 12 and clang 14.
[[gnu::aligned(64)]] void BlitCopy8(TDrawSurface& s, int x, int y, const TFrameRec& r) {
  BlitRuns<1, false, false, false>(s, x, y, r);
}
[[gnu::aligned(64)]] void BlitMirror8(TDrawSurface& s, int x, int y, const TFrameRec& r) {
  BlitRuns<1, true, false, false>(s, x, y, r);
}
[[gnu::aligned(64)]] void BlitFlip8(TDrawSurface& s, int x, int y, const TFrameRec& r) {
  BlitRuns<1, false, true, false>(s, x, y, r);
}
[[gnu::aligned(64)]] void BlitMirrorFlip8(TDrawSurface& s, int x, int y, const TFrameRec& r) {
  BlitRuns<1, true, true, false>(s, x, y, r);
}
[[gnu::aligned(64)]] void BlitCopy24(TDrawSurface& s, int x, int y, const TFrameRec& r) {
  BlitRuns<3, false, false, false>(s, x, y, r);
}
[[gnu::aligned(64)]] void BlitMirror24(TDrawSurface& s, int x, int y, const TFrameRec& r) {
  BlitRuns<3, true, false, false>(s, x, y, r);
}
[[gnu::aligned(64)]] void BlitFlip24(TDrawSurface& s, int x, int y, const TFrameRec& r) {
  BlitRuns<3, false, true, false>(s, x, y, r);
}
[[gnu::aligned(64)]] void BlitMirrorFlip24(TDrawSurface& s, int x, int y, const TFrameRec& r) {
  BlitRuns<3, true, true, false>(s, x, y, r);
}
[[gnu::aligned(64)]] void BlitBlend24(TDrawSurface& s, int x, int y, const TFrameRec& r) {
  BlitRuns<3, false, false, true>(s, x, y, r);
}
[[gnu::aligned(64)]] void BlitBlendMirror24(TDrawSurface& s, int x, int y, const TFrameRec& r) {
  BlitRuns<3, true, false, true>(s, x, y, r);
}
[[gnu::aligned(64)]] void BlitBlendFlip24(TDrawSurface& s, int x, int y, const TFrameRec& r) {
  BlitRuns<3, false, true, true>(s, x, y, r);
}
[[gnu::aligned(64)]] void BlitBlendMirrorFlip24(TDrawSurface& s, int x, int y, const TFrameRec& r) {
  BlitRuns<3, true, true, true>(s, x, y, r);
}

// [frame format][draw mode]: one row per pixel format code.
// clang-format off
const TRunBlitter BlitTable[9][8] = {
  // 0 copy    1 mirror      2 flip      3 mirror+flip     4 blend      5 blend+mirror     6 blend+flip     7 all three
  {},                                                                                         // 0 device-dependent
  {},                                                                                         // 1 one bit
  {},                                                                                         // 2 four bits
  {BlitCopy8,  BlitMirror8,  BlitFlip8,  BlitMirrorFlip8},                                    // 3 palette indices
  {},                                                                                         // 4 fifteen bits
  {},                                                                                         // 5 sixteen bits
  {BlitCopy24, BlitMirror24, BlitFlip24, BlitMirrorFlip24, BlitBlend24, BlitBlendMirror24, BlitBlendFlip24,
   BlitBlendMirrorFlip24},                                                                    // 6 blue, green, red
  {},                                                                                         // 7 thirty-two bits
  {},                                                                                         // 8 custom
};
// clang-format on
