// SPDX-License-Identifier: GPL-3.0-or-later
// The film's companion: kept up by hooks where the game writes orders
// outside DoWhat, and its file beside kestra.flm.
#include "game/FilmCompanion.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "game/Admiral.h"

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

class TWriter {
public:
  std::string Bytes;
  void U8(uint8_t v) { Bytes += static_cast<char>(v); }
  void I32(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int k = 0; k < 4; ++k) U8(static_cast<uint8_t>(u >> (8 * k)));
  }
  void U16(uint16_t v) {
    U8(static_cast<uint8_t>(v));
    U8(static_cast<uint8_t>(v >> 8));
  }
};

class TReader {
public:
  explicit TReader(std::string_view bytes) : Bytes(bytes) {}
  std::string Fault;
  bool Left() const { return At < Bytes.size(); }
  uint8_t U8() {
    if (At >= Bytes.size()) {
      if (Fault.empty()) Fault = "the file ends early, at byte " + std::to_string(Bytes.size());
      return 0;
    }
    return static_cast<uint8_t>(Bytes[At++]);
  }
  uint16_t U16() {
    const uint16_t lo = U8();
    return static_cast<uint16_t>(lo | (U8() << 8));
  }
  int32_t I32() {
    uint32_t u = 0;
    for (int k = 0; k < 4; ++k) u |= uint32_t(U8()) << (8 * k);
    return static_cast<int32_t>(u);
  }
  void Fail(const std::string& why) {
    if (Fault.empty()) Fault = why;
  }

private:
  std::string_view Bytes;
  size_t At = 0;
};

void PutState(TWriter& w, const TFilmState& s) {
  for (const auto& column : s.MapCells)
    for (const TCell& c : column) {
      w.U8(c.Obj);
      w.U8(c.Ter);
    }
  for (const auto& column : s.KVGrid)
    for (const uint16_t v : column) w.U16(v);
  for (int i = 1; i <= MaxObjects; ++i) {
    const TObjRec& o = s.ObjTable[i];
    for (const uint8_t v :
         {o.Owner, o.Cls, o.X, o.Y, o.Armor, o.Shots, o.MoveState, o.Salvo, o.CanFire, o.Hit, o.Task, o.AiTask})
      w.U8(v);
  }
  for (int p = 0; p < MaxPlayers; ++p) {
    w.U8(s.PlayerKind[p]);
    w.U8(s.ComputerLevel[p]);
    w.U8(s.PlayerObjs[p]);
    w.I32(s.ShotCount[p]);
    w.I32(s.HitCount[p]);
  }
  for (const int32_t v : {s.PlayerCount, s.CurPlayer, s.MapWidth, s.MapHeight, s.IslandCount, s.CalmCount, s.RockCount,
                          s.ReefCount, s.MineCount, s.FortCount})
    w.I32(v);
  for (const uint8_t v : s.StartCounts) w.U8(v);
  for (const int32_t v : s.Rules) w.I32(v);
  w.I32(s.Wind);
  w.I32(s.SelObj);
  w.U8(s.BuildMode);
  w.U8(s.GameOver);
}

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
  if (s.BuildMode > 2) return "its build mode is out of range";
  if (s.GameOver > 1) return "its game-over mark is neither yes nor no";
  for (int x = 0; x < MaxMapCols; ++x)
    for (int y = 0; y < MaxMapRows; ++y) {
      const TCell& c = s.MapCells[x][y];
      if (CellClass(c.Obj) > 14 || CellOwner(c.Obj) >= MaxPlayers || WreckMark(c.Ter) > MaxPlayers)
        return "map cell " + std::to_string(x) + "," + std::to_string(y) + " holds no known object or wreck";
    }
  for (int i = 1; i <= MaxObjects; ++i) {
    const TObjRec& o = s.ObjTable[i];
    if (o.Owner == ownFree) continue;
    if (o.Owner >= MaxPlayers || o.Cls < 1 || o.Cls > 14 || o.X >= s.MapWidth || o.Y >= s.MapHeight)
      return "object " + std::to_string(i) + " has no known owner, class or place on the map";
  }
  return "";
}

TFilmState GetState(TReader& r) {
  TFilmState s;
  for (auto& column : s.MapCells)
    for (TCell& c : column) {
      c.Obj = r.U8();
      c.Ter = r.U8();
    }
  for (auto& column : s.KVGrid)
    for (uint16_t& v : column) v = r.U16();
  for (int i = 1; i <= MaxObjects; ++i) {
    TObjRec& o = s.ObjTable[i];
    for (uint8_t* v : {&o.Owner, &o.Cls, &o.X, &o.Y, &o.Armor, &o.Shots, &o.MoveState, &o.Salvo, &o.CanFire, &o.Hit,
                       &o.Task, &o.AiTask})
      *v = r.U8();
  }
  for (int p = 0; p < MaxPlayers; ++p) {
    s.PlayerKind[p] = r.U8();
    s.ComputerLevel[p] = r.U8();
    s.PlayerObjs[p] = r.U8();
    s.ShotCount[p] = r.I32();
    s.HitCount[p] = r.I32();
  }
  for (int32_t* v : {&s.PlayerCount, &s.CurPlayer, &s.MapWidth, &s.MapHeight, &s.IslandCount, &s.CalmCount,
                     &s.RockCount, &s.ReefCount, &s.MineCount, &s.FortCount})
    *v = r.I32();
  for (uint8_t& v : s.StartCounts) v = r.U8();
  for (int32_t& v : s.Rules) v = r.I32();
  s.Wind = r.I32();
  s.SelObj = r.I32();
  s.BuildMode = r.U8();
  s.GameOver = r.U8();
  return s;
}

}  // namespace

namespace {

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
  if (size > MaxBodyBytes)
    return "it would unpack to " + std::to_string(size) + " bytes, more than any film's companion";
  plain.assign(head + size, '\0');
  std::memcpy(plain.data(), file.data(), sizeof Magic);
  plain[sizeof Magic] = static_cast<char>(PlainVersion);
  uLongf got = size;
  const int result =
      uncompress(reinterpret_cast<Bytef*>(plain.data() + head), &got,
                 reinterpret_cast<const Bytef*>(file.data() + head + 4), static_cast<uLong>(file.size() - head - 4));
  if (result != Z_OK || got != size) return "its packed contents are damaged";
  return "";
}

}  // namespace

std::string FilmCompanionBytes(const TFilmCompanion& c, int32_t filmLen, bool packed) {
  TWriter w;
  w.Bytes.assign(Magic, sizeof Magic);
  w.U8(PlainVersion);
  filmLen = std::clamp(filmLen, 0, FilmSlots - 1);
  // A film without records has no start; nothing else of the companion counts.
  const bool start = c.HasStart && filmLen > 0;
  w.I32(filmLen);
  w.U8(start ? 1 : 0);
  if (!start) return packed ? Packed(w.Bytes) : w.Bytes;
  PutState(w, c.Start);
  w.I32(static_cast<int32_t>(c.Orders.size()));
  for (const TFilmOrder& o : c.Orders) {
    w.I32(o.At);
    for (const uint8_t v : {o.Obj, o.Task, o.MoveState, o.AiTask}) w.U8(v);
  }
  w.I32(static_cast<int32_t>(c.Loads.size()));
  for (const TFilmLoad& l : c.Loads) {
    w.I32(l.At);
    PutState(w, l.State);
  }
  return packed ? Packed(w.Bytes) : w.Bytes;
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
  TReader r(bytes.substr(sizeof Magic));
  const uint8_t version = r.U8();
  if (r.Fault.empty() && version != PlainVersion)
    return "it is of version " + std::to_string(version) + ", this game reads versions " +
           std::to_string(PlainVersion) + " and " + std::to_string(PackedVersion);
  TFilmCompanion read;
  const int32_t len = r.I32();
  const uint8_t start = r.U8();
  if (!r.Fault.empty()) return r.Fault;
  if (len < 0 || len >= FilmSlots)
    return "it goes with a film of " + std::to_string(len) + " records, more than a film holds";
  if (start > 1) return "its start mark is neither yes nor no";
  if (start == 1) {
    read.HasStart = true;
    read.Start = GetState(r);
    if (r.Fault.empty())
      if (const std::string f = StateFault(read.Start); !f.empty()) r.Fail("its start state is unsound: " + f);
    const int32_t orders = r.I32();
    if (r.Fault.empty() && (orders < 0 || size_t(orders) > bytes.size() / 8))
      r.Fail("it declares " + std::to_string(orders) + " orders, more than the file can hold");
    for (int32_t n = 0; n < orders && r.Fault.empty(); ++n) {
      TFilmOrder o;
      o.At = r.I32();
      o.Obj = r.U8();
      o.Task = r.U8();
      o.MoveState = r.U8();
      o.AiTask = r.U8();
      if (!r.Fault.empty()) break;
      const int32_t after = read.Orders.empty() ? 1 : read.Orders.back().At;
      if (o.At < after || o.At > len)
        r.Fail("order " + std::to_string(n + 1) + " stands at record " + std::to_string(o.At) + ", out of order");
      else if (o.Obj < 1)
        r.Fail("order " + std::to_string(n + 1) + " names no object");
      read.Orders.push_back(o);
    }
    const int32_t loads = r.I32();
    if (r.Fault.empty() && (loads < 0 || size_t(loads) > bytes.size() / 1000))
      r.Fail("it declares " + std::to_string(loads) + " loaded games, more than the file can hold");
    for (int32_t n = 0; n < loads && r.Fault.empty(); ++n) {
      TFilmLoad l;
      l.At = r.I32();
      l.State = GetState(r);
      if (!r.Fault.empty()) break;
      const int32_t after = read.Loads.empty() ? 1 : read.Loads.back().At;
      if (l.At < after || l.At > len)
        r.Fail("loaded game " + std::to_string(n + 1) + " stands at record " + std::to_string(l.At) + ", out of order");
      else if (const std::string f = StateFault(l.State); !f.empty())
        r.Fail("loaded game " + std::to_string(n + 1) + " is unsound: " + f);
      read.Loads.push_back(std::move(l));
    }
  }
  if (!r.Fault.empty()) return r.Fault;
  if (r.Left()) return "it goes on after its end";
  c = std::move(read);
  filmLen = len;
  return "";
}
