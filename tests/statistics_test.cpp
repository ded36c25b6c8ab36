// SPDX-License-Identifier: GPL-3.0-or-later
// The game's figures: counted from the rules' events on a hand-made sea
// against figures worked out by hand, the same from a film played back, and
// written as comma-separated values.
#include "game/Statistics.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/Film.h"
#include "game/FilmCompanion.h"
#include "game/Playback.h"
#include "game/SaveFormat.h"
#include "support/GameFixture.h"

namespace {

class StatisticsTest : public GameTest {};

int Armour(int cls) { return TShip[cls].MaxArmor; }

// Two salvoes of a frigate that hit a brig and sink it, a miss, a cutter
// built by the citadel, and a storm that drives the enemy's frigate over a
// mine: every figure as worked out by hand.
TEST_F(StatisticsTest, CountsAHitASinkingABuildAndADrift) {
  MakeSeaMap(30, 20);
  const int frigate = Put(5, 5, clsFrigate, 0);
  Put(10, 12, clsCitadel, 0);
  const int brig = Put(7, 5, clsBrig, 1);
  Put(5, 7, clsCutter, 1);
  Put(3, 15, clsFrigate, 1);
  SetTer(4, 15, terMine);
  ObjTable[2].Task = MakeTask(clsCutter, TShip[clsCutter].BuildTurns - 1);
  Form.Stats.Start(false);
  ASSERT_EQ(Form.Stats.Rows().size(), 2u);
  const TStatRow& start0 = Form.Stats.Rows()[0];
  EXPECT_EQ(start0.Moment, smStart);
  EXPECT_EQ(start0.Armour, Armour(clsFrigate) + Armour(clsCitadel));
  EXPECT_EQ(start0.Ships, 1);
  EXPECT_EQ(start0.Strongholds, 1);
  EXPECT_EQ(Form.Stats.Rows()[1].Armour, Armour(clsBrig) + Armour(clsCutter) + Armour(clsFrigate));

  ASSERT_EQ(Armour(clsBrig), 3) << "the figures below are worked for a brig of 3";
  ObjTable[frigate].Salvo = 2;
  Form.ResolveSalvo(7, 5, true);  // 3 -> 1
  ASSERT_EQ(ObjTable[brig].Armor, 1);
  ObjTable[frigate].Salvo = 2;
  Form.ResolveSalvo(7, 5, true);  // two rounds on one point: sunk
  ASSERT_FALSE(IsPresent(ObjTable[brig]));
  ObjTable[frigate].Salvo = 1;
  Form.ResolveSalvo(5, 7, false);

  Wind = -3;  // a storm towards the east for player 1's turn
  Form.NextXod();
  ASSERT_EQ(CurPlayer, 1);

  const TPlayerTally& a = Form.Stats.Tally(0);
  EXPECT_EQ(a.Salvoes, 3);
  EXPECT_EQ(a.SalvoesHit, 2);
  EXPECT_EQ(a.Rounds, 5);
  EXPECT_EQ(a.RoundsHit, 4);
  EXPECT_DOUBLE_EQ(a.HitRate(), 2.0 / 3.0);
  EXPECT_EQ(a.DamageDealt, 3) << "the second salvo's spare round took nothing";
  EXPECT_EQ(a.ShipsSunk, 1);
  EXPECT_EQ(a.ShipsBuilt, 1);
  EXPECT_EQ(a.DamageTaken, 0);
  EXPECT_EQ(a.Drifts, 0);

  const TPlayerTally& b = Form.Stats.Tally(1);
  EXPECT_EQ(b.ShipsLost, 1);
  EXPECT_EQ(b.Salvoes, 0);
  EXPECT_EQ(b.MinesStruck, 1);
  EXPECT_EQ(b.Drifts, 2 + 2) << "the frigate over the mine and on, the cutter over open sea";
  EXPECT_EQ(b.DamageTaken, 3 + 2);

  // The turn's rows: the fleets as they stand once it has passed.
  ASSERT_EQ(Form.Stats.Rows().size(), 4u);
  const TStatRow* row0 = Form.Stats.LastRow(0);
  const TStatRow* row1 = Form.Stats.LastRow(1);
  ASSERT_TRUE(row0 && row1);
  EXPECT_EQ(row0->Turn, 2);
  EXPECT_EQ(row0->Moment, smTurn);
  EXPECT_EQ(row0->Armour, Armour(clsFrigate) + Armour(clsCitadel) + Armour(clsCutter));
  EXPECT_EQ(row0->Ships, 2);
  EXPECT_EQ(row1->Armour, Armour(clsCutter) + Armour(clsFrigate) - 2);
  EXPECT_EQ(row1->Ships, 2);
  EXPECT_EQ(row1->Tally, b);
}

// A computer game's figures, and the same game's film played back from the
// bytes of its files as a later run reads them: the same CSV to the byte.
TEST_F(StatisticsTest, AFilmPlayedBackCountsTheSameFigures) {
  for (int p = 0; p < MaxPlayers; ++p) {
    PlayerKind[p] = p < 3 ? pkComputer : pkNone;
    ComputerLevel[p] = p == 1 ? clAdmiral : clClassic;
  }
  PlayerCount = 3;
  RuleLayMines = 1;
  CompDelay = 0;
  Plat.Seed = 5;
  CurrentCompanion().Clear();
  Form.NewGame();
  ASSERT_TRUE(Plat.Boxes.empty());
  long long actions = 0;
  Form.OnAction = [&](const TFilmRec&) { ++actions; };
  for (int turn = 0; turn < 90 && Rejim != rjGameOver && actions < 900; ++turn) Form.DoCompXod();
  ASSERT_EQ(actions, FilmLen) << "the ring has restarted: the film no longer holds the start";
  const std::string played = StatisticsCsv(Form.Stats);
  ASSERT_GT(Form.Stats.Rows().size(), 30u);
  const TPlayerTally& any = Form.Stats.Tally(0);
  EXPECT_GT(any.Salvoes + Form.Stats.Tally(1).Salvoes, 0);
  EXPECT_GT(any.ShipsLost + Form.Stats.Tally(1).ShipsLost + Form.Stats.Tally(2).ShipsLost, 0);

  const std::string film = FilmFileBytes(Film, FilmLen);
  const std::string companionBytes = FilmCompanionBytes(CurrentCompanion(), FilmLen);
  ResetGameState();
  std::vector<TFilmRec> records;
  TFilmCompanion companion;
  int32_t companionLen = 0;
  ASSERT_EQ(ReadFilmFile(film, records), "");
  ASSERT_EQ(ReadFilmCompanion(companionBytes, companion, companionLen), "");
  TForm1 form;
  TPlayback playback(form, companion, records, companionLen);
  form.Stats.Start(TurnsFromLoad);  // as the film on the screen starts them
  ASSERT_TRUE(playback.PlayAll()) << playback.Fault();
  EXPECT_EQ(StatisticsCsv(form.Stats), played);
  CurrentCompanion().Clear();
}

// A saved game loaded over another: the figures start again from the load,
// with the fleets as the file holds them, and say so.
TEST_F(StatisticsTest, ALoadedGameCountsFromItsLoad) {
  for (int p = 0; p < MaxPlayers; ++p) PlayerKind[p] = p < 2 ? pkComputer : pkNone;
  PlayerCount = 2;
  CompDelay = 0;
  Plat.Seed = 9;
  Form.NewGame();
  for (int turn = 0; turn < 12 && Rejim != rjGameOver; ++turn) Form.DoCompXod();
  ASSERT_GT(Form.Stats.Tally(0).Salvoes + Form.Stats.Tally(1).Salvoes, 0);
  const std::string saved = SavedGameText(GameState);
  int armour = 0;
  for (int i = 1; i <= MaxObjects; ++i)
    if (ObjTable[i].Owner == 1) armour += ObjTable[i].Armor;

  ResetGameState();
  Form.SetREJIM(rjTitle);
  ASSERT_TRUE(Form.LoadGameText("voyage.sav", saved, false));
  EXPECT_TRUE(Form.Stats.FromLoad());
  ASSERT_EQ(Form.Stats.Rows().size(), 2u);
  EXPECT_EQ(Form.Stats.Rows()[1].Armour, armour);
  EXPECT_EQ(Form.Stats.Rows()[1].Turn, 1);
  EXPECT_EQ(Form.Stats.Tally(0), TPlayerTally{});
  EXPECT_NE(StatisticsCsv(Form.Stats).find(",start,load,"), std::string::npos);
}

TEST(StatisticsCsv, QuotesTheFieldsThatNeedIt) {
  struct TCase {
    const char* text;
    const char* field;
  };
  const TCase cases[] = {
      {"admiral", "admiral"},
      {"", ""},
      {"admiral,classic", "\"admiral,classic\""},
      {"the \"Kestra\"", "\"the \"\"Kestra\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"cr\r", "\"cr\r\""},
      {"Ålesund", "Ålesund"},
  };
  for (const TCase& c : cases) EXPECT_EQ(CsvField(c.text), c.field) << c.text;
}

TEST(StatisticsCsv, HeaderNamesEveryColumnOfARow) {
  TGameStatistics stats;
  const std::string header = StatisticsCsvHeader({"seed"});
  EXPECT_EQ(header.rfind("seed,turn,player,moment,counted_from,hit_rate,armour,", 0), 0u) << header;
  ASSERT_GE(header.size(), 2u);
  EXPECT_EQ(header.substr(header.size() - 2), "\r\n");
  // A row has as many fields as the header names.
  ResetGameState();
  PlayerKind[0] = pkHuman;
  PlayerKind[1] = pkComputer;
  stats.Start(true);
  const std::string rows = StatisticsCsvRows(stats, [](const TStatRow&) { return std::string("7,"); });
  const auto commas = [](const std::string& line) { return std::count(line.begin(), line.end(), ','); };
  const std::string first = rows.substr(0, rows.find("\r\n"));
  EXPECT_EQ(commas(first), commas(header));
  EXPECT_NE(first.find(",load,"), std::string::npos) << "a loaded game says it counts from its load";
}

}  // namespace
