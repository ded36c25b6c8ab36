// SPDX-License-Identifier: GPL-3.0-or-later
// The column tables of the saved game's three kinds of line, the writer and
// the reader they drive, and the checks that keep a bad file out of the game.
#include "game/SaveFormat.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "game/General.h"

namespace {

// ---- The lines as plain numbers ------------------------------------------
struct THeaderLine {
  int32_t MapWidth = 0, MapHeight = 0, ViewX = 0, ViewY = 0;
  int32_t RuleExperience = 0, CurPlayer = 0, PlayerCount = 0, SelObj = 0, Wind = 0;
  int32_t PlayerObjs[MaxPlayers] = {}, PlayerKind[MaxPlayers] = {};
  int32_t RuleBuildForts = 0, RuleBuildShips = 0, RuleBuildCannons = 0, RuleLayMines = 0;
};

struct TMapLine {
  int32_t Obj = 0, Ter = 0;
  int32_t Quarter[4] = {};  // KVGrid [2x][2y], [2x+1][2y], [2x][2y+1], [2x+1][2y+1]
};

struct TObjLine {
  int32_t Owner = 0, Cls = 0, X = 0, Y = 0, Armor = 0, Shots = 0, MoveState = 0, Salvo = 0, Hit = 0, Task = 0;
};

// ---- The columns -----------------------------------------------------------
enum TWriteKind : uint8_t {
  wkInt3,   // zero-filled to three characters
  wkInt2,   // "07", "-3", "42"
  wkDigit,  // one decimal digit
  wkHex4,   // four upper-case hexadecimal digits
};

// The characters a column of each kind takes.
constexpr int KindWidth(TWriteKind kind) {
  constexpr int widths[] = {3, 2, 1, 4};
  return widths[kind];
}

// Where a column's value lies in its line: a member, or an element of a
// member of four (one per player, one per quarter).
template <class TLine>
struct TField {
  int32_t TLine::*Member = nullptr;
  int32_t (TLine::*Four)[4] = nullptr;
  int Index = 0;
};

template <class TLine>
struct TColumn {
  int Pos, Len;  // counted from 1
  TWriteKind Kind;
  int32_t Min, Max;  // what the reader accepts
  TField<TLine> Field;
  const char* Name;
};

// The value of column I in line, reached at compile time: no call per column.
template <const auto& Columns, size_t I, class TLine>
int32_t& FieldOf(TLine& line) {
  constexpr auto field = Columns[I].Field;
  if constexpr (field.Member != nullptr)
    return line.*field.Member;
  else
    return (line.*field.Four)[field.Index];
}

// The columns follow one another from the first character to the line's
// last, each as wide as its kind is written: the writer fills a line in
// place, column after column, with nothing between them.
template <class TLine, size_t N>
constexpr bool ColumnsFillTheLine(const TColumn<TLine> (&columns)[N], int length) {
  int next = 1;
  for (const TColumn<TLine>& c : columns) {
    if (c.Pos != next || c.Len != KindWidth(c.Kind)) return false;
    next += c.Len;
  }
  return next == length + 1;
}

#define FIELD(TLine, member) \
  TField<TLine> { &TLine::member, nullptr, 0 }
#define ELEMENT(TLine, four, i) \
  TField<TLine> { nullptr, &TLine::four, i }

// clang-format off
constexpr int HeaderLength = 36;
constexpr int PreviousHeaderLength = 34;  // no cannons and mines columns
constexpr TColumn<THeaderLine> HeaderColumns[] = {
  // pos len kind     min  max  field                                          name
  {  1, 3, wkInt3,   72, 120, FIELD(THeaderLine, MapWidth),         "map width"},
  {  4, 3, wkInt3,   24,  88, FIELD(THeaderLine, MapHeight),        "map height"},
  {  7, 3, wkInt3,    0, 120, FIELD(THeaderLine, ViewX),            "view column"},
  { 10, 3, wkInt3,    0,  88, FIELD(THeaderLine, ViewY),            "view row"},
  { 13, 1, wkDigit,   0,   1, FIELD(THeaderLine, RuleExperience),   "experience rule"},
  { 14, 1, wkDigit,   0,   3, FIELD(THeaderLine, CurPlayer),        "current player"},
  { 15, 1, wkDigit,   1,   4, FIELD(THeaderLine, PlayerCount),      "count of players"},
  { 16, 3, wkInt3,    0, 255, FIELD(THeaderLine, SelObj),           "selected object"},
  { 19, 2, wkInt2,   -8,   8, FIELD(THeaderLine, Wind),             "wind"},
  { 21, 2, wkInt2,    0,  99, ELEMENT(THeaderLine, PlayerObjs, 0),  "objects of player 0"},
  { 23, 2, wkInt2,    0,  99, ELEMENT(THeaderLine, PlayerObjs, 1),  "objects of player 1"},
  { 25, 2, wkInt2,    0,  99, ELEMENT(THeaderLine, PlayerObjs, 2),  "objects of player 2"},
  { 27, 2, wkInt2,    0,  99, ELEMENT(THeaderLine, PlayerObjs, 3),  "objects of player 3"},
  { 29, 1, wkDigit,   0,   2, ELEMENT(THeaderLine, PlayerKind, 0),  "kind of player 0"},
  { 30, 1, wkDigit,   0,   2, ELEMENT(THeaderLine, PlayerKind, 1),  "kind of player 1"},
  { 31, 1, wkDigit,   0,   2, ELEMENT(THeaderLine, PlayerKind, 2),  "kind of player 2"},
  { 32, 1, wkDigit,   0,   2, ELEMENT(THeaderLine, PlayerKind, 3),  "kind of player 3"},
  { 33, 1, wkDigit,   0,   1, FIELD(THeaderLine, RuleBuildForts),   "forts rule"},
  { 34, 1, wkDigit,   0,   1, FIELD(THeaderLine, RuleBuildShips),   "ships rule"},
  { 35, 1, wkDigit,   0,   1, FIELD(THeaderLine, RuleBuildCannons), "cannons rule"},
  { 36, 1, wkDigit,   0,   1, FIELD(THeaderLine, RuleLayMines),     "mines rule"},
};

constexpr int CellLineLength = 20;
constexpr TColumn<TMapLine> MapColumns[] = {
  // pos len kind     min    max  field                          name
  {  1, 3, wkInt3,    0,   255, FIELD(TMapLine, Obj),          "cell's object code"},
  {  4, 1, wkDigit,   0,     6, FIELD(TMapLine, Ter),          "terrain"},
  {  5, 4, wkHex4,    0, 65535, ELEMENT(TMapLine, Quarter, 0), "top left quarter"},
  {  9, 4, wkHex4,    0, 65535, ELEMENT(TMapLine, Quarter, 1), "top right quarter"},
  { 13, 4, wkHex4,    0, 65535, ELEMENT(TMapLine, Quarter, 2), "bottom left quarter"},
  { 17, 4, wkHex4,    0, 65535, ELEMENT(TMapLine, Quarter, 3), "bottom right quarter"},
};

constexpr TColumn<TObjLine> ObjColumns[] = {
  // pos len kind     min  max  field                         name
  {  1, 1, wkDigit,   0,   3, FIELD(TObjLine, Owner),     "owner"},
  {  2, 2, wkInt2,    1,  14, FIELD(TObjLine, Cls),       "class"},
  {  4, 3, wkInt3,    0, 120, FIELD(TObjLine, X),         "column"},
  {  7, 3, wkInt3,    0,  88, FIELD(TObjLine, Y),         "row"},
  { 10, 2, wkInt2,    0,  99, FIELD(TObjLine, Armor),     "armor"},
  { 12, 1, wkDigit,   0,   9, FIELD(TObjLine, Shots),     "shots"},
  { 13, 2, wkInt2,    0,  99, FIELD(TObjLine, MoveState), "move state"},
  { 15, 1, wkDigit,   0,   9, FIELD(TObjLine, Salvo),     "salvo"},
  { 16, 2, wkInt2,    0,  99, FIELD(TObjLine, Hit),       "hit percentage"},
  { 18, 3, wkInt3,    0, 255, FIELD(TObjLine, Task),      "task"},
};
// clang-format on

#undef FIELD
#undef ELEMENT

static_assert(ColumnsFillTheLine(HeaderColumns, HeaderLength));
static_assert(ColumnsFillTheLine(MapColumns, CellLineLength));
static_assert(ColumnsFillTheLine(ObjColumns, CellLineLength));
// The line end every line is written with; the reader takes a bare LF too.
constexpr int LineEndLength = 2;

// ---- Writing and reading one line by its columns ---------------------------
// A line's table is a template argument, so that where a column is written or
// read its kind, place and field are known: a line costs a few instructions a
// column rather than a walk through the table (a fuzzer reads millions).

template <class TLine, size_t N>
constexpr int LineLength(const TColumn<TLine> (&columns)[N]) {
  return columns[N - 1].Pos + columns[N - 1].Len - 1;
}

// The digits the writer puts and, for every character, the value the reader
// takes it for as a digit of a decimal and of a hexadecimal column (-1: not a
// digit; lower-case letters are none).
constexpr char HexDigits[] = "0123456789ABCDEF";
template <int Base>
constexpr std::array<int8_t, 256> DigitValues = [] {
  std::array<int8_t, 256> values{};
  values.fill(-1);
  for (int d = 0; d < Base; ++d) values[static_cast<unsigned char>(HexDigits[d])] = int8_t(d);
  return values;
}();

// Writes value into a column of its kind at `at`. The value is first held to
// what the column can show, so that no column ever runs into the next one (a
// count of objects above 99 is written as 99).
template <TWriteKind Kind>
void PutColumn(char* at, int32_t value) {
  if constexpr (Kind == wkInt3) {
    const int32_t v = std::clamp(value, 0, 999);
    at[0] = static_cast<char>('0' + v / 100);
    at[1] = static_cast<char>('0' + v / 10 % 10);
    at[2] = static_cast<char>('0' + v % 10);
  } else if constexpr (Kind == wkInt2) {
    const int32_t v = std::clamp(value, -9, 99);
    at[0] = v < 0 ? '-' : static_cast<char>('0' + v / 10);
    at[1] = static_cast<char>('0' + (v < 0 ? -v : v % 10));
  } else if constexpr (Kind == wkDigit) {
    at[0] = static_cast<char>('0' + std::clamp(value, 0, 9));
  } else {
    const auto v = static_cast<uint32_t>(std::clamp(value, 0, 0xFFFF));
    at[0] = HexDigits[v >> 12];
    at[1] = HexDigits[(v >> 8) & 0xF];
    at[2] = HexDigits[(v >> 4) & 0xF];
    at[3] = HexDigits[v & 0xF];
  }
}

// Writes line at `at` by its columns, with its line end; returns where the
// next line starts.
template <const auto& Columns, class TLine>
char* PutLine(char* at, TLine line) {
  [&]<size_t... I>(std::index_sequence<I...>) {
    (PutColumn<Columns[I].Kind>(at + Columns[I].Pos - 1, FieldOf<Columns, I>(line)), ...);
  }
  (std::make_index_sequence<std::size(Columns)>());
  at += LineLength(Columns);
  *at++ = '\r';
  *at++ = '\n';
  return at;
}

// The number in a column's Len characters at text: decimal with an optional
// minus in front, or upper-case hexadecimal digits. False when the text is
// not such a number. Every digit is looked up and the lot checked at once.
template <TWriteKind Kind, int Len>
bool ParseColumn(const char* text, int32_t& value) {
  constexpr int base = Kind == wkHex4 ? 16 : 10;
  // A decimal column of more than one character may start with a minus,
  // which then counts as a digit 0.
  const bool minus = Kind != wkHex4 && Len > 1 && text[0] == '-';
  const char first = minus ? '0' : text[0];
  int32_t v = 0, all = 0;
  const auto take = [&](char ch) {
    // NOLINTNEXTLINE(bugprone-signed-char-misuse): the table holds numbers, -1 for no digit, not characters
    const int32_t digit = DigitValues<base>[static_cast<unsigned char>(ch)];
    v = base * v + digit;
    all |= digit;
  };
  [&]<size_t... K>(std::index_sequence<K...>) { (take(K == 0 ? first : text[K]), ...); }
  (std::make_index_sequence<Len>());
  if (all < 0) return false;
  value = minus ? -v : v;
  return true;
}

// The least and the most a column of its kind and width can hold as text.
constexpr int32_t LeastReadable(TWriteKind kind, int len) {
  return kind == wkHex4 || len == 1 ? 0 : -(len == 2 ? 9 : 99);
}
constexpr int32_t MostReadable(TWriteKind kind, int len) {
  return kind == wkHex4 ? 0xFFFF : len == 1 ? 9 : len == 2 ? 99 : 999;
}

// Where a line is wrong: the column, and its value when it is a number.
struct TColumnFault {
  size_t Column = 0;
  bool Number = false;
  int32_t Value = 0;
};

// Reads column I of a line long enough for it, unless the column ends
// beyond Within. False, with the fault, when it is wrong.
template <const auto& Columns, size_t I, int Within, class TLine>
bool ReadColumn(const char* text, TLine& line, TColumnFault& fault) {
  constexpr const auto& c = Columns[I];
  if constexpr (c.Pos + c.Len - 1 <= Within) {
    int32_t value = 0;
    if (!ParseColumn<c.Kind, c.Len>(text + (c.Pos - 1), value)) {
      fault = {I, false, 0};
      return false;
    }
    if constexpr (c.Min > LeastReadable(c.Kind, c.Len) || c.Max < MostReadable(c.Kind, c.Len)) {
      if (value < c.Min || value > c.Max) {
        fault = {I, true, value};
        return false;
      }
    }
    FieldOf<Columns, I>(line) = value;
  }
  return true;
}

// A column's fault in words, made only when there is one: a sound file has
// thousands of columns.
template <class TLine>
std::string ColumnFaultText(const TColumn<TLine>& c, const TColumnFault& fault, std::string_view text) {
  const std::string what = std::string("the ") + c.Name + " (columns " + std::to_string(c.Pos) + "-" +
                           std::to_string(c.Pos + c.Len - 1) + ")";
  if (!fault.Number)
    return what + " \"" + ShownBytes(text.substr(size_t(c.Pos - 1), size_t(c.Len))) + "\" is not a number";
  return what + " is " + std::to_string(fault.Value) + ", outside " + std::to_string(c.Min) + ".." +
         std::to_string(c.Max);
}

// Reads the columns of line that end within its first Within characters.
// Returns "" or what is wrong.
template <const auto& Columns, int Within, class TLine>
std::string ReadLine(std::string_view text, TLine& line) {
  constexpr int needed = [] {
    int end = 0;
    for (const auto& c : Columns)
      if (c.Pos + c.Len - 1 <= Within) end = std::max(end, c.Pos + c.Len - 1);
    return end;
  }();
  if (text.size() < size_t(needed))
    return "the line is too short (" + std::to_string(text.size()) + " characters, " + std::to_string(needed) +
           " needed)";
  TColumnFault fault;
  const bool sound = [&]<size_t... I>(std::index_sequence<I...>) {
    return (ReadColumn<Columns, I, Within>(text.data(), line, fault) && ...);
  }
  (std::make_index_sequence<std::size(Columns)>());
  return sound ? "" : ColumnFaultText(Columns[fault.Column], fault, text);
}

// ---- The lines and the game state, both ways --------------------------------

// The index slot i will have once the free slots before it are left out; 0
// when nothing present is selected.
int32_t CompactedIndex(const TGameState& s, int32_t i) {
  if (i < 1 || i > MaxObjects || !IsPresent(s.Match.ObjTable[i])) return 0;
  int32_t free = 0;
  for (int j = 1; j < i; ++j) free += IsPresent(s.Match.ObjTable[j]) ? 0 : 1;
  return i - free;
}

THeaderLine HeaderOf(const TGameState& s) {
  THeaderLine h;
  h.MapWidth = s.Match.MapWidth;
  h.MapHeight = s.Match.MapHeight;
  h.ViewX = s.Screen.ViewX;
  h.ViewY = s.Screen.ViewY;
  h.RuleExperience = s.Match.RuleExperience;
  h.CurPlayer = s.Match.CurPlayer;
  h.PlayerCount = s.Match.PlayerCount;
  h.SelObj = CompactedIndex(s, s.Match.SelObj);
  h.Wind = s.Match.Wind;
  for (int p = 0; p < MaxPlayers; ++p) {
    h.PlayerObjs[p] = s.Match.PlayerObjs[p];
    h.PlayerKind[p] = s.Match.PlayerKind[p];
  }
  h.RuleBuildForts = s.Match.RuleBuildForts;
  h.RuleBuildShips = s.Match.RuleBuildShips;
  h.RuleBuildCannons = s.Match.RuleBuildCannons;
  h.RuleLayMines = s.Match.RuleLayMines;
  return h;
}

void ApplyHeader(const THeaderLine& h, TGameState& s) {
  s.Match.MapWidth = h.MapWidth;
  s.Match.MapHeight = h.MapHeight;
  s.Screen.ViewX = h.ViewX;
  s.Screen.ViewY = h.ViewY;
  s.Match.RuleExperience = h.RuleExperience;
  s.Match.CurPlayer = h.CurPlayer;
  s.Match.PlayerCount = h.PlayerCount;
  s.Match.SelObj = h.SelObj;
  s.Match.Wind = h.Wind;
  for (int p = 0; p < MaxPlayers; ++p) {
    s.Match.PlayerObjs[p] = static_cast<uint8_t>(h.PlayerObjs[p]);
    s.Match.PlayerKind[p] = static_cast<uint8_t>(h.PlayerKind[p]);
  }
  s.Match.RuleBuildForts = h.RuleBuildForts;
  s.Match.RuleBuildShips = h.RuleBuildShips;
  s.Match.RuleBuildCannons = h.RuleBuildCannons;
  s.Match.RuleLayMines = h.RuleLayMines;
}

TMapLine MapLineOf(const TGameState& s, int x, int y) {
  TMapLine m;
  m.Obj = s.Match.MapCells[x][y].Obj;
  m.Ter = s.Match.MapCells[x][y].Ter;
  for (int q = 0; q < 4; ++q) m.Quarter[q] = s.Match.KVGrid[2 * x + q % 2][2 * y + q / 2];
  return m;
}

void ApplyMapLine(const TMapLine& m, TGameState& s, int x, int y) {
  s.Match.MapCells[x][y].Obj = static_cast<uint8_t>(m.Obj);
  s.Match.MapCells[x][y].Ter = static_cast<uint8_t>(m.Ter);
  for (int q = 0; q < 4; ++q) s.Match.KVGrid[2 * x + q % 2][2 * y + q / 2] = static_cast<uint16_t>(m.Quarter[q]);
}

TObjLine ObjLineOf(const TObjRec& o) {
  return {o.Owner, o.Cls, o.X, o.Y, o.Armor, o.Shots, o.MoveState, o.Salvo, o.Hit, o.Task};
}

// CanFire and AiTask are not stored: they keep what the slot held.
void ApplyObjLine(const TObjLine& l, TObjRec& o) {
  o.Owner = static_cast<uint8_t>(l.Owner);
  o.Cls = static_cast<uint8_t>(l.Cls);
  o.X = static_cast<uint8_t>(l.X);
  o.Y = static_cast<uint8_t>(l.Y);
  o.Armor = static_cast<uint8_t>(l.Armor);
  o.Shots = static_cast<uint8_t>(l.Shots);
  o.MoveState = static_cast<uint8_t>(l.MoveState);
  o.Salvo = static_cast<uint8_t>(l.Salvo);
  o.Hit = static_cast<uint8_t>(l.Hit);
  o.Task = static_cast<uint8_t>(l.Task);
}

// ---- The file as lines ---------------------------------------------------------

// The lines of a text, each without its CR LF (or bare LF); a last line
// without an end counts too.
class TLineReader {
public:
  explicit TLineReader(std::string_view text) : Text(text) {}
  bool Next(std::string_view& line) {
    if (At >= Text.size()) return false;
    size_t end = Text.find('\n', At);
    const size_t stop = end == std::string_view::npos ? Text.size() : end;
    line = Text.substr(At, stop - At);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    At = end == std::string_view::npos ? Text.size() : end + 1;
    ++Number;
    return true;
  }
  int Number = 0;  // of the line last taken, from 1

private:
  std::string_view Text;
  size_t At = 0;
};

std::string AtLine(int n, const std::string& what) { return "line " + std::to_string(n) + ": " + what; }

std::string CellText(int x, int y) { return '(' + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// The previous version knew classes 1..11, the fort as 10 and the citadel as
// 11; the three cannons came later, before them.
bool RaisePreviousClass(int32_t& cls) {
  if (cls > 11) return false;
  if (cls >= 10) cls += 3;
  return true;
}

}  // namespace

std::string SavedGameText(const TGameState& s) {
  const int w = std::clamp(s.Match.MapWidth, 0, MaxMapCols - 1);
  const int h = std::clamp(s.Match.MapHeight, 0, MaxMapRows - 1);
  int objects = 0;
  for (int i = 1; i <= MaxObjects; ++i) objects += IsPresent(s.Match.ObjTable[i]) ? 1 : 0;
  // Every line has its fixed length, so the file's is known before it is written.
  std::string text(size_t(HeaderLength + LineEndLength) + size_t(w * h + objects) * (CellLineLength + LineEndLength),
                   '\0');
  char* at = PutLine<HeaderColumns>(text.data(), HeaderOf(s));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) at = PutLine<MapColumns>(at, MapLineOf(s, x, y));
  for (int i = 1; i <= MaxObjects; ++i)
    if (IsPresent(s.Match.ObjTable[i])) at = PutLine<ObjColumns>(at, ObjLineOf(s.Match.ObjTable[i]));
  return text;
}

// NOLINTNEXTLINE(readability-function-cognitive-complexity): every section checked in order before the game changes
std::string ReadSavedGame(std::string_view text, TGameState& s) {
  TLineReader lines(text);
  std::string_view line;

  // The header.
  if (!lines.Next(line)) return AtLine(1, "the file is empty");
  const bool previous = static_cast<int>(line.size()) <= PreviousHeaderLength;
  THeaderLine h;
  if (std::string fault = previous ? ReadLine<HeaderColumns, PreviousHeaderLength>(line, h)
                                   : ReadLine<HeaderColumns, HeaderLength>(line, h);
      !fault.empty())
    return AtLine(1, fault);
  if (h.ViewX >= h.MapWidth || h.ViewY >= h.MapHeight)
    return AtLine(1, "the view " + CellText(h.ViewX, h.ViewY) + " lies outside the map of " +
                         std::to_string(h.MapWidth) + " x " + std::to_string(h.MapHeight));
  if (previous) {
    // Every player of the previous version was a person; it had neither
    // cannons to build nor mines to lay. The kinds still tell who is there;
    // a file that marks nobody has its first players present.
    const bool marked =
        std::any_of(std::begin(h.PlayerKind), std::end(h.PlayerKind), [](int32_t kind) { return kind != pkNone; });
    for (int p = 0; p < MaxPlayers; ++p) {
      const bool present = marked ? h.PlayerKind[p] != pkNone : p < h.PlayerCount;
      h.PlayerKind[p] = present ? pkHuman : pkNone;
    }
    h.RuleBuildCannons = 0;
    h.RuleLayMines = 0;
  }
  int present = 0;
  for (int32_t kind : h.PlayerKind) present += kind != pkNone ? 1 : 0;
  if (present == 0) return AtLine(1, "no player is present");
  if (h.PlayerKind[h.CurPlayer] == pkNone)
    return AtLine(1, "the current player " + std::to_string(h.CurPlayer) + " is absent");
  if (h.PlayerCount != present)
    return AtLine(1, "the count of players " + std::to_string(h.PlayerCount) + " disagrees with the " +
                         std::to_string(present) + " players present");
  ApplyHeader(h, s);

  // The map, row by row.
  const int width = h.MapWidth, height = h.MapHeight;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (!lines.Next(line))
        return AtLine(lines.Number + 1, "the file ends before the map does (" + std::to_string(width * height) +
                                            " map lines after the header)");
      TMapLine m;
      if (std::string fault = ReadLine<MapColumns, CellLineLength>(line, m); !fault.empty())
        return AtLine(lines.Number, fault);
      if (m.Ter == 3) return AtLine(lines.Number, "the terrain code 3 is not used");
      if (previous && m.Obj != 0) {
        int32_t cls = CellClass(static_cast<uint8_t>(m.Obj));
        if (!RaisePreviousClass(cls))
          return AtLine(lines.Number, "the cell's object code " + std::to_string(m.Obj) + " holds class " +
                                          std::to_string(cls) + ", which the previous version did not have");
        m.Obj = CellCode(cls, CellOwner(static_cast<uint8_t>(m.Obj)));
      }
      ApplyMapLine(m, s, x, y);
    }
  }

  // The objects, into slots 1, 2, 3 ... up to the end of the file.
  const int firstObjectLine = lines.Number + 1;
  auto mapLine = [&](int x, int y) { return 2 + y * width + x; };
  // Which object's slot stands on each cell (0 = none yet); slot k was read
  // from line firstObjectLine + k - 1.
  auto standing = std::make_unique<uint8_t[][MaxMapRows]>(MaxMapCols);
  for (int i = 1; i <= MaxObjects; ++i) s.Match.ObjTable[i].Owner = ownFree;
  int count = 0;
  while (lines.Next(line)) {
    if (count == MaxObjects) return AtLine(lines.Number, "more than " + std::to_string(MaxObjects) + " objects");
    TObjLine o;
    if (std::string fault = ReadLine<ObjColumns, CellLineLength>(line, o); !fault.empty())
      return AtLine(lines.Number, fault);
    if (previous && !RaisePreviousClass(o.Cls))
      return AtLine(lines.Number, "the class " + std::to_string(o.Cls) + " did not exist in the previous version");
    if (o.X >= width || o.Y >= height)
      return AtLine(lines.Number, "the object stands at " + CellText(o.X, o.Y) + ", outside the map");
    uint8_t& other = standing[o.X][o.Y];
    if (other != 0)
      return AtLine(lines.Number, "the cell " + CellText(o.X, o.Y) + " already holds the object of line " +
                                      std::to_string(firstObjectLine + other - 1));
    other = static_cast<uint8_t>(count + 1);
    const int code = CellCode(o.Cls, o.Owner);
    if (s.Match.MapCells[o.X][o.Y].Obj != code)
      return AtLine(lines.Number, "the object's code " + std::to_string(code) + " disagrees with the code " +
                                      std::to_string(s.Match.MapCells[o.X][o.Y].Obj) + " of its cell " +
                                      CellText(o.X, o.Y) + " (line " + std::to_string(mapLine(o.X, o.Y)) + ")");
    ApplyObjLine(o, s.Match.ObjTable[++count]);
  }

  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (s.Match.MapCells[x][y].Obj != 0 && standing[x][y] == 0)
        return AtLine(mapLine(x, y), "the cell " + CellText(x, y) + " holds the object code " +
                                         std::to_string(s.Match.MapCells[x][y].Obj) + " but no object stands there");
  if (s.Match.SelObj > count)
    return AtLine(1, "the selected object " + std::to_string(s.Match.SelObj) + " is beyond the " +
                         std::to_string(count) + " objects of the file (from line " + std::to_string(firstObjectLine) +
                         ")");

  // A present player's count of objects is the objects it owns, whatever
  // the header says: the objects have been checked against the map, the
  // count only follows from them (and is written as 99 when it is more). A
  // file whose count disagrees still holds a whole game, so it loads
  // corrected. An absent player's count, which nothing reads, stays as
  // written (the setup's total, as a new game leaves it).
  int owned[MaxPlayers] = {};
  for (int i = 1; i <= count; ++i) ++owned[s.Match.ObjTable[i].Owner];
  for (int p = 0; p < MaxPlayers; ++p)
    if (s.Match.PlayerKind[p] != pkNone) s.Match.PlayerObjs[p] = static_cast<uint8_t>(owned[p]);
  return "";
}

std::string SavFileName(const std::string& name) {
  std::string ext = ExtOf(name);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char ch) { return std::tolower(ch); });
  return ext == "sav" ? name : name + ".sav";
}
