// SPDX-License-Identifier: GPL-3.0-or-later
// The match's field table: every byte of a match belongs to one row, and the
// rows name, range-check and copy what they describe.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/MatchFields.h"
#include "support/StateImage.h"

namespace {

// A member added to TMatch without its row would be missed by the film's
// companion, the screen's change record and the checks alike: no byte may
// be left out, none taken twice.
TEST(MatchFieldsTest, EveryByteOfAMatchBelongsToOneRow) {
  std::vector<int> takenBy(sizeof(TMatch), 0);
  for (const TMatchField& f : MatchFields()) {
    SCOPED_TRACE(f.Name);
    ASSERT_LE(f.Offset + size_t(f.Count()) * f.Bytes, sizeof(TMatch));
    for (int i = 0; i < f.Count(); ++i) {
      const size_t at = f.Offset + size_t(i) * f.Bytes;
      if (f.Parts.empty()) {
        for (size_t b = 0; b < f.Bytes; ++b) ++takenBy[at + b];
      } else {
        for (const TFieldPart& part : f.Parts)
          for (size_t b = 0; b < part.Bytes; ++b) ++takenBy[at + part.Offset + b];
      }
    }
  }
  const std::vector<bool>& padding = RecordPadding<TMatch>();
  for (size_t b = 0; b < sizeof(TMatch); ++b) {
    if (padding[b]) continue;
    EXPECT_EQ(takenBy[b], 1) << "byte " << b << " of the match";
  }
}

// The companion keeps exactly what the rules read; the rest is the running
// game's own.
TEST(MatchFieldsTest, TheCompanionKeepsTheRulesStateAndNotTheTurnsOrTheDice) {
  std::vector<std::string> kept, notKept;
  for (const TMatchField& f : MatchFields()) (f.Takes(fuCompanion) ? kept : notKept).push_back(f.Name);
  EXPECT_EQ(notKept, (std::vector<std::string>{"TurnNumber", "TurnsFromLoad", "GameEnd", "CompBusy", "Dice"}));
  EXPECT_EQ(kept.front(), "MapCells");
  EXPECT_EQ(kept.back(), "BuildMode");
}

TEST(MatchFieldsTest, DifferencesAndFaultsNameTheElement) {
  struct TCase {
    const char* Name;
    void (*Change)(TMatch&);
    const char* Difference;  // of the changed match against a fresh one
    const char* Fault;       // "" when the change is within range
  };
  const TCase cases[] = {
      {"an object's part", [](TMatch& m) { m.ObjTable[12].Armor = 3; }, "ObjTable[12].Armor 3 / 0", ""},
      {"a cell's part", [](TMatch& m) { m.MapCells[3][4].Ter = terLand; }, "MapCells[3][4].Ter 2 / 0", ""},
      {"a player's value", [](TMatch& m) { m.PlayerKind[2] = 7; }, "PlayerKind[2] 7 / 2",
       "player 2 is of no known kind"},
      {"a single value", [](TMatch& m) { m.Wind = 9; }, "Wind 9 / 0", "its wind 9 is out of range"},
      {"below zero", [](TMatch& m) { m.CurPlayer = -2; }, "CurPlayer -2 / -1", "its player to move is -2"},
      // The map's size is told before the cells that follow from it.
      {"the map's size",
       [](TMatch& m) {
         m.MapWidth = 0;
         m.MapCells[0][0].Obj = 1;
       },
       "MapWidth 0 / 80", "its map of 0x40 cells is out of range"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto fresh = std::make_unique<TMatch>();
    auto changed = std::make_unique<TMatch>();
    c.Change(*changed);
    EXPECT_EQ(FirstFieldDifference(*changed, *fresh, fuCompanion), c.Difference);
    EXPECT_EQ(FieldRangeFault(*changed, fuCompanion), c.Fault);
    EXPECT_EQ(FirstFieldDifference(*changed, *changed, fuCompanion), "");
  }
}

TEST(MatchFieldsTest, CopyingTakesOnlyTheRowsAsked) {
  auto from = std::make_unique<TMatch>();
  from->ObjTable[5].Cls = 9;
  from->Wind = -3;
  from->TurnNumber = 40;
  from->Dice = 77;
  auto to = std::make_unique<TMatch>();
  CopyFields(*from, *to, fuCompanion);
  EXPECT_EQ(to->ObjTable[5].Cls, 9);
  EXPECT_EQ(to->Wind, -3);
  EXPECT_EQ(to->TurnNumber, 1) << "the turns are not the companion's";
  EXPECT_NE(to->Dice, 77u) << "nor the dice";
}

}  // namespace
