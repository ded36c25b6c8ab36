// SPDX-License-Identifier: GPL-3.0-or-later
// What the field tells over its cells: texts outlined so that they read over
// any picture, a target's armour showing through its target mark, a missed
// salvo's splash, and the banner that greets the person whose turn it is.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/Layout.h"
#include "graphics/Frames.h"
#include "screens/Colors.h"
#include "screens/NoticeText.h"
#include "screens/Screens.h"
#include "screens/TextFit.h"
#include "support/ScreenFixture.h"

namespace {

constexpr TColor Silver = RGB(192, 192, 192);
constexpr TColor Ink = RGB(0, 0, 0);
constexpr TColor Red = RGB(255, 0, 0);

class FieldNoticesTest : public ScreenTest {
protected:
  void SetUp() override {
    CreateForm(800, 600);
    MakeSeaMap(20, 12);
    Form.SetNewSize();
    ViewX = ViewY = 0;
    ShowGrid = 0;
    SelObj = 0;
    Wind = 2;
  }

  void Draw() {
    Sprites->Drawn.clear();
    ReDrawIsland(Form);
    Form.StepFrame();
  }

  // Which pixels of the w x h rectangle at (left, top) text written alone at
  // (x, y) in the field's font inks.
  std::vector<bool> TextMask(int x, int y, const std::string& text, int left, int top, int w, int h) {
    ClearSurface(0);
    Canvas().SetFontSize(9);
    Canvas().SetFontStyle(0);
    Canvas().SetFontColor(Silver);
    Canvas().SetBrushStyle(bsClear);
    Canvas().TextOut(x, y, text);
    std::vector<bool> mask;
    for (int r = top; r < top + h; ++r)
      for (int c = left; c < left + w; ++c) mask.push_back(IsColor(c, r, Silver));
    return mask;
  }

  // Checks that the drawn field shows the text's letters in silver and every
  // pixel around them (one step in any of the eight ways) in black.
  void ExpectOutlined(const std::string& what, const std::vector<bool>& mask, int left, int top, int w, int h) {
    int letters = 0, outline = 0;
    const auto in = [&](int c, int r) { return c >= 0 && r >= 0 && c < w && r < h && mask[size_t(r * w + c)]; };
    for (int r = 0; r < h; ++r) {
      for (int c = 0; c < w; ++c) {
        const int x = left + c, y = top + r;
        if (in(c, r)) {
          ++letters;
          EXPECT_TRUE(IsColor(x, y, Silver)) << what << ": letter pixel " << x << "," << y;
          continue;
        }
        bool touches = false;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) touches = touches || in(c + dx, r + dy);
        if (!touches) continue;
        ++outline;
        EXPECT_TRUE(IsColor(x, y, Ink)) << what << ": outline pixel " << x << "," << y;
      }
    }
    EXPECT_GT(letters, 10) << what;
    EXPECT_GT(outline, letters) << what;
  }
};

TEST_F(FieldNoticesTest, HitPercentageAndCoordinatesAreOutlinedInBlack) {
  RuleExperience = 1;
  ShowGrid = 1;
  // The hit percentage over a fort's grey walls, and the labels over the sea.
  SelObj = Put(3, 2, clsFort, 0);
  ObjTable[SelObj].Hit = 50;
  const int px = 3 * 64, py = 2 * 64;
  struct TText {
    const char* What;
    std::string Text;
    int X, Y;
  };
  const TText texts[] = {
      {"hit percentage", "50%", px + 4, py + 4}, {"column 7", "7", 7 * 64 + 26, 3}, {"row 9", "9", 4, 9 * 64 + 26}};
  for (const TText& t : texts) {
    // A margin of one pixel round the text's box for the outline.
    const int left = t.X - 1, top = t.Y - 1, w = 40, h = 18;
    const std::vector<bool> mask = TextMask(t.X, t.Y, t.Text, left, top, w, h);
    ClearSurface(0);
    Draw();
    ExpectOutlined(t.What, mask, left, top, w, h);
  }
}

TEST_F(FieldNoticesTest, TargetMarkLeavesTheTargetsBarsShowing) {
  SelObj = Put(3, 3, clsFrigate, 0);  // Range 4
  const int target = Put(5, 3, clsBrig, 1);
  ObjTable[target].Armor = 2;  // of 3: two damaged, one lost; then its round in red
  Draw();
  const int px = 5 * 64, py = 3 * 64;
  ASSERT_TRUE(Sprites->Has(frTargetMark, px, py)) << "the brig is a target";
  const TColor bars[] = {PipDamaged, PipDamaged, PipLost, Red};
  for (int g = 1; g <= 4; ++g) {
    const int left = px + 6 * g - 3;
    EXPECT_EQ(CountColor(left, py + 58, left + 4, py + 62, bars[g - 1]), 16) << "box " << g;
  }
}

TEST_F(FieldNoticesTest, MissedSalvoSplashesOnItsCellForAMoment) {
  const int target = Put(6, 4, clsBrig, 1);
  const int shooter = Put(6, 6, clsFrigate, 0);
  const bool hasSplash = Form.Sprite->FrameCount > frSplash;
  const auto splashed = [&] { return Sprites->Has(frSplash, 6 * 64, 4 * 64); };

  Form.DoWhat(acSalvo, shooter, 0, 2);
  Form.DoWhat(acMiss, 6, 4, 0);
  EXPECT_EQ(ObjTable[target].Armor, 3);
  int frames = 0;
  for (; frames < 100; ++frames) {
    Draw();
    if (!splashed()) break;
  }
  EXPECT_EQ(frames, hasSplash ? TForm1::SplashShownFrames : 0) << "frames the splash showed";
  Draw();
  EXPECT_FALSE(splashed()) << "gone once its frames are over";

  // A set of the classic count has no splash to draw; the miss still plays.
  Sprites->FrameCount = frTotal;
  Form.DoWhat(acSalvo, shooter, 0, 2);
  Form.DoWhat(acMiss, 6, 4, 0);
  EXPECT_EQ(Form.SplashFrames, TForm1::SplashShownFrames);
  Draw();
  EXPECT_FALSE(splashed());
  EXPECT_TRUE(Sprites->Has(ObjectFrame(1, clsBrig), 6 * 64 + 8, 4 * 64 + 4)) << "the field drew as ever";
}

TEST_F(FieldNoticesTest, BannerGreetsOnlyThePersonToMove) {
  const TPoint o = WindowOrigin(TurnBannerWindow);
  const TBox title{o.X, o.Y + TurnBannerTitle.Y, o.X + 384, o.Y + TurnBannerTitle.Y + 32};
  PlayerKind[2] = pkHuman;
  struct TCase {
    const char* Name;
    int Banner, Player;
    uint8_t Kind;
    int Mode;
    bool Shown;
  };
  const TCase cases[] = {
      {"player 2 greeted on their turn", 1, 1, pkHuman, rjGame, true},
      {"player 3 in lime, outlined", 2, 2, pkHuman, rjGame, true},
      {"no banner", -1, 1, pkHuman, rjGame, false},
      {"the greeted player is not to move", 1, 0, pkHuman, rjGame, false},
      {"a computer to move", 1, 1, pkComputer, rjGame, false},
      {"a film", 1, 1, pkHuman, rjReplay, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Form.BannerPlayer = c.Banner;
    CurPlayer = c.Player;
    PlayerKind[c.Player] = c.Kind;
    Rejim = c.Mode;
    ClearSurface(0);
    Draw();
    PlayerKind[c.Player] = pkHuman;
    const TColor own = PlayerColors[c.Player];
    const int ink = CountColor(title.Left, title.Top, title.Right, title.Bottom, own);
    EXPECT_EQ(ink > 100, c.Shown) << ink << " pixels of the player's colour";
    // Lime would not read on parchment without its outline.
    if (c.Shown && c.Player == 2) {
      EXPECT_GT(CountColor(title.Left, title.Top, title.Right, title.Bottom, Ink), ink / 2);
    }
  }
  EXPECT_EQ(TurnBannerText(1), "Player 2 \u2014 your turn");
}

TEST_F(FieldNoticesTest, ThePainterSeesEveryNoticeComeAndGo) {
  // A painter that skips screens whose game state is unchanged compares this.
  const std::string none = Form.NoticesShown();
  Form.BannerPlayer = 1;
  const std::string banner = Form.NoticesShown();
  EXPECT_NE(banner, none);
  Form.BannerPlayer = -1;
  EXPECT_EQ(Form.NoticesShown(), none);

  Form.SplashX = 6, Form.SplashY = 4, Form.SplashFrames = TForm1::SplashShownFrames;
  const std::string splash = Form.NoticesShown();
  EXPECT_NE(splash, none);
  Form.StepFrame();
  EXPECT_EQ(Form.NoticesShown(), splash) << "the same picture while it lasts";
  Form.SplashFrames = 1;
  Form.StepFrame();
  EXPECT_EQ(Form.NoticesShown(), none);

  Form.GameEnd = {0, 1, 7, false};
  EXPECT_NE(Form.NoticesShown(), none);
}

TEST(TextFitTest, TextIsCutToItsRoomInWholeCharacters) {
  TBitmap bitmap;
  bitmap.SetWidth(200);
  bitmap.SetHeight(20);
  TCanvas& canvas = bitmap.Canvas();
  canvas.SetFontSize(9);
  const std::string name = "Dreadnought";
  const int whole = canvas.TextWidth(name);
  ASSERT_GT(whole, 20) << "a font to measure with";
  EXPECT_EQ(FitToWidth(canvas, name, whole), name);
  EXPECT_EQ(FitToWidth(canvas, name, 1000), name);
  const std::string cut = FitToWidth(canvas, name, whole - 1);
  EXPECT_LT(cut.size(), name.size());
  EXPECT_EQ(name.compare(0, cut.size(), cut), 0) << "the start of the name: " << cut;
  EXPECT_LE(canvas.TextWidth(cut), whole - 1);
  EXPECT_EQ(FitToWidth(canvas, name, 0), "");
  // A character of several bytes goes whole.
  EXPECT_EQ(FitToWidth(canvas, "ab\u2014", canvas.TextWidth("ab")), "ab");
}

}  // namespace
