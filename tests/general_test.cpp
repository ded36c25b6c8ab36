// SPDX-License-Identifier: GPL-3.0-or-later
// The shared helpers: conditional choices, the 4-bit fields of a land-grid
// word and the text helpers the saved game and the panels are built from.
#include "game/General.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "files/DataFolder.h"

namespace {

// The flag is a whole byte, yet 2, 3 and 255 pick the second argument just as 0 does. Testing for
// non-zero instead of for 1 would break the last three cases.
TEST(GeneralChoose, OnlyFlagOneCountsAsTrue) {
  struct Case {
    uint8_t Flag;
    bool TakesA;
  };
  const std::vector<Case> cases = {{1, true}, {0, false}, {2, false}, {3, false}, {255, false}};
  for (const auto& c : cases) {
    // Cast because a uint8_t would be streamed as a character, unreadable for these values.
    SCOPED_TRACE(int(c.Flag));
    EXPECT_EQ(ChooseInt(c.Flag, 11, -22), c.TakesA ? 11 : -22);
    EXPECT_EQ(ChooseStr(c.Flag, "yes", "no"), c.TakesA ? "yes" : "no");
  }
}

// The extremes of int32_t and the empty text must come back as they are. An empty choice is a
// valid result and must not fall through to the other argument.
TEST(GeneralChoose, PassesValuesThroughUnchanged) {
  EXPECT_EQ(ChooseInt(1, INT32_MIN, 0), INT32_MIN);
  EXPECT_EQ(ChooseInt(0, 0, INT32_MAX), INT32_MAX);
  EXPECT_EQ(ChooseStr(1, "", "x"), "");
  EXPECT_EQ(ChooseStr(0, "x", ""), "");
}

// Field f takes the bits from 12 - 4 * f upwards, so field 2 of 0x1234 is (0x1234 >> 4) & 15 = 3.
TEST(GeneralNibble, FieldZeroIsTheTopFourBits) {
  // 0x1234 holds the fields 1, 2, 3, 4 with field 0 first.
  for (int field = 0; field < 4; ++field) EXPECT_EQ(GetNibble(0x1234, field), field + 1) << field;
  // Land-grid words: full land is 512 (level 2), open water 16 * variant + 3.
  EXPECT_EQ(GetNibble(512, 0), 0);
  // 512 is 0x0200, which puts the level in field 1.
  EXPECT_EQ(GetNibble(512, 1), 2);
  EXPECT_EQ(GetNibble(512, 3), 0);
  // 16 * 2 + 3 is 0x0023: the variant 2 lands in field 2 and the 3 in field 3.
  EXPECT_EQ(GetNibble(16 * 2 + 3, 2), 2);
  EXPECT_EQ(GetNibble(16 * 2 + 3, 3), 3);
  // The top bit must not act as a sign: the field reads 15, not -1.
  EXPECT_EQ(GetNibble(0xF000, 0), 15);
  EXPECT_EQ(GetNibble(0xF000, 1), 0);
}

TEST(GeneralNibble, SetReplacesOneFieldAndKeepsTheOthers) {
  struct Case {
    uint16_t Word;
    uint8_t Value;
    int Field;
    uint16_t Want;
  };
  // The old field has to be cleared before the new value goes in: 0x1234 becomes 0x1034, then
  // 0x1A34. Merely or-ing a 0 into 0xFFFF would change nothing, which the four 0xFFFF cases catch.
  const std::vector<Case> cases = {
      {0x1234, 10, 1, 0x1A34},  // fields 1, 10, 3, 4
      {0x1234, 0, 0, 0x0234},  {0x1234, 15, 3, 0x123F}, {0x1234, 0, 3, 0x1230}, {0xFFFF, 0, 0, 0x0FFF},
      {0xFFFF, 0, 1, 0xF0FF},  {0xFFFF, 0, 2, 0xFF0F},  {0xFFFF, 0, 3, 0xFFF0}, {0x0000, 15, 0, 0xF000},
      {0x0000, 15, 2, 0x00F0}, {0x0203, 0, 3, 0x0200},  // open water becoming coast keeps its level
  };
  for (const auto& c : cases) {
    // std::hex stays in force for the rest of the message, so a value of 10 is shown as a.
    SCOPED_TRACE(testing::Message() << std::hex << c.Word << " field " << c.Field << " := " << int(c.Value));
    const uint16_t got = SetNibble(c.Word, c.Value, c.Field);
    EXPECT_EQ(got, c.Want);
    // Reading the field back ties both helpers to the same numbering.
    EXPECT_EQ(GetNibble(got, c.Field), c.Value);
  }
}

struct IntTextCase {
  int32_t N;
  const char* Want;
};

// A minus sign counts as a character, so -3 is already two wide, and 123 is not cut.
TEST(GeneralText, IntTo2FillsOnlyTheSingleDigits) {
  const std::vector<IntTextCase> cases = {{0, "00"},    {7, "07"},  {9, "09"},    {10, "10"}, {99, "99"},
                                          {123, "123"}, {-3, "-3"}, {-10, "-10"}, {-1, "-1"}};
  for (const auto& c : cases) EXPECT_EQ(IntTo2(c.N), c.Want) << c.N;
}

// The zero goes before the sign: -5 is two characters and becomes 0-5, while -42 already fills
// three.
TEST(GeneralText, IntTo3FillsToThreeCharactersNegativesLikeAnyText) {
  const std::vector<IntTextCase> cases = {
      {0, "000"},     {7, "007"},  {42, "042"},  {999, "999"},   {1000, "1000"},
      {1234, "1234"}, {-5, "0-5"}, {-42, "-42"}, {-123, "-123"}, {255, "255"},
  };
  for (const auto& c : cases) EXPECT_EQ(IntTo3(c.N), c.Want) << c.N;
}

// The input is text, not a number: a leading space counts towards the width, and longer text is
// returned whole.
TEST(GeneralText, PadTo4FillsToFourCharacters) {
  struct Case {
    const char* In;
    const char* Want;
  };
  const std::vector<Case> cases = {{"", "0000"},   {"7", "0007"},    {"12", "0012"},     {"abc", "0abc"},
                                   {"-5", "00-5"}, {"1234", "1234"}, {"12345", "12345"}, {" 1", "00 1"}};
  // The quotes make an empty text or a leading space visible in a failure.
  for (const auto& c : cases) EXPECT_EQ(PadTo4(c.In), c.Want) << '"' << c.In << '"';
}

// The separator stays in the result, so a file name can be appended directly.
TEST(GeneralPath, DirOfKeepsUpToTheLastSeparatorOfEitherKind) {
  struct Case {
    const char* Path;
    const char* Want;
  };
  const std::vector<Case> cases = {
      {"/home/sea/kestra", "/home/sea/"},
      {"C:\\Games\\Kestra\\kestra.exe", "C:\\Games\\Kestra\\"},
      {"C:\\Games/Kestra\\kestra.exe", "C:\\Games/Kestra\\"},  // the last one wins, whatever its kind
      {"a\\b/kestra", "a\\b/"},
      {"dir/", "dir/"},
      {"/", "/"},
      {"\\kestra", "\\"},
      {"kestra.exe", "k"},  // neither separator: the first character
      {"x", "x"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(DirOf(c.Path), c.Want) << c.Path;
}

// The extension comes back without its dot, so "battle." and "battle" both give an empty text and
// cannot be told apart.
TEST(GeneralPath, ExtOfLooksOnlyAtTheFileName) {
  struct Case {
    const char* Name;
    const char* Want;
  };
  const std::vector<Case> cases = {
      {"game.sav", "sav"},
      {"C:\\Saves\\battle.sav", "sav"},
      {"/home/sea/battle.sav", "sav"},
      {"archive.tar.gz", "gz"},
      {"C:\\my.games\\battle", ""},  // the only dot is in a directory name
      {"/home/my.games/battle", ""},
      {"D:battle.sav", "sav"},
      {"a.b:battle", ""},  // a drive colon ends the name as well
      {"battle", ""},
      {"battle.", ""},
      {".sav", "sav"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ExtOf(c.Name), c.Want) << c.Name;
}

// The first digit weighs most: "0200" is 2 * 256 = 512. Lower-case digits are not covered here.
TEST(GeneralHex, FourUpperCaseDigitsSpellAWord) {
  struct Case {
    const char* Text;
    uint16_t Want;
  };
  const std::vector<Case> cases = {
      {"0000", 0},      {"00FF", 255},    {"FFFF", 65535}, {"0001", 1},      {"1000", 4096},
      {"1234", 0x1234}, {"ABCD", 0xABCD}, {"0200", 512},   {"8000", 0x8000}, {"F00F", 0xF00F},
  };
  for (const auto& c : cases) EXPECT_EQ(HexTo16(c.Text), c.Want) << c.Text;
}

// Short text is not padded and long text is not cut: "FF" and "00FF0" both give 0, not 255. A
// caller cannot tell this 0 from that of "0000".
TEST(GeneralHex, AnyOtherLengthGivesZero) {
  for (const char* text : {"", "F", "FF", "FFF", "FFFFF", "00FF0", "12345678"}) EXPECT_EQ(HexTo16(text), 0) << text;
}

}  // namespace
