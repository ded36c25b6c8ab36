// SPDX-License-Identifier: GPL-3.0-or-later
// The column tables of the saved game's three kinds of line, the writer and
// the reader they drive, and the checks that keep a bad file out of the game.
#include "game/SaveFormat.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <iterator>
#include <memory>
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
  wkInt3,   // IntTo3: zero-filled to three characters
  wkInt2,   // IntTo2: "07", "-3", "42"
  wkDigit,  // one decimal digit
  wkHex4,   // four upper-case hexadecimal digits (PadTo4), read with HexTo16
};

template <class TLine>
struct TColumn {
  int Pos, Len;  // counted from 1
  TWriteKind Kind;
  int32_t Min, Max;  // what the reader accepts
  int32_t& (*Field)(TLine&);
  const char* Name;
};

#define FIELD(TLine, member) [](TLine& l) -> int32_t& { return l.member; }

// clang-format off
constexpr int HeaderLength = 36;
constexpr int PreviousHeaderLength = 34;  // no cannons and mines columns
const TColumn<THeaderLine> HeaderColumns[] = {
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
  { 21, 2, wkInt2,    0,  99, FIELD(THeaderLine, PlayerObjs[0]),    "objects of player 0"},
  { 23, 2, wkInt2,    0,  99, FIELD(THeaderLine, PlayerObjs[1]),    "objects of player 1"},
  { 25, 2, wkInt2,    0,  99, FIELD(THeaderLine, PlayerObjs[2]),    "objects of player 2"},
  { 27, 2, wkInt2,    0,  99, FIELD(THeaderLine, PlayerObjs[3]),    "objects of player 3"},
  { 29, 1, wkDigit,   0,   2, FIELD(THeaderLine, PlayerKind[0]),    "kind of player 0"},
  { 30, 1, wkDigit,   0,   2, FIELD(THeaderLine, PlayerKind[1]),    "kind of player 1"},
  { 31, 1, wkDigit,   0,   2, FIELD(THeaderLine, PlayerKind[2]),    "kind of player 2"},
  { 32, 1, wkDigit,   0,   2, FIELD(THeaderLine, PlayerKind[3]),    "kind of player 3"},
  { 33, 1, wkDigit,   0,   1, FIELD(THeaderLine, RuleBuildForts),   "forts rule"},
  { 34, 1, wkDigit,   0,   1, FIELD(THeaderLine, RuleBuildShips),   "ships rule"},
  { 35, 1, wkDigit,   0,   1, FIELD(THeaderLine, RuleBuildCannons), "cannons rule"},
  { 36, 1, wkDigit,   0,   1, FIELD(THeaderLine, RuleLayMines),     "mines rule"},
};

constexpr int CellLineLength = 20;
const TColumn<TMapLine> MapColumns[] = {
  // pos len kind     min    max  field                          name
  {  1, 3, wkInt3,    0,   255, FIELD(TMapLine, Obj),        "cell's object code"},
  {  4, 1, wkDigit,   0,     6, FIELD(TMapLine, Ter),        "terrain"},
  {  5, 4, wkHex4,    0, 65535, FIELD(TMapLine, Quarter[0]), "top left quarter"},
  {  9, 4, wkHex4,    0, 65535, FIELD(TMapLine, Quarter[1]), "top right quarter"},
  { 13, 4, wkHex4,    0, 65535, FIELD(TMapLine, Quarter[2]), "bottom left quarter"},
  { 17, 4, wkHex4,    0, 65535, FIELD(TMapLine, Quarter[3]), "bottom right quarter"},
};

const TColumn<TObjLine> ObjColumns[] = {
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

// ---- Writing and reading one line by its columns ---------------------------

// The text of value in a column. The value is first held to what the column
// can show, so that no column ever pushes the next one aside (a count of
// objects above 99 is written as 99).
std::string ColumnText(TWriteKind kind, int32_t value) {
  switch (kind) {
    case wkInt3:
      return IntTo3(std::clamp(value, 0, 999));
    case wkInt2:
      return IntTo2(std::clamp(value, -9, 99));
    case wkDigit:
      return std::to_string(std::clamp(value, 0, 9));
    case wkHex4: {
      // Upper-case digits without leading zeros, then filled to four.
      std::string hex;
      for (auto v = static_cast<unsigned>(std::clamp(value, 0, 0xFFFF)); v != 0 || hex.empty(); v /= 16)
        hex.insert(hex.begin(), "0123456789ABCDEF"[v % 16]);
      return PadTo4(hex);
    }
  }
  return "";
}

template <class TLine, size_t N>
std::string WriteLine(TLine line, const TColumn<TLine> (&columns)[N]) {
  std::string text;
  for (const TColumn<TLine>& c : columns) {
    text.resize(std::max(text.size(), size_t(c.Pos + c.Len - 1)), ' ');
    text.replace(size_t(c.Pos - 1), size_t(c.Len), ColumnText(c.Kind, c.Field(line)));
  }
  return text + "\r\n";
}

// The number in a column's text: decimal with an optional minus, or four
// upper-case hexadecimal digits. False when the text is not such a number.
bool ParseColumn(TWriteKind kind, std::string_view text, int32_t& value) {
  if (kind == wkHex4) {
    for (char ch : text)
      if (!std::isdigit(static_cast<unsigned char>(ch)) && !(ch >= 'A' && ch <= 'F')) return false;
    value = HexTo16(std::string(text));
    return true;
  }
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end;
}

// Reads the columns of line that end within its first `within` characters.
// Returns "" or what is wrong.
template <class TLine, size_t N>
std::string ReadLine(std::string_view text, int within, TLine& line, const TColumn<TLine> (&columns)[N]) {
  int needed = 0;
  for (const TColumn<TLine>& c : columns)
    if (c.Pos + c.Len - 1 <= within) needed = std::max(needed, c.Pos + c.Len - 1);
  if (static_cast<int>(text.size()) < needed)
    return "the line is too short (" + std::to_string(text.size()) + " characters, " + std::to_string(needed) +
           " needed)";
  for (const TColumn<TLine>& c : columns) {
    if (c.Pos + c.Len - 1 > within) continue;
    const std::string_view field = text.substr(size_t(c.Pos - 1), size_t(c.Len));
    int32_t value = 0;
    // Put into words only when wrong: a sound file has thousands of columns.
    const auto what = [&] {
      return std::string("the ") + c.Name + " (columns " + std::to_string(c.Pos) + "-" +
             std::to_string(c.Pos + c.Len - 1) + ")";
    };
    if (!ParseColumn(c.Kind, field, value)) return what() + " \"" + ShownBytes(field) + "\" is not a number";
    if (value < c.Min || value > c.Max)
      return what() + " is " + std::to_string(value) + ", outside " + std::to_string(c.Min) + ".." +
             std::to_string(c.Max);
    c.Field(line) = value;
  }
  return "";
}

// ---- The lines and the game state, both ways --------------------------------

// The index slot i will have once the free slots before it are left out; 0
// when nothing present is selected.
int32_t CompactedIndex(const TGameState& s, int32_t i) {
  if (i < 1 || i > MaxObjects || !IsPresent(s.ObjTable[i])) return 0;
  int32_t free = 0;
  for (int j = 1; j < i; ++j) free += IsPresent(s.ObjTable[j]) ? 0 : 1;
  return i - free;
}

THeaderLine HeaderOf(const TGameState& s) {
  THeaderLine h;
  h.MapWidth = s.MapWidth;
  h.MapHeight = s.MapHeight;
  h.ViewX = s.ViewX;
  h.ViewY = s.ViewY;
  h.RuleExperience = s.RuleExperience;
  h.CurPlayer = s.CurPlayer;
  h.PlayerCount = s.PlayerCount;
  h.SelObj = CompactedIndex(s, s.SelObj);
  h.Wind = s.Wind;
  for (int p = 0; p < MaxPlayers; ++p) {
    h.PlayerObjs[p] = s.PlayerObjs[p];
    h.PlayerKind[p] = s.PlayerKind[p];
  }
  h.RuleBuildForts = s.RuleBuildForts;
  h.RuleBuildShips = s.RuleBuildShips;
  h.RuleBuildCannons = s.RuleBuildCannons;
  h.RuleLayMines = s.RuleLayMines;
  return h;
}

void ApplyHeader(const THeaderLine& h, TGameState& s) {
  s.MapWidth = h.MapWidth;
  s.MapHeight = h.MapHeight;
  s.ViewX = h.ViewX;
  s.ViewY = h.ViewY;
  s.RuleExperience = h.RuleExperience;
  s.CurPlayer = h.CurPlayer;
  s.PlayerCount = h.PlayerCount;
  s.SelObj = h.SelObj;
  s.Wind = h.Wind;
  for (int p = 0; p < MaxPlayers; ++p) {
    s.PlayerObjs[p] = static_cast<uint8_t>(h.PlayerObjs[p]);
    s.PlayerKind[p] = static_cast<uint8_t>(h.PlayerKind[p]);
  }
  s.RuleBuildForts = h.RuleBuildForts;
  s.RuleBuildShips = h.RuleBuildShips;
  s.RuleBuildCannons = h.RuleBuildCannons;
  s.RuleLayMines = h.RuleLayMines;
}

TMapLine MapLineOf(const TGameState& s, int x, int y) {
  TMapLine m;
  m.Obj = s.MapCells[x][y].Obj;
  m.Ter = s.MapCells[x][y].Ter;
  for (int q = 0; q < 4; ++q) m.Quarter[q] = s.KVGrid[2 * x + q % 2][2 * y + q / 2];
  return m;
}

void ApplyMapLine(const TMapLine& m, TGameState& s, int x, int y) {
  s.MapCells[x][y].Obj = static_cast<uint8_t>(m.Obj);
  s.MapCells[x][y].Ter = static_cast<uint8_t>(m.Ter);
  for (int q = 0; q < 4; ++q) s.KVGrid[2 * x + q % 2][2 * y + q / 2] = static_cast<uint16_t>(m.Quarter[q]);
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

std::string CellText(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// The previous version knew classes 1..11, the fort as 10 and the citadel as
// 11; the three cannons came later, before them.
bool RaisePreviousClass(int32_t& cls) {
  if (cls > 11) return false;
  if (cls >= 10) cls += 3;
  return true;
}

}  // namespace

std::string SavedGameText(const TGameState& s) {
  std::string text = WriteLine(HeaderOf(s), HeaderColumns);
  const int w = std::clamp(s.MapWidth, 0, MaxMapCols - 1);
  const int h = std::clamp(s.MapHeight, 0, MaxMapRows - 1);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) text += WriteLine(MapLineOf(s, x, y), MapColumns);
  for (int i = 1; i <= MaxObjects; ++i)
    if (IsPresent(s.ObjTable[i])) text += WriteLine(ObjLineOf(s.ObjTable[i]), ObjColumns);
  return text;
}

std::string ReadSavedGame(std::string_view text, TGameState& s) {
  TLineReader lines(text);
  std::string_view line;

  // The header.
  if (!lines.Next(line)) return AtLine(1, "the file is empty");
  const bool previous = static_cast<int>(line.size()) <= PreviousHeaderLength;
  THeaderLine h;
  if (std::string fault = ReadLine(line, previous ? PreviousHeaderLength : HeaderLength, h, HeaderColumns);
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
      if (std::string fault = ReadLine(line, CellLineLength, m, MapColumns); !fault.empty())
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
  // Which object line stands on each cell (0 = none yet).
  auto standing = std::make_unique<int[][MaxMapRows]>(MaxMapCols);
  for (int i = 1; i <= MaxObjects; ++i) s.ObjTable[i].Owner = ownFree;
  int count = 0;
  while (lines.Next(line)) {
    if (count == MaxObjects) return AtLine(lines.Number, "more than " + std::to_string(MaxObjects) + " objects");
    TObjLine o;
    if (std::string fault = ReadLine(line, CellLineLength, o, ObjColumns); !fault.empty())
      return AtLine(lines.Number, fault);
    if (previous && !RaisePreviousClass(o.Cls))
      return AtLine(lines.Number, "the class " + std::to_string(o.Cls) + " did not exist in the previous version");
    if (o.X >= width || o.Y >= height)
      return AtLine(lines.Number, "the object stands at " + CellText(o.X, o.Y) + ", outside the map");
    int& other = standing[o.X][o.Y];
    if (other != 0)
      return AtLine(lines.Number,
                    "the cell " + CellText(o.X, o.Y) + " already holds the object of line " + std::to_string(other));
    other = lines.Number;
    const int code = CellCode(o.Cls, o.Owner);
    if (s.MapCells[o.X][o.Y].Obj != code)
      return AtLine(lines.Number, "the object's code " + std::to_string(code) + " disagrees with the code " +
                                      std::to_string(s.MapCells[o.X][o.Y].Obj) + " of its cell " + CellText(o.X, o.Y) +
                                      " (line " + std::to_string(mapLine(o.X, o.Y)) + ")");
    ApplyObjLine(o, s.ObjTable[++count]);
  }

  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (s.MapCells[x][y].Obj != 0 && standing[x][y] == 0)
        return AtLine(mapLine(x, y), "the cell " + CellText(x, y) + " holds the object code " +
                                         std::to_string(s.MapCells[x][y].Obj) + " but no object stands there");
  if (s.SelObj > count)
    return AtLine(1, "the selected object " + std::to_string(s.SelObj) + " is beyond the " + std::to_string(count) +
                         " objects of the file (from line " + std::to_string(firstObjectLine) + ")");

  // A present player's count of objects is the objects it owns, whatever
  // the header says: the objects have been checked against the map, the
  // count only follows from them (and is written as 99 when it is more). A
  // file whose count disagrees still holds a whole game, so it loads
  // corrected. An absent player's count, which nothing reads, stays as
  // written (the setup's total, as a new game leaves it).
  int owned[MaxPlayers] = {};
  for (int i = 1; i <= count; ++i) ++owned[s.ObjTable[i].Owner];
  for (int p = 0; p < MaxPlayers; ++p)
    if (s.PlayerKind[p] != pkNone) s.PlayerObjs[p] = static_cast<uint8_t>(owned[p]);
  return "";
}

std::string SavFileName(const std::string& name) {
  std::string ext = ExtOf(name);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char ch) { return std::tolower(ch); });
  return ext == "sav" ? name : name + ".sav";
}
