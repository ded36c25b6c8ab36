// SPDX-License-Identifier: GPL-3.0-or-later
// What the field tells over its cells: texts outlined so that they read over
// any picture, a target's armour showing through its target mark, a missed
// salvo's splash, the banner that greets the person whose turn it is, and
// the game's end: the fallen citadel gone from the field, the box that tells
// who won, and the line over the field once the box is closed.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/Layout.h"
#include "graphics/Frames.h"
#include "screens/Colors.h"
#include "screens/NoticeText.h"
#include "screens/ScreenText.h"
#include "screens/Screens.h"
#include "screens/TextFit.h"
#include "support/ScreenFixture.h"

namespace {

// The colour the field writes its labels in. TextMask writes in it and ExpectOutlined looks for
// it, so the two must agree.
constexpr TColor Silver = RGB(192, 192, 192);
constexpr TColor Ink = RGB(0, 0, 0);
constexpr TColor Red = RGB(255, 0, 0);

// Each test starts from an empty 20 x 12 sea map on an 800 x 600 form, sets the game's globals by
// hand, redraws, and then checks two records of the result: the sprite frames drawn with their
// positions (Sprites) and the pixels on the form's surface. Frames answer which pieces were drawn
// and where; pixels answer for texts, which are not sprites.
class FieldNoticesTest : public ScreenTest {
protected:
  void SetUp() override {
    CreateForm(800, 600);
    MakeSeaMap(20, 12);
    Form.SetNewSize();
    // With the view at the map's origin, cell (x, y) has its top-left pixel at (64 * x, 64 * y).
    // The pixel positions the tests expect are worked out that way.
    ViewX = ViewY = 0;
    ShowGrid = 0;
    // 0 stands for no selected object, so no target marks appear until a test selects one.
    SelObj = 0;
    Wind = 2;
  }

  void Draw() {
    // Forgets the earlier frames, so that Has and Of answer for this redraw alone. The pixels are
    // not wiped: a test that counts colours calls ClearSurface first if an older picture could be
    // counted too.
    Sprites->Drawn.clear();
    ReDrawIsland(Form);
    // The step comes after the drawing, so a notice with n frames left shows in n calls of Draw,
    // and the counters a test reads afterwards have already moved on by one.
    Form.StepFrame();
  }

  // Which pixels of the w x h rectangle at (left, top) text written alone at
  // (x, y) in the field's font inks.
  std::vector<bool> TextMask(int x, int y, const std::string& text, int left, int top, int w, int h) {
    // Wipes the whole surface, so the mask has to be taken before the field is drawn, never
    // between a Draw and its checks.
    ClearSurface(0);
    Canvas().SetFontSize(9);
    Canvas().SetFontStyle(0);
    Canvas().SetFontColor(Silver);
    Canvas().SetBrushStyle(bsClear);
    Canvas().TextOut(x, y, text);
    std::vector<bool> mask;
    // Row by row, so pixel (c, r) of the rectangle is at r * w + c: with w = 40, three to the
    // right and two down is 83. ExpectOutlined reads the mask in the same order and needs the same
    // left, top, w and h.
    for (int r = top; r < top + h; ++r)
      for (int c = left; c < left + w; ++c) mask.push_back(IsColor(c, r, Silver));
    return mask;
  }

  // Checks that the drawn field shows the text's letters in silver and every
  // pixel around them (one step in any of the eight ways) in black.
  void ExpectOutlined(const std::string& what, const std::vector<bool>& mask, int left, int top, int w, int h) {
    int letters = 0, outline = 0;
    // Outside the rectangle counts as no letter, which lets the neighbour search below step over
    // the edges without reading past the mask.
    const auto in = [&](int c, int r) { return c >= 0 && r >= 0 && c < w && r < h && mask[size_t(r * w + c)]; };
    for (int r = 0; r < h; ++r) {
      for (int c = 0; c < w; ++c) {
        const int x = left + c, y = top + r;
        if (in(c, r)) {
          ++letters;
          EXPECT_TRUE(IsColor(x, y, Silver)) << what << ": letter pixel " << x << "," << y;
          // A letter pixel next to another letter pixel stays silver; only pixels that are not
          // letters themselves can belong to the outline.
          continue;
        }
        bool touches = false;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) touches = touches || in(c + dx, r + dy);
        // Pixels further than one step from a letter show whatever picture lies beneath, so
        // nothing is asked of them.
        if (!touches) continue;
        ++outline;
        EXPECT_TRUE(IsColor(x, y, Ink)) << what << ": outline pixel " << x << "," << y;
      }
    }
    // Without these two counts an empty mask would pass, since the loop would have nothing to
    // check. Thin strokes have more pixels around them than in them, hence the second.
    EXPECT_GT(letters, 10) << what;
    EXPECT_GT(outline, letters) << what;
  }
};

TEST_F(FieldNoticesTest, HitPercentageAndCoordinatesAreOutlinedInBlack) {
  RuleExperience = 1;
  ShowGrid = 1;
  // The hit percentage over a fort's grey walls, and the labels over the sea.
  SelObj = Put(3, 2, clsFort, 0);
  // The value the field has to write as "50%". The fort's cell starts at (192, 128), and the text
  // is expected four pixels in from that corner, at (196, 132).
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
    // The mask comes from the same text at the same place, so the check compares letter shapes
    // pixel for pixel and does not depend on which font is installed.
    const std::vector<bool> mask = TextMask(t.X, t.Y, t.Text, left, top, w, h);
    // Removes the silver letters TextMask has just written; otherwise they could pass for the
    // field's own.
    ClearSurface(0);
    Draw();
    ExpectOutlined(t.What, mask, left, top, w, h);
  }
}

TEST_F(FieldNoticesTest, TargetMarkLeavesTheTargetsBarsShowing) {
  SelObj = Put(3, 3, clsFrigate, 0);  // Range 4
  // Two cells from the frigate in the same row, so within its range of 4.
  const int target = Put(5, 3, clsBrig, 1);
  ObjTable[target].Armor = 2;  // of 3: two damaged, one lost; then its round in red
  Draw();
  const int px = 5 * 64, py = 3 * 64;
  ASSERT_TRUE(Sprites->Has(frTargetMark, px, py)) << "the brig is a target";
  const TColor bars[] = {PipDamaged, PipDamaged, PipLost, Red};
  // Each box is 4 x 4 pixels, hence 16, and they start 6 apart. With px = 320, box 1 covers x 323
  // to 326 and box 4 covers 341 to 344. An exact 16 means that not one pixel of a box is hidden by
  // the mark.
  for (int g = 1; g <= 4; ++g) {
    const int left = px + 6 * g - 3;
    EXPECT_EQ(CountColor(left, py + 58, left + 4, py + 62, bars[g - 1]), 16) << "box " << g;
  }
}

TEST_F(FieldNoticesTest, MissedSalvoSplashesOnItsCellForAMoment) {
  const int target = Put(6, 4, clsBrig, 1);
  const int shooter = Put(6, 6, clsFrigate, 0);
  // The loaded sprite set may end before the splash frame. The test then expects no splash at all
  // instead of failing.
  const bool hasSplash = Form.Sprite->FrameCount > frSplash;
  const auto splashed = [&] { return Sprites->Has(frSplash, 6 * 64, 4 * 64); };

  // A shot is played in two steps: the salvo with its shooter, then its outcome at a cell, here a
  // miss at (6, 4), where the brig lies.
  Form.DoWhat(acSalvo, shooter, 0, 2);
  Form.DoWhat(acMiss, 6, 4, 0);
  // A miss leaves the brig's armour as it was.
  EXPECT_EQ(ObjTable[target].Armor, 3);
  int frames = 0;
  // Counts the redraws that show the splash. The limit of 100 turns a splash that never ends into
  // a failed comparison instead of an endless loop.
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
  // The countdown starts whether or not the set has the frame; only the drawing is left out.
  EXPECT_EQ(Form.SplashFrames, TForm1::SplashShownFrames);
  Draw();
  EXPECT_FALSE(splashed());
  EXPECT_TRUE(Sprites->Has(ObjectFrame(1, clsBrig), 6 * 64 + 8, 4 * 64 + 4)) << "the field drew as ever";
}

TEST_F(FieldNoticesTest, BannerGreetsOnlyThePersonToMove) {
  const TPoint o = WindowOrigin(TurnBannerWindow);
  // The title's band: the window's full width of 384 pixels and 32 rows, moved from window to
  // screen coordinates.
  const TBox title{o.X, o.Y + TurnBannerTitle.Y, o.X + 384, o.Y + TurnBannerTitle.Y + 32};
  PlayerKind[2] = pkHuman;
  struct TCase {
    const char* Name;
    int Banner, Player;
    uint8_t Kind;
    int Mode;
    bool Shown;
  };
  // The banner needs all of these at once: a greeted player, who is the one to move, who is a
  // person, in the game mode. The last four rows each break one condition of the first.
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
    // Undoes the computer's row, so that its kind does not carry over into later rows.
    PlayerKind[c.Player] = pkHuman;
    const TColor own = PlayerColors[c.Player];
    const int ink = CountColor(title.Left, title.Top, title.Right, title.Bottom, own);
    // A threshold and not zero, since the picture behind the title may hold some pixels of the
    // player's colour.
    EXPECT_EQ(ink > 100, c.Shown) << ink << " pixels of the player's colour";
    // Lime would not read on parchment without its outline.
    if (c.Shown && c.Player == 2) {
      EXPECT_GT(CountColor(title.Left, title.Top, title.Right, title.Bottom, Ink), ink / 2);
    }
  }
  // Players count from 0 in the code and from 1 in texts.
  EXPECT_EQ(TurnBannerText(1), "Player 2 \u2014 your turn");
}

TEST_F(FieldNoticesTest, TheBannersSummaryLinesStandInTheirBoxesUnderTheGreeting) {
  CurPlayer = 0;
  Form.BannerPlayer = 0;
  Form.BannerSummary = {
      {.Player = 1, .Kind = lkSunk, .X = 4, .Y = 5, .Cls = clsBrig, .Owner = 0},
      {.Player = 1, .Kind = lkHit, .X = 6, .Y = 2, .Obj = 3, .Cls = clsFrigate, .Owner = 0, .Amount = 2, .Left = 3}};
  // The second argument is the reader: player 0 owns the sunk brig, so the text says "your Brig".
  EXPECT_EQ(EventText(Form.BannerSummary[0], 0), "Player 2 sank your Brig at (4,5)");
  ClearSurface(0);
  Draw();
  // The window's shape depends on the number of summary lines. The origin and line boxes must come
  // from this same shape, or the boxes would be looked for in the wrong place.
  const TWindowShape shape = TurnBannerShape(2);
  const TPoint o = WindowOrigin(shape);
  for (int k = 0; k < 2; ++k) {
    const TBox b = SummaryLineBox(shape, k).Moved(o.X, o.Y);
    EXPECT_GT(CountColor(b.Left, b.Top, b.Right, b.Bottom, Ink), 100) << "line " << k << " is written in its box";
  }
  // Index 2 is one past the last of the two lines. A few dark pixels are allowed, as the window's
  // background may have some.
  const TBox below = SummaryLineBox(shape, 2).Moved(o.X, o.Y);
  EXPECT_LT(CountColor(below.Left, below.Top, below.Right, below.Bottom, Ink), 10) << "and nothing after the last";
  const TPoint title = BannerTitleAt(shape);
  EXPECT_GT(CountColor(o.X, o.Y + title.Y, o.X + 64 * shape.Cols, o.Y + title.Y + 30, PlayerColors[0]), 100);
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
  // The splash looks the same in each of its frames, so its string must not carry the countdown; a
  // change here would cause needless repaints.
  EXPECT_EQ(Form.NoticesShown(), splash) << "the same picture while it lasts";
  // The last frame: one step takes the count to 0 and the notice with it.
  Form.SplashFrames = 1;
  Form.StepFrame();
  EXPECT_EQ(Form.NoticesShown(), none);

  // The log window and a storm's trail show too.
  Form.LogShown = true;
  EXPECT_NE(Form.NoticesShown(), none);
  Form.LogShown = false;
  // Unlike the splash, the trail looks different on each frame, so its string has to change with
  // each step. Started with 2 as its last value, it is gone after two steps.
  Form.DriftTrails = {{3, 7, 5, 9, clsCutter, 0, 2}};
  const std::string trail = Form.NoticesShown();
  EXPECT_NE(trail, none);
  Form.StepFrame();
  EXPECT_NE(Form.NoticesShown(), trail) << "it fades frame by frame";
  Form.StepFrame();
  EXPECT_EQ(Form.NoticesShown(), none);

  // A recorded fall alone changes the string; this test switches no mode.
  GameEnd = {0, 1, 7, false};
  EXPECT_NE(Form.NoticesShown(), none);
}

// ---- The game's end ------------------------------------------------------------

class GameOverTest : public FieldNoticesTest {
protected:
  // The window's top-left corner on the 800 x 600 screen.
  static constexpr int X0 = (800 - 384) / 2, Y0 = (600 - 128) / 2;

  // Copies the surface as one byte per pixel, row after row, so pixel (x, y) is at y * Width + x.
  std::vector<uint8_t> Snapshot() {
    std::vector<uint8_t> pixels;
    for (int y = 0; y < Form.Surface->Height; ++y)
      pixels.insert(pixels.end(), Form.Surface->ScanLines[y], Form.Surface->ScanLines[y] + Form.Surface->Width);
    return pixels;
  }
  // The 64 x 64 pixels of one cell, with the view at the origin. The cell must lie wholly on the
  // surface, as nothing here checks the bounds.
  std::vector<uint8_t> Cell(int cx, int cy) {
    std::vector<uint8_t> pixels;
    for (int y = 64 * cy; y < 64 * cy + 64; ++y)
      pixels.insert(pixels.end(), Form.Surface->ScanLines[y] + 64 * cx, Form.Surface->ScanLines[y] + 64 * cx + 64);
    return pixels;
  }
  // Pixels of each player's colour in the headline's band.
  int HeadlineInk(int p) {
    // The band ends where the lines below the headline begin, so the object counts written there
    // in the players' colours are not taken for a headline.
    return CountColor(X0, Y0 + GameOverHeadline.Y, X0 + 384, Y0 + GameOverLinesTop, PlayerColors[p]);
  }
};

TEST_F(GameOverTest, TheFallenCitadelLeavesTheFieldWithItsFlagAndTargetMark) {
  // The citadel in the corner of the view, clear of the box; the frigate that
  // takes it selected, its guns laid on it.
  const int citadel = Put(1, 1, clsCitadel, 1);
  const int frigate = Put(2, 1, clsFrigate, 0);
  Put(9, 9, clsCutter, 1);
  SelObj = frigate;
  Form.SetREJIM(rjGame);
  Draw();
  ASSERT_TRUE(Sprites->Has(ObjectFrame(1, clsCitadel), 64 + 8, 64 + 4));
  ASSERT_TRUE(Sprites->Has(frTargetMark, 64, 64));

  // One point of armour left, so that the single hit below fells the citadel.
  ObjTable[citadel].Armor = 1;
  Form.DoWhat(acSalvo, frigate, 0, 2);
  Form.DoWhat(acHit, 1, 1, 0);
  ASSERT_EQ(Rejim, rjGameOver);
  // Over the picture the game screen left, as the program paints.
  Draw();
  EXPECT_TRUE(Sprites->Of(ObjectFrame(1, clsCitadel)).empty()) << "the citadel, with its flag";
  EXPECT_TRUE(Sprites->Of(frTargetMark).empty());
  EXPECT_TRUE(Sprites->Has(ObjectFrame(0, clsFrigate), 128 + 8, 64 + 4)) << "the position as it stands";
  EXPECT_FALSE(Sprites->Of(frRuin).empty()) << "the citadel's ruin";
  // Without its ruin the cell is the empty cell that the game screen draws
  // with nothing selected.
  Form.Effects.Clear();
  Draw();
  // Cell (1, 1) covers pixels 64 to 127 both ways, while the box starts at (208, 236), so the box
  // cannot touch what is compared.
  const std::vector<uint8_t> fallen = Cell(1, 1);
  Form.SetREJIM(rjGame);
  // With the frigate still selected, the game screen could draw marks of its own and the
  // comparison would no longer be with a plain cell.
  SelObj = 0;
  ClearSurface(0);
  Draw();
  EXPECT_TRUE(Cell(1, 1) == fallen);
}

TEST_F(GameOverTest, TheBoxLiesOverTheFieldWithItsTitleAndNothingElseWithoutAnEnd) {
  DrawWINDOW(Form, 6, 2);
  // The empty window of 6 x 2 cells, 384 x 128 pixels, may already hold pixels of the title's
  // grey. They are counted first, so that only the surplus further down speaks for the title.
  const int plainGrey = CountColor(X0, Y0, X0 + 384, Y0 + 128, TitleGrey);
  ClearSurface(7);
  const std::vector<uint8_t> field = Snapshot();
  DrawGameOver(Form);
  int outside = 0, inside = 0;
  const std::vector<uint8_t> box = Snapshot();
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      if (box[size_t(y) * 800 + x] == field[size_t(y) * 800 + x]) continue;
      // The window's frame reaches past its 384 x 128 area, up to 20 pixels at the sides and 16
      // above and below. Changes are allowed for x from 188 to 611 and y from 220 to 379.
      const bool in = x >= X0 - 20 && x < X0 + 384 + 20 && y >= Y0 - 16 && y < Y0 + 128 + 16;
      ++(in ? inside : outside);
    }
  }
  EXPECT_EQ(outside, 0);
  // More changed pixels than the area of 49152 itself holds, so the frame around it was drawn as
  // well.
  EXPECT_GT(inside, 384 * 128);
  // The shadowed title in the upper part, no headline without a fall.
  EXPECT_GT(CountColor(X0, Y0, X0 + 384, Y0 + GameOverHeadline.Y, InkBlue), 100);
  EXPECT_GT(CountColor(X0, Y0, X0 + 384, Y0 + 128, TitleGrey), plainGrey + 50);
  EXPECT_EQ(CountColor(X0, Y0 + GameOverHeadline.Y + 6, X0 + 384, Y0 + 128, InkBlue), 0);
  for (int p = 0; p < MaxPlayers; ++p) EXPECT_EQ(HeadlineInk(p), 0) << "player " << p + 1;
}

TEST_F(GameOverTest, TheHeadlineNamesTheWinnerInTheirColour) {
  struct TCase {
    const char* Name;
    uint8_t Kinds[MaxPlayers];
    int Fallen, By, Winner;
  };
  // The salvo's player wins, unless there is none (-1) or it is the fallen player. Then the one
  // other player present wins, if exactly one is left: with players 0 and 3 present and 0 fallen,
  // 3 wins. In the fourth row three others remain, so no one is named, and without a fall there is
  // no winner at all.
  const TCase cases[] = {
      {"two: the salvo's player", {pkHuman, pkComputer, pkNone, pkNone}, 1, 0, 0},
      {"two: no salvo took it, the other is left", {pkHuman, pkNone, pkNone, pkComputer}, 0, -1, 3},
      {"four: the salvo's player, the others still stand", {pkHuman, pkHuman, pkComputer, pkHuman}, 3, 1, 1},
      {"four: no salvo, no one player left", {pkHuman, pkHuman, pkComputer, pkHuman}, 2, 2, -1},
      {"no citadel fell", {pkHuman, pkHuman, pkNone, pkNone}, -1, 0, -1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    for (int p = 0; p < MaxPlayers; ++p) PlayerKind[p] = c.Kinds[p];
    EXPECT_EQ(GameWinner(c.Fallen, c.By), c.Winner);
    GameEnd = {c.Fallen, c.By, 12, false};
    ClearSurface(7);
    DrawGameOver(Form);
    // Checks the other players too: only the winner's colour may fill the headline, and with a
    // winner of -1 nobody's may.
    for (int p = 0; p < MaxPlayers; ++p) EXPECT_EQ(HeadlineInk(p) > 50, p == c.Winner) << "player " << p + 1;
    EXPECT_EQ(GameOverViewText(c.Winner),
              c.Winner < 0 ? "Game over \u2014 Esc for the title"
                           : "Game over: Player " + std::to_string(c.Winner + 1) + " won \u2014 Esc for the title");
  }
  EXPECT_EQ(WinnerText(1), "Player 2 wins");
}

TEST_F(GameOverTest, AFourPlayerGameEndsAtTheFirstFallAndTheSalvosPlayerWins) {
  for (int p = 0; p < MaxPlayers; ++p) PlayerKind[p] = p == 1 ? pkComputer : pkHuman;
  // Citadels stand at (10, 2), (10, 4), (10, 6) and (10, 8) for players 0 to 3, so the hit at (10,
  // 8) falls on player 3's.
  for (int p = 0; p < MaxPlayers; ++p) Put(10, 2 + 2 * p, clsCitadel, p);
  const int frigate = Put(11, 8, clsFrigate, 2);
  CurPlayer = 2;
  ObjTable[SeekSHIP(10, 8)].Armor = 1;  // player 4's
  Form.DoWhat(acSalvo, frigate, 0, 2);
  Form.DoWhat(acHit, 10, 8, 0);
  ASSERT_EQ(Rejim, rjGameOver) << "three citadels stand, yet the game is over";
  // The winner is player 2, the frigate's owner, though players 0 and 1 still have their citadels.
  EXPECT_EQ(GameWinner(GameEnd.Fallen, GameEnd.By), 2);
  ClearSurface(7);
  DrawGameOver(Form);
  EXPECT_GT(HeadlineInk(2), 100) << "Player 3 wins, in lime";
  // Lime is hard to read on parchment, so the headline needs a black outline of at least half as
  // many pixels as its letters.
  EXPECT_GT(CountColor(X0, Y0 + GameOverHeadline.Y, X0 + 384, Y0 + GameOverLinesTop, Ink), HeadlineInk(2) / 2)
      << "outlined on the parchment";
  for (const int p : {0, 1, 3}) EXPECT_EQ(HeadlineInk(p), 0) << "player " << p + 1;
}

TEST_F(GameOverTest, UnderTheHeadlineHowTheGameEndedEveryPlayersObjectsAndTheWayOut) {
  EXPECT_EQ(GameEndLines(0, 1, 23, false),
            (std::vector<std::string>{"Player 1's citadel fell to Player 2's salvo", "after 23 turns."}));
  EXPECT_EQ(GameEndLines(3, 2, 1, true), (std::vector<std::string>{"Player 4's citadel fell to Player 3's salvo",
                                                                   "after 1 turn since the game was loaded."}));
  // Fallen and salvo's player are the same here, so no salvo is named. The turn count also picks
  // between "turn" and "turns".
  EXPECT_EQ(GameEndLines(1, 1, 5, false), (std::vector<std::string>{"Player 2's citadel fell", "after 5 turns."}));
  EXPECT_TRUE(GameEndLines(-1, 0, 5, false).empty()) << "no citadel fell";
  EXPECT_EQ(ObjectsLeftText(2, 17), "Player 3: 17");

  PlayerKind[0] = pkHuman, PlayerKind[1] = pkNone, PlayerKind[2] = pkComputer, PlayerKind[3] = pkHuman;
  // Player 3 is present with no objects left and must still get a count; player 1 is absent and
  // must get none.
  PlayerObjs[0] = 4, PlayerObjs[2] = 11, PlayerObjs[3] = 0;
  struct TCase {
    int Fallen;
    int Lines;  // of black text under the headline
  };
  for (const TCase c : {TCase{0, 2}, TCase{-1, 0}}) {
    SCOPED_TRACE(testing::Message() << "fallen " << c.Fallen);
    GameEnd = {c.Fallen, 2, 12, false};
    ClearSurface(7);
    DrawGameOver(Form);
    // The counts follow straight after the lines about the fall: two lines down when a citadel
    // fell, directly at GameOverLinesTop when none did.
    const int countsTop = Y0 + GameOverLinesTop + GameOverLine * c.Lines;
    if (c.Lines > 0) {
      EXPECT_GT(CountColor(X0, Y0 + GameOverLinesTop, X0 + 384, countsTop, Ink), 100);
    }
    // Each present player's count in its own colour, nobody else's.
    for (int p = 0; p < MaxPlayers; ++p) {
      const int n = CountColor(X0, countsTop, X0 + 384, countsTop + GameOverLine, PlayerColors[p]);
      EXPECT_EQ(n > 20, PlayerKind[p] != pkNone) << "player " << p + 1 << "'s count";
    }
    // Then only the hint, in its own line at the foot.
    const int hintTop = Y0 + GameOverHint.Y;
    EXPECT_GE(hintTop, countsTop + GameOverLine);
    EXPECT_EQ(CountColor(X0, countsTop + GameOverLine, X0 + 384, hintTop, Ink), 0);
    EXPECT_GT(CountColor(X0, hintTop, X0 + 384, Y0 + 128, Ink), 100);
  }
}

TEST_F(GameOverTest, ClosedTheBoxGivesWayToALineOverTheLastPosition) {
  const int ship = Put(1, 1, clsFrigate, 0);
  GameEnd = {1, 0, 9, false};
  Form.SetREJIM(rjGameOver);
  Form.ViewingEnd = true;
  ClearSurface(0);
  Draw();
  // The window's frame is built from these pieces, so a redraw without any of them has drawn no
  // window.
  for (int piece = frBorder; piece < frBorder + frBorderPieces; ++piece)
    EXPECT_TRUE(Sprites->Of(piece).empty()) << "no window: piece " << piece;
  EXPECT_TRUE(Sprites->Has(ObjectFrame(0, clsFrigate), 64 + 8, 64 + 4)) << "the field, ship " << ship;
  const TBox band = MovieLineBand();
  // Counted only between x 200 and 600, the middle of the band, where a centred line has its
  // letters.
  EXPECT_GT(CountColor(200, band.Top, 600, band.Bottom, InkSand), 1000) << "the line at the foot, as a film's";
  EXPECT_EQ(CountColor(0, 0, 800, 40, InkSand), 0) << "nothing over the field's top";
  EXPECT_EQ(CountColor(600, 0, 800, 140, Silver), 0) << "no wind rose, no coordinates";
  EXPECT_EQ(GameOverViewText(0), "Game over: Player 1 won \u2014 Esc for the title");
  // The painter that skips unchanged screens sees the box go.
  const std::string viewing = Form.NoticesShown();
  Form.ViewingEnd = false;
  EXPECT_NE(Form.NoticesShown(), viewing);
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
  // One pixel too little for the whole name, so at least one character has to go, and what remains
  // must be an unchanged beginning that fits.
  const std::string cut = FitToWidth(canvas, name, whole - 1);
  EXPECT_LT(cut.size(), name.size());
  EXPECT_EQ(name.compare(0, cut.size(), cut), 0) << "the start of the name: " << cut;
  EXPECT_LE(canvas.TextWidth(cut), whole - 1);
  EXPECT_EQ(FitToWidth(canvas, name, 0), "");
  // A character of several bytes goes whole.
  EXPECT_EQ(FitToWidth(canvas, "ab\u2014", canvas.TextWidth("ab")), "ab");
}

}  // namespace
