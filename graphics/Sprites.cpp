// SPDX-License-Identifier: GPL-3.0-or-later
// The sprite set: frame records, the encoders, hit testing, and the set's
// file. The run blitters and their table are in Blitters.cpp.
#include "graphics/Sprites.h"

#include <bit>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>
#include <type_traits>

#include "graphics/RawFile.h"

// Records are used straight from the bytes of the file.
static_assert(std::endian::native == std::endian::little, "frame records are little-endian blocks");

// ---- Frame records ---------------------------------------------------------

void TFrameRecFree::operator()(TFrameRec* rec) const { std::free(rec); }

TFrameRecPtr NewFrameRec(uint32_t size) {
  if (size < frHeadSize) size = frHeadSize;
  // calloc gives the block its head object and zeros the reserved bytes and
  // the spare byte of 24-bit records.
  auto* rec = static_cast<TFrameRec*>(std::calloc(1, size));
  if (!rec) throw std::bad_alloc();
  rec->Size = size;
  return TFrameRecPtr(rec);
}

namespace {

int BytesPerPixelOf(uint8_t format) { return format == pf8bit ? 1 : 3; }

}  // namespace

bool FrameRecIsSound(const TFrameRec& rec) {
  if (rec.Size < frHeadSize) return false;
  if (rec.Format != pf8bit && rec.Format != pf24bit) return false;
  const uint32_t maxSide = rec.Format == pf8bit ? frMaxSide8 : frMaxSide24;
  if (rec.Width > maxSide || rec.Height > maxSide) return false;
  const size_t bpp = size_t(BytesPerPixelOf(rec.Format));
  const uint8_t* p = RunsOf(rec);
  size_t left = rec.Size - frHeadSize;
  uint32_t row = 0;
  for (uint32_t i = 0; i < rec.RunCount; ++i) {
    if (left < 3) return false;
    const uint32_t offset = p[0], len = p[2];
    row += p[1];  // row stays below 255 + 255: it is checked at every run
    if (len == 0 || row >= rec.Height || offset + len > rec.Width) return false;
    const size_t bytes = 3 + len * bpp;
    if (bytes > left) return false;
    p += bytes;
    left -= bytes;
  }
  return true;
}

// ---- Encoders --------------------------------------------------------------

namespace {

// Finds the runs of one row of the rectangle: pixels unlike the key, each run
// ending at a key pixel or at the right edge. run(start, length) per run.
template <int B, class Run>
void ScanRow(const uint8_t* line, int left, int right, const uint8_t* key, Run run) {
  auto isKey = [&](int i) { return std::memcmp(line + size_t(i) * B, key, B) == 0; };
  int i = left;
  while (i < right) {
    while (i < right && isKey(i)) ++i;
    const int start = i;
    while (i < right && !isKey(i)) ++i;
    if (i > start) run(start, i - start);
  }
}

template <int B>
TFrameRecPtr EncodeFrame(const TBitmap& bitmap, const TRect& rect, int keyX, int keyY, TPixelFormat format,
                         int64_t maxSide) {
  if (bitmap.PixelFormat() != format) return nullptr;
  const int64_t w = int64_t(rect.Right) - rect.Left, h = int64_t(rect.Bottom) - rect.Top;
  if (w > maxSide || h > maxSide) return nullptr;
  // Beyond the rules of the format: refuse what would read outside the bitmap.
  if (w < 0 || h < 0 || rect.Left < 0 || rect.Top < 0 || rect.Right > bitmap.Width() || rect.Bottom > bitmap.Height())
    return nullptr;
  if (keyX < 0 || keyY < 0 || keyX >= bitmap.Width() || keyY >= bitmap.Height()) return nullptr;
  uint8_t key[B];
  std::memcpy(key, bitmap.ScanLine(keyY) + size_t(keyX) * B, B);

  uint32_t size = frHeadSize + (B == 3 ? 1 : 0);  // 24-bit records carry a spare byte
  for (int y = rect.Top; y < rect.Bottom; ++y)
    ScanRow<B>(bitmap.ScanLine(y), rect.Left, rect.Right, key, [&](int, int len) { size += 3 + uint32_t(len) * B; });

  TFrameRecPtr rec = NewFrameRec(size);
  rec->Format = format;
  rec->RunCount = 0;
  rec->Width = uint32_t(w);
  rec->Height = uint32_t(h);
  uint8_t* out = RunsOf(*rec);
  uint8_t rowStep = 0;  // rows since the last run (or since the top row)
  for (int y = rect.Top; y < rect.Bottom; ++y, ++rowStep) {
    const uint8_t* line = bitmap.ScanLine(y);
    ScanRow<B>(line, rect.Left, rect.Right, key, [&](int start, int len) {
      out[0] = uint8_t(start - rect.Left);
      out[1] = rowStep;
      out[2] = uint8_t(len);
      std::memcpy(out + 3, line + size_t(start) * B, size_t(len) * B);
      out += 3 + size_t(len) * B;
      ++rec->RunCount;
      rowStep = 0;
    });
  }
  return rec;
}

}  // namespace

TFrameRecPtr Encode8(const TBitmap& bitmap, const TRect& rect, int keyX, int keyY) {
  return EncodeFrame<1>(bitmap, rect, keyX, keyY, pf8bit, frMaxSide8);
}

TFrameRecPtr Encode24(const TBitmap& bitmap, const TRect& rect, int keyX, int keyY) {
  return EncodeFrame<3>(bitmap, rect, keyX, keyY, pf24bit, frMaxSide24);
}

// clang-format off
const TFrameEncoder EncodeTable[9] = {
  nullptr,   // 0 device-dependent
  nullptr,   // 1 one bit
  nullptr,   // 2 four bits
  Encode8,   // 3 palette indices
  nullptr,   // 4 fifteen bits
  nullptr,   // 5 sixteen bits
  Encode24,  // 6 blue, green, red
  nullptr,   // 7 thirty-two bits
  nullptr,   // 8 custom
};
// clang-format on

// ---- Hit testing -----------------------------------------------------------

bool PointInFrame(int x, int y, const TFrameRec* rec) {
  if (!rec || x < 0 || y < 0 || uint32_t(x) >= rec->Width || uint32_t(y) >= rec->Height) return false;
  const size_t bpp = size_t(BytesPerPixelOf(rec->Format));
  const uint8_t* p = RunsOf(*rec);
  int row = 0;
  for (uint32_t i = 0; i < rec->RunCount; ++i) {
    row += p[1];
    if (y < row) return false;
    if (y == row && p[0] <= x && x < p[0] + p[2]) return true;
    p += 3 + p[2] * bpp;
  }
  return false;
}

// ---- The set ---------------------------------------------------------------

namespace {

// From the drawing position to the top-left corner of a w x h frame.
void MoveByAnchor(uint8_t anchor, int64_t w, int64_t h, int64_t& px, int64_t& py) {
  if (anchor & afCenterX) {
    px -= w / 2;
  } else if (anchor & afRight) {
    px -= w;
  }
  if (anchor & afCenterY) {
    py -= h / 2;
  } else if (anchor & afBottom) {
    py -= h;
  }
}

}  // namespace

TSprite::TSprite() { Frames.resize(size_t(Capacity)); }

TSprite::~TSprite() { Clear(); }

const TFrameRec* TSprite::CurrentRec() const {
  if (Current < 0 || Current >= StoredCount) return nullptr;  // no record stored there: empty
  return Frames[size_t(Current)].get();
}

int TSprite::FrameHeight() const {
  const TFrameRec* rec = CurrentRec();
  return rec ? int(rec->Height) : 0;
}

int TSprite::FrameWidth() const {
  const TFrameRec* rec = CurrentRec();
  return rec ? int(rec->Width) : 0;
}

uint8_t TSprite::FramePixelFormat() const {
  const TFrameRec* rec = CurrentRec();
  return rec ? rec->Format : uint8_t(pf24bit);
}

void TSprite::SelectFrame(int n) { Current = (n >= 0 && n < FrameCount) ? n : -1; }

void TSprite::AddFrame(TFrameRecPtr frame) {
  if (StoredCount >= Capacity) {
    Capacity += 16;
    Frames.resize(size_t(Capacity));
  }
  Frames[size_t(StoredCount)] = std::move(frame);
  ++StoredCount;
}

void TSprite::Clear() {
  for (int32_t i = 0; i < StoredCount; ++i) Frames[size_t(i)].reset();
  StoredCount = 0;
  SelectFrame(-1);
}

void TSprite::CaptureFrame(TBitmap& bitmap, const TRect& rect, int keyX, int keyY) {
  const uint8_t format = bitmap.PixelFormat();
  if (format >= std::size(EncodeTable) || !EncodeTable[format]) return;
  AddFrame(EncodeTable[format](bitmap, rect, keyX, keyY));
  ++FrameCount;
}

void TSprite::Draw(TDrawSurface& surface, int x, int y, uint8_t mode) {
  const TFrameRec* rec = CurrentRec();
  if (!rec || rec->Format >= std::size(BlitTable) || mode >= std::size(BlitTable[0])) return;
  const TRunBlitter blit = BlitTable[rec->Format][mode];
  if (!blit) return;
  // Wide arithmetic: a position near the ends of int cannot fit the surface
  // anyway, and must not overflow on the way.
  const int64_t w = rec->Width, h = rec->Height;
  int64_t px = x, py = y;
  MoveByAnchor(Anchor, w, h, px, py);
  if (mode & dmMirror) px += w - 1;  // the blitter starts at the rightmost column
  if (mode & dmFlip) py += h - 1;    // and at the bottom row
  if (px < INT_MIN || px > INT_MAX || py < INT_MIN || py > INT_MAX) return;
  blit(surface, int(px), int(py), *rec);
}

void TSprite::DrawMapped(TDrawSurface& surface, int x, int y, const uint8_t (&map)[256]) const {
  const TFrameRec* rec = CurrentRec();
  if (!rec || rec->Format != pf8bit || surface.PixelFormat != pf8bit) return;
  const int64_t w = rec->Width, h = rec->Height;
  int64_t px = x, py = y;
  MoveByAnchor(Anchor, w, h, px, py);
  if (px < 0 || py < 0 || px + w > surface.Width || py + h > surface.Height) return;
  // The record is sound (checked when loaded or encoded): every run lies
  // inside the frame, so inside the surface.
  int64_t row = py;
  const uint8_t* p = RunsOf(*rec);
  for (uint32_t i = 0; i < rec->RunCount; ++i) {
    row += p[1];
    uint8_t* d = surface.ScanLines[size_t(row)] + px + p[0];
    for (int k = 0; k < p[2]; ++k) d[k] = map[p[3 + k]];
    p += 3 + p[2];
  }
}

bool TSprite::HitTest(int x, int y) const {
  const TFrameRec* rec = CurrentRec();
  if (!rec) return false;
  int64_t px = x, py = y;
  if (Anchor & afCenterX) {
    px += rec->Width / 2;
  } else if (Anchor & afRight) {
    px += rec->Width;
  }
  if (Anchor & afCenterY) {
    py += rec->Height / 2;
  } else if (Anchor & afBottom) {
    py += rec->Height;
  }
  if (px < 0 || px > INT_MAX || py < 0 || py > INT_MAX) return false;
  return PointInFrame(int(px), int(py), rec);
}

void TSprite::NextFrame() {
  const int64_t n = Current == int64_t(FrameCount) - 1 ? 0 : int64_t(Current) + 1;
  SelectFrame(n <= INT_MAX ? int(n) : -1);
}

void TSprite::PrevFrame() {
  const int64_t n = Current == 0 ? int64_t(FrameCount) - 1 : int64_t(Current) - 1;
  SelectFrame(n >= INT_MIN ? int(n) : -1);
}

// ---- The set's file --------------------------------------------------------

namespace {

// The header of the set's file, field by field: the writer and the reader
// both walk this one list, so they cannot disagree.
struct TSetHeader {
  int32_t RecordCount = 0;
  uint8_t Anchor = 0;
  int32_t FrameCount = 0;
  int32_t Current = -1;
};

template <class Header, class Field>
constexpr void EachHeaderField(Header& h, Field field) {
  field(h.RecordCount);
  field(h.Anchor);
  field(h.FrameCount);
  field(h.Current);
}

constexpr size_t HeaderBytes() {
  TSetHeader h;
  size_t n = 0;
  EachHeaderField(h, [&](auto& v) { n += sizeof v; });
  return n;
}
static_assert(HeaderBytes() == 13, "the set header is 13 bytes");

template <class T>
void PutLittle(uint8_t*& p, T value) {
  const auto u = static_cast<std::make_unsigned_t<T>>(value);
  for (size_t i = 0; i < sizeof u; ++i) *p++ = uint8_t(u >> (8 * i));
}

template <class T>
void GetLittle(const uint8_t*& p, T& value) {
  std::make_unsigned_t<T> u = 0;
  for (size_t i = 0; i < sizeof u; ++i) u |= std::make_unsigned_t<T>(p[i]) << (8 * i);
  p += sizeof u;
  value = static_cast<T>(u);
}

uint32_t SizeField(const uint8_t* p) {
  uint32_t size = 0;
  GetLittle(p, size);
  return size;
}

}  // namespace

void TSprite::WriteFrames(TRawFile& file) const {
  static const uint8_t emptyEntry[4] = {0, 0, 0, 0};
  for (int32_t i = 0; i < StoredCount; ++i) {
    const TFrameRec* rec = Frames[size_t(i)].get();
    if (rec) {
      file.Write(rec, rec->Size);
    } else {
      file.Write(emptyEntry, sizeof emptyEntry);
    }
  }
}

void TSprite::ReadFrames(TRawFile& file, int count) {
  const int64_t fileSize = file.Size();
  for (int i = 0; i < count; ++i) {
    const int64_t at = file.Position();
    uint8_t sizeBytes[4];
    if (file.Read(sizeBytes, sizeof sizeBytes) != sizeof sizeBytes) return;
    const uint32_t size = SizeField(sizeBytes);
    if (size == 0) {
      AddFrame(nullptr);
      continue;
    }
    if (size < frHeadSize || int64_t(size) > fileSize - at) return;
    TFrameRecPtr rec = NewFrameRec(size);
    file.Seek(at);
    if (file.Read(rec.get(), size) != size || rec->Size != size || !FrameRecIsSound(*rec)) return;
    AddFrame(std::move(rec));
  }
}

bool TSprite::SaveToFile(TRawFile& file) {
  TSetHeader h{StoredCount, Anchor, FrameCount, Current};
  uint8_t bytes[HeaderBytes()];
  uint8_t* p = bytes;
  EachHeaderField(h, [&](auto v) { PutLittle(p, v); });
  file.Write(bytes, sizeof bytes);
  WriteFrames(file);
  return file.IOResult() == 0;
}

bool TSprite::LoadFromFile(TRawFile& file) {
  Clear();
  const int64_t left = file.Size() - file.Position();
  uint8_t bytes[HeaderBytes()];
  if (file.Read(bytes, sizeof bytes) != sizeof bytes) {
    file.IOResult();
    return false;
  }
  TSetHeader h;
  const uint8_t* p = bytes;
  EachHeaderField(h, [&](auto& v) { GetLittle(p, v); });
  Anchor = h.Anchor;
  FrameCount = h.FrameCount;
  Current = h.Current;

  // Every entry takes at least its four-byte Size field.
  const int64_t roomFor = (left - int64_t(sizeof bytes)) / 4;
  bool sound = h.RecordCount >= 0 && h.RecordCount <= roomFor;
  if (sound) ReadFrames(file, h.RecordCount);
  const bool ioError = file.IOResult() != 0;
  sound = sound && !ioError && StoredCount == h.RecordCount && FrameCount >= 0 && FrameCount <= StoredCount &&
          Current >= -1 && Current < FrameCount;
  if (!sound) {
    Clear();
    return false;
  }
  return true;
}
