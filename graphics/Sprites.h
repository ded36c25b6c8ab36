// SPDX-License-Identifier: GPL-3.0-or-later
// The sprite set: every picture of the game (terrain tiles, ships, forts,
// buttons, borders, the wind rose) as a frame stored in runs of opaque
// pixels; its file kestra.spr; the encoders that cut frames out of a bitmap
// with a colour key; and the run blitters that draw frames on the surface.
//
// A frame record is one block of bytes, the same in memory and in the file,
// integers little-endian:
//
//   offset  size  field     meaning
//   ------  ----  --------  -----------------------------------------------
//        0     4  Size      length of the whole block, this field included
//        4     1  Format    pixel format: 3 (palette indices) or 6 (24-bit)
//        5     3  reserved  written as zeros, never read
//        8     4  RunCount  number of runs that follow
//       12     4  Width     frame width, at most 255 (format 3) or 254 (6)
//       16     4  Height    frame height, same limits
//       20     …  runs      RunCount runs back to back, then for format 6
//                           one spare byte
//
// and each run:
//
//   offset  size        field    meaning
//   ------  ----------  -------  ------------------------------------------
//        0  1           Offset   column of the first pixel in the frame
//        1  1           RowStep  rows down from the previous run's row (for
//                                the first run, from the frame's top row)
//        2  1           Length   pixels in the run, 1 to 255
//        3  Length × B  pixels   B = 1: palette indices; B = 3: blue,
//                                green, red
//
// Runs go top to bottom and left to right within a row; what no run covers
// is transparent. Size = 20 + the sum of (3 + Length × B) over the runs, plus
// the spare byte of format 6.
//
// The sprite set file, read and written from the file's current position:
//
//   offset  size  field
//   ------  ----  ----------------------------------------------------------
//        0     4  number of records that follow (StoredCount), signed
//        4     1  Anchor
//        5     4  FrameCount, signed
//        9     4  Current when written, signed (-1: none)
//       13     …  the records in index order: a record whole, or, for an
//                 empty entry, a Size of 0 alone (four zero bytes)
//
// There is no magic number, version or checksum, so the loader checks every
// record before the blitters may trust it (see TSprite::LoadFromFile).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/Canvas.h"
#include "graphics/DrawSurf.h"

class TRawFile;

// The fixed head of a frame record; the runs follow it in the same block.
struct TFrameRec {
  uint32_t Size;
  uint8_t Format;
  uint8_t Reserved[3];
  uint32_t RunCount;
  uint32_t Width;
  uint32_t Height;
};
static_assert(sizeof(TFrameRec) == 20, "the record head is 20 bytes in the file");

constexpr uint32_t frHeadSize = sizeof(TFrameRec);
constexpr uint32_t frMaxSide8 = 255;   // widest and tallest 8-bit frame
constexpr uint32_t frMaxSide24 = 254;  // widest and tallest 24-bit frame

// A record block, freed with std::free.
struct TFrameRecFree {
  void operator()(TFrameRec* rec) const;
};
using TFrameRecPtr = std::unique_ptr<TFrameRec, TFrameRecFree>;

// A zero-filled block of size bytes (at least the head) with Size set.
TFrameRecPtr NewFrameRec(uint32_t size);
// The first run of a record.
inline const uint8_t* RunsOf(const TFrameRec& rec) { return reinterpret_cast<const uint8_t*>(&rec) + frHeadSize; }
inline uint8_t* RunsOf(TFrameRec& rec) { return reinterpret_cast<uint8_t*>(&rec) + frHeadSize; }

// True when a record of rec.Size bytes can be drawn safely: format 3 or 6,
// sides within the limits, every run inside the frame (Offset + Length <=
// Width, its row < Height, Length >= 1) and inside the block. Bytes after the
// last run are allowed and ignored.
bool FrameRecIsSound(const TFrameRec& rec);

// Where the drawing position lies on the frame (TSprite::Anchor).
enum : uint8_t {
  afRight = 1,    // the right edge
  afBottom = 2,   // the bottom edge
  afCenterX = 4,  // the horizontal centre; wins over afRight
  afCenterY = 8,  // the vertical centre; wins over afBottom
};

// Draw modes, combined as flags.
enum : uint8_t {
  dmMirror = 1,  // left-right
  dmFlip = 2,    // top-bottom
  dmBlend = 4,   // average with the surface, 24-bit frames only
};

// Cuts a frame out of rect (right and bottom exclusive) of the bitmap; the
// colour at the key point is transparent. No record when the bitmap has the
// wrong format, the rectangle is too large (Encode8: wider or taller than
// 255; Encode24: 255 or more), inverted or not inside the bitmap, or the key
// point lies outside the bitmap. The key point may lie outside the rectangle.
TFrameRecPtr Encode8(const TBitmap& bitmap, const TRect& rect, int keyX, int keyY);
TFrameRecPtr Encode24(const TBitmap& bitmap, const TRect& rect, int keyX, int keyY);

// True when the runs of the record cover pixel (x, y) of the frame.
bool PointInFrame(int x, int y, const TFrameRec* rec);

// The run blitters. x, y are where Draw has put the frame: its left column
// (right column when mirrored) and top row (bottom row when flipped). A frame
// is drawn whole when it lies inside the surface and the surface has the
// blitter's format, otherwise not at all.
void BlitCopy8(TDrawSurface& surface, int x, int y, const TFrameRec& rec);
void BlitMirror8(TDrawSurface& surface, int x, int y, const TFrameRec& rec);
void BlitFlip8(TDrawSurface& surface, int x, int y, const TFrameRec& rec);
void BlitMirrorFlip8(TDrawSurface& surface, int x, int y, const TFrameRec& rec);
void BlitCopy24(TDrawSurface& surface, int x, int y, const TFrameRec& rec);
void BlitMirror24(TDrawSurface& surface, int x, int y, const TFrameRec& rec);
void BlitFlip24(TDrawSurface& surface, int x, int y, const TFrameRec& rec);
void BlitMirrorFlip24(TDrawSurface& surface, int x, int y, const TFrameRec& rec);
void BlitBlend24(TDrawSurface& surface, int x, int y, const TFrameRec& rec);
void BlitBlendMirror24(TDrawSurface& surface, int x, int y, const TFrameRec& rec);
void BlitBlendFlip24(TDrawSurface& surface, int x, int y, const TFrameRec& rec);
void BlitBlendMirrorFlip24(TDrawSurface& surface, int x, int y, const TFrameRec& rec);

using TRunBlitter = void (*)(TDrawSurface& surface, int x, int y, const TFrameRec& rec);
using TFrameEncoder = TFrameRecPtr (*)(const TBitmap& bitmap, const TRect& rect, int keyX, int keyY);

// The blitter for [frame format][draw mode]; null where there is none (all
// formats but 3 and 6, and the blend modes of format 3).
extern const TRunBlitter BlitTable[9][8];
// The encoder for each bitmap format; only 3 and 6 have one.
extern const TFrameEncoder EncodeTable[9];

class TSprite {
public:
  TSprite();
  virtual ~TSprite();
  TSprite(const TSprite&) = delete;
  TSprite& operator=(const TSprite&) = delete;

  // Always Capacity entries; those from StoredCount on are empty.
  std::vector<TFrameRecPtr> Frames;
  int32_t Capacity = 1;     // grows by 16
  int32_t StoredCount = 0;  // entries of Frames in use
  int32_t FrameCount = 0;   // SelectFrame accepts 0 .. FrameCount - 1
  int32_t Current = -1;     // the selected frame, -1 for none
  uint8_t Anchor = 0;       // af… flags

  // Of the current frame; 0, 0 and 6 without one (or for an empty entry).
  virtual int FrameHeight() const;
  virtual int FrameWidth() const;
  virtual uint8_t FramePixelFormat() const;
  // Current := n when 0 <= n < FrameCount, else -1.
  virtual void SelectFrame(int n);
  // Appends a record (or an empty entry) and owns it; FrameCount stays. The
  // record must be sound (FrameRecIsSound): the blitters trust it.
  virtual void AddFrame(TFrameRecPtr frame);
  virtual void WriteFrames(TRawFile& file) const;
  // Reads up to count records from the file's position and appends them; it
  // stops at the first record that is cut short, larger than what is left of
  // the file, or not sound, so the caller sees StoredCount fall short.
  virtual void ReadFrames(TRawFile& file, int count);
  // Frees the records and selects none; FrameCount, Anchor, Capacity stay.
  virtual void Clear();
  // Encodes rect of the bitmap with the table's encoder for its format and
  // appends the result, empty or not, counting it in FrameCount so that later
  // frame numbers do not shift. Nothing for a format without an encoder.
  virtual void CaptureFrame(TBitmap& bitmap, const TRect& rect, int keyX, int keyY);
  // Draws the current frame at (x, y), moved by the anchor, in a dm… mode.
  virtual void Draw(TDrawSurface& surface, int x, int y, uint8_t mode);
  // Draws the current frame as Draw does in mode 0, each palette index i
  // put as map[i]: one picture in another player's colours. Only 8-bit
  // frames on an 8-bit surface, drawn whole or not at all.
  void DrawMapped(TDrawSurface& surface, int x, int y, const uint8_t (&map)[256]) const;
  // Frame n when the set holds it (the classic set ends at frTotal), else
  // the fallback: what a picture of ours shows with a set made without it.
  int FrameOr(int n, int fallback) const { return n >= 0 && n < FrameCount ? n : fallback; }
  // Writes the header and the records; true when no I/O error is pending.
  virtual bool SaveToFile(TRawFile& file);
  // Reads a set written by SaveToFile. A file that is cut short or malformed
  // is refused: the set is cleared and the result is false; Anchor and
  // FrameCount keep what a whole header gave them, as after a read error, so
  // selections may succeed but draw nothing. Refused: a header cut short, a
  // negative record count or one the file cannot hold, a record that is not
  // sound or runs past the end of the file, a FrameCount below 0 or beyond
  // the stored records, a Current other than -1 or a selectable frame. What
  // is accepted is safe to draw with no further checks.
  virtual bool LoadFromFile(TRawFile& file);
  // True when (x, y), relative to the drawing position, hits an opaque pixel
  // of the current frame.
  virtual bool HitTest(int x, int y) const;
  // Step the selection, wrapping at either end.
  virtual void NextFrame();
  virtual void PrevFrame();

private:
  const TFrameRec* CurrentRec() const;
};
