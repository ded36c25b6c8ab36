// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file: read with inih (Debian's libinih, a small, well-kept INI
// parser that only reads), written by hand as plain text.
#include "program/Settings.h"

#include <ini.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <utility>

#include "files/PlayerHome.h"
#include "files/SafeFile.h"
#include "game/General.h"
#include "game/QuickFire.h"
#include "game/Setup.h"
#include "program/CommandLine.h"

namespace {

// Far more than the file ever holds; a larger file is not ours.
constexpr size_t kMaxFileBytes = 64 * 1024;
// The longest line read whole: room for a folder of PATH_MAX bytes, escaped.
constexpr int kMaxLineBytes = 4 * 4096 + 64;
// No screen is wider or taller than this.
constexpr int kMaxWindowSide = 16384;

constexpr const char* kLevelWords[] = {"classic", "admiral", "captain"};  // by stored value
constexpr const char* kKindWords[] = {"none", "human", "computer"};
constexpr const char* kShipKeys[SetupClasses + 1] = {"",         "cutter",   "brig",      "frigate",     "battleship",
                                                     "flagship", "corvette", "steamship", "dreadnought", "monitor"};
// The rule toggles in RuleToggle's order, named as the simulator names them.
constexpr const char* kRuleKeys[8] = {"experience", "around_forts", "build_forts",   "build_ships",
                                      "lay_mines",  "weak_start",   "build_cannons", "cycling"};

constexpr const char* kPictureSizeKey = "picture_size";

// One whole-number key of the file: where it lives in TSettings, its range,
// and, for a choice among words, the words for 0, 1, ...
struct TKey {
  std::string Section, Name;
  std::function<int(const TSettings&)> Get;
  std::function<void(TSettings&, int)> Set;
  int Min = 0, Max = 1, Step = 1;
  std::vector<std::string> Words;
};

TKey MakeKey(const char* section, std::string name, std::function<int(const TSettings&)> get,
             std::function<void(TSettings&, int)> set, int min, int max, int step = 1,
             std::vector<std::string> words = {}) {
  return {section, std::move(name), std::move(get), std::move(set), min, max, step, std::move(words)};
}

TKey Toggle(const char* section, const char* name, bool TSettings::*field) {
  return MakeKey(
      section, name, [field](const TSettings& s) { return s.*field ? 1 : 0; },
      [field](TSettings& s, int v) { s.*field = v != 0; }, 0, 1);
}

TKey Number(const char* section, const char* name, int TSettings::*field, int min, int max, int step = 1) {
  return MakeKey(
      section, name, [field](const TSettings& s) { return s.*field; }, [field](TSettings& s, int v) { s.*field = v; },
      min, max, step);
}

std::string Seat(int p) { return "seat_" + std::to_string(p + 1); }

// Every key in the order the file lists them.
const std::vector<TKey>& Keys() {
  static const std::vector<TKey> keys = [] {
    std::vector<TKey> k;
    k.push_back(Toggle("options", "music", &TSettings::Music));
    k.push_back(Toggle("options", "sound", &TSettings::Sound));
    k.push_back(Toggle("options", "grid", &TSettings::ShowGrid));
    k.push_back(Toggle("options", "time", &TSettings::ShowTime));
    k.push_back(Toggle("options", "animate_moves", &TSettings::AnimMove));
    k.push_back(Toggle("options", "animate_fire", &TSettings::AnimFire));
    k.push_back(Toggle("options", "fast_computer", &TSettings::FastComputer));
    k.push_back(Toggle("options", "classic_pace", &TSettings::ClassicPace));
    k.push_back(Toggle("options", "colour_blind", &TSettings::ColourBlind));
    k.push_back(Number("options", "music_volume", &TSettings::MusicVolume, 0, 100, 10));
    k.push_back(Number("options", "effects_volume", &TSettings::EffectsVolume, 0, 100, 10));
    k.push_back(Toggle("options", "ask_before_cancelling_build", &TSettings::AskBeforeLosingBuild));
    for (int p = 0; p < MaxPlayers; ++p) {
      k.push_back(MakeKey(
          "computer", Seat(p), [p](const TSettings& s) { return static_cast<int>(s.Levels[p]); },
          [p](TSettings& s, int v) { s.Levels[p] = static_cast<TComputerLevel>(v); }, clClassic, clTopStored, 1,
          std::vector<std::string>(std::begin(kLevelWords), std::end(kLevelWords))));
    }
    k.push_back(Toggle("window", "windowed", &TSettings::Windowed));
    // 0 or a size the command line would take; the pair is checked together.
    k.push_back(Number("window", "width", &TSettings::SizeW, 0, kMaxWindowSide));
    k.push_back(Number("window", "height", &TSettings::SizeH, 0, kMaxWindowSide));
    // The whole-number scale of older files, 0 automatic; written as the
    // picture size's whole number (0 for a size between), and read as the
    // picture size when the file has no picture_size.
    k.push_back(MakeKey(
        "window", "scale", [](const TSettings& s) { return s.PictureSize % 100 == 0 ? s.PictureSize / 100 : 0; },
        [](TSettings& s, int v) { s.PictureSize = 100 * v; }, 0, kMaxScalePercent / 100));
    k.push_back(Number("window", kPictureSizeKey, &TSettings::PictureSize, 0, kMaxScalePercent, kScalePercentStep));
    // The setup screen's ranges, as the simulator takes them.
    k.push_back(Number("map", "width", &TSettings::MapWidth, 72, MaxMapCols - 1));
    k.push_back(Number("map", "height", &TSettings::MapHeight, 24, 88));
    k.push_back(Number("map", "islands", &TSettings::Islands, 10, 48));
    k.push_back(Number("map", "calms", &TSettings::Calms, 0, 100));
    k.push_back(Number("map", "rocks", &TSettings::Rocks, 0, 100));
    k.push_back(Number("map", "reefs", &TSettings::Reefs, 0, 100));
    k.push_back(Number("map", "mines", &TSettings::Mines, 0, 100));
    k.push_back(Number("map", "forts", &TSettings::Forts, 0, 3));
    for (int p = 0; p < MaxPlayers; ++p) {
      k.push_back(MakeKey(
          "players", Seat(p), [p](const TSettings& s) { return static_cast<int>(s.Players[p]); },
          [p](TSettings& s, int v) { s.Players[p] = static_cast<uint8_t>(v); }, pkNone, pkComputer, 1,
          std::vector<std::string>(std::begin(kKindWords), std::end(kKindWords))));
    }
    for (int c = 1; c <= SetupClasses; ++c) {
      k.push_back(MakeKey(
          "ships", kShipKeys[c], [c](const TSettings& s) { return s.Ships[c]; },
          [c](TSettings& s, int v) { s.Ships[c] = v; }, 0, 255));
    }
    for (int r = 0; r < 8; ++r) {
      k.push_back(MakeKey(
          "rules", kRuleKeys[r], [r](const TSettings& s) { return s.Rules[r] ? 1 : 0; },
          [r](TSettings& s, int v) { s.Rules[r] = v != 0; }, 0, 1));
    }
    return k;
  }();
  return keys;
}

constexpr const char* kFileSection = "tidereach";
constexpr const char* kFolderSection = "files";
constexpr const char* kFolderKey = "folder";

TSettings FromState(const TGameState& g, const TComputerLevel (&levels)[MaxPlayers]) {
  TSettings s;
  s.Music = g.Options.MusicOn != 0;
  s.Sound = g.Options.SoundOn != 0;
  s.ShowGrid = g.Options.ShowGrid != 0;
  s.ShowTime = g.Options.ShowTime != 0;
  s.AnimMove = g.Options.AnimMove != 0;
  s.AnimFire = g.Options.AnimFire != 0;
  s.ColourBlind = g.Options.ColourBlind != 0;
  s.FastComputer = g.Options.CompDelay == 0;
  s.ClassicPace = g.Options.ClassicPace != 0;
  s.MusicVolume = g.Options.MusicVolume;
  s.EffectsVolume = g.Options.EffectsVolume;
  s.PictureSize = g.Options.PictureSize;
  std::copy(std::begin(levels), std::end(levels), std::begin(s.Levels));
  s.MapWidth = g.Match.MapWidth;
  s.MapHeight = g.Match.MapHeight;
  s.Islands = g.Match.IslandCount;
  s.Calms = g.Match.CalmCount;
  s.Rocks = g.Match.RockCount;
  s.Reefs = g.Match.ReefCount;
  s.Mines = g.Match.MineCount;
  s.Forts = g.Match.FortCount;
  for (int c = 1; c <= SetupClasses; ++c) s.Ships[c] = g.Match.StartCounts[c];
  std::copy(std::begin(g.Match.PlayerKind), std::end(g.Match.PlayerKind), std::begin(s.Players));
  const int32_t rules[8] = {g.Match.RuleExperience,   g.Match.RuleAroundForts, g.Match.RuleBuildForts,
                            g.Match.RuleBuildShips,   g.Match.RuleLayMines,    g.Match.RuleWeakStart,
                            g.Match.RuleBuildCannons, g.Match.RuleCycling};
  for (int r = 0; r < 8; ++r) s.Rules[r] = rules[r] != 0;
  return s;
}

// A value as a complaint shows it: short, whole characters, and nothing a
// terminal acts on.
std::string Shown(std::string_view value) { return ShownBytes(value); }

std::string Joined(const std::vector<std::string>& words, const char* last) {
  std::string out;
  for (size_t i = 0; i < words.size(); ++i) {
    if (i > 0) out += i + 1 == words.size() ? last : ", ";
    out += words[i];
  }
  return out;
}

// The folder is written in double quotes with C escapes, so that any name,
// spaces at its ends or control characters in it included, reads back whole.
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (const char ch : text) {
    const auto u = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (u < 0x20 || u == 0x7f) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", u);
      out += hex;
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

// Undoes Quoted; a value without quotes is taken as it stands. False when
// the quotes or an escape are broken.
bool Unquoted(std::string_view value, std::string& out) {
  out.clear();
  if (value.empty() || value.front() != '"') {
    out = value;
    return true;
  }
  if (value.size() < 2 || value.back() != '"') return false;
  value = value.substr(1, value.size() - 2);
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '"') return false;
    if (value[i] != '\\') {
      out += value[i];
      continue;
    }
    if (++i == value.size()) return false;
    if (value[i] == '"' || value[i] == '\\') {
      out += value[i];
    } else if (value[i] == 'x' && i + 2 < value.size() && HexDigit(value[i + 1]) >= 0 && HexDigit(value[i + 2]) >= 0) {
      out += static_cast<char>(16 * HexDigit(value[i + 1]) + HexDigit(value[i + 2]));
      i += 2;
    } else {
      return false;
    }
  }
  return true;
}

// What one reading of a file gathers: the bytes handed to inih line by line,
// and the settings with what was wrong.
struct TReading {
  std::string_view Text;
  size_t Pos = 0;
  int Line = 0;  // the line inih is working on, from 1
  std::set<int> LongLines;
  TSettings Settings = DefaultSettings();
  std::vector<std::string>* Complaints = nullptr;
  std::set<std::string> Seen, UnknownSections;
  bool HaveVersion = false;
  int PictureSizeGiven = -1;  // picture_size as read, -1 when the file has none

  void Complain(std::string text) { Complaints->push_back(std::move(text)); }
};

// inih's line source (fgets's contract): one line per call, so that
// TReading::Line is the line the handler is called for. A line too long for
// the buffer is cut at its end and the rest skipped, never read as a line of
// its own.
char* NextLine(char* str, int num, void* stream) {
  auto& r = *static_cast<TReading*>(stream);
  if (r.Pos >= r.Text.size() || num < 2) return nullptr;
  ++r.Line;
  const size_t newline = r.Text.find('\n', r.Pos);
  const size_t end = newline == std::string_view::npos ? r.Text.size() : newline + 1;
  size_t n = end - r.Pos;
  const auto room = static_cast<size_t>(num - 1);
  if (n > room) {
    r.LongLines.insert(r.Line);
    r.Complain("line " + std::to_string(r.Line) + " is too long");
    n = room - 1;
    std::memcpy(str, r.Text.data() + r.Pos, n);
    str[n++] = '\n';
  } else {
    std::memcpy(str, r.Text.data() + r.Pos, n);
  }
  str[n] = '\0';
  r.Pos = end;
  return str;
}

// A whole number and nothing else.
bool ToInt(std::string_view text, int& value, bool& tooLarge) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  tooLarge = ec == std::errc::result_out_of_range;
  return ec == std::errc() && end == text.data() + text.size();
}

void ReadKey(TReading& r, const TKey& key, std::string_view value) {
  const std::string where = "[" + key.Section + "] " + key.Name;
  const std::string said = where + "=" + Shown(value);
  int v = 0;
  bool good = false;
  if (!key.Words.empty()) {
    const auto found = std::find(key.Words.begin(), key.Words.end(), value);
    good = found != key.Words.end();
    v = static_cast<int>(found - key.Words.begin());
    if (!good) r.Complain(said + " is not " + Joined(key.Words, " or "));
  } else {
    bool tooLarge = false;
    if (!ToInt(value, v, tooLarge)) {
      r.Complain(said + (tooLarge ? " out of range (" : " not a number (") + std::to_string(key.Min) + ".." +
                 std::to_string(key.Max) + ")");
    } else if (v < key.Min || v > key.Max) {
      r.Complain(said + " out of range (" + std::to_string(key.Min) + ".." + std::to_string(key.Max) + ")");
    } else if ((v - key.Min) % key.Step != 0) {
      r.Complain(said + " not in steps of " + std::to_string(key.Step));
    } else {
      good = true;
    }
  }
  key.Set(r.Settings, good ? v : key.Get(DefaultSettings()));
}

int OnValue(void* user, const char* sectionText, const char* nameText, const char* valueText) {
  auto& r = *static_cast<TReading*>(user);
  if (r.LongLines.count(r.Line)) return 1;
  const std::string section = sectionText, name = nameText;
  const std::string_view value = valueText ? valueText : "";
  if (section.empty()) {
    r.Complain("line " + std::to_string(r.Line) + " is before any [section]");
    return 1;
  }
  const auto known = [&](const std::string& s) {
    return s == kFileSection || s == kFolderSection ||
           std::any_of(Keys().begin(), Keys().end(), [&](const TKey& k) { return k.Section == s; });
  };
  if (!known(section)) {
    if (r.UnknownSections.insert(section).second) r.Complain("ignored unknown section [" + Shown(section) + "]");
    return 1;
  }
  const std::string where = "[" + section + "] " + Shown(name);
  const auto key =
      std::find_if(Keys().begin(), Keys().end(), [&](const TKey& k) { return k.Section == section && k.Name == name; });
  const bool isVersion = section == kFileSection && name == "version";
  const bool isFolder = section == kFolderSection && name == kFolderKey;
  if (key == Keys().end() && !isVersion && !isFolder) {
    r.Complain("ignored unknown key " + where);
    return 1;
  }
  // The last of several counts, as the player editing the file would expect.
  if (!r.Seen.insert(section + "\n" + name).second) r.Complain(where + " given twice; the last counts");
  if (isVersion) {
    int version = 0;
    bool tooLarge = false;
    r.HaveVersion = true;
    if (!ToInt(value, version, tooLarge) || version < 1) {
      r.Complain(where + "=" + Shown(value) + " is not a version");
    } else if (version > kSettingsVersion) {
      r.Complain("version " + Shown(value) + " is newer than this game's " + std::to_string(kSettingsVersion));
    }
  } else if (isFolder) {
    std::string folder;
    if (!Unquoted(value, folder) || (!folder.empty() && folder.front() != '/')) {
      r.Complain(where + "=" + Shown(value) + " is not a whole folder name");
      folder = DefaultSettings().LastFolder;
    }
    r.Settings.LastFolder = folder;
  } else {
    ReadKey(r, *key, value);
    if (key->Name == kPictureSizeKey) r.PictureSizeGiven = r.Settings.PictureSize;
  }
  return 1;
}

// The parts of a file's text that cannot be a settings file at all.
std::string WholeFileProblem(const std::string& bytes) {
  if (bytes.empty()) return "empty";
  if (bytes.find('\0') != std::string::npos) return "not a text file";
  return "";
}

// What the file as a whole is, before its lines are looked at.
enum TWholeFileKind {
  wfUsable,   // text to parse
  wfMissing,  // the first run: not a problem
  wfFolder,   // refused, and left alone: nothing of ours
  wfEmpty,    // nothing in it to lose
  wfUnusable  // the player's file, passed over whole: kept aside before a new one replaces it
};
struct TWholeFile {
  TWholeFileKind Kind;
  std::string Complaint;
};

TWholeFile ReadWholeSettings(const std::string& path, std::string& bytes) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return {wfMissing, ""};
    return {wfUnusable, std::string("unreadable (") + std::strerror(errno) + ")"};
  }
  if (S_ISDIR(info.st_mode)) return {wfFolder, "is a folder"};
  bool more = false;
  if (const std::string reason = ReadFileStart(path, bytes, kMaxFileBytes, &more); !reason.empty())
    return {wfUnusable, S_ISREG(info.st_mode) ? "unreadable (" + reason + ")" : "is not a file"};
  if (more) return {wfUnusable, "larger than " + std::to_string(kMaxFileBytes / 1024) + " KiB"};
  if (const std::string problem = WholeFileProblem(bytes); !problem.empty())
    return {bytes.empty() ? wfEmpty : wfUnusable, problem};
  return {wfUsable, ""};
}

void Parse(TReading& r) {
  // Debian builds inih with its switches as variables: a heap buffer wide
  // enough for any folder name, no continuation lines (an indented key is a
  // key), and no inline comments (a ';' may be part of a folder name).
  ini_use_stack = false;
  ini_allow_realloc = false;
  ini_initial_alloc = kMaxLineBytes;
  ini_allow_multiline = false;
  ini_allow_inline_comments = false;
  ini_stop_on_first_error = false;
  const int error = ini_parse_stream(NextLine, &r, OnValue, &r);
  if (error == -2) r.Complain("too little memory to read it");
  if (error > 0 && !r.LongLines.count(error)) {
    r.Complain("line " + std::to_string(error) + " is not \"key = value\" nor a [section]");
  }
}

void WriteLine(std::string& out, const std::string& key, const std::string& value) {
  out += key;
  out += " = ";
  out += value;
  out += '\n';
}

}  // namespace

TSettings DefaultSettings() {
  static const TSettings defaults = [] {
    const auto fresh = std::make_unique<TGameState>();  // too large for the stack
    const TComputerLevel classic[MaxPlayers] = {clClassic, clClassic, clClassic, clClassic};
    TSettings s = FromState(*fresh, classic);
    s.AskBeforeLosingBuild = true;  // until the player says "don't ask again"
    return s;
  }();
  return defaults;
}

TSettings FirstRunSettings() {
  TSettings s = DefaultSettings();
  s.Music = s.Sound = true;
  // 6 dB under full: room both ways on the volume controls.
  s.MusicVolume = s.EffectsVolume = 80;
  return s;
}

std::string SettingsPath() {
  const std::string base = XdgFolder("XDG_CONFIG_HOME", ".config");
  return base.empty() ? "" : base + "/tidereach/settings.ini";
}

TSettings ReadSettings(const std::string& path, std::vector<std::string>& complaints) {
  try {
    TReading r;
    r.Complaints = &complaints;
    std::string bytes;
    if (const TWholeFile whole = ReadWholeSettings(path, bytes); whole.Kind != wfUsable) {
      if (whole.Kind == wfMissing) return FirstRunSettings();
      r.Complain(whole.Complaint);
      return r.Settings;
    }
    r.Text = bytes;
    Parse(r);
    if (!r.HaveVersion) r.Complain("no [tidereach] version");
    TSettings& s = r.Settings;
    // A size is both sides or neither, and never below the game's least.
    if ((s.SizeW == 0) != (s.SizeH == 0) || (s.SizeW != 0 && (s.SizeW < kMinPictureW || s.SizeH < kMinPictureH))) {
      r.Complain("[window] size " + std::to_string(s.SizeW) + "x" + std::to_string(s.SizeH) +
                 " is not 0x0 nor at least " + std::to_string(kMinPictureW) + "x" + std::to_string(kMinPictureH));
      s.SizeW = DefaultSettings().SizeW;
      s.SizeH = DefaultSettings().SizeH;
    }
    // picture_size wins over the older scale, wherever it stands; below
    // 100 % only 0 (automatic) means anything.
    if (r.PictureSizeGiven >= 0) s.PictureSize = r.PictureSizeGiven;
    if (s.PictureSize > 0 && s.PictureSize < kMinScalePercent) {
      r.Complain("[window] " + std::string(kPictureSizeKey) + "=" + std::to_string(s.PictureSize) +
                 " is not 0 (automatic) nor " + std::to_string(kMinScalePercent) + ".." +
                 std::to_string(kMaxScalePercent));
      s.PictureSize = DefaultSettings().PictureSize;
    }
    return s;
  } catch (const std::exception& e) {
    complaints.push_back(std::string("unreadable (") + e.what() + ")");
    return DefaultSettings();
  }
}

std::string ComplaintLine(const std::vector<std::string>& complaints) {
  if (complaints.empty()) return "";
  constexpr size_t shown = 4;
  std::string line = "settings.ini: ";
  for (size_t i = 0; i < complaints.size() && i < shown; ++i) line += (i > 0 ? ", " : "") + complaints[i];
  if (complaints.size() > shown) line += " and " + std::to_string(complaints.size() - shown) + " more";
  return line + "; using defaults for those";
}

std::string WriteSettings(const std::string& path, const TSettings& settings, std::string* keptAside) {
  try {
    if (keptAside) keptAside->clear();
    if (path.empty()) return "no folder for the settings: neither XDG_CONFIG_HOME nor a home is known";
    std::string out =
        "# Tidereach's settings, written by the game whenever one changes.\n"
        "# A value the game cannot use counts as its default.\n";
    out += "[" + std::string(kFileSection) + "]\n";
    WriteLine(out, "version", std::to_string(kSettingsVersion));
    std::string section = kFileSection;
    for (const TKey& key : Keys()) {
      if (key.Section != section) {
        section = key.Section;
        out += "\n[" + section + "]\n";
      }
      const int v = key.Get(settings);
      const bool word = !key.Words.empty() && v >= 0 && v < static_cast<int>(key.Words.size());
      WriteLine(out, key.Name, word ? key.Words[static_cast<size_t>(v)] : std::to_string(v));
    }
    out += "\n[" + std::string(kFolderSection) + "]\n";
    WriteLine(out, kFolderKey, Quoted(settings.LastFolder));

    const auto slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && path[0] == '/') {
      if (const std::string why = MakePlayerFolders(path.substr(0, slash)); !why.empty()) return why;
    }
    // A file the game could not use is the player's still: it goes aside,
    // one copy, rather than under the new one. A link's target goes, as the
    // link is written through.
    std::string ignored;
    if (ReadWholeSettings(path, ignored).Kind == wfUnusable) {
      const std::string file = FileBehindLinks(path);
      const std::string aside = file + ".bad";
      if (std::rename(file.c_str(), aside.c_str()) != 0)
        return "cannot keep the unusable old file as " + aside + ": " + std::strerror(errno);
      if (keptAside) *keptAside = aside;
    }
    return WriteWholeFile(path, out);
  } catch (const std::exception& e) {
    return e.what();
  }
}

TSettings SettingsFromGame() {
  TSettings s = FromState(GameState, ComputerLevel);
  s.AskBeforeLosingBuild = AskBeforeLosingBuild;
  const TSettings defaults = DefaultSettings();
  s.Windowed = defaults.Windowed;
  s.SizeW = defaults.SizeW;
  s.SizeH = defaults.SizeH;
  s.LastFolder = defaults.LastFolder;
  return s;
}

void ApplySettingsToGame(const TSettings& s) {
  MusicOn = s.Music ? 1 : 0;
  SoundOn = s.Sound ? 1 : 0;
  ShowGrid = s.ShowGrid ? 1 : 0;
  ShowTime = s.ShowTime ? 1 : 0;
  AnimMove = s.AnimMove ? 1 : 0;
  AnimFire = s.AnimFire ? 1 : 0;
  ColourBlind = s.ColourBlind ? 1 : 0;
  CompDelay = s.FastComputer ? 0 : 10;  // the two values the Options window toggles between
  ClassicPace = s.ClassicPace ? 1 : 0;
  MusicVolume = static_cast<uint8_t>(s.MusicVolume);
  EffectsVolume = static_cast<uint8_t>(s.EffectsVolume);
  PictureSize = s.PictureSize;
  std::copy(std::begin(s.Levels), std::end(s.Levels), std::begin(ComputerLevel));
  AskBeforeLosingBuild = s.AskBeforeLosingBuild;
  TSetup setup;
  setup.MapWidth = s.MapWidth;
  setup.MapHeight = s.MapHeight;
  setup.Islands = s.Islands;
  setup.Calms = s.Calms;
  setup.Rocks = s.Rocks;
  setup.Reefs = s.Reefs;
  setup.Mines = s.Mines;
  setup.Forts = s.Forts;
  for (int c = 1; c <= SetupClasses; ++c) setup.Ships[c] = static_cast<uint8_t>(s.Ships[c]);
  std::copy(std::begin(s.Players), std::end(s.Players), std::begin(setup.Players));
  std::copy(std::begin(s.Rules), std::end(s.Rules), std::begin(setup.Rules));
  ApplySetup(setup);
}
