// SPDX-License-Identifier: GPL-3.0-or-later
// Map generation: the land grid, the cell terrain derived from it, the
// scattered shallows, reefs, rocks and mines, and the start of a new game.
#include "game/MapGen.h"

#include <map>
#include <string>
#include <vector>

#include "game/Drift.h"
#include "game/General.h"
#include "support/GameFixture.h"
#include "support/RecordingEvents.h"

namespace {

constexpr uint16_t SeaTileMask = 0x0F0F;  // everything but the frame field

uint64_t HashMap() {
  // FNV-1a over the terrain and land grid of the current map.
  uint64_t h = 1469598103934665603ULL;
  auto mix = [&](uint64_t v) { h = (h ^ v) * 1099511628211ULL; };
  for (int x = 0; x < MapWidth; ++x)
    for (int y = 0; y < MapHeight; ++y) mix(MapCells[x][y].Ter);
  for (int i = 0; i <= 2 * MapWidth; ++i)
    for (int j = 0; j <= 2 * MapHeight; ++j) mix(KVGrid[i][j]);
  return h;
}

}  // namespace

class MapGenTest : public GameTest {
protected:
  void FreshSeaGrid(int width, int height) {
    MakeSeaMap(width, height);
    for (int i = 0; i <= 2 * width; ++i)
      for (int j = 0; j <= 2 * height; ++j) KVGrid[i][j] = 0x0013;  // sea, frame 1
  }
};

TEST_F(MapGenTest, SetLandTellsEachNeighbourWhichCornersTouchIt) {
  FreshSeaGrid(10, 10);
  Form.SetLand(5, 5);
  EXPECT_EQ(KVGrid[5][5], 0x0200);
  const struct {
    int i, j;
    uint16_t bits;
  } cases[] = {{4, 4, 1}, {5, 4, 3}, {6, 4, 2}, {4, 5, 5}, {6, 5, 10}, {4, 6, 4}, {5, 6, 12}, {6, 6, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "tile " << c.i << "," << c.j);
    // Coast: the corner mask, kind 1, the old frame kept, no animation.
    EXPECT_EQ(KVGrid[c.i][c.j], (c.bits << 12) | 0x0100 | 0x0010);
  }
}

TEST_F(MapGenTest, LandStaysExactLandAndFullCoastBecomesLand) {
  FreshSeaGrid(10, 10);
  Form.AddInKV(3, 3, 1);
  Form.SetLand(3, 3);  // corner bits gathered before do not survive
  EXPECT_EQ(KVGrid[3][3], 0x0200);
  Form.AddInKV(3, 3, 4);  // a land tile keeps its value
  EXPECT_EQ(KVGrid[3][3], 0x0200);

  Form.AddInKV(7, 7, 1);
  Form.AddInKV(7, 7, 2);
  Form.AddInKV(7, 7, 4);
  EXPECT_EQ(KVGrid[7][7], 0x7110);
  Form.AddInKV(7, 7, 8);
  EXPECT_EQ(KVGrid[7][7], 0x0200);
}

TEST_F(MapGenTest, LandWeightOfACellDecidesItsTerrain) {
  // Tile (2x, 2y) .. (2x+1, 2y+1) belong to cell (x, y); cell (3, 3) is tiles 6..7.
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> land;
    int weight;
  };
  const Case cases[] = {
      {"all four tiles land", {{6, 6}, {7, 6}, {6, 7}, {7, 7}}, 8},
      {"one land tile of its own", {{6, 6}}, 5},
      {"land along one edge", {{5, 6}}, 2},
      {"land touching one corner only", {{5, 5}}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FreshSeaGrid(10, 10);
    for (auto [i, j] : c.land) Form.SetLand(i, j);
    EXPECT_EQ(CntLand(3, 3), c.weight);
  }
}

TEST_F(MapGenTest, SumLandCountsTheCentreAndWrapsRoundTheMap) {
  MakeSeaMap(20, 10, /*cycling=*/true);
  EXPECT_EQ(SumLand(5, 5, 1, terSea), 9);
  SetTer(19, 9, terReef);
  EXPECT_EQ(SumLand(0, 0, 1, terReef), 1);
  EXPECT_EQ(SumLand(0, 0, 1, terSea), 8);
  RuleCycling = 0;  // cells off the map are not counted
  EXPECT_EQ(SumLand(0, 0, 1, terSea), 4);
  SetTer(5, 5, terSea + 16);  // a wreck-marked cell is not sea
  EXPECT_EQ(SumLand(5, 5, 1, terSea), 8);
}

TEST_F(MapGenTest, GeneratedTerrainAgreesWithTheLandGrid) {
  for (uint64_t seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(seed);
    ResetGameState();
    MineCount = 12;
    RandSeed(seed);
    ASSERT_TRUE(Form.CreateIsland());
    std::map<int, int> counts;
    int spots = 0;
    for (int x = 0; x < MapWidth; ++x) {
      for (int y = 0; y < MapHeight; ++y) {
        const uint8_t ter = MapCells[x][y].Ter;
        ++counts[ter];
        EXPECT_EQ(MapCells[x][y].Obj, 0);
        const int weight = CntLand(x, y);
        const bool spot = KVGrid[2 * x][2 * y] == 0x1100 && KVGrid[2 * x + 1][2 * y] == 0x2100 &&
                          KVGrid[2 * x][2 * y + 1] == 0x4100 && KVGrid[2 * x + 1][2 * y + 1] == 0x8100;
        if (spot) {
          ++spots;
          EXPECT_EQ(ter, terShallow);
        } else if (weight >= 4) {
          EXPECT_EQ(ter, terLand);
        } else if (weight >= 2) {
          EXPECT_EQ(ter, terShallow);
        } else {
          // Open water, or something scattered on open water.
          EXPECT_TRUE(ter == terSea || ter == terReef || ter == terRock || ter == terMine) << int(ter);
        }
      }
    }
    EXPECT_EQ(spots, CalmCount);
    EXPECT_EQ(counts[terReef], ReefCount);
    EXPECT_EQ(counts[terRock], RockCount);
    EXPECT_EQ(counts[terMine], MineCount);
    for (auto [ter, n] : counts) EXPECT_TRUE(ter <= terMine && ter != 3) << "terrain " << ter;
    // Every tile is sea, coast or land as written.
    for (int i = 0; i <= 2 * MapWidth; ++i) {
      for (int j = 0; j <= 2 * MapHeight; ++j) {
        const uint16_t w = KVGrid[i][j];
        const int kind = GetNibble(w, 1);
        if (kind == 0) {
          EXPECT_EQ(w & SeaTileMask, 3) << i << "," << j;
          EXPECT_LE(GetNibble(w, 2), 2);
        } else if (kind == 2) {
          EXPECT_EQ(w, 0x0200);
        } else {
          EXPECT_EQ(kind, 1);
          EXPECT_EQ(GetNibble(w, 3), 0);
          EXPECT_NE(GetNibble(w, 0), 0);
        }
      }
    }
  }
}

TEST_F(MapGenTest, NoMinesWhenNoneAreAskedFor) {
  RandSeed(9);
  ASSERT_TRUE(Form.CreateIsland());
  for (int x = 0; x < MapWidth; ++x)
    for (int y = 0; y < MapHeight; ++y) EXPECT_NE(MapCells[x][y].Ter, terMine);
}

TEST_F(MapGenTest, TheSameSeedGivesTheSameMap) {
  // A golden value: it changes only when the generator or the dice change,
  // which would also change every recorded game's map.
  Plat.Seed = 2026;
  Form.NewGame();
  ASSERT_EQ(Rejim, rjFlyIn);
  const uint64_t first = HashMap();
  EXPECT_EQ(first, 8470479476711388061u);
  Form.NewGame();
  EXPECT_EQ(HashMap(), first);
  Plat.Seed = 2027;
  Form.NewGame();
  EXPECT_NE(HashMap(), first);
}

TEST_F(MapGenTest, ASetupThatCannotStartIsRefusedWithItsMessage) {
  const struct {
    const char* what;
    int32_t islands, aroundForts;
    uint8_t cutters;
    const char* message;
  } cases[] = {
      {"land everywhere: no open sea is left for the reefs", 400, 0, 5,
       "Can`t generate maps. Change count Islads,Calm,Rocks or Riffes!"},
      {"more cutters than fit within 3 cells of the strongholds", 14, 1, 60,
       "Can`t set all ships. Change count Islads or Ships!"},
      {"more ships than the object table holds", 14, 0, 200, "Can`t set all ships. Change count Islads or Ships!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetGameState();
    Plat.Boxes.clear();
    IslandCount = c.islands;
    RuleAroundForts = c.aroundForts;
    StartCounts[1] = c.cutters;
    Form.SetREJIM(rjSetup);
    const auto setup = GameState;
    Form.NewGame();
    ASSERT_EQ(Plat.Boxes.size(), 1u);
    EXPECT_EQ(Plat.Boxes[0].Caption, "Attention!");
    EXPECT_EQ(Plat.Boxes[0].Text, c.message);
    EXPECT_EQ(Rejim, rjSetup);
    EXPECT_EQ(CurPlayer, -1);

    // Another listener hears the same refusal, with its reason, and the
    // form shows nothing.
    GameState = setup;
    TRecordingEvents heard;
    Form.Sink = &heard;
    Form.NewGame();
    Form.Sink = nullptr;
    const bool noMap = std::string(c.message).find("maps") != std::string::npos;
    EXPECT_EQ(heard.Lines,
              std::vector<std::string>{"refused " + std::to_string(noMap ? rfNoMap : rfNoRoom) + ": " + c.message});
    EXPECT_EQ(Plat.Boxes.size(), 1u);
    EXPECT_EQ(CurPlayer, -1);
  }
}

namespace {

// The largest map with every other setup value at its default.
void LargestDefaultSetup() {
  ResetGameState();
  MapWidth = 120;
  MapHeight = 88;
}

// FNV-1a over the terrain, the cell objects and the placed objects.
uint64_t HashGame() {
  uint64_t h = HashMap();
  auto mix = [&](uint64_t v) { h = (h ^ v) * 1099511628211ULL; };
  for (int x = 0; x < MapWidth; ++x)
    for (int y = 0; y < MapHeight; ++y) mix(MapCells[x][y].Obj);
  for (int i = 1; i <= MaxObjects; ++i) {
    const TObjRec& o = ObjTable[i];
    for (int v : {o.Owner, o.Cls, o.X, o.Y, o.Armor, o.Hit}) mix(v);
  }
  return h;
}

}  // namespace

TEST_F(MapGenTest, AFleetThatMissesOneRandomMapIsPlacedOnAnotherDraw) {
  struct Case {
    uint64_t seed;
    bool firstDrawPlaces;
  };
  // Seeds of the scripted clock, checked below against a single draw.
  const Case cases[] = {{1, true}, {2, true}, {8, false}, {9, false}, {16, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "seed " << c.seed);
    LargestDefaultSetup();
    RandSeed(c.seed);
    const bool placed = Form.CreateIsland() && Form.SetRaceShip();
    ASSERT_EQ(placed, c.firstDrawPlaces);
    const uint64_t firstDraw = HashGame();

    LargestDefaultSetup();
    Plat.Boxes.clear();
    Plat.Seed = c.seed;
    Form.SetREJIM(rjSetup);
    Form.NewGame();
    ASSERT_TRUE(Plat.Boxes.empty()) << Plat.Boxes[0].Text;
    EXPECT_EQ(Rejim, rjFlyIn);
    EXPECT_EQ(CurPlayer, 0);
    int objects[MaxPlayers] = {};
    for (int i = 1; i <= MaxObjects; ++i)
      if (IsPresent(ObjTable[i])) ++objects[ObjTable[i].Owner];
    for (int p = 0; p < MaxPlayers; ++p) EXPECT_EQ(objects[p], PlayerKind[p] == pkNone ? 0 : PlayerObjs[p]);
    ExpectConsistent();
    // A map that takes the fleet at once is the very game it always was.
    if (c.firstDrawPlaces) {
      EXPECT_EQ(HashGame(), firstDraw);
    }
  }
}

TEST_F(MapGenTest, ANewGameStartsWithTheLowestPlayerAGentleWindAndAFullFleet) {
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    ResetGameState();
    PlayerKind[0] = pkNone;
    PlayerKind[1] = pkHuman;
    PlayerKind[2] = pkComputer;
    PlayerKind[3] = pkComputer;
    FilmLen = 7;
    ShotCount[2] = 4;
    Plat.Seed = seed;
    Form.NewGame();
    ASSERT_TRUE(Plat.Boxes.empty()) << Plat.Boxes[0].Text;
    EXPECT_EQ(Rejim, rjFlyIn);
    EXPECT_EQ(CurPlayer, 1);
    EXPECT_EQ(FilmLen, 0);
    EXPECT_EQ(ShotCount[2], 0);
    EXPECT_EQ(SelObj, 1);
    EXPECT_TRUE(Wind >= 1 && Wind <= WindCalm) << Wind;  // no storm, no breeze to the north
    int total = 0;
    for (int c = 1; c <= 14; ++c) total += StartCounts[c];
    for (int p = 0; p < MaxPlayers; ++p) EXPECT_EQ(PlayerObjs[p], total);  // absent players too
    // Each present player got exactly the asked-for objects.
    int byClass[MaxPlayers][15] = {};
    for (int i = 1; i <= MaxObjects; ++i)
      if (IsPresent(ObjTable[i])) ++byClass[ObjTable[i].Owner][ObjTable[i].Cls];
    for (int p = 1; p < MaxPlayers; ++p)
      for (int c = 1; c <= 14; ++c) EXPECT_EQ(byClass[p][c], StartCounts[c]) << "player " << p << " class " << c;
    for (int c = 1; c <= 14; ++c) EXPECT_EQ(byClass[0][c], 0);
    ExpectConsistent();
    EXPECT_EQ(CheckObjectCounts(), "");
    // In a calm the heavy ships beside their own strongholds are already held.
    if (Wind == WindCalm) {
      for (int i = 1; i <= MaxObjects; ++i) {
        const TObjRec& o = ObjTable[i];
        if (o.Owner == CurPlayer && IsCalmBound(o.Cls) && ArrondFort(o.X, o.Y, CurPlayer) > 0) {
          EXPECT_EQ(o.MoveState, 1);
        }
      }
    }
  }
}
