// SPDX-License-Identifier: GPL-3.0-or-later
// The film's companion and headless playback: games played to their end and
// played back from what the exit would write, the companion's reader on
// damaged files, and a film that does not fit its game.
#include "game/Playback.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "game/Film.h"
#include "game/FilmCompanion.h"
#include "game/Layout.h"
#include "game/MapGen.h"
#include "platform/Input.h"
#include "support/GameFixture.h"
#include "support/TempFolder.h"

namespace {

constexpr int W = 800, H = 600;

class PlaybackTest : public GameTest {
protected:
  PlaybackTest() {
    Plat.ScreenWidth = W;
    Plat.ScreenHeight = H;
    ScreenW = W;
    ScreenH = H;
    ViewCols = 13;
    ViewRows = 10;
    CurrentCompanion().Clear();
  }
  ~PlaybackTest() override { CurrentCompanion().Clear(); }

  TTempFolder Folder;

  // A sea map of two persons on the game screen, the view at the corner.
  void MakeGame() {
    MakeSeaMap(80, 40);
    Form.SetNewSize();
    ViewX = ViewY = 0;
    BackRejim = rjGame;
  }

  void ClickCell(int cx, int cy, int button = mbLeft) {
    Form.Form1MouseUp(button, 0, (cx - ViewX) * 64 + 32, (cy - ViewY) * 64 + 32);
  }
  void EndTurnByRose() { Form.Form1MouseUp(mbLeft, 0, W - 55, 55); }

  // Plays back from the bytes of the two files, as a later run would.
  std::string PlayBack(const TFilmCompanion& companion, std::vector<TFilmRec> records) {
    TForm1 form;
    const auto length = static_cast<int32_t>(records.size());
    TPlayback playback(form, companion, std::move(records), length);
    playback.PlayAll();
    return playback.Fault();
  }

  static std::vector<TFilmRec> FilmRecords() { return {Film + 1, Film + 1 + FilmLen}; }

  // Twelve turns of two computers, their film written into the folder as the
  // exit writes it; the game's end.
  TFilmState WriteComputersFilm() {
    for (int p = 0; p < MaxPlayers; ++p) PlayerKind[p] = p < 2 ? pkComputer : pkNone;
    PlayerCount = 2;
    CompDelay = 0;
    Plat.Seed = 3;
    HomeDir = Folder.Dir();
    Form.NewGame();
    for (int turn = 0; turn < 12 && Rejim != rjGameOver; ++turn) Form.DoCompXod();
    EXPECT_TRUE(Form.SaveFilm());
    return TFilmState::Capture();
  }

  void ClickTitleMovie() {
    const TPoint o = WindowOrigin(TitleWindow);
    Form.Form1MouseUp(mbLeft, 0, o.X + TitleCaptionX, o.Y + TitleBandTop + TitleBand * tiMovie + TitleBand / 2);
  }
};

// A computer game long enough that the ring starts again, with the Admiral
// at two seats and monitors laying mines: every order the computer writes
// outside the actions has to be in the companion.
TEST_F(PlaybackTest, ComputerGameThatRestartsTheRingPlaysBackExactly) {
  for (int p = 0; p < MaxPlayers; ++p) {
    PlayerKind[p] = p < 3 ? pkComputer : pkNone;
    ComputerLevel[p] = p % 2 == 0 ? clAdmiral : clClassic;
  }
  PlayerCount = 3;
  RuleLayMines = 1;
  CompDelay = 0;
  Plat.Seed = 7;
  Form.NewGame();
  ASSERT_TRUE(Plat.Boxes.empty());
  long long actions = 0;
  Form.OnAction = [&](const TFilmRec&) { ++actions; };
  for (int turn = 0; turn < 400 && Rejim != rjGameOver && actions < 2500; ++turn) Form.DoCompXod();
  ASSERT_GT(actions, FilmLen) << "the ring has not started again";
  EXPECT_FALSE(CurrentCompanion().Orders.empty());

  EXPECT_EQ(ReplayRunningGame(), "");
}

// A film watched on the screen: the film and its companion written at the
// exit, then "Movie" from the title, its beats, keys and line, and Escape.
TEST_F(PlaybackTest, TheMovieOnTheTitlePlaysTheLastFilmAtItsPaceWithItsKeys) {
  const TFilmState end = WriteComputersFilm();
  const int32_t records = FilmLen;
  ResetGameState();
  HomeDir = Folder.Dir();
  Form.SetREJIM(rjTitle);

  ASSERT_TRUE(Form.StartMovie(Form.LastFilmPath())) << (Plat.Boxes.empty() ? "" : Plat.Boxes.back().Text);
  ASSERT_TRUE(Form.Movie);
  EXPECT_EQ(Rejim, rjReplay);
  EXPECT_EQ(Form.Movie->Total(), records);
  EXPECT_EQ(FilmLen, records);  // the exit writes the film watched back, not an empty one
  // One record a beat: eight ticks at the second speed.
  for (int t = 0; t < TMovie::BeatTicks[1] - 1; ++t) Form.GameTick();
  EXPECT_EQ(Form.Movie->Position(), 0);
  Form.GameTick();
  EXPECT_EQ(Form.Movie->Position(), 1);

  Form.FormKeyUp(VK_SPACE, 0);  // paused: the ticks go by
  for (int t = 0; t < 40; ++t) Form.GameTick();
  EXPECT_EQ(Form.Movie->Position(), 1);
  EXPECT_NE(Form.Movie->StatusText().find("Paused"), std::string::npos);
  Form.FormKeyUp(VK_RIGHT, 0);
  EXPECT_EQ(Form.Movie->Position(), 2);
  const int turn = Form.Movie->Turn();
  Form.FormKeyUp(VK_NEXT, 0);  // to the next turn's first record
  EXPECT_EQ(Form.Movie->Turn(), turn + 1);
  EXPECT_EQ(Form.Movie->Position() > 2, true);
  Form.FormKeyUp(VK_ADD, 0);
  Form.FormKeyUp(VK_ADD, 0);
  Form.FormKeyUp(VK_ADD, 0);
  EXPECT_EQ(Form.Movie->Speed(), TMovie::SpeedCount - 1);
  Form.FormKeyUp(VK_SUBTRACT, 0);
  EXPECT_EQ(Form.Movie->Speed(), TMovie::SpeedCount - 2);
  Form.FormKeyUp(VK_HOME, 0);
  EXPECT_EQ(Form.Movie->Position(), 0);
  EXPECT_EQ(Form.Movie->Turn(), 1);

  // To its end at full speed: the game as it was left, and the line says so.
  Form.FormKeyUp(VK_SPACE, 0);
  for (int t = 0; t < 100000 && !Form.Movie->Ended(); ++t) Form.GameTick();
  ASSERT_TRUE(Form.Movie->Ended());
  EXPECT_EQ(Form.Movie->Fault(), "");
  EXPECT_EQ(Form.Movie->StatusText(), "End of the film");
  EXPECT_EQ(Rejim, rjReplay);
  EXPECT_TRUE(Form.StatsShown) << "the film's figures show at its end";
  // The sea's ripples went on with every frame drawn, and each frame counts
  // anew the targets of the object it marks (CanFire), which the game played
  // without a screen never did; all else is as left.
  TFilmState now = TFilmState::Capture();
  std::copy(&end.KVGrid[0][0], &end.KVGrid[0][0] + sizeof end.KVGrid / sizeof end.KVGrid[0][0], &now.KVGrid[0][0]);
  for (int i = 1; i <= MaxObjects; ++i) now.ObjTable[i].CanFire = end.ObjTable[i].CanFire;
  EXPECT_EQ(FirstStateDifference(end, now), "");
  EXPECT_TRUE(Plat.Boxes.empty());

  Form.FormKeyUp(VK_ESCAPE, 0);
  EXPECT_EQ(Rejim, rjTitle);
  EXPECT_FALSE(Form.Movie);
  EXPECT_FALSE(Form.StatsShown);
  EXPECT_EQ(CurPlayer, -1);
}

// "Movie" offers the last film or another one from the open dialog, and goes
// straight to the dialog when there is no last film.
TEST_F(PlaybackTest, MovieOnTheTitleOffersTheLastFilmOrAnother) {
  WriteComputersFilm();
  const int32_t records = FilmLen;
  TTempFolder other("-other");
  std::filesystem::copy(Folder.Path / "kestra.flm", other.Path / "kestra.flm");
  std::filesystem::copy(Folder.Path / FilmCompanionName, other.Path / FilmCompanionName);
  ResetGameState();
  HomeDir = Folder.Dir();
  Form.SetREJIM(rjTitle);

  Plat.PopupChoice = 0;
  ClickTitleMovie();
  ASSERT_EQ(Plat.Popups.size(), 1u);
  EXPECT_EQ(Plat.Popups[0].Captions, (std::vector<std::string>{"The last game", "Another film..."}));
  ASSERT_TRUE(Form.Movie);
  EXPECT_EQ(Form.Movie->Total(), records);
  Form.FormKeyUp(VK_ESCAPE, 0);

  Plat.PopupChoice = 1;
  Plat.FileChoice = other.Dir() + "kestra.flm";
  ClickTitleMovie();
  ASSERT_EQ(Plat.FileDialogs.size(), 1u);
  EXPECT_EQ(Plat.FileDialogs[0].Mask, "*.flm");
  EXPECT_FALSE(Plat.FileDialogs[0].Saving);
  ASSERT_TRUE(Form.Movie) << (Plat.Boxes.empty() ? "" : Plat.Boxes.back().Text);
  EXPECT_EQ(Plat.FileDialogs[0].Folder, Folder.Dir() + "films/") << "the kept films";
  EXPECT_EQ(LastFilesFolder, "") << "the saved games' dialogs keep their own folder";
  Form.FormKeyUp(VK_ESCAPE, 0);

  Plat.PopupChoice = -1;  // the menu let go of
  ClickTitleMovie();
  EXPECT_FALSE(Form.Movie);
  EXPECT_EQ(Plat.FileDialogs.size(), 1u);

  // A game under way is not given up without a word.
  CurPlayer = 0;
  Plat.PopupChoice = 0;
  Plat.QuestionAnswer = 1;
  ClickTitleMovie();
  ASSERT_EQ(Plat.Questions.size(), 1u);
  EXPECT_EQ(Plat.Questions[0].Answers, (std::vector<std::string>{"Watch the film", "Back"}));
  EXPECT_FALSE(Form.Movie);
  EXPECT_EQ(CurPlayer, 0);
  Plat.QuestionAnswer = 0;
  ClickTitleMovie();
  ASSERT_TRUE(Form.Movie);
  Form.FormKeyUp(VK_ESCAPE, 0);
  EXPECT_EQ(Plat.Popups.size(), 4u);

  // A first run: no film yet, so the dialog at once; cancelled, nothing.
  std::filesystem::remove(Folder.Path / "kestra.flm");
  Plat.FileChoice = "";
  ClickTitleMovie();
  EXPECT_EQ(Plat.Popups.size(), 4u);
  EXPECT_EQ(Plat.FileDialogs.size(), 2u);
  EXPECT_FALSE(Form.Movie);
  EXPECT_EQ(Rejim, rjTitle);
  EXPECT_TRUE(Plat.Boxes.empty());
}

// A hit watched pauses and sounds as in the game; a key in the pause ends it
// and is carried out after the record; Escape in a pause leaves once the
// record is done; the fastest speed runs without the pauses.
TEST_F(PlaybackTest, AWatchedHitPausesAndSoundsAndKeysInThePauseWaitForTheRecord) {
  WriteComputersFilm();
  std::vector<int> hits;
  for (int i = 1; i <= FilmLen; ++i)
    if (Film[i].What == acHit) hits.push_back(i - 1);  // records before it
  ASSERT_GE(hits.size(), 3u) << "the computers hit nothing in twelve turns";
  ResetGameState();
  HomeDir = Folder.Dir();
  ASSERT_TRUE(Form.StartMovie(Form.LastFilmPath()));
  const auto stepTo = [&](int position) {
    while (Form.Movie->Position() < position) Form.FormKeyUp(VK_RIGHT, 0);
  };

  stepTo(hits[0]);
  Plat.WaitedMs = 0;
  Plat.Sounds.clear();
  Form.FormKeyUp(VK_RIGHT, 0);
  EXPECT_GE(Plat.WaitedMs, 864) << "the hit's pause";
  EXPECT_NE(std::find(Plat.Sounds.begin(), Plat.Sounds.end(), 4), Plat.Sounds.end()) << "the hit's sound";
  const int sounds = static_cast<int>(Plat.Sounds.size());

  stepTo(hits[1]);
  Plat.WaitedMs = 0;
  bool pressed = false;
  Plat.OnPump = [&] {
    if (!std::exchange(pressed, true)) Form.FormKeyUp(VK_RIGHT, 0);
  };
  Form.FormKeyUp(VK_RIGHT, 0);
  Plat.OnPump = nullptr;
  EXPECT_LT(Plat.WaitedMs, 864) << "the key ended the pause";
  EXPECT_EQ(Form.Movie->Position(), hits[1] + 2) << "and stepped once the hit was done";
  EXPECT_GT(static_cast<int>(Plat.Sounds.size()), sounds);

  // The fastest speed: no pause at the next hit.
  Form.Movie->Key(VK_ADD);
  Form.Movie->Key(VK_ADD);
  Form.FormKeyUp(VK_SPACE, 0);
  Plat.WaitedMs = 0;
  while (Form.Movie->Position() <= hits[2]) Form.GameTick();
  EXPECT_EQ(Plat.WaitedMs, 0);

  // Escape during a pause: the record finishes, then the title.
  Form.FormKeyUp(VK_SPACE, 0);
  Form.Movie->Key(VK_SUBTRACT);
  Form.FormKeyUp(VK_HOME, 0);
  stepTo(hits[0]);
  pressed = false;
  Plat.OnPump = [&] {
    if (!std::exchange(pressed, true)) Form.FormKeyUp(VK_ESCAPE, 0);
  };
  Plat.WaitedMs = 0;
  Form.FormKeyUp(VK_RIGHT, 0);
  Plat.OnPump = nullptr;
  EXPECT_TRUE(pressed);
  EXPECT_LT(Plat.WaitedMs, 864);
  EXPECT_FALSE(Form.Movie);
  EXPECT_EQ(Rejim, rjTitle);
  EXPECT_EQ(CurPlayer, -1);
  EXPECT_FALSE(Form.QuickPauses);
}

// A film that cannot be played says why and leaves the title as it was.
TEST_F(PlaybackTest, AFilmWithoutItsCompanionIsRefusedWithAMessage) {
  HomeDir = Folder.Dir();
  Form.SetREJIM(rjTitle);
  EXPECT_FALSE(Form.StartMovie(Folder.Dir() + "kestra.flm"));  // no film at all
  std::ofstream(Folder.Path / "kestra.flm", std::ios::binary) << std::string("\0\0\0\1\x09\0\x65\0", 8);
  EXPECT_FALSE(Form.StartMovie(Folder.Dir() + "kestra.flm"));  // no companion
  ASSERT_EQ(Plat.Boxes.size(), 2u);
  EXPECT_NE(Plat.Boxes[1].Text.find("companion"), std::string::npos) << Plat.Boxes[1].Text;
  EXPECT_EQ(Rejim, rjTitle);
  EXPECT_FALSE(Form.Movie);
}

// A person's game through the form's handlers: a save and later a load of it
// in the middle, then a citadel's build order from the menu and a monitor's
// mine order on the field, and turns enough for both orders to finish.
TEST_F(PlaybackTest, PersonsGameWithOrdersAndALoadPlaysBackExactly) {
  MakeGame();
  RuleLayMines = 1;
  Wind = WindCalm;
  SetTer(4, 4, terLand);
  const int citadel = Put(4, 4, clsCitadel, 0);
  const int monitor = Put(6, 6, clsMonitor, 0);
  const int cutter = Put(3, 8, clsCutter, 0);
  SetTer(40, 20, terLand);
  Put(40, 20, clsCitadel, 1);
  const int enemy = Put(42, 24, clsCutter, 1);

  ClickCell(3, 8);
  ClickCell(3, 9);
  ASSERT_EQ(FilmLen, 1) << "the cutter's move starts the film";
  ASSERT_EQ(ObjTable[cutter].Y, 9);

  EndTurnByRose();
  EndTurnByRose();
  const std::string saved = ::testing::TempDir() + "tidereach_playback_" + std::to_string(getpid()) + ".sav";
  Plat.FileChoice = saved;
  Form.SaveGame();  // ends player 0's turn
  ASSERT_EQ(CurPlayer, 1);
  // What the load throws away: a move of player 1's and the turn after it.
  const int ex = ObjTable[enemy].X, ey = ObjTable[enemy].Y;
  ViewX = ex - 6;
  ViewY = ey - 5;
  int tx = ex, ty = ey;
  for (int d = 0; d < 8 && tx == ex && ty == ey; ++d)
    if (CanMoveTo(ex, ey, ex + DirDX[d], ey + DirDY[d], clsCutter)) tx = ex + DirDX[d], ty = ey + DirDY[d];
  ClickCell(ex, ey);
  ClickCell(tx, ty);
  ASSERT_EQ(ObjTable[enemy].X * 100 + ObjTable[enemy].Y, tx * 100 + ty);
  EndTurnByRose();
  Form.LoadGame();
  std::remove(saved.c_str());
  ASSERT_EQ(ObjTable[enemy].X * 100 + ObjTable[enemy].Y, ex * 100 + ey) << "the load took the game back";
  ViewX = ViewY = 0;
  EndTurnByRose();  // player 0 again
  ASSERT_EQ(CurrentCompanion().Loads.size(), 1u);
  Plat.OnPopup = [](const std::vector<std::string>& captions) {
    for (size_t k = 0; k < captions.size(); ++k)
      if (captions[k] == "3 - Brig" || captions[k] == "4 - Mine") return static_cast<int>(k);
    return -1;
  };
  ClickCell(4, 4, mbRight);
  ASSERT_EQ(ObjTable[citadel].Task, clsBrig);
  ClickCell(6, 6, mbRight);
  ClickCell(7, 7);
  ASSERT_EQ(TaskOrder(ObjTable[monitor].Task), taskMine);

  for (int t = 0; t < 10; ++t) EndTurnByRose();
  ASSERT_EQ(MapCells[7][7].Ter, terMine) << "the monitor laid its mine";
  ASSERT_GE(PlayerObjs[0], 4) << "the citadel built its brig";

  EXPECT_EQ(ReplayRunningGame(), "");

  // The orders are what made it: without them the end is another.
  const TFilmState end = TFilmState::Capture();
  const std::vector<TFilmRec> records = FilmRecords();
  TFilmCompanion bare = CurrentCompanion();
  bare.Orders.clear();
  ResetGameState();
  PlayBack(bare, records);
  EXPECT_NE(FirstStateDifference(end, TFilmState::Capture()), "");
  // So is the load: the move it threw away is still in the film.
  TFilmCompanion unloaded = CurrentCompanion();
  unloaded.Loads.clear();
  ResetGameState();
  const std::string fault = PlayBack(unloaded, records);
  EXPECT_TRUE(fault != "" || FirstStateDifference(end, TFilmState::Capture()) != "");
}

// The exit writes the companion beside the film, and it goes with that film.
TEST_F(PlaybackTest, TheExitWritesTheCompanionBesideTheFilm) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("tidereach-playback-" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  HomeDir = folder.string() + "/";
  MakeGame();
  Put(3, 3, clsCutter, 0);
  FilmLen = 0;
  Form.EndTurn();
  Form.EndTurn();
  ASSERT_TRUE(Form.SaveFilm());
  std::ifstream in(folder / FilmCompanionName, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  fs::remove_all(folder);
  TFilmCompanion read;
  int32_t len = 0;
  ASSERT_EQ(ReadFilmCompanion(bytes, read, len), "");
  EXPECT_EQ(len, 2);
  EXPECT_TRUE(read.HasStart);
  EXPECT_EQ(read.Start.ObjTable[1].Cls, clsCutter);
}

// ---- The companion's reader -----------------------------------------------------

// Where things lie in a companion file: the head, then the start state.
constexpr size_t HeadBytes = 4 + 1 + 4 + 1;
constexpr size_t StateObjects = size_t(MaxMapCols) * MaxMapRows * 2 + size_t(MaxKVCols) * MaxKVRows * 2;
constexpr size_t StatePlayerCount = StateObjects + 12 * MaxObjects + 11 * MaxPlayers;
constexpr size_t StateMapWidth = StatePlayerCount + 8;
constexpr size_t StateRules = StatePlayerCount + 40 + 15;
constexpr size_t StateWind = StateRules + 32;
constexpr size_t StateBytes = StateWind + 4 + 4 + 1 + 1;
constexpr size_t OrderCount = HeadBytes + StateBytes;

void PutI32(std::string& bytes, size_t at, int32_t v) {
  for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<char>(static_cast<uint32_t>(v) >> (8 * k));
}

class CompanionReaderTest : public PlaybackTest {
protected:
  // A small game's companion going with a film of ten records: two orders and
  // a load.
  TFilmCompanion Sample() {
    MakeGame();
    Put(3, 3, clsMonitor, 0);
    Put(9, 9, clsCutter, 1);
    TFilmCompanion c;
    c.HasStart = true;
    c.Start = TFilmState::Capture();
    c.Orders = {{2, 1, taskMine, 30, 0}, {5, 1, taskNone, 0, aiRepair}};
    c.Loads.push_back({7, c.Start});
    return c;
  }
};

TEST_F(CompanionReaderTest, ReadsBackWhatWasWritten) {
  const TFilmCompanion c = Sample();
  TFilmCompanion read;
  int32_t len = 0;
  ASSERT_EQ(ReadFilmCompanion(FilmCompanionBytes(c, 10), read, len), "");
  EXPECT_EQ(len, 10);
  EXPECT_TRUE(read.HasStart);
  EXPECT_EQ(FirstStateDifference(read.Start, c.Start), "");
  EXPECT_EQ(read.Orders, c.Orders);
  ASSERT_EQ(read.Loads.size(), 1u);
  EXPECT_EQ(read.Loads[0].At, 7);
  // A film without records has no start, whatever the companion held.
  ASSERT_EQ(ReadFilmCompanion(FilmCompanionBytes(c, 0), read, len), "");
  EXPECT_FALSE(read.HasStart);
}

TEST_F(CompanionReaderTest, RefusesDamagedFilesAndSaysWhy) {
  const TFilmCompanion sample = Sample();
  const std::string good = FilmCompanionBytes(sample, 10, false);  // plain, for patching at its places
  struct TCase {
    const char* Name;
    std::function<std::string()> Bytes;
    const char* Reason;
  };
  const auto patched = [&](size_t at, int32_t v) {
    return [=] {
      std::string b = good;
      PutI32(b, at, v);
      return b;
    };
  };
  const auto withOrders = [&](const std::vector<TFilmOrder>& orders) {
    return [=] {
      TFilmCompanion c = sample;
      c.Orders = orders;
      return FilmCompanionBytes(c, 10, false);
    };
  };
  const std::vector<TCase> cases = {
      {"empty", [] { return std::string(); }, "not a film companion"},
      {"another file", [] { return std::string("TRFX\1"); }, "not a film companion"},
      {"a later version", [&] { return std::string(good).replace(4, 1, 1, '\3'); }, "of version 3"},
      {"cut short", [&] { return good.substr(0, HeadBytes + 5000); }, "ends early"},
      {"a byte more", [&] { return good + "x"; }, "goes on after its end"},
      {"film too long", patched(5, FilmSlots), "more than a film holds"},
      {"film length negative", patched(5, -1), "more than a film holds"},
      {"start mark", [&] { return std::string(good).replace(9, 1, 1, '\2'); }, "start mark"},
      {"object off the map", patched(HeadBytes + StateObjects, 0x00C80100), "object 1 has no known owner"},
      {"no map", patched(HeadBytes + StateMapWidth, 0), "map of 0x40"},
      {"rule toggle", patched(HeadBytes + StateRules, 7), "rule toggle"},
      {"wind", patched(HeadBytes + StateWind, 9), "wind 9"},
      {"order count", patched(OrderCount, INT32_MAX), "orders, more than the file can hold"},
      {"orders out of order", withOrders({{5, 1, 0, 0, 0}, {3, 1, 0, 0, 0}}), "order 2 stands at record 3"},
      {"order after the film", withOrders({{11, 1, 0, 0, 0}}), "order 1 stands at record 11"},
      {"order of no object", withOrders({{4, 0, 0, 0, 0}}), "order 1 names no object"},
      {"load count", patched(OrderCount + 4 + 2 * 8, 1 << 30), "loaded games, more than"},
      {"unsound load", patched(OrderCount + 4 + 2 * 8 + 4 + 4 + StateMapWidth, 500), "loaded game 1 is unsound"},
  };
  for (const TCase& k : cases) {
    TFilmCompanion read = sample;
    int32_t len = 99;
    const std::string reason = ReadFilmCompanion(k.Bytes(), read, len);
    EXPECT_NE(reason.find(k.Reason), std::string::npos) << k.Name << ": " << reason;
    EXPECT_FALSE(read.HasStart) << k.Name;
    EXPECT_TRUE(read.Orders.empty() && read.Loads.empty()) << k.Name;
    EXPECT_EQ(len, 0) << k.Name;
  }
  // Cut anywhere, the file is refused, never half taken.
  for (size_t n = 0; n < good.size(); n += 997) {
    TFilmCompanion read;
    int32_t len = 0;
    EXPECT_NE(ReadFilmCompanion(good.substr(0, n), read, len), "") << "cut at " << n;
  }
}

// As the game writes it, packed: the same companion back from a file a small
// part of the plain one's size; a packed file spoilt or cut is refused.
TEST_F(CompanionReaderTest, APackedFileIsSmallAndReadsBackTheSame) {
  const TFilmCompanion sample = Sample();
  const std::string plain = FilmCompanionBytes(sample, 10, false), packed = FilmCompanionBytes(sample, 10);
  EXPECT_EQ(static_cast<uint8_t>(packed[4]), 2);
  EXPECT_LT(packed.size() * 10, plain.size()) << packed.size() << " packed, " << plain.size() << " plain";
  TFilmCompanion read;
  int32_t len = 0;
  ASSERT_EQ(ReadFilmCompanion(packed, read, len), "");
  EXPECT_EQ(len, 10);
  EXPECT_EQ(FilmCompanionBytes(read, len, false), plain);

  std::string spoilt = packed;
  spoilt[packed.size() / 2] = static_cast<char>(spoilt[packed.size() / 2] ^ 0x5A);
  EXPECT_NE(ReadFilmCompanion(spoilt, read, len), "");
  std::string huge = packed;
  huge[8] = static_cast<char>(0x7F);  // the unpacked size's top byte
  EXPECT_NE(ReadFilmCompanion(huge, read, len).find("more than any"), std::string::npos);
  for (size_t n = 0; n < packed.size(); n += 37) {
    EXPECT_NE(ReadFilmCompanion(packed.substr(0, n), read, len), "") << "cut at " << n;
    EXPECT_FALSE(read.HasStart);
  }
}

// ---- A film that does not fit -------------------------------------------------------

// A person sails a cutter, lays a round and takes it back, and both end
// their turns; one record at a time is spoilt, and playback stops there,
// having carried out those before it.
TEST_F(PlaybackTest, ARecordThatDoesNotFitStopsPlaybackWithItsNumber) {
  MakeGame();
  Wind = WindCalm;
  const int mine = Put(3, 3, clsCutter, 0);
  const int theirs = Put(3, 30, clsCutter, 1);
  Form.DoWhat(acMove, mine, 3, 4);
  Form.DoWhat(acSalvo, mine, 0, 2);
  Form.DoWhat(acSalvo, mine, 0, 0);
  Form.EndTurn();
  Form.EndTurn();
  ASSERT_EQ(FilmLen, 5);
  const std::vector<TFilmRec> film = FilmRecords();
  const TFilmCompanion companion = CurrentCompanion();
  ASSERT_EQ(PlayBack(companion, film), "");

  struct TCase {
    int Record;
    TFilmRec Spoilt;
    const char* Reason;
  };
  const auto at = [](int x) { return static_cast<uint8_t>(x); };
  const std::vector<TCase> cases = {
      {1, {42, at(mine), 3, 4}, "no action of the game"},        {1, {acMove, at(theirs), 3, 31}, "is not player 0's"},
      {1, {acMove, 200, 3, 4}, "object 200 is not on the map"},  {1, {acMove, at(mine), 3, 20}, "cannot sail there"},
      {2, {acMove, at(mine), 3, 5}, "has already moved"},        {3, {acSalvo, at(mine), 0, 2}, "has no round left"},
      {4, {acHit, 10, 10, 0}, "no salvo is laid on the target"}, {3, {acSalvo, at(theirs), 0, 0}, "is not player 0's"},
      {4, {acEndTurn, 0, 150, 0}, "the wind 50 is no wind"},     {5, {acMove, at(mine), 3, 5}, "is not player 1's"},
  };
  for (const TCase& k : cases) {
    std::vector<TFilmRec> spoilt = film;
    spoilt[size_t(k.Record - 1)] = k.Spoilt;
    TForm1 form;
    ResetGameState();
    TPlayback playback(form, companion, spoilt, static_cast<int32_t>(spoilt.size()));
    playback.PlayAll();
    const std::string expected = "record " + std::to_string(k.Record) + " ";
    EXPECT_EQ(playback.Fault().rfind(expected, 0), 0u) << playback.Fault();
    EXPECT_NE(playback.Fault().find(k.Reason), std::string::npos) << playback.Fault();
    EXPECT_EQ(playback.Position(), k.Record - 1);
    EXPECT_TRUE(playback.AtEnd());
    EXPECT_FALSE(playback.Step());
  }
}

}  // namespace
