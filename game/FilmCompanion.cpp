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
#include <type_traits>

#include "game/Admiral.h"
#include "game/Classes.h"

// ---- The state ----------------------------------------------------------------

TFilmState TFilmState::Capture() {
  TFilmState s;
  std::memcpy(s.MapCells, GameState.MapCells, sizeof GameState.MapCells);
  std::memcpy(s.KVGrid, GameState.KVGrid, sizeof GameState.KVGrid);
  std::copy(std::begin(GameState.ObjTable), std::end(GameState.ObjTable), s.ObjTable);
  std::copy(std::begin(GameState.PlayerKind), std::end(GameState.PlayerKind), s.PlayerKind);
  for (int p = 0; p < MaxPlayers; ++p) s.ComputerLevel[p] = ::ComputerLevel[p];
  s.PlayerCount = GameState.PlayerCount;
  s.CurPlayer = GameState.CurPlayer;
  std::copy(std::begin(GameState.PlayerObjs), std::end(GameState.PlayerObjs), s.PlayerObjs);
  std::copy(std::begin(GameState.ShotCount), std::end(GameState.ShotCount), s.ShotCount);
  std::copy(std::begin(GameState.HitCount), std::end(GameState.HitCount), s.HitCount);
  s.MapWidth = GameState.MapWidth;
  s.MapHeight = GameState.MapHeight;
  s.IslandCount = GameState.IslandCount;
  s.CalmCount = GameState.CalmCount;
  s.RockCount = GameState.RockCount;
  s.ReefCount = GameState.ReefCount;
  s.MineCount = GameState.MineCount;
  s.FortCount = GameState.FortCount;
  std::copy(std::begin(GameState.StartCounts), std::end(GameState.StartCounts), s.StartCounts);
  for (int r = 0; r < 8; ++r) s.Rules[r] = RuleToggle(r);
  s.Wind = GameState.Wind;
  s.SelObj = GameState.SelObj;
  s.BuildMode = GameState.BuildMode;
  s.GameOver = GameState.Rejim == rjGameOver ? 1 : 0;
  return s;
}

void TFilmState::Apply() const {
  std::memcpy(GameState.MapCells, MapCells, sizeof MapCells);
  std::memcpy(GameState.KVGrid, KVGrid, sizeof KVGrid);
  std::copy(std::begin(ObjTable), std::end(ObjTable), GameState.ObjTable);
  std::copy(std::begin(PlayerKind), std::end(PlayerKind), GameState.PlayerKind);
  for (int p = 0; p < MaxPlayers; ++p) ::ComputerLevel[p] = static_cast<TComputerLevel>(ComputerLevel[p]);
  GameState.PlayerCount = PlayerCount;
  GameState.CurPlayer = CurPlayer;
  std::copy(std::begin(PlayerObjs), std::end(PlayerObjs), GameState.PlayerObjs);
  std::copy(std::begin(ShotCount), std::end(ShotCount), GameState.ShotCount);
  std::copy(std::begin(HitCount), std::end(HitCount), GameState.HitCount);
  GameState.MapWidth = MapWidth;
  GameState.MapHeight = MapHeight;
  GameState.IslandCount = IslandCount;
  GameState.CalmCount = CalmCount;
  GameState.RockCount = RockCount;
  GameState.ReefCount = ReefCount;
  GameState.MineCount = MineCount;
  GameState.FortCount = FortCount;
  std::copy(std::begin(StartCounts), std::end(StartCounts), GameState.StartCounts);
  for (int r = 0; r < 8; ++r) RuleToggle(r) = Rules[r];
  GameState.Wind = Wind;
  GameState.SelObj = SelObj;
  GameState.BuildMode = BuildMode;
}

std::string FirstStateDifference(const TFilmState& a, const TFilmState& b) {
  std::string where;
  const auto differ = [&](const std::string& name, long long x, long long y) {
    if (x == y || !where.empty()) return;
    where = name + " " + std::to_string(x) + " / " + std::to_string(y);
  };
  const auto at = [](const char* name, int i) { return std::string(name) + "[" + std::to_string(i) + "]"; };
  differ("MapWidth", a.MapWidth, b.MapWidth);
  differ("MapHeight", a.MapHeight, b.MapHeight);
  for (int x = 0; x < MaxMapCols && where.empty(); ++x)
    for (int y = 0; y < MaxMapRows; ++y) {
      const std::string cell = "MapCells[" + std::to_string(x) + "][" + std::to_string(y) + "]";
      differ(cell + ".Obj", a.MapCells[x][y].Obj, b.MapCells[x][y].Obj);
      differ(cell + ".Ter", a.MapCells[x][y].Ter, b.MapCells[x][y].Ter);
    }
  for (int x = 0; x < MaxKVCols && where.empty(); ++x)
    for (int y = 0; y < MaxKVRows; ++y)
      differ("KVGrid[" + std::to_string(x) + "][" + std::to_string(y) + "]", a.KVGrid[x][y], b.KVGrid[x][y]);
  for (int i = 1; i <= MaxObjects && where.empty(); ++i) {
    const TObjRec &p = a.ObjTable[i], &q = b.ObjTable[i];
    const std::string o = at("ObjTable", i);
    differ(o + ".Owner", p.Owner, q.Owner);
    differ(o + ".Cls", p.Cls, q.Cls);
    differ(o + ".X", p.X, q.X);
    differ(o + ".Y", p.Y, q.Y);
    differ(o + ".Armor", p.Armor, q.Armor);
    differ(o + ".Shots", p.Shots, q.Shots);
    differ(o + ".MoveState", p.MoveState, q.MoveState);
    differ(o + ".Salvo", p.Salvo, q.Salvo);
    differ(o + ".CanFire", p.CanFire, q.CanFire);
    differ(o + ".Hit", p.Hit, q.Hit);
    differ(o + ".Task", p.Task, q.Task);
    differ(o + ".AiTask", p.AiTask, q.AiTask);
  }
  for (int p = 0; p < MaxPlayers; ++p) {
    differ(at("PlayerKind", p), a.PlayerKind[p], b.PlayerKind[p]);
    differ(at("ComputerLevel", p), a.ComputerLevel[p], b.ComputerLevel[p]);
    differ(at("PlayerObjs", p), a.PlayerObjs[p], b.PlayerObjs[p]);
    differ(at("ShotCount", p), a.ShotCount[p], b.ShotCount[p]);
    differ(at("HitCount", p), a.HitCount[p], b.HitCount[p]);
  }
  differ("PlayerCount", a.PlayerCount, b.PlayerCount);
  differ("CurPlayer", a.CurPlayer, b.CurPlayer);
  differ("IslandCount", a.IslandCount, b.IslandCount);
  differ("CalmCount", a.CalmCount, b.CalmCount);
  differ("RockCount", a.RockCount, b.RockCount);
  differ("ReefCount", a.ReefCount, b.ReefCount);
  differ("MineCount", a.MineCount, b.MineCount);
  differ("FortCount", a.FortCount, b.FortCount);
  for (int c = 0; c < 15; ++c) differ(at("StartCounts", c), a.StartCounts[c], b.StartCounts[c]);
  for (int r = 0; r < 8; ++r) differ(at("RuleToggle", r), a.Rules[r], b.Rules[r]);
  differ("Wind", a.Wind, b.Wind);
  differ("SelObj", a.SelObj, b.SelObj);
  differ("GameOver", a.GameOver, b.GameOver);
  return where;
}

// ---- Keeping it up --------------------------------------------------------------

void TFilmCompanion::Clear() {
  HasStart = false;
  Orders.clear();
  Loads.clear();
}

TFilmCompanion& CurrentCompanion() {
  static TFilmCompanion companion;
  return companion;
}

void CompanionAtFilmStart() {
  TFilmCompanion& c = CurrentCompanion();
  c.Clear();
  c.Start = TFilmState::Capture();
  c.HasStart = true;
}

bool NoteFilmOrder(int i) {
  // Before the film's first record the start state will hold it.
  if (FilmLen <= 0 || i < 1 || i > MaxObjects) return true;
  const TObjRec& o = ObjTable[i];
  CurrentCompanion().Orders.push_back({FilmLen, static_cast<uint8_t>(i), o.Task, o.MoveState, o.AiTask});
  return true;
}

void NoteFilmLoad() {
  if (FilmLen <= 0) return;
  // The load replaces what orders were given since the last record.
  TFilmCompanion& c = CurrentCompanion();
  while (!c.Orders.empty() && c.Orders.back().At == FilmLen) c.Orders.pop_back();
  c.Loads.push_back({FilmLen, TFilmState::Capture()});
}

TOrderWatch::TOrderWatch(int i)
    : I(i), Task(ObjTable[i].Task), MoveState(ObjTable[i].MoveState), AiTask(ObjTable[i].AiTask) {}

TOrderWatch::~TOrderWatch() {
  const TObjRec& o = ObjTable[I];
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

// The map's cells and the objects lie in memory as the file holds them, byte
// for byte, and so does the land grid on a little-endian machine: those are
// copied whole.
static_assert(sizeof(TCell) == 2 && offsetof(TCell, Obj) == 0 && offsetof(TCell, Ter) == 1);
static_assert(sizeof(TObjRec) == 12 && offsetof(TObjRec, Owner) == 0 && offsetof(TObjRec, Cls) == 1 &&
              offsetof(TObjRec, X) == 2 && offsetof(TObjRec, Y) == 3 && offsetof(TObjRec, Armor) == 4 &&
              offsetof(TObjRec, Shots) == 5 && offsetof(TObjRec, MoveState) == 6 && offsetof(TObjRec, Salvo) == 7 &&
              offsetof(TObjRec, CanFire) == 8 && offsetof(TObjRec, Hit) == 9 && offsetof(TObjRec, Task) == 10 &&
              offsetof(TObjRec, AiTask) == 11);

// The fields of a state in the file's order, the one description its writer,
// its reader and its length follow: the cells column by column (object code,
// terrain), the land grid, objects 1..255 (owner, class, column, row, armor,
// shots, move state, salvo, can fire, hit, task, computer's task), then per
// player its kind, level, count of objects, shots and hits, and the counts,
// the setup, the rules, the wind, the selection and the two marks.
template <class TState, class TField>
void EachStateField(TState& s, TField& f) {
  f.Bytes(&s.MapCells[0][0], sizeof s.MapCells);
  f.Words(&s.KVGrid[0][0], sizeof s.KVGrid / sizeof(uint16_t));
  f.Bytes(&s.ObjTable[1], sizeof(TObjRec) * MaxObjects);
  for (int p = 0; p < MaxPlayers; ++p) {
    f.Number(s.PlayerKind[p]);
    f.Number(s.ComputerLevel[p]);
    f.Number(s.PlayerObjs[p]);
    f.Number(s.ShotCount[p]);
    f.Number(s.HitCount[p]);
  }
  for (auto* v : {&s.PlayerCount, &s.CurPlayer, &s.MapWidth, &s.MapHeight, &s.IslandCount, &s.CalmCount, &s.RockCount,
                  &s.ReefCount, &s.MineCount, &s.FortCount})
    f.Number(*v);
  for (auto& v : s.StartCounts) f.Number(v);
  for (auto& v : s.Rules) f.Number(v);
  f.Number(s.Wind);
  f.Number(s.SelObj);
  f.Number(s.BuildMode);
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
  void Words(const uint16_t*, size_t n) { Count += 2 * n; }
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
  void Words(const uint16_t* from, size_t n) {
    if constexpr (std::endian::native == std::endian::little) {
      Bytes(from, 2 * n);
    } else {
      for (size_t k = 0; k < n; ++k) Number(from[k]);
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
  void Words(uint16_t* to, size_t n) {
    if constexpr (std::endian::native == std::endian::little) {
      Bytes(to, 2 * n);
    } else {
      for (size_t k = 0; k < n; ++k) Number(to[k]);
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
  if (s.MapWidth < 1 || s.MapWidth > MaxMapCols || s.MapHeight < 1 || s.MapHeight > MaxMapRows)
    return "its map of " + std::to_string(s.MapWidth) + "x" + std::to_string(s.MapHeight) + " cells is out of range";
  if (s.PlayerCount < 0 || s.PlayerCount > MaxPlayers) return "it names " + std::to_string(s.PlayerCount) + " players";
  if (s.CurPlayer < -1 || s.CurPlayer >= MaxPlayers) return "its player to move is " + std::to_string(s.CurPlayer);
  for (int p = 0; p < MaxPlayers; ++p) {
    if (s.PlayerKind[p] > pkComputer) return "player " + std::to_string(p) + " is of no known kind";
    if (s.ComputerLevel[p] > clAdmiral) return "player " + std::to_string(p) + " plays at no known level";
  }
  for (const int32_t r : s.Rules)
    if (r != 0 && r != 1) return "a rule toggle is neither on nor off";
  if (s.Wind < -8 || s.Wind > WindCalm) return "its wind " + std::to_string(s.Wind) + " is out of range";
  if (s.SelObj < 0 || s.SelObj > MaxObjects) return "its selected object " + std::to_string(s.SelObj) + " is no object";
  if (s.BuildMode > bmFort) return "its build mode is out of range";
  if (s.GameOver > 1) return "its game-over mark is neither yes nor no";
  for (int x = 0; x < MaxMapCols; ++x)
    for (int y = 0; y < MaxMapRows; ++y) {
      const TCell& c = s.MapCells[x][y];
      if (CellClass(c.Obj) > clsCitadel || CellOwner(c.Obj) >= MaxPlayers || WreckMark(c.Ter) > MaxPlayers)
        return "map cell " + std::to_string(x) + "," + std::to_string(y) + " holds no known object or wreck";
    }
  for (int i = 1; i <= MaxObjects; ++i) {
    const TObjRec& o = s.ObjTable[i];
    if (o.Owner == ownFree) continue;
    if (o.Owner >= MaxPlayers || o.Cls < clsCutter || o.Cls > clsCitadel || o.X >= s.MapWidth || o.Y >= s.MapHeight)
      return "object " + std::to_string(i) + " has no known owner, class or place on the map";
  }
  return "";
}

// The plain file's body after its head, packed: the head with the packed
// version, the body's unpacked size, and the zlib stream.
std::string Packed(const std::string& plain) {
  const size_t head = sizeof Magic + 1;
  const auto* body = reinterpret_cast<const Bytef*>(plain.data() + head);
  const uLong size = static_cast<uLong>(plain.size() - head);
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
