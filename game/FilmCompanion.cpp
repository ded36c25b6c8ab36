// SPDX-License-Identifier: GPL-3.0-or-later
// The film's companion: kept up by hooks where the game writes orders
// outside DoWhat, and its file beside kestra.flm.
#include "game/FilmCompanion.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <memory>
#include <span>
#include <type_traits>

#include "game/Classes.h"
#include "game/MatchFields.h"

// ---- The state ----------------------------------------------------------------

TFilmState TFilmState::Capture() {
  TFilmState s;
  static_cast<TMatch&>(s) = GameState.Match;
  s.GameOver = GameState.Screen.Rejim == rjGameOver ? 1 : 0;
  return s;
}

void TFilmState::Apply() const { CopyFields(*this, GameState.Match, fuCompanion); }

std::string FirstStateDifference(const TFilmState& a, const TFilmState& b) {
  std::string where = FirstFieldDifference(a, b, fuCompanion, fuLoose);
  if (where.empty() && a.GameOver != b.GameOver)
    where = "GameOver " + std::to_string(a.GameOver) + " / " + std::to_string(b.GameOver);
  return where;
}

// ---- Keeping it up --------------------------------------------------------------

void TFilmCompanion::Clear() {
  // Start keeps its old contents, so it may be read only while HasStart is true.
  HasStart = false;
  Orders.clear();
  Loads.clear();
}

TFilmCompanion& CurrentCompanion() { return GameState.Files.Companion; }

void CompanionAtFilmStart() {
  TFilmCompanion& c = CurrentCompanion();
  // RecordAction calls this whenever its count becomes 1, which happens again each time the ring
  // wraps. The old orders and loads must go then, because their record numbers belong to the
  // previous round.
  c.Clear();
  c.Start = TFilmState::Capture();
  c.HasStart = true;
}

bool NoteFilmOrder(int i) {
  // Before the film's first record the start state will hold it.
  if (FilmLen <= 0 || i < 1 || i > MaxObjects) return true;
  const TObjRec& o = ObjTable[i];
  // FilmLen is the last record made, so At 7 means after record 7 and before record 8. The fields
  // are stored as they stand now, not as a change, so call this after altering them. Orders stay
  // sorted by At because RecordAction raises FilmLen until it restarts at 1, where the list is
  // cleared; ReadFilmCompanion refuses a list that is out of order.
  CurrentCompanion().Orders.push_back({FilmLen, static_cast<uint8_t>(i), o.Task, o.MoveState, o.AiTask});
  return true;
}

void NoteFilmLoad() {
  // With no record yet there is nothing to attach the load to; the first record's start state will
  // capture the loaded game.
  if (FilmLen <= 0) return;
  // The load replaces what orders were given since the last record.
  TFilmCompanion& c = CurrentCompanion();
  while (!c.Orders.empty() && c.Orders.back().At == FilmLen) c.Orders.pop_back();
  // The capture reads the live game, so the loaded one must already be in place. With FilmLen 12
  // and orders at 10, 12 and 12, only the one at 10 is left before this load is added.
  c.Loads.push_back({FilmLen, TFilmState::Capture()});
}

// Remembers the object's three order fields so that the destructor can tell whether they changed.
// The table is read at once with no range check, so i must be a valid slot. The watch has to end
// before the next action is recorded, or the order would be filed under a later record; DoCompXod
// gives it a block of its own for that reason.
TOrderWatch::TOrderWatch(int i)
    : I(i), Task(ObjTable[i].Task), MoveState(ObjTable[i].MoveState), AiTask(ObjTable[i].AiTask) {}

TOrderWatch::~TOrderWatch() {
  const TObjRec& o = ObjTable[I];
  // Only the values at the end count: several changes within the scope make one order, and a field
  // changed and then put back makes none.
  if (o.Task != Task || o.MoveState != MoveState || o.AiTask != AiTask) NoteFilmOrder(I);
}

// ---- The file -------------------------------------------------------------------

namespace {

constexpr char Magic[4] = {'T', 'R', 'F', 'C'};
// Version 1 holds the body as it is; version 2, written since, packs it with
// zlib (a game's states are mostly open sea: about 113 KB each unpacked).
constexpr uint8_t PlainVersion = 1, PackedVersion = 2;
// The most a packed body may unpack to, against a file that claims more.
constexpr uint32_t MaxBodyBytes = 64u << 20;
// No zlib stream unpacks to more than 1032 times its own length.
constexpr uint64_t MostUnpackedPerPackedByte = 1032;
// The magic, the version, the film's length and the start mark.
constexpr size_t HeadBytes = sizeof Magic + 1 + 4 + 1;

// The fields of a state in the file's order, as the match's field table
// lists its companion rows (the players' rows player by player), then the
// game-over mark: the one description its writer, its reader and its length
// follow.
template <class TState, class TField>
void EachStateField(TState& s, TField& f) {
  using TByte = std::conditional_t<std::is_const_v<TState>, const uint8_t, uint8_t>;
  using TBase = std::conditional_t<std::is_const_v<TState>, const TMatch, TMatch>;
  TByte* const base = reinterpret_cast<TByte*>(static_cast<TBase*>(&s));
  const auto element = [&](const TMatchField& row, int i) {
    TByte* at = base + row.Offset + size_t(i) * row.Bytes;
    if (row.Parts.empty()) return f.Sized(at, row.Bytes);
    for (const TFieldPart& part : row.Parts) f.Sized(at + part.Offset, part.Bytes);
  };
  const std::span<const TMatchField> rows = MatchFields();
  for (size_t r = 0; r < rows.size(); ++r) {
    const TMatchField& row = rows[r];
    if (!row.Takes(fuCompanion)) continue;
    if (row.Takes(fuByPlayer)) {
      size_t end = r;
      while (end < rows.size() && rows[end].Takes(fuByPlayer)) ++end;
      for (int p = 0; p < MaxPlayers; ++p)
        for (size_t k = r; k < end; ++k) element(rows[k], p);
      r = end - 1;
    } else if (row.Raw() && (row.Bytes == 1 || !row.Parts.empty() || std::endian::native == std::endian::little)) {
      // Bytes in memory as in the file: the whole block at once. A record
      // of one-byte parts is so on any machine.
      f.Bytes(base + row.Offset + size_t(row.First) * row.Bytes, size_t(row.Count() - row.First) * row.Bytes);
    } else {
      for (int i = row.First; i < row.Count(); ++i) element(row, i);
    }
  }
  f.Number(s.GameOver);
}

// An order's fields in the file's order: the record, the object, its task,
// move state and computer's task.
template <class TOrder, class TField>
void EachOrderField(TOrder& o, TField& f) {
  f.Number(o.At);
  f.Number(o.Obj);
  f.Number(o.Task);
  f.Number(o.MoveState);
  f.Number(o.AiTask);
}

// A loaded game's fields: the record after which it was loaded, and the game.
template <class TLoad, class TField>
void EachLoadField(TLoad& l, TField& f) {
  f.Number(l.At);
  EachStateField(l.State, f);
}

// Counts the bytes of the fields it is shown.
struct TLength {
  size_t Count = 0;
  void Bytes(const void*, size_t n) { Count += n; }
  void Sized(const void*, size_t n) { Count += n; }
  template <class T>
  void Number(const T&) {
    Count += sizeof(T);
  }
};

// Puts the fields it is shown at At, which has room for them.
struct TPut {
  char* At;
  void Bytes(const void* from, size_t n) {
    std::memcpy(At, from, n);
    At += n;
  }
  // A number of n bytes as memory holds it, little-endian.
  void Sized(const void* from, size_t n) {
    if constexpr (std::endian::native == std::endian::little) {
      Bytes(from, n);
    } else {
      const auto* bytes = static_cast<const char*>(from);
      for (size_t k = n; k-- > 0;) *At++ = bytes[k];
    }
  }
  template <class T>
  void Number(T v) {
    const auto u = static_cast<std::make_unsigned_t<T>>(v);
    for (size_t k = 0; k < sizeof(T); ++k) *At++ = static_cast<char>(u >> (8 * k));
  }
};

// Takes the fields it is shown from At; the caller has checked that the
// bytes are there.
struct TGet {
  const char* At;
  void Bytes(void* to, size_t n) {
    std::memcpy(to, At, n);
    At += n;
  }
  void Sized(void* to, size_t n) {
    if constexpr (std::endian::native == std::endian::little) {
      Bytes(to, n);
    } else {
      auto* bytes = static_cast<char*>(to);
      for (size_t k = n; k-- > 0;) bytes[k] = *At++;
    }
  }
  template <class T>
  void Number(T& v) {
    std::make_unsigned_t<T> u = 0;
    for (size_t k = 0; k < sizeof(T); ++k) u |= static_cast<decltype(u)>(static_cast<uint8_t>(*At++)) << (8 * k);
    v = static_cast<T>(u);
  }
};

// The bytes a record's fields take in the file, counted once from them.
template <class TRecord, void (*Each)(TRecord&, TLength&)>
size_t RecordBytes() {
  static const size_t bytes = [] {
    const auto shape = std::make_unique<TRecord>();
    TLength length;
    Each(*shape, length);
    return length.Count;
  }();
  return bytes;
}
size_t StateBytes() { return RecordBytes<TFilmState, EachStateField<TFilmState, TLength>>(); }
size_t OrderBytes() { return RecordBytes<TFilmOrder, EachOrderField<TFilmOrder, TLength>>(); }
size_t LoadBytes() { return RecordBytes<TFilmLoad, EachLoadField<TFilmLoad, TLength>>(); }
// The counts of orders and of loaded games.
constexpr size_t CountBytes = sizeof(int32_t);

// A state the rules can run on without reaching outside their tables.
std::string StateFault(const TFilmState& s) {
  if (std::string fault = FieldRangeFault(s, fuCompanion); !fault.empty()) return fault;
  if (s.GameOver > 1) return "its game-over mark is neither yes nor no";
  return MatchContentsFault(s);
}

// The plain file's body after its head, packed: the head with the packed
// version, the body's unpacked size, and the zlib stream.
std::string Packed(const std::string& plain) {
  // In the packed file the version stands at byte 4, the unpacked size at bytes 5 to 8, and the
  // zlib stream starts at byte 9.
  const size_t head = sizeof Magic + 1;
  const auto* body = reinterpret_cast<const Bytef*>(plain.data() + head);
  const uLong size = static_cast<uLong>(plain.size() - head);
  // The worst case for this size, so the output always has room. compress2 then sets room to the
  // length it really used, and the resize below cuts off the rest.
  uLongf room = compressBound(size);
  std::string out(head + 4 + room, '\0');
  std::memcpy(out.data(), plain.data(), sizeof Magic);
  out[sizeof Magic] = static_cast<char>(PackedVersion);
  for (int k = 0; k < 4; ++k) out[head + k] = static_cast<char>((size >> (8 * k)) & 0xFF);
  if (compress2(reinterpret_cast<Bytef*>(out.data() + head + 4), &room, body, size, Z_BEST_COMPRESSION) != Z_OK)
    return plain;  // kept plain: the reader takes both
  out.resize(head + 4 + room);
  return out;
}

// The plain file a packed one holds, or why there is none.
std::string Unpacked(std::string_view file, std::string& plain) {
  const size_t head = sizeof Magic + 1;
  if (file.size() < head + 4) return "the file ends early, at byte " + std::to_string(file.size());
  uint32_t size = 0;
  for (int k = 0; k < 4; ++k) size |= uint32_t(static_cast<uint8_t>(file[head + k])) << (8 * k);
  const size_t packed = file.size() - head - 4;
  if (size > MaxBodyBytes)
    return "it would unpack to " + std::to_string(size) + " bytes, more than any film's companion";
  // Checked before the room is made: a few bytes that claim megabytes are
  // refused at once.
  if (size > MostUnpackedPerPackedByte * packed) return "its packed contents are damaged";
  plain.assign(head + size, '\0');
  std::memcpy(plain.data(), file.data(), sizeof Magic);
  plain[sizeof Magic] = static_cast<char>(PlainVersion);
  uLongf got = size;
  const int result = uncompress(reinterpret_cast<Bytef*>(plain.data() + head), &got,
                                reinterpret_cast<const Bytef*>(file.data() + head + 4), static_cast<uLong>(packed));
  if (result != Z_OK || got != size) return "its packed contents are damaged";
  return "";
}

std::string EndsEarly(std::string_view bytes) { return "the file ends early, at byte " + std::to_string(bytes.size()); }

}  // namespace

std::string FilmCompanionBytes(const TFilmCompanion& c, int32_t filmLen, bool packed) {
  filmLen = std::clamp(filmLen, 0, FilmSlots - 1);
  // A film without records has no start; nothing else of the companion counts.
  const bool start = c.HasStart && filmLen > 0;
  // The whole file's length is known before it is written.
  const size_t length = HeadBytes + (start ? StateBytes() + CountBytes + OrderBytes() * c.Orders.size() + CountBytes +
                                                 LoadBytes() * c.Loads.size()
                                           : 0);
  std::string bytes(length, '\0');
  TPut put{bytes.data()};
  put.Bytes(Magic, sizeof Magic);
  put.Number(PlainVersion);
  put.Number(filmLen);
  put.Number(static_cast<uint8_t>(start ? 1 : 0));
  if (start) {
    EachStateField(c.Start, put);
    put.Number(static_cast<int32_t>(c.Orders.size()));
    for (const TFilmOrder& o : c.Orders) EachOrderField(o, put);
    put.Number(static_cast<int32_t>(c.Loads.size()));
    for (const TFilmLoad& l : c.Loads) EachLoadField(l, put);
  }
  if (packed) return Packed(bytes);
  return bytes;
}

std::string ReadFilmCompanion(std::string_view file, TFilmCompanion& c, int32_t& filmLen) {
  c.Clear();
  filmLen = 0;
  if (file.size() < sizeof Magic || std::memcmp(file.data(), Magic, sizeof Magic) != 0)
    return "it is not a film companion (it does not start with TRFC)";
  std::string unpacked;
  if (file.size() > sizeof Magic && static_cast<uint8_t>(file[sizeof Magic]) == PackedVersion) {
    if (const std::string fault = Unpacked(file, unpacked); !fault.empty()) return fault;
    file = unpacked;
  }
  const std::string_view bytes = file;
  if (bytes.size() < sizeof Magic + 1) return EndsEarly(bytes);
  const auto version = static_cast<uint8_t>(bytes[sizeof Magic]);
  if (version != PlainVersion)
    return "it is of version " + std::to_string(version) + ", this game reads versions " +
           std::to_string(PlainVersion) + " and " + std::to_string(PackedVersion);
  if (bytes.size() < HeadBytes) return EndsEarly(bytes);
  TGet get{bytes.data() + sizeof Magic + 1};
  int32_t len = 0;
  uint8_t start = 0;
  get.Number(len);
  get.Number(start);
  if (len < 0 || len >= FilmSlots)
    return "it goes with a film of " + std::to_string(len) + " records, more than a film holds";
  if (start > 1) return "its start mark is neither yes nor no";
  // What is left after At, checked before it is taken: every length follows
  // from the counts, so a cut file is refused before any state is made.
  const auto left = [&] { return static_cast<size_t>(bytes.data() + bytes.size() - get.At); };
  if (start == 0) {
    if (left() != 0) return "it goes on after its end";
    filmLen = len;
    return "";
  }
  if (left() < StateBytes() + CountBytes) return EndsEarly(bytes);
  TFilmCompanion read;
  read.HasStart = true;
  EachStateField(read.Start, get);
  if (const std::string f = StateFault(read.Start); !f.empty()) return "its start state is unsound: " + f;
  int32_t orders = 0;
  get.Number(orders);
  if (orders < 0 || size_t(orders) > left() / OrderBytes())
    return "it declares " + std::to_string(orders) + " orders, more than the file can hold";
  read.Orders.resize(size_t(orders));
  for (size_t n = 0; n < read.Orders.size(); ++n) {
    TFilmOrder& o = read.Orders[n];
    EachOrderField(o, get);
    const int32_t after = n == 0 ? 1 : read.Orders[n - 1].At;
    if (o.At < after || o.At > len)
      return "order " + std::to_string(n + 1) + " stands at record " + std::to_string(o.At) + ", out of order";
    if (o.Obj < 1) return "order " + std::to_string(n + 1) + " names no object";
  }
  if (left() < CountBytes) return EndsEarly(bytes);
  int32_t loads = 0;
  get.Number(loads);
  if (loads < 0 || size_t(loads) > left() / LoadBytes())
    return "it declares " + std::to_string(loads) + " loaded games, more than the file can hold";
  read.Loads.resize(size_t(loads));
  for (size_t n = 0; n < read.Loads.size(); ++n) {
    TFilmLoad& l = read.Loads[n];
    EachLoadField(l, get);
    const int32_t after = n == 0 ? 1 : read.Loads[n - 1].At;
    if (l.At < after || l.At > len)
      return "loaded game " + std::to_string(n + 1) + " stands at record " + std::to_string(l.At) + ", out of order";
    if (const std::string f = StateFault(l.State); !f.empty())
      return "loaded game " + std::to_string(n + 1) + " is unsound: " + f;
  }
  if (left() != 0) return "it goes on after its end";
  c = std::move(read);
  filmLen = len;
  return "";
}
