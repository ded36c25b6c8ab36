// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of the match's field table and the walks every user shares.
#include "game/MatchFields.h"

#include <cstring>
#include <type_traits>

#include "game/Classes.h"

namespace {

std::string Str(int64_t v) { return std::to_string(v); }

// Offsets rise from 0 without a gap, 1 + 1 bytes for a two-byte cell, which is what lets Raw()
// accept the row and whole maps be compared with one memcmp.
constexpr TFieldPart CellParts[] = {
    {"Obj", offsetof(TCell, Obj), 1},
    {"Ter", offsetof(TCell, Ter), 1},
};
// Twelve one-byte parts in the order they lie in TObjRec. A member added there needs its part here
// at the same place, or Raw() turns false and differences in it go unnamed.
constexpr TFieldPart ObjectParts[] = {
    {"Owner", offsetof(TObjRec, Owner), 1},
    {"Cls", offsetof(TObjRec, Cls), 1},
    {"X", offsetof(TObjRec, X), 1},
    {"Y", offsetof(TObjRec, Y), 1},
    {"Armor", offsetof(TObjRec, Armor), 1},
    {"Shots", offsetof(TObjRec, Shots), 1},
    {"MoveState", offsetof(TObjRec, MoveState), 1},
    {"Salvo", offsetof(TObjRec, Salvo), 1},
    {"CanFire", offsetof(TObjRec, CanFire), 1},
    {"Hit", offsetof(TObjRec, Hit), 1},
    {"Task", offsetof(TObjRec, Task), 1},
    {"AiTask", offsetof(TObjRec, AiTask), 1},
};
// The parts cover 4 + 4 + 4 + 1 = 13 bytes, but the record is padded to a multiple of four. Raw()
// is therefore false, and this row is compared part by part, so that stray padding bytes never
// count as a difference.
constexpr TFieldPart GameEndParts[] = {
    {"Fallen", offsetof(TGameEnd, Fallen), 4},
    {"By", offsetof(TGameEnd, By), 4},
    {"Turn", offsetof(TGameEnd, Turn), 4},
    {"FromLoad", offsetof(TGameEnd, FromLoad), 1},
};

// The shape of member m: its element type, the counts of its dimensions.
template <class T>
struct TShape {
  using Element = T;
  static constexpr uint16_t Cols = 1, Rows = 1;
};
template <class T, size_t N>
struct TShape<T[N]> {
  using Element = T;
  static constexpr uint16_t Cols = N, Rows = 1;
};
// A two-dimensional member is stored column after column: MapCells[121][91] gives Cols 121 and
// Rows 91, and element i stands at [i / Rows][i % Rows].
template <class T, size_t N, size_t M>
struct TShape<T[N][M]> {
  using Element = T;
  static constexpr uint16_t Cols = N, Rows = M;
};

// Builds one table row at compile time. Shape, element size and signedness are deduced from the
// member's type, so changing a type in TMatch carries through to the row; only range, fault text,
// uses, parts and first element are given by hand.
template <class TMember>
constexpr TMatchField Row(const char* name, size_t offset, int64_t min, int64_t max,
                          std::string (*fault)(const TMatch&, int64_t, int), uint8_t uses,
                          std::span<const TFieldPart> parts = {}, uint16_t first = 0) {
  using E = typename TShape<TMember>::Element;
  static_assert(std::is_trivially_copyable_v<E>);
  // A record has one sign flag for all its parts. TGameEnd is the record that needs it, since
  // Fallen and By hold -1; the parts of cells and objects are unsigned bytes.
  bool isSigned = false;
  if constexpr (std::is_enum_v<E>)
    isSigned = std::is_signed_v<std::underlying_type_t<E>>;
  else if constexpr (std::is_arithmetic_v<E>)
    isSigned = std::is_signed_v<E>;
  else
    isSigned = std::is_same_v<E, TGameEnd>;
  return {name,  offset, TShape<TMember>::Cols, TShape<TMember>::Rows, first, sizeof(E), isSigned, parts, min, max,
          fault, uses};
}

// A row of member m of TMatch.
#define MATCH_ROW(m, ...) Row<decltype(TMatch::m)>(#m, offsetof(TMatch, m), __VA_ARGS__)

// FieldRangeFault passes over a row with a null Fault, so a row given a real range needs a
// function here too.
constexpr auto NoFault = nullptr;
constexpr int64_t Any = 1, Unchecked = 0;  // Min > Max: the row is not range-checked

constexpr uint8_t Kept = fuCompanion | fuShown;
constexpr uint8_t KeptByPlayer = fuCompanion | fuShown | fuByPlayer;

// Serves both MapWidth and MapHeight: it ignores the value handed in and names both sizes,
// whichever is wrong.
std::string MapFault(const TMatch& m, int64_t, int) {
  return "its map of " + Str(m.MapWidth) + "x" + Str(m.MapHeight) + " cells is out of range";
}
std::string RuleFault(const TMatch&, int64_t, int) { return "a rule toggle is neither on nor off"; }

// clang-format off
const TMatchField Fields[] = {
  // Each row: the member, the range a sound match holds (Any, Unchecked: not
  // checked), why a value is out of it, who takes the row; then a record's
  // parts, and the first element that belongs to the match.
  MATCH_ROW(MapCells,        Any, Unchecked, NoFault, Kept, CellParts),
  MATCH_ROW(KVGrid,          Any, Unchecked, NoFault, Kept),
  MATCH_ROW(ObjTable,        Any, Unchecked, NoFault, Kept, ObjectParts, 1),
  MATCH_ROW(PlayerKind,      0, pkComputer,
            [](const TMatch&, int64_t, int p) { return "player " + Str(p) + " is of no known kind"; },   KeptByPlayer),
  MATCH_ROW(ComputerLevel,   0, clTopStored,
            [](const TMatch&, int64_t, int p) { return "player " + Str(p) + " plays at no known level"; }, KeptByPlayer),
  MATCH_ROW(PlayerObjs,      Any, Unchecked, NoFault, KeptByPlayer),
  MATCH_ROW(ShotCount,       Any, Unchecked, NoFault, KeptByPlayer),
  MATCH_ROW(HitCount,        Any, Unchecked, NoFault, KeptByPlayer),
  MATCH_ROW(PlayerCount,     0, MaxPlayers,
            [](const TMatch&, int64_t v, int) { return "it names " + Str(v) + " players"; },             Kept),
  MATCH_ROW(CurPlayer,       -1, MaxPlayers - 1,
            [](const TMatch&, int64_t v, int) { return "its player to move is " + Str(v); },             Kept),
  MATCH_ROW(MapWidth,        1, MaxMapCols, MapFault,                                                       Kept | fuShape),
  MATCH_ROW(MapHeight,       1, MaxMapRows, MapFault,                                                       Kept | fuShape),
  MATCH_ROW(IslandCount,     Any, Unchecked, NoFault, Kept),
  MATCH_ROW(CalmCount,       Any, Unchecked, NoFault, Kept),
  MATCH_ROW(RockCount,       Any, Unchecked, NoFault, Kept),
  MATCH_ROW(ReefCount,       Any, Unchecked, NoFault, Kept),
  MATCH_ROW(MineCount,       Any, Unchecked, NoFault, Kept),
  MATCH_ROW(FortCount,       Any, Unchecked, NoFault, Kept),
  MATCH_ROW(StartCounts,     Any, Unchecked, NoFault, Kept),
  MATCH_ROW(RuleExperience,  0, 1, RuleFault, Kept),
  MATCH_ROW(RuleAroundForts, 0, 1, RuleFault, Kept),
  MATCH_ROW(RuleBuildForts,  0, 1, RuleFault, Kept),
  MATCH_ROW(RuleBuildShips,  0, 1, RuleFault, Kept),
  MATCH_ROW(RuleLayMines,    0, 1, RuleFault, Kept),
  MATCH_ROW(RuleWeakStart,   0, 1, RuleFault, Kept),
  MATCH_ROW(RuleBuildCannons,0, 1, RuleFault, Kept),
  MATCH_ROW(RuleCycling,     0, 1, RuleFault, Kept),
  MATCH_ROW(Wind,            -8, WindCalm,
            [](const TMatch&, int64_t v, int) { return "its wind " + Str(v) + " is out of range"; },     Kept),
  MATCH_ROW(SelObj,          0, MaxObjects,
            [](const TMatch&, int64_t v, int) { return "its selected object " + Str(v) + " is no object"; }, Kept),
  MATCH_ROW(BuildMode,       0, bmFort,
            [](const TMatch&, int64_t, int) { return std::string("its build mode is out of range"); },    Kept | fuLoose),
  // Beyond the companion: the turn's count and the game's end (told by the
  // notices), a computer's turn under way, the dice.
  MATCH_ROW(TurnNumber,      Any, Unchecked, NoFault, fuShown),
  MATCH_ROW(TurnsFromLoad,   Any, Unchecked, NoFault, fuShown),
  MATCH_ROW(GameEnd,         Any, Unchecked, NoFault, fuShown, GameEndParts),
  MATCH_ROW(CompBusy,        Any, Unchecked, NoFault, fuShown),
  MATCH_ROW(Dice,            Any, Unchecked, NoFault, 0),
};
// clang-format on

#undef MATCH_ROW

// Steps in whole elements from the member's start. MapCells[3][4] is element 3 * 91 + 4 = 277, so
// with two-byte cells it lies 554 bytes past the row's Offset.
const uint8_t* At(const TMatch& m, const TMatchField& f, int i) {
  return reinterpret_cast<const uint8_t*>(&m) + f.Offset + size_t(i) * f.Bytes;
}

// A little-endian machine's number of n bytes at p.
int64_t Load(const uint8_t* p, size_t n, bool isSigned) {
  switch (n) {
    case 1:
      // The sign decides how the top bit widens: byte 0xFF becomes -1 in a signed row and 255 in
      // an unsigned one.
      return isSigned ? int64_t(int8_t(*p)) : int64_t(*p);
    case 2: {
      uint16_t v;
      // Copying rather than casting the pointer keeps the read valid whatever the alignment or the
      // stored type.
      std::memcpy(&v, p, 2);
      return isSigned ? int64_t(int16_t(v)) : int64_t(v);
    }
    case 4: {
      uint32_t v;
      std::memcpy(&v, p, 4);
      return isSigned ? int64_t(int32_t(v)) : int64_t(v);
    }
    // Reads eight bytes for every size but 1, 2 and 4, so a larger record such as TGameEnd must be
    // read by part.
    default: {
      uint64_t v;
      std::memcpy(&v, p, 8);
      // A value with its top bit set comes out negative; equality between two such values still
      // holds.
      return static_cast<int64_t>(v);
    }
  }
}

// Element i's name: "Wind", "PlayerKind[2]", "MapCells[3][4]".
std::string ElementName(const TMatchField& f, int i) {
  std::string name = f.Name;
  if (f.Count() == 1) return name;
  if (f.Rows == 1) return name + "[" + Str(i) + "]";
  // Undoes the flat numbering: with 91 rows, element 277 is [277 / 91][277 % 91], that is [3][4].
  return name + "[" + Str(i / f.Rows) + "][" + Str(i % f.Rows) + "]";
}

// The walk can't be stopped early. A visitor that wants only the first finding must return at once
// when it already has one, as the two searches below do.
template <class TVisit>
void EachRow(TFieldUse use, TVisit visit) {
  // The map's size first: a difference there says more than the cells do.
  for (const TMatchField& f : Fields)
    if (f.Takes(use) && f.Takes(fuShape)) visit(f);
  for (const TMatchField& f : Fields)
    if (f.Takes(use) && !f.Takes(fuShape)) visit(f);
}

}  // namespace

bool TMatchField::Raw() const {
  size_t covered = 0;
  for (const TFieldPart& p : Parts) {
    // A part that starts later than the bytes covered so far leaves a gap, and one that starts
    // earlier is out of order or overlaps; either way the memory isn't simply the parts in turn.
    if (p.Offset != covered) return false;
    covered += p.Bytes;
  }
  return Parts.empty() || covered == Bytes;
}

// Gives the table's own order, unlike EachRow, which moves the shape rows to the front.
std::span<const TMatchField> MatchFields() { return Fields; }

int64_t FieldValue(const TMatch& m, const TMatchField& f, int i, int part) {
  const uint8_t* p = At(m, f, i);
  // Without a part the whole element is read as one number, which has a meaning only for rows
  // without Parts.
  if (part < 0) return Load(p, f.Bytes, f.Signed);
  const TFieldPart& fp = f.Parts[size_t(part)];
  return Load(p + fp.Offset, fp.Bytes, f.Signed);
}

std::string FirstFieldDifference(const TMatch& a, const TMatch& b, TFieldUse use, uint8_t skip) {
  std::string where;
  EachRow(use, [&](const TMatchField& f) {
    if (!where.empty() || (f.Uses & skip) != 0) return;
    // Starts at element First: for ObjTable that skips the 12 bytes of entry 0 and compares the
    // other 255 entries.
    const size_t from = f.Offset + size_t(f.First) * f.Bytes, bytes = size_t(f.Count() - f.First) * f.Bytes;
    // Equal bytes settle a raw row. Unequal bytes, or a row with padding, go on to the loop, which
    // finds and names the value.
    if (f.Raw() && std::memcmp(reinterpret_cast<const uint8_t*>(&a) + from, reinterpret_cast<const uint8_t*>(&b) + from,
                               bytes) == 0)
      return;  // the usual case, at memory's speed
    for (int i = f.First; i < f.Count() && where.empty(); ++i) {
      const int parts = f.Parts.empty() ? 1 : int(f.Parts.size());
      for (int k = 0; k < parts && where.empty(); ++k) {
        const int part = f.Parts.empty() ? -1 : k;
        const int64_t x = FieldValue(a, f, i, part), y = FieldValue(b, f, i, part);
        if (x == y) continue;
        where = ElementName(f, i) + (part < 0 ? "" : std::string(".") + f.Parts[size_t(k)].Name) + " " + Str(x) +
                " / " + Str(y);
      }
    }
  });
  return where;
}

std::string FieldRangeFault(const TMatch& m, TFieldUse use) {
  std::string fault;
  EachRow(use, [&](const TMatchField& f) {
    // Keeps the first fault found, and skips rows whose Min of 1 above Max of 0 marks them as
    // unchecked.
    if (!fault.empty() || f.Min > f.Max || f.Fault == nullptr) return;
    for (int i = f.First; i < f.Count() && fault.empty(); ++i) {
      const int64_t v = FieldValue(m, f, i);
      // The element's number goes along with the value, so PlayerKind[2] holding 3, above
      // pkComputer, is told as player 2.
      if (v < f.Min || v > f.Max) fault = f.Fault(m, v, i);
    }
  });
  return fault;
}

std::string MatchContentsFault(const TMatch& m) {
  // Looks at the whole storage, cells beyond MapWidth and MapHeight included. Cells and objects
  // are checked separately, not against each other.
  for (int x = 0; x < MaxMapCols; ++x)
    for (int y = 0; y < MaxMapRows; ++y) {
      const TCell& c = m.MapCells[x][y];
      // An Obj of 69 splits into class 5 and owner 4, and is refused because owners end at 3. The
      // wreck mark may reach MaxPlayers itself, as it holds owner + 1.
      if (CellClass(c.Obj) > clsCitadel || CellOwner(c.Obj) >= MaxPlayers || WreckMark(c.Ter) > MaxPlayers)
        return "map cell " + Str(x) + "," + Str(y) + " holds no known object or wreck";
    }
  for (int i = 1; i <= MaxObjects; ++i) {
    const TObjRec& o = m.ObjTable[i];
    // A free slot's other bytes are left unread, so leftovers in them are no fault.
    if (o.Owner == ownFree) continue;
    // Owner 4 and those above 5 are caught here. The place is measured against the match's own map
    // size, whose range is checked by FieldRangeFault, not here.
    if (o.Owner >= MaxPlayers || o.Cls < clsCutter || o.Cls > clsCitadel || o.X >= m.MapWidth || o.Y >= m.MapHeight)
      return "object " + Str(i) + " has no known owner, class or place on the map";
  }
  return "";
}

// Rows that don't take the use, and elements before First, keep what the target held. Bytes are
// copied as they lie, padding included, which TMatch allows by being trivially copyable.
void CopyFields(const TMatch& from, TMatch& to, TFieldUse use) {
  EachRow(use, [&](const TMatchField& f) {
    const size_t at = f.Offset + size_t(f.First) * f.Bytes;
    std::memcpy(reinterpret_cast<uint8_t*>(&to) + at, reinterpret_cast<const uint8_t*>(&from) + at,
                size_t(f.Count() - f.First) * f.Bytes);
  });
}
