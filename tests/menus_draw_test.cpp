// SPDX-License-Identifier: GPL-3.0-or-later
// The windows between games: the title menu's sea background, picture and
// hover highlight; the setup's pictures, values and rule marks; the options'
// marks and volumes; the rules pages and their class table; which of them
// lay the sea behind them.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "game/Admiral.h"
#include "game/Layout.h"
#include "graphics/Frames.h"
#include "screens/FieldTiles.h"
#include "screens/RulesPages.h"
#include "screens/Screens.h"
#include "support/ScreenFixture.h"

namespace {

constexpr TColor Navy = RGB(0, 0, 128);
constexpr TColor TextBlack = RGB(0, 0, 0);
constexpr TColor ShadowGrey = RGB(100, 100, 100);
constexpr TColor TitleGrey = RGB(128, 128, 128);

class MenusTest : public ScreenTest {
protected:
  void SetUp() override { CreateForm(800, 600); }

  // The leftmost and one past the rightmost column holding the colour in a
  // rectangle; {INT_MAX, INT_MIN} when there is none.
  std::pair<int, int> ColumnSpan(int left, int top, int right, int bottom, TColor color) {
    int lo = INT_MAX, hi = INT_MIN;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x)
        if (IsColor(x, y, color)) lo = std::min(lo, x), hi = std::max(hi, x + 1);
    return {lo, hi};
  }

  std::vector<uint8_t> Snapshot() {
    std::vector<uint8_t> pixels;
    for (int y = 0; y < Form.Surface->Height; ++y)
      pixels.insert(pixels.end(), Form.Surface->ScanLines[y], Form.Surface->ScanLines[y] + Form.Surface->Width);
    return pixels;
  }

  // Every pixel that differs from before lies inside the rectangle; returns
  // how many differ.
  int ChangedOnlyInside(const std::vector<uint8_t>& before, const TRect& r) {
    int changed = 0;
    const int w = Form.Surface->Width;
    for (int y = 0; y < Form.Surface->Height; ++y) {
      for (int x = 0; x < w; ++x) {
        if (PixelAt(x, y) == before[size_t(y) * w + x]) continue;
        ++changed;
        const bool inside = x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
        if (!inside) {
          ADD_FAILURE() << "pixel (" << x << ", " << y << ") changed outside the window";
          return changed;
        }
      }
    }
    return changed;
  }

  // The 12 x 12 check box round the 8 x 8 mark at (left, top): a tick in
  // InkBlue across the mark, its long stroke rising to the right, or no
  // InkBlue at all; either way the paper shows in the box.
  void ExpectMark(int left, int top, bool marked) {
    const int ink = CountColor(left - 2, top - 2, left + 10, top + 10, InkBlue);
    EXPECT_EQ(CountColor(left, top - 1, left + 9, top + 8, InkBlue), ink) << "the tick keeps to the mark";
    if (!marked) {
      EXPECT_EQ(ink, 0);
    } else {
      EXPECT_GE(ink, 16);
      EXPECT_LE(ink, 40) << "a tick, not a solid square";
      EXPECT_TRUE(IsColor(left + 3, top + 6, InkBlue)) << "the foot of the tick";
      EXPECT_TRUE(IsColor(left + 7, top, InkBlue)) << "its top right";
      EXPECT_FALSE(IsColor(left, top, InkBlue)) << "the corner above its short stroke stays clear";
    }
    EXPECT_TRUE(IsColor(left + 1, top + 7, RGB(252, 245, 224))) << "the box's clean paper";
  }
};

TEST_F(MenusTest, SeaTilesOnlyBehindTitleAndOptionsWhileNoGameExists) {
  struct TCase {
    const char* Screen;
    void (*Draw)(const TForm1&);
    bool Tiles;
  };
  const TCase cases[] = {
      {"title", &DrawTitleMenu, true}, {"options", &DrawOptions, true},     {"setup", &DrawSetup, false},
      {"rules", &DrawRules, false},    {"game over", &DrawGameOver, false},
  };
  for (const TCase& c : cases) {
    for (const int player : {-1, 0}) {
      SCOPED_TRACE(testing::Message() << c.Screen << ", CurPlayer " << player);
      CurPlayer = player;
      Sprites->Drawn.clear();
      c.Draw(Form);
      const bool tiles = c.Tiles && player == -1;
      // The sea tiles in their looks, one at every place.
      const int held = Form.Sprite->FrameCount;
      size_t seaTiles = 0;
      for (int j = 0; j <= 2 * ViewRows; ++j) {
        for (int i = 0; i <= 2 * ViewCols; ++i) {
          const int frame = BackgroundSeaFrame(i, j, held);
          seaTiles += Sprites->Of(frame).size();
          if (tiles) {
            ASSERT_TRUE(Sprites->Has(frame, 32 * i, 32 * j)) << i << ", " << j;
          }
        }
      }
      if (!tiles) {
        EXPECT_EQ(seaTiles, 0u);
        continue;
      }
      // The sea is laid before the window and covers the corners of the screen.
      EXPECT_EQ(Sprites->Drawn.front().Frame, BackgroundSeaFrame(0, 0, held));
      EXPECT_GE(32 * (2 * ViewCols + 1), ScreenW);
      EXPECT_GE(32 * (2 * ViewRows + 1), ScreenH);
    }
  }
}

TEST_F(MenusTest, HoverHighlightsTheCaptionWhoseBandHoldsThePointer) {
  const int X0 = (800 - 256) / 2, Y0 = (600 - 384) / 2;
  struct TCase {
    int X, Y;
    int Lit;  // caption lit, -1 none
  };
  const TCase cases[] = {
      {-1, -1, -1},                          // pointer off the screen
      {X0 + 128, Y0 + 32 + 48 * 5 + 20, 5},  // "Movie", which plays the last film
      {X0 + 128, Y0 + 32 + 48 * 2 + 45, 2},  // below "Load"'s letters, still its band
      {X0 + 128, Y0 + 32 + 48 * 3, 3},       // first row of "Rules"'s band
      {X0 + 128, Y0 + 33, 0},
      {X0 + 128, Y0 + 32, -1},  // the band edges are outside
      {X0 + 128, Y0 + 367, 6},
      {X0 + 128, Y0 + 368, -1},
      {X0 + 1, Y0 + 100, 1},
      {X0, Y0 + 100, -1},
      {X0 + 255, Y0 + 100, 1},
      {X0 + 256, Y0 + 100, -1},
      {X0 + 128, Y0 + 10, -1},  // above the captions, inside the window
  };
  CurPlayer = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "pointer " << c.X << ", " << c.Y);
    Plat.PointerX = c.X;
    Plat.PointerY = c.Y;
    DrawTitleMenu(Form);
    for (int i = 0; i < 7; ++i) {
      const int top = Y0 + 32 + 48 * i;
      EXPECT_EQ(CountColor(X0, top, X0 + 256, top + 48, InkBlue) > 0, i == c.Lit) << "caption " << i;
      EXPECT_EQ(CountColor(X0, top, X0 + 256, top + 48, ShadowGrey) > 0, i == c.Lit) << "shadow " << i;
    }
  }
}

TEST_F(MenusTest, SetupShowsPlayerKindsAndTheNineShipClasses) {
  const int X0 = SetupOrigin().X, Y0 = SetupOrigin().Y;
  const uint8_t kinds[4] = {pkHuman, pkComputer, pkNone, pkHuman};
  std::copy(kinds, kinds + 4, PlayerKind);
  DrawSetup(Form);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(Sprites->Has(85 + kinds[i], X0 + 276 + 50 * i, Y0 + 162)) << i;
  EXPECT_EQ(Sprites->Of(85).size() + Sprites->Of(86).size() + Sprites->Of(87).size(), 4u);
  for (int l = 1; l <= 9; ++l) {
    EXPECT_TRUE(Sprites->Has(93 + l, X0 + 50 * l - 28, Y0 + 255)) << l;
    // The navy box shows in the column right of the picture.
    EXPECT_TRUE(IsColor(X0 + 50 * l + 20, Y0 + 280, Navy)) << l;
    // The count below is written on a clear brush, not on the navy of the box.
    EXPECT_EQ(CountColor(X0 + 50 * l - 26, Y0 + 310, X0 + 50 * l + 20, Y0 + 324, Navy), 0) << l;
  }
  EXPECT_TRUE(Sprites->Of(103).empty()) << "cannons and strongholds are not offered";
}

TEST_F(MenusTest, SetupMarksOnlyRulesThatAreExactlyOne) {
  const int X0 = SetupOrigin().X, Y0 = SetupOrigin().Y;
  struct TRuleBox {
    int32_t& Rule;
    int Left, Q;
    int32_t Value;
  };
  const TRuleBox boxes[] = {
      {RuleExperience, 32, 0, 1},   {RuleAroundForts, 202, 0, 0}, {RuleBuildForts, 32, 1, 2},
      {RuleBuildShips, 202, 1, 1},  {RuleLayMines, 32, 2, -1},    {RuleWeakStart, 202, 2, 1},
      {RuleBuildCannons, 32, 3, 0}, {RuleCycling, 202, 3, 1},
  };
  for (const TRuleBox& b : boxes) b.Rule = b.Value;
  DrawSetup(Form);
  for (const TRuleBox& b : boxes) {
    SCOPED_TRACE(testing::Message() << "box at " << b.Left << ", row " << b.Q << ", value " << b.Value);
    ExpectMark(X0 + b.Left, Y0 + 342 + 20 * b.Q, b.Value == 1);
    // The mark stays clear of its outline.
    EXPECT_FALSE(IsColor(X0 + b.Left - 1, Y0 + 341 + 20 * b.Q, InkBlue));
  }
}

TEST_F(MenusTest, SetupValuesOfAnyLengthStayCentredInTheirBoxes) {
  struct TValue {
    int32_t& Setting;
    int32_t Value;
    int Centre, Top;
  };
  const TValue values[] = {
      {MapWidth, 100, 46, 159}, {MapHeight, 24, 96, 159}, {IslandCount, 7, 146, 159}, {CalmCount, 120, 196, 159},
      {RockCount, 88, 46, 219}, {ReefCount, 5, 96, 219},  {MineCount, 100, 146, 219}, {FortCount, 12, 196, 219},
  };
  for (const TValue& v : values) v.Setting = v.Value;
  DrawSetup(Form);
  const int X0 = SetupOrigin().X, Y0 = SetupOrigin().Y;
  for (const TValue& v : values) {
    SCOPED_TRACE(testing::Message() << "value " << v.Value);
    const int boxLeft = X0 + v.Centre - 24, boxRight = X0 + v.Centre + 24;
    const auto [lo, hi] = ColumnSpan(boxLeft, Y0 + v.Top, boxRight, Y0 + v.Top + 16, InkBlue);
    ASSERT_LT(lo, hi) << "no value drawn";
    EXPECT_GT(lo, boxLeft);
    EXPECT_LT(hi, boxRight);
    EXPECT_NEAR((lo + hi) / 2.0, X0 + v.Centre, 2.0) << "ink from " << lo << " to " << hi;
    const int digits = int(std::to_string(v.Value).size());
    EXPECT_GE(hi - lo, 5 * digits) << "every digit shows";
  }
}

TEST_F(MenusTest, OptionMarksFollowEachSetting) {
  struct TCase {
    int32_t Music, Sound;
    uint8_t Grid, Time, Move, Fire;
    int32_t Delay;
    TComputerLevel Level;
    bool Marked[8];
  };
  const TCase cases[] = {
      // music sound grid time move fire delay level     marks (the Admiral's in the right column)
      {0, 1, 1, 0, 0, 1, 10, clClassic, {false, true, true, false, false, true, false, false}},
      {1, 0, 0, 1, 1, 0, 0, clAdmiral, {true, false, false, true, true, false, true, true}},     // no delay: faster
      {2, 2, 2, 255, 3, 7, 1, clClassic, {false, false, true, true, true, true, false, false}},  // music, sound at 1
  };
  const int X0 = (800 - 512) / 2, Y0 = (600 - 256) / 2;
  CurPlayer = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "music " << c.Music << " delay " << c.Delay);
    MusicOn = c.Music, SoundOn = c.Sound, ShowGrid = c.Grid, ShowTime = c.Time;
    AnimMove = c.Move, AnimFire = c.Fire, CompDelay = c.Delay;
    SetComputerLevel(c.Level);
    DrawOptions(Form);
    for (int q = 0; q < 7; ++q) {
      SCOPED_TRACE(testing::Message() << "option " << q);
      ExpectMark(X0 + 32, Y0 + 62 + 20 * q, c.Marked[q]);
    }
    ExpectMark(X0 + 282, Y0 + 62, c.Marked[7]);  // "Admiral at the Helm", top of the right column
  }
  SetComputerLevel(clClassic);
}

TEST_F(MenusTest, VolumeRowsShowTheirStepBoxesAndTheValueBetween) {
  const int X0 = (800 - 512) / 2, Y0 = (600 - 256) / 2;
  constexpr TColor Black = RGB(0, 0, 0);
  CurPlayer = 0;
  for (const uint8_t music : {0, 70, 100}) {
    SCOPED_TRACE(testing::Message() << "music " << int(music));
    MusicVolume = music;
    EffectsVolume = uint8_t(100 - music);
    DrawOptions(Form);
    for (const TVolumeControl& v : VolumeControls) {
      SCOPED_TRACE(v.Label);
      const TBox down = v.DownBox().Moved(X0, Y0), up = v.UpBox().Moved(X0, Y0);
      // Framed like the check boxes; "-" a bar across, "+" a cross, clear of the frame.
      for (const TBox& b : {down, up}) {
        EXPECT_TRUE(IsColor(b.Left, b.Top, Black));
        EXPECT_TRUE(IsColor(b.Right - 1, b.Bottom - 1, Black));
        EXPECT_EQ(CountColor(b.Left, b.Top, b.Right, b.Bottom, InkBlue),
                  CountColor(b.Left + 2, b.Top + 2, b.Right - 2, b.Bottom - 2, InkBlue));
      }
      EXPECT_EQ(CountColor(down.Left, down.Top, down.Right, down.Bottom, InkBlue), 16);
      EXPECT_EQ(CountColor(up.Left, up.Top, up.Right, up.Bottom, InkBlue), 28);
      EXPECT_TRUE(IsColor(up.Left + 5, up.Top + 2, InkBlue));
      EXPECT_FALSE(IsColor(down.Left + 5, down.Top + 2, InkBlue));
      // The value with its sign, centred in the gap between the boxes.
      const int value = GameState.Options.*v.Value;
      const auto [lo, hi] = ColumnSpan(down.Right, down.Top - 2, up.Left, up.Bottom + 2, InkBlue);
      ASSERT_LT(lo, hi) << "no value drawn";
      EXPECT_NEAR((lo + hi) / 2.0, X0 + v.ValueAt().X, 2.0) << "ink from " << lo << " to " << hi;
      EXPECT_GE(hi - lo, 5 * int(std::to_string(value).size()) + 8) << "every digit and the sign show";
      // The label in black before the boxes.
      EXPECT_GT(CountColor(X0 + v.LabelAt().X, Y0 + v.LabelAt().Y, down.Left, down.Bottom, Black), 30);
    }
  }
  // The rows stay below "Admiral at the Helm" and above "< Ok >".
  EXPECT_GE(VolumeControls[0].Y(), OptionBox(orAdmiral).Bottom);
  EXPECT_LE(VolumeControls[1].UpBox().Bottom, OptionsOkBox.Top);
}

TEST(ClassTableTest, RowsSpaceTheNumbersAndDashTheMissingSailRanges) {
  EXPECT_EQ(ClassRowText(TShip[clsCutter]), "2        1        1           4        1        2");
  EXPECT_EQ(ClassRowText(TShip[clsFrigate]), "5        2        4           6        -         2");
  EXPECT_EQ(ClassRowText(TShip[clsFort]), "7        3        5           -         -         - ");
  EXPECT_EQ(ClassRowText(TShipRow{"", 12, 0, 0, 10, 0, 0, 0, 0}),
            "12        0        10           -         -         - ");
  const std::string threeDashes = "-         -         - ";
  for (int c = 1; c <= 14; ++c) {
    const std::string row = ClassRowText(TShip[c]);
    EXPECT_EQ(row.ends_with(threeDashes), IsStronghold(c)) << TShip[c].Name << ": \"" << row << "\"";
  }
}

TEST_F(MenusTest, EveryRulesPageStaysInsideItsWindow) {
  const int X0 = (800 - 640) / 2, Y0 = (600 - 448) / 2;
  ClearSurface(7);
  DrawWINDOW(Form, 10, 7);
  const std::vector<uint8_t> window = Snapshot();
  std::vector<int> inked;
  for (int page = 0; page < 8; ++page) {
    SCOPED_TRACE(testing::Message() << "page " << page);
    ClearSurface(7);
    RulesPage = page;
    DrawRules(Form);
    inked.push_back(ChangedOnlyInside(window, {X0, Y0, X0 + 640, Y0 + 448}));
    // Both page-turning captions, blue over their grey shadow.
    EXPECT_GT(CountColor(X0 + 22, Y0 + 416, X0 + 100, Y0 + 445, InkBlue), 0);
    EXPECT_GT(CountColor(X0 + 550, Y0 + 416, X0 + 632, Y0 + 445, ShadowGrey), 0);
  }
  // Each page writes its own text.
  for (int page = 0; page < 8; ++page) EXPECT_GT(inked[page], 2000) << "page " << page;
  std::vector<int> sorted = inked;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end()) << "two pages drew the same";
  // Only page 0 has a title with a title-grey shadow.
  const auto titleGrey = [&](int page) {
    RulesPage = page;
    DrawRules(Form);
    return CountColor(X0, Y0, X0 + 640, Y0 + 410, TitleGrey);
  };
  EXPECT_GT(titleGrey(0), titleGrey(2) + 50);
}

TEST_F(MenusTest, SetupLabelsOfARowStandApartOverTheirBoxes) {
  DrawSetup(Form);
  const TPoint o = SetupOrigin();
  struct TRow {
    int Top;
    std::vector<std::string> Labels;  // left to right; the first row ends with the players' heading
  };
  const TRow rows[] = {{159, {"Width:", "Height:", "Islands:", "Calms:", "Players:"}},
                       {219, {"Rock:", "Reeves:", "Mines:", "Forts:"}}};
  for (const TRow& row : rows) {
    SCOPED_TRACE(testing::Message() << "the row above the boxes at " << row.Top);
    // The words of the row: black ink parted by at least six clear columns.
    const int top = o.Y + row.Top - 14, bottom = o.Y + row.Top;
    std::vector<std::pair<int, int>> words;
    int clear = 1000;
    for (int x = o.X + 16; x < o.X + 272; ++x) {
      bool ink = false;
      for (int y = top; y < bottom && !ink; ++y) ink = IsColor(x, y, TextBlack);
      if (!ink) {
        ++clear;
        continue;
      }
      if (clear >= 6) words.push_back({x, x + 1});
      words.back().second = x + 1;
      clear = 0;
    }
    ASSERT_EQ(words.size(), row.Labels.size());
    for (size_t k = 0; k + 1 < row.Labels.size(); ++k) {
      const TBox box = SetupCounters[(row.Top == 159 ? 0 : 4) + k].Box();
      EXPECT_GE(words[k].first, o.X + box.Left) << row.Labels[k] << " starts over its box";
      EXPECT_LT(words[k].second, o.X + box.Right + 2) << row.Labels[k] << " ends over its box";
    }
  }
}

// The picture beside the title menu on a narrow and a wide screen.
class TitlePictureTest : public ScreenTest, public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(TitlePictureTest, OuterPieceShowsOnlyWhereItFits) {
  const auto [w, h] = GetParam();
  CreateForm(w, h);
  const int X0 = (w - 256) / 2, Y0 = (h - 384) / 2;
  CurPlayer = 0;
  ClearSurface(7);
  DrawTitleMenu(Form);
  EXPECT_TRUE(Sprites->Has(154, X0 - 180, Y0));
  EXPECT_TRUE(Sprites->Has(155, X0 - 322, Y0 + 141));
  EXPECT_TRUE(Sprites->Has(156, X0 - 180, Y0 + 141));
  auto changed = [&](int left, int top, int right, int bottom) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = std::max(left, 0); x < right; ++x) n += PixelAt(x, y) != 7 ? 1 : 0;
    return n;
  };
  EXPECT_GT(changed(X0 - 180, Y0, X0 - 20, Y0 + 141), 1000) << "frame 154";
  EXPECT_GT(changed(X0 - 180, Y0 + 141, X0 - 20, Y0 + 384), 1000) << "frame 156";
  const int outer = changed(X0 - 322, Y0 + 141, X0 - 180, Y0 + 384);
  if (X0 - 322 < 0) {
    EXPECT_EQ(outer, 0) << "frame 155 does not fit and is left out";
  } else {
    EXPECT_GT(outer, 1000) << "frame 155";
  }
}

// The game's name right of the title window with our own set, kept on the
// screen; a set of the classic count has no such frame and draws the title,
// the setup and the options with its own frames alone.
TEST_P(TitlePictureTest, TheNameStandsRightOfTheWindowAndAClassicSetDoesWithout) {
  const auto [w, h] = GetParam();
  CreateForm(w, h);
  const int X0 = (w - 256) / 2, Y0 = (h - 384) / 2;
  CurPlayer = -1;
  DrawTitleMenu(Form);
  const std::vector<TRecordingSprite::TDrawn> logo = Sprites->Of(frTitleLogo);
  ASSERT_EQ(logo.size(), 1u);
  Form.Sprite->SelectFrame(frTitleLogo);
  EXPECT_GE(logo[0].X, X0 + 256 + 20) << "clear of the window's right frame";
  EXPECT_LE(logo[0].X + Form.Sprite->FrameWidth(), w) << "wholly on the screen";
  EXPECT_LE(logo[0].X + Form.Sprite->FrameWidth(), SetupWindowOrigin().X + 512 + 20)
      << "the setup, opened over the title, covers it";
  EXPECT_GT(logo[0].Y, Y0);
  EXPECT_LT(logo[0].Y + Form.Sprite->FrameHeight(), Y0 + 384);

  Form.Sprite->FrameCount = frTotal;
  for (void (*draw)(const TForm1&) : {&DrawTitleMenu, &DrawSetup, &DrawOptions}) {
    Sprites->Drawn.clear();
    draw(Form);
    ASSERT_FALSE(Sprites->Drawn.empty());
    for (const TRecordingSprite::TDrawn& d : Sprites->Drawn) EXPECT_LT(d.Frame, frTotal) << "at " << d.X << ", " << d.Y;
  }
  Sprites->Drawn.clear();
  DrawTitleMenu(Form);
  for (const int n : {frLighthouseTop, frShipUnderSail, frLighthouseFoot}) EXPECT_EQ(Sprites->Of(n).size(), 1u) << n;
}

// The setup opens over the title screen with the lighthouse left of it in
// sight, its frame on the screen, at every size the game runs at.
TEST(SetupWindowPlace, LeavesTheLighthouseInSightAndItsFrameOnTheScreen) {
  const int sizes[][2] = {{640, 480}, {800, 600}, {1024, 768}, {1920, 1080}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(testing::Message() << size[0] << " x " << size[1]);
    ScreenW = size[0];
    ScreenH = size[1];
    const TPoint title = WindowOrigin(TitleWindow), setup = SetupWindowOrigin();
    EXPECT_GE(setup.X - 20, 0);
    EXPECT_LE(setup.X + 512 + 20, ScreenW);
    EXPECT_EQ(setup.Y, (ScreenH - 384) / 2);
    EXPECT_EQ(SetupOrigin().X, setup.X);
    EXPECT_EQ(SetupOrigin().Y, setup.Y - 64);
    // The lighthouse's frames end 20 pixels left of the title window; its
    // rock ends 6 pixels before that.
    if (ScreenW >= 800) {
      EXPECT_GE(setup.X - 20, title.X - 20 - 6);
    }
  }
  ScreenW = 800;
  ScreenH = 600;
}

INSTANTIATE_TEST_SUITE_P(Screens, TitlePictureTest,
                         testing::Values(std::pair{800, 600}, std::pair{1024, 768}, std::pair{1920, 1080}));

}  // namespace
