// SPDX-License-Identifier: GPL-3.0-or-later
// The saved game's and the film companion's files as bytes: how a refusal
// shows the bytes of a spoilt column, and every file our own writers made
// for the fuzzers, read and written again byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "game/FilmCompanion.h"
#include "game/General.h"
#include "game/SaveFormat.h"
#include "game/State.h"

namespace fs = std::filesystem;

namespace {

// ---- Raw bytes in a message ----------------------------------------------------

// Whole characters stand; controls and broken or cut characters show as '?';
// a byte-order mark is named; a long text ends before a character that would
// not fit.
TEST(ShownBytesTest, EachKindOfByteAsTheMessageShowsIt) {
  struct TCase {
    const char* What;
    std::string Bytes;
    std::string Shown;
    size_t Most = 24;
  };
  using namespace std::string_literals;
  const TCase cases[] = {
      {"plain text", "0a2", "0a2"},
      {"nothing", "", ""},
      {"a NUL", "0\0002"s, "0?2"},
      {"line ends, a tab, escape and DEL", "\r\n\t\x1b\x7f", "?????"},
      {"a C1 control", "1\xC2\x85", "1?"},
      {"a byte-order mark", "\xEF\xBB\xBF", "<byte-order mark>"},
      {"a byte-order mark before digits", "\uFEFF07", "<byte-order mark>07"},
      {"a byte-order mark cut short", "\xEF\xBB", "??"},
      {"a whole two-byte character", "\u00E97", "\u00E97"},
      {"a character cut off at the end", "07\xC3", "07?"},
      {"a character cut off at the start", "\xA9"s + "72", "?72"},
      {"a three-byte character cut to two", "\xE2\x82", "??"},
      {"a whole three-byte character", "\xE2\x82\xAC", "\xE2\x82\xAC"},
      {"a whole four-byte character", "\xF0\x9F\x8C\x8A", "\xF0\x9F\x8C\x8A"},
      {"an overlong slash", "\xC0\xAF", "??"},
      {"an overlong three-byte form", "\xE0\x80\xAF", "???"},
      {"a surrogate", "\xED\xA0\x80", "???"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", "????"},
      {"a lead byte without its followers", "\xE2"s + "ab", "?ab"},
      {"as long as the most", std::string(24, 'x'), std::string(24, 'x')},
      {"longer than the most", std::string(30, 'x'), std::string(24, 'x') + "..."},
      {"a character that would not fit", "abc\xE2\x82\xAC", "abc...", 4},
      {"a character that just fits", "abc\xE2\x82\xAC", "abc\xE2\x82\xAC", 6},
      {"a byte-order mark that would not fit", "ab\xEF\xBB\xBF", "ab...", 4},
      {"controls count one byte each", "ab\x01\x02", "ab?...", 3},
  };
  for (const TCase& c : cases) EXPECT_EQ(ShownBytes(c.Bytes, c.Most), c.Shown) << c.What;
}

// ---- The seeds our writers produced ---------------------------------------------

// The fuzzers' seed folders of the source tree this suite was built from.
fs::path CorpusFolder(const char* name) {
  return fs::path(__FILE__).parent_path().parent_path() / "fuzz/corpus" / name;
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Games the writer of this version saved; read and saved again, each must
// come back exactly, CR LF and all.
TEST(SeedRoundTripTest, EverySavedGameOurWriterProducedIsWrittenAgainByteForByte) {
  const fs::path folder = CorpusFolder("saved_game");
  ASSERT_TRUE(fs::is_directory(folder)) << folder;
  for (const char* name : {"generated.sav", "small.sav", "mid_game.sav"}) {
    SCOPED_TRACE(name);
    const std::string text = ReadBytes(folder / name);
    ASSERT_FALSE(text.empty());
    auto loaded = std::make_unique<TGameState>();
    ASSERT_EQ(ReadSavedGame(text, *loaded), "");
    EXPECT_TRUE(SavedGameText(*loaded) == text);
  }
}

// Companions the game wrote, plain or packed: written again in their own
// version, each comes back exactly.
TEST(SeedRoundTripTest, EveryCompanionOurWriterProducedIsWrittenAgainByteForByte) {
  const fs::path folder = CorpusFolder("film_companion");
  ASSERT_TRUE(fs::is_directory(folder)) << folder;
  for (const char* name : {"default_plain.flc", "default_packed.flc", "largest_packed.flc", "no_start.flc"}) {
    SCOPED_TRACE(name);
    const std::string bytes = ReadBytes(folder / name);
    ASSERT_GT(bytes.size(), 4u);
    auto read = std::make_unique<TFilmCompanion>();
    int32_t filmLen = 0;
    ASSERT_EQ(ReadFilmCompanion(bytes, *read, filmLen), "");
    const bool packed = bytes[4] == 2;
    EXPECT_TRUE(FilmCompanionBytes(*read, filmLen, packed) == bytes);
  }
}

// ---- Lengths the companion's reader checks first ---------------------------------

// A sound companion of a film of ten records, written plain: its start state,
// two orders and no loaded game.
std::string SmallCompanionBytes(bool packed) {
  auto c = std::make_unique<TFilmCompanion>();
  c->HasStart = true;
  c->Start.MapWidth = 72;
  c->Start.MapHeight = 24;
  c->Start.PlayerCount = 2;
  c->Start.CurPlayer = 0;
  c->Orders = {{2, 1, 0, 0, 0}, {5, 1, 0, 0, 0}};
  return FilmCompanionBytes(*c, 10, packed);
}

// Whatever its counts or its packed size claim, a companion is refused for
// what it lacks, before anything is made for what it claims.
TEST(CompanionLengthTest, AFileShorterThanItsCountsOrItsPackedSizeClaimIsRefused) {
  const std::string plain = SmallCompanionBytes(false), packed = SmallCompanionBytes(true);
  const size_t loadCount = plain.size() - 4;  // the count of loaded games is last
  const std::string claimsMegabytes = packed.substr(0, 5) + std::string("\0\0\0\x03", 4) + packed.substr(9, 11);
  const auto patched = [&](size_t at, char value) {
    std::string b = plain;
    b[at] = value;
    return b;
  };
  struct TCase {
    const char* What;
    std::string Bytes;
    const char* Reason;
  };
  const TCase cases[] = {
      {"the head alone", plain.substr(0, 10), "the file ends early, at byte 10"},
      {"cut inside the start state", plain.substr(0, 20000), "the file ends early, at byte 20000"},
      {"cut before the count of loaded games", plain.substr(0, loadCount), "the file ends early"},
      {"cut inside the count of loaded games", plain.substr(0, loadCount + 2), "the file ends early"},
      {"an order more than it holds", patched(loadCount - 2 * 8 - 4, 3),
       "it declares 3 orders, more than the file can hold"},
      {"a loaded game it does not hold", patched(loadCount, 1),
       "it declares 1 loaded games, more than the file can hold"},
      {"a few packed bytes that claim 48 MB", claimsMegabytes, "its packed contents are damaged"},
  };
  for (const TCase& c : cases) {
    auto read = std::make_unique<TFilmCompanion>();
    int32_t filmLen = 7;
    const std::string reason = ReadFilmCompanion(c.Bytes, *read, filmLen);
    EXPECT_NE(reason.find(c.Reason), std::string::npos) << c.What << ": " << reason;
    EXPECT_FALSE(read->HasStart) << c.What;
    EXPECT_EQ(filmLen, 0) << c.What;
  }
  auto read = std::make_unique<TFilmCompanion>();
  int32_t filmLen = 0;
  EXPECT_EQ(ReadFilmCompanion(plain, *read, filmLen), "");
  EXPECT_EQ(ReadFilmCompanion(packed, *read, filmLen), "");
}

}  // namespace
