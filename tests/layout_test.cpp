// SPDX-License-Identifier: GPL-3.0-or-later
// Every control is clicked where it is drawn, at every screen size: each
// screen is drawn, each control is found where its pixels or sprite frames
// landed, and the real mouse handlers are clicked at the middle and the edges
// of what was drawn; exactly that control must react. Frames drawn as boxes
// must also not react just outside them.
#include "game/Layout.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/Admiral.h"
#include "platform/Input.h"
#include "screens/Screens.h"
#include "support/ScreenFixture.h"

namespace {

constexpr TColor Black = RGB(0, 0, 0);
constexpr TColor White = RGB(255, 255, 255);
constexpr TColor Silver = RGB(192, 192, 192);
constexpr TColor Grey = RGB(128, 128, 128);

struct TSize {
  int W, H;
  bool Switched = false;  // made at 1024 x 768 and switched to this size while playing (Alt+Enter)
};

struct TSpot {
  const char* Where;
  int X, Y;
};

class LayoutTest : public ScreenTest, public testing::WithParamInterface<TSize> {
protected:
  void SetUp() override {
    if (GetParam().Switched) {
      CreateForm(1024, 768);
      Form.ResizeScreen(GetParam().W, GetParam().H);
    } else {
      CreateForm(GetParam().W, GetParam().H);
    }
    Plat.MidiDevices = Plat.WaveDevices = 1;  // so that the sound options toggle
    Plat.PointerX = Plat.PointerY = -1;       // no caption lights up
  }

  // The state every click starts from.
  void KeepBaseline() {
    Baseline = GameState;
    BaselineAdmiral = AdmiralAtTheHelm();
  }
  void Restore() {
    GameState = Baseline;
    SetComputerLevel(BaselineAdmiral ? clAdmiral : clClassic);  // a setting of the run, outside the game
    Plat.Boxes.clear();
    Plat.FileDialogs.clear();
    Plat.Questions.clear();
    Plat.Popups.clear();
    Form.Closing = false;
  }

  // Draws the current screen over a ground no control is drawn in.
  void DrawScreen() {
    ClearSurface(Index(Grey));
    Sprites->Drawn.clear();
    ReDrawIsland(Form);
  }

  // The black frame of the box's size nearest to where the layout puts it,
  // within 8 pixels; its sides all black. found is false when none is.
  TBox FindFrame(const TBox& expect, bool& found) {
    found = false;
    TBox best = expect;
    int bestDistance = 1 << 30;
    for (int dy = -8; dy <= 8; ++dy) {
      for (int dx = -8; dx <= 8; ++dx) {
        const TBox b = expect.Moved(dx, dy);
        if (!FramedBlack(b)) continue;
        const int distance = std::abs(dx) + std::abs(dy);
        if (distance < bestDistance) {
          bestDistance = distance;
          best = b;
          found = true;
        }
      }
    }
    return best;
  }
  bool FramedBlack(const TBox& b) {
    if (b.Left < 0 || b.Top < 0 || b.Right > Form.Surface->Width || b.Bottom > Form.Surface->Height) return false;
    for (int x = b.Left; x < b.Right; ++x)
      if (!IsColor(x, b.Top, Black) || !IsColor(x, b.Bottom - 1, Black)) return false;
    for (int y = b.Top; y < b.Bottom; ++y)
      if (!IsColor(b.Left, y, Black) || !IsColor(b.Right - 1, y, Black)) return false;
    return true;
  }

  // The bounding box of the pixels of any of the colours within a region,
  // right and bottom exclusive; empty (Right <= Left) when there are none.
  TBox InkBox(const TBox& region, const std::vector<TColor>& colors) {
    TBox ink{region.Right, region.Bottom, region.Left, region.Top};
    for (int y = std::max(region.Top, 0); y < std::min(region.Bottom, Form.Surface->Height); ++y) {
      for (int x = std::max(region.Left, 0); x < std::min(region.Right, Form.Surface->Width); ++x) {
        bool inked = false;
        for (const TColor c : colors) inked = inked || IsColor(x, y, c);
        if (!inked) continue;
        ink = {std::min(ink.Left, x), std::min(ink.Top, y), std::max(ink.Right, x + 1), std::max(ink.Bottom, y + 1)};
      }
    }
    return ink;
  }

  // The middle of what was drawn and its four edges, one pixel in: for a
  // frame the edges of what it encloses, for ink its outermost pixels.
  static std::vector<TSpot> InsideSpots(const TBox& b, int in) {
    const int mx = (b.Left + b.Right) / 2, my = (b.Top + b.Bottom) / 2;
    return {{"middle", mx, my},
            {"left edge", b.Left + in, my},
            {"right edge", b.Right - 1 - in, my},
            {"top edge", mx, b.Top + in},
            {"bottom edge", mx, b.Bottom - 1 - in}};
  }
  // Just outside a drawn frame, on each side.
  static std::vector<TSpot> OutsideSpots(const TBox& b) {
    const int mx = (b.Left + b.Right) / 2, my = (b.Top + b.Bottom) / 2;
    return {{"left of it", b.Left - 1, my},
            {"right of it", b.Right, my},
            {"above it", mx, b.Top - 1},
            {"below it", mx, b.Bottom}};
  }

  // Clicks each spot from the baseline and checks what reacted.
  void ExpectReactions(const std::string& control, const std::vector<TSpot>& spots, const std::string& want,
                       const std::function<std::string()>& reacted, int button = mbLeft) {
    for (const TSpot& s : spots) {
      Restore();
      Form.Form1MouseUp(button, 0, s.X, s.Y);
      EXPECT_EQ(reacted(), want) << control << ", clicked at its " << s.Where << " (" << s.X << ", " << s.Y << ")";
    }
    Restore();
  }

  // A drawn box control: found where the layout puts it, reacting inside
  // and nothing of it reacting just outside.
  void CheckFramedControl(const std::string& control, const TBox& laid, const std::function<std::string()>& reacted,
                          int button = mbLeft) {
    bool found = false;
    const TBox drawn = FindFrame(laid, found);
    ASSERT_TRUE(found) << control << ": no frame drawn near " << laid.Left << "," << laid.Top;
    EXPECT_TRUE(drawn.Left == laid.Left && drawn.Top == laid.Top)
        << control << " drawn at " << drawn.Left << "," << drawn.Top << ", laid out at " << laid.Left << ","
        << laid.Top;
    ExpectReactions(control, InsideSpots(drawn, 1), control, reacted, button);
    for (const TSpot& s : OutsideSpots(drawn)) {
      Restore();
      Form.Form1MouseUp(button, 0, s.X, s.Y);
      EXPECT_NE(reacted(), control) << control << ", clicked " << s.Where << " (" << s.X << ", " << s.Y << ")";
    }
    Restore();
  }

  // A check box with its label: the box is drawn where the layout puts it,
  // the box and every part of the label react, and nothing just outside the
  // line does. The label, measured in the bold face, ends within the line.
  void CheckLabelledControl(const std::string& control, const TBox& laid, const TBox& line, TPoint labelAt,
                            const std::function<std::string()>& reacted) {
    bool found = false;
    const TBox drawn = FindFrame(laid, found);
    ASSERT_TRUE(found) << control << ": no frame drawn near " << laid.Left << "," << laid.Top;
    ExpectReactions(control, InsideSpots(drawn, 1), control, reacted);
    TCanvas& canvas = Form.Surface->GetCanvas();
    canvas.SetFontSize(9);
    canvas.SetFontStyle(fsBold);
    EXPECT_LE(labelAt.X + canvas.TextWidth(control), line.Right) << control << ": its label runs past its line";
    const TBox label = InkBox({drawn.Right, line.Top, line.Right, line.Bottom}, {Black});
    ASSERT_LT(label.Left, label.Right) << control << ": no label drawn";
    ExpectReactions(control + "'s label", InsideSpots(label, 0), control, reacted);
    for (const TSpot& s : OutsideSpots(line)) {
      Restore();
      Form.Form1MouseUp(mbLeft, 0, s.X, s.Y);
      EXPECT_NE(reacted(), control) << control << ", clicked " << s.Where << " (" << s.X << ", " << s.Y << ")";
    }
    Restore();
  }

  // A control drawn as text or a picture: every part of what was drawn reacts.
  void CheckInkedControl(const std::string& control, const TBox& region, const std::vector<TColor>& colors,
                         const std::function<std::string()>& reacted, const std::optional<std::string>& want = {}) {
    const TBox ink = InkBox(region, colors);
    ASSERT_LT(ink.Left, ink.Right) << control << ": nothing drawn in its region";
    ExpectReactions(control, InsideSpots(ink, 1), want.value_or(control), reacted);
  }

  TGameState Baseline;
  bool BaselineAdmiral = false;
};

// ---- Title menu ---------------------------------------------------------------

TEST_P(LayoutTest, TitleMenuCaptions) {
  CurPlayer = 0;  // a game exists, so "Save" saves
  PlayerKind[0] = pkHuman;
  Form.SetREJIM(rjTitle);
  KeepBaseline();
  DrawScreen();
  const auto reacted = [this]() -> std::string {
    if (Form.Closing) return "Exit";
    // "Movie" asks first when a game is under way, then offers a menu, or
    // the film dialog when there is no last film.
    if (!Plat.Questions.empty() && Plat.Questions.back().Caption == "Movie") return "Movie";
    if (!Plat.Popups.empty() || (!Plat.FileDialogs.empty() && Plat.FileDialogs.back().Mask == "*.flm")) return "Movie";
    if (!Plat.FileDialogs.empty()) return Plat.FileDialogs.back().Saving ? "Save" : "Load";
    if (Rejim == rjSetup) return "New Game";
    if (Rejim == rjRules) return "Rules";
    if (Rejim == rjOptions) return "Options";
    return Rejim == rjTitle ? "" : "mode " + std::to_string(Rejim);
  };
  const TPoint o = WindowOrigin(TitleWindow);
  for (int i = 0; i < TitleItemCount; ++i) {
    // Looking a little above and below the band as well: a caption that
    // strayed out of it is found there.
    const int top = o.Y + TitleBandTop + TitleBand * i;
    const TBox band{o.X, top - 8, o.X + 64 * TitleWindow.Cols, top + TitleBand + 4};
    CheckInkedControl(TitleCaptions[i], band, {Black}, reacted, TitleCaptions[i]);
  }
  // The highlight shows the band a click would choose.
  const TPoint at{o.X + TitleCaptionX, o.Y + TitleBandTop + TitleBand * tiRules + 2};
  Plat.PointerX = at.X;
  Plat.PointerY = at.Y;
  DrawScreen();
  const int top = o.Y + TitleBandTop + TitleBand * tiRules;
  EXPECT_GT(CountColor(o.X, top, o.X + 256, top + TitleBand, InkBlue), 0);
  ExpectReactions("the lit caption", {{"pointer", at.X, at.Y}}, "Rules", reacted);
}

// ---- Setup --------------------------------------------------------------------

TEST_P(LayoutTest, SetupCountersPlayersClassesRulesAndOk) {
  Form.SetREJIM(rjSetup);
  PlayerKind[0] = pkHuman;
  PlayerKind[1] = PlayerKind[2] = PlayerKind[3] = pkNone;
  PlayerCount = 1;  // "< Ok >" then only says why it cannot start
  KeepBaseline();
  int32_t rulesBefore[8];
  for (int r = 0; r < 8; ++r) rulesBefore[r] = RuleToggle(r);
  DrawScreen();

  const auto reacted = [&]() -> std::string {
    std::string what;
    auto add = [&](const std::string& name) { what += (what.empty() ? "" : " + ") + name; };
    for (int p = 0; p < MaxPlayers; ++p)
      if (PlayerKind[p] != Baseline.Match.PlayerKind[p]) add("player " + std::to_string(p + 1));
    for (const TSetupCounter& c : SetupCounters)
      if (GameState.Match.*c.Value != Baseline.Match.*c.Value) add(c.Label);
    for (int k = 1; k <= SetupClasses; ++k)
      if (StartCounts[k] != Baseline.Match.StartCounts[k]) add("class " + std::to_string(k));
    for (const TSetupRule& rule : SetupRules)
      if (RuleToggle(rule.Toggle) != rulesBefore[rule.Toggle]) add(rule.Label);
    if (!Plat.Boxes.empty()) add("< Ok >");
    return what;
  };
  const TPoint o = SetupOrigin();
  for (int p = 0; p < MaxPlayers; ++p)
    CheckFramedControl("player " + std::to_string(p + 1), SetupPlayerBox(p).Moved(o.X, o.Y), reacted);
  for (const TSetupCounter& c : SetupCounters) CheckFramedControl(c.Label, c.Box().Moved(o.X, o.Y), reacted);
  for (int k = 1; k <= SetupClasses; ++k)
    CheckFramedControl("class " + std::to_string(k), SetupClassBox(k).Moved(o.X, o.Y), reacted);
  for (const TSetupRule& rule : SetupRules) {
    const TPoint label{o.X + rule.LabelAt().X, o.Y + rule.LabelAt().Y};
    CheckLabelledControl(rule.Label, rule.Box().Moved(o.X, o.Y), rule.Line().Moved(o.X, o.Y), label, reacted);
  }
  const TBox around = SetupOkBox.Moved(o.X, o.Y);
  CheckInkedControl("< Ok >", {around.Left - 12, around.Top - 6, around.Right + 12, around.Bottom + 6}, {InkBlue},
                    reacted);
}

// ---- Options ------------------------------------------------------------------

TEST_P(LayoutTest, OptionBoxesAndOk) {
  CurPlayer = -1;
  Form.SetREJIM(rjOptions);
  PictureSize = 150;  // a size with room to step both ways
  KeepBaseline();
  DrawScreen();
  const auto reacted = [this]() -> std::string {
    std::string what;
    auto add = [&](const std::string& name) { what += (what.empty() ? "" : " + ") + name; };
    const bool changed[OptionCount] = {
        MusicOn != Baseline.Options.MusicOn,     SoundOn != Baseline.Options.SoundOn,
        ShowGrid != Baseline.Options.ShowGrid,   ShowTime != Baseline.Options.ShowTime,
        AnimMove != Baseline.Options.AnimMove,   AnimFire != Baseline.Options.AnimFire,
        CompDelay != Baseline.Options.CompDelay, ColourBlind != Baseline.Options.ColourBlind,
        AdmiralAtTheHelm() != BaselineAdmiral,   ClassicPace != Baseline.Options.ClassicPace};
    for (int q = 0; q < OptionCount; ++q)
      if (changed[q]) add(OptionLabels[q]);
    if (PictureSize < Baseline.Options.PictureSize) add("Picture size -");
    if (PictureSize > Baseline.Options.PictureSize) add("Picture size +");
    if (Rejim != rjOptions) add("< Ok >");
    return what;
  };
  const TPoint o = WindowOrigin(OptionsWindow);
  for (int q = 0; q < OptionCount; ++q) {
    const TPoint label{o.X + OptionLabel(q).X, o.Y + OptionLabel(q).Y};
    CheckLabelledControl(OptionLabels[q], OptionBox(q).Moved(o.X, o.Y), OptionLine(q).Moved(o.X, o.Y), label, reacted);
  }
  CheckFramedControl("Picture size -", PictureSizeControl.DownBox().Moved(o.X, o.Y), reacted);
  CheckFramedControl("Picture size +", PictureSizeControl.UpBox().Moved(o.X, o.Y), reacted);
  const TBox around = OptionsOkBox.Moved(o.X, o.Y);
  CheckInkedControl("< Ok >", {around.Left - 24, around.Top - 6, around.Right + 24, around.Bottom + 8}, {InkBlue},
                    reacted);
}

// "-" and "+" of the picture size go smaller and larger than what the
// player sees, from Auto too (by the size Auto gives on this screen), and
// Auto is below 100 %.
TEST(PictureSizeSteps, GoSmallerAndLargerThanWhatIsShown) {
  struct TCase {
    int Size, Step, Shown, Expected;
  };
  const TCase cases[] = {
      {0, +1, 150, 175},   {0, -1, 150, 125},   {0, +1, 100, 125},   {0, -1, 100, 0},  // from Auto
      {0, +1, 300, 0},     {0, -1, 300, 200},                                          // Auto at 4K: 300 %
      {100, -1, 150, 0},   {100, +1, 150, 125}, {175, +1, 150, 200}, {200, +1, 150, 200},
      {300, -1, 150, 200}, {300, +1, 150, 300},  // --scale 3
  };
  for (const TCase& c : cases)
    EXPECT_EQ(SteppedPictureSize(c.Size, c.Step, c.Shown), c.Expected)
        << c.Size << " % by " << c.Step << ", Auto showing " << c.Shown << " %";
}

// Every options line, its label with it, stays clear of the other lines, the
// volumes' boxes and "< Ok >", and inside the window: a click means one thing.
TEST(OptionLinesTest, LinesKeepClearOfEveryOtherControl) {
  const auto overlap = [](const TBox& a, const TBox& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
  };
  for (int q = 0; q < OptionCount; ++q) {
    const TBox line = OptionLine(q);
    EXPECT_TRUE(line.Left >= 0 && line.Top >= 0 && line.Right <= 64 * OptionsWindow.Cols &&
                line.Bottom <= 64 * OptionsWindow.Rows)
        << OptionLabels[q];
    for (int r = q + 1; r < OptionCount; ++r)
      EXPECT_FALSE(overlap(line, OptionLine(r))) << OptionLabels[q] << " and " << OptionLabels[r];
    for (const TVolumeControl& v : VolumeControls) {
      EXPECT_FALSE(overlap(line, v.DownBox())) << OptionLabels[q] << " and " << v.Label;
      EXPECT_FALSE(overlap(line, v.UpBox())) << OptionLabels[q] << " and " << v.Label;
    }
    EXPECT_FALSE(overlap(line, PictureSizeControl.DownBox())) << OptionLabels[q] << " and the picture size";
    EXPECT_FALSE(overlap(line, PictureSizeControl.UpBox())) << OptionLabels[q] << " and the picture size";
    EXPECT_FALSE(overlap(line, OptionsOkBox)) << OptionLabels[q];
  }
  // Nor do the stepped controls lie over one another.
  for (const TVolumeControl& v : VolumeControls)
    for (const TBox& box : {v.DownBox(), v.UpBox()})
      for (const TBox& size : {PictureSizeControl.DownBox(), PictureSizeControl.UpBox()})
        EXPECT_FALSE(overlap(box, size)) << v.Label << " and the picture size";
}

// ---- Rules --------------------------------------------------------------------

TEST_P(LayoutTest, RulesPageButtons) {
  Form.SetREJIM(rjRules);
  RulesPage = 3;
  KeepBaseline();
  DrawScreen();
  const auto reacted = [this]() -> std::string {
    if (RulesPage == Baseline.Screen.RulesPage) return "";
    return RulesPage == (Baseline.Screen.RulesPage + 1) % 8 ? "Next >>"
           : RulesPage == Baseline.Screen.RulesPage - 1     ? "<< Last"
                                                            : "?";
  };
  const TPoint o = WindowOrigin(RulesWindow);
  for (const TRulesButton& b : RulesButtons) {
    // The caption with its shadow, looked for in and around its box.
    const TBox around = b.Box.Moved(o.X, o.Y);
    CheckInkedControl(b.Text, {around.Left - 16, around.Top, around.Right + 16, around.Bottom},
                      {InkBlue, RGB(100, 100, 100)}, reacted);
  }
}

// ---- The panel window -----------------------------------------------------------

class PanelLayoutTest : public LayoutTest {
protected:
  // An 80 x 40 game with the panel open on view, player 0's cutters at the
  // small map's corners and at (20, 10), the view away from all of them.
  void OpenPanel(int view) {
    MakeSeaMap(80, 40);
    Form.SetNewSize();
    PanelRows = PanelRowsOpen;
    PanelView = view;
    for (const TPoint c : Cells) Put(c.X, c.Y, clsCutter, 0);
    PlayerObjs[0] = 40;  // the list may page down
    ViewX = 40;
    ViewY = 20;
    ListTop = 0;
    Form.StepFrame();  // the panel where its rows put it
    KeepBaseline();
    DrawScreen();
  }
  static bool InView(TPoint c) {
    return ViewX <= c.X && c.X < ViewX + ViewCols && ViewY <= c.Y && c.Y < ViewY + ViewRows;
  }
  TBox ViewArea() const { return PanelViewBox().Moved(PanelX, PanelY); }
  const std::vector<TPoint> Cells = {{0, 0}, {79, 0}, {0, 39}, {79, 39}, {20, 10}};
};

TEST_P(PanelLayoutTest, ButtonsAreWhereTheirPicturesAre) {
  OpenPanel(pvSmallMap);
  const auto reacted = []() -> std::string {
    for (int b = 1; b <= ButtonCount; ++b)
      if (BtnState[b] == 2) return "button " + std::to_string(b);
    return "";
  };
  for (int b = 1; b <= ButtonCount; ++b) {
    const std::string name = "button " + std::to_string(b);
    const auto drawn = Sprites->Of(39 + b);
    ASSERT_EQ(drawn.size(), 1u) << name;
    const TFrameRec& rec = *Form.Sprite->Frames[size_t(39 + b)];
    // The picture's opaque pixels: their outermost ones and the middle one.
    std::vector<TPoint> opaque;
    const uint8_t* p = RunsOf(rec);
    int row = drawn[0].Y;
    for (uint32_t k = 0; k < rec.RunCount; ++k) {
      const int offset = p[0], len = p[2];
      row += p[1];
      for (int i = 0; i < len; ++i) opaque.push_back({drawn[0].X + offset + i, row});
      p += 3 + len;
    }
    ASSERT_FALSE(opaque.empty()) << name;
    TPoint left = opaque[0], right = opaque[0], top = opaque[0], bottom = opaque[0];
    for (const TPoint& q : opaque) {
      if (q.X < left.X) left = q;
      if (q.X > right.X) right = q;
      if (q.Y < top.Y) top = q;
      if (q.Y > bottom.Y) bottom = q;
    }
    const std::vector<TSpot> spots = {{"middle", (left.X + right.X) / 2, (top.Y + bottom.Y) / 2},
                                      {"leftmost pixel", left.X, left.Y},
                                      {"rightmost pixel", right.X, right.Y},
                                      {"top pixel", top.X, top.Y},
                                      {"bottom pixel", bottom.X, bottom.Y}};
    for (const TSpot& s : spots) {
      Restore();
      Form.FormMouseDown(mbLeft, 0, s.X, s.Y);
      EXPECT_EQ(reacted(), name) << "pressed at its " << s.Where << " (" << s.X << ", " << s.Y << ")";
      Form.Form1MouseUp(mbLeft, 0, s.X, s.Y);
      EXPECT_EQ(BtnState[b], 0) << name << " released at its " << s.Where;
    }
    Restore();
  }
}

TEST_P(PanelLayoutTest, SmallMapCellsAreWhereTheyAreDrawn) {
  OpenPanel(pvSmallMap);
  const TBox area = ViewArea();
  for (const TPoint c : Cells) {
    // The object's dot, in its owner's colour, somewhere near its cell.
    const TBox near{area.Left + 4 * c.X - 3, area.Top + 4 * c.Y - 3, area.Left + 4 * c.X + 7, area.Top + 4 * c.Y + 7};
    const TBox dot = InkBox(near, {PlayerColors[0]});
    const std::string name = "cell " + std::to_string(c.X) + "," + std::to_string(c.Y);
    ASSERT_LT(dot.Left, dot.Right) << name;
    ExpectReactions(name, InsideSpots(dot, 0), name, [&]() -> std::string {
      return InView(c) && (ViewX != Baseline.Screen.ViewX || ViewY != Baseline.Screen.ViewY) ? name : "";
    });
  }
  // Beside the map, on the window's right side, nothing is centred.
  const TBox chart = InkBox(area, {PlayerColors[0]});
  ExpectReactions("the small map", {{"right of it", chart.Right + 2, (chart.Top + chart.Bottom) / 2}}, "",
                  [this]() -> std::string { return ViewX != Baseline.Screen.ViewX ? "moved" : ""; });
}

TEST_P(PanelLayoutTest, ListLinesAndPagingArrows) {
  OpenPanel(pvShipList);
  const TBox area = ViewArea();
  const TBox lines = ListLinesBox().Moved(PanelX, PanelY);
  for (int k = 1; k <= int(Cells.size()); ++k) {
    const TBox band{lines.Left, area.Top + ListLine * (k - 1), lines.Right, area.Top + ListLine * k};
    const std::string name = "line " + std::to_string(k);
    CheckInkedControl(name, band, {White, Silver, RGB(0, 255, 0), RGB(0, 128, 0), RGB(255, 0, 0), RGB(128, 0, 0)},
                      [&]() -> std::string { return SelObj == k ? name : ""; });
  }

  const auto paged = [this]() -> std::string {
    return ListTop < Baseline.Screen.ListTop ? "up" : ListTop > Baseline.Screen.ListTop ? "down" : "";
  };
  Baseline.Screen.ListTop = 2;
  Restore();
  DrawScreen();
  const TBox strip{lines.Right, area.Top, area.Right, area.Bottom};
  CheckInkedControl("up", {strip.Left, strip.Top, strip.Right, (strip.Top + strip.Bottom) / 2}, {InkSand}, paged);
  CheckInkedControl("down", {strip.Left, (strip.Top + strip.Bottom) / 2, strip.Right, strip.Bottom}, {InkSand}, paged);
}

TEST_P(PanelLayoutTest, InformationCentresOnTheSelection) {
  OpenPanel(pvShipInfo);
  Baseline.Match.SelObj = 4;  // the cutter at (79, 39)
  Restore();
  DrawScreen();
  CheckInkedControl("the information", ViewArea(), {White}, []() -> std::string {
    return InView({79, 39}) ? "the information" : "";
  });
}

TEST_P(PanelLayoutTest, TheWindRoseEndsTheTurnOnlyOnItsPicture) {
  OpenPanel(pvSmallMap);
  const auto rose = Sprites->Of(88);
  ASSERT_EQ(rose.size(), 1u);
  const TFrameRec& rec = *Form.Sprite->Frames[88];
  const TBox picture{rose[0].X, rose[0].Y, rose[0].X + int(rec.Width), rose[0].Y + int(rec.Height)};
  const TBox box = WindRoseBox();
  EXPECT_TRUE(picture.Left <= box.Left && box.Right <= picture.Right && picture.Top <= box.Top &&
              box.Bottom <= picture.Bottom)
      << "the box that ends the turn lies on the rose";
  const auto ended = [this]() -> std::string { return CurPlayer != Baseline.Match.CurPlayer ? "the rose" : ""; };
  ExpectReactions("the rose", InsideSpots(box, 1), "the rose", ended);
  ExpectReactions("the rose", OutsideSpots(box), "", ended);
}

// A switch while ships fly in, in a game on a map that does not wrap: the
// flying cells become the new view's, the view stays inside the map, the
// panel stands centred at the screen's foot, and every frame after it draws
// inside the new surface (the sanitizer build would see a write past it).
TEST_F(ScreenTest, ASwitchWhileShipsFlyInLaysTheGameOutForTheNewScreen) {
  CreateForm(1280, 720);
  MakeSeaMap(80, 40);
  Form.SetNewSize();
  ViewX = 80 - ViewCols + 1;  // at the map's right edge
  Form.SetREJIM(rjFlyIn);
  for (const auto& [w, h] : {std::pair{1920, 1080}, {800, 600}, {1280, 720}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Form.ResizeScreen(w, h);
    EXPECT_EQ(Form.Surface->Width, w);
    EXPECT_EQ(Form.Surface->Height, h + 20);
    EXPECT_EQ(ViewCols, (w + CellSize - 1) / CellSize);
    EXPECT_EQ(ViewRows, (h + CellSize - 1) / CellSize);
    EXPECT_EQ(int(FlyX.size()), ViewCols);
    EXPECT_EQ(int(FlyX.front().size()), ViewRows);
    EXPECT_LE(ViewX + ViewCols - 1, MapWidth);
    EXPECT_EQ(PanelX, (w - PanelW) / 2);
    EXPECT_EQ(PanelY, PanelTop());
    for (int n = 0; n < 3; ++n) {
      ReDrawIsland(Form);
      Form.StepFrame();
    }
  }
}

// The sizes of screens people play on: the smallest the game accepts, the
// common ones, a 5:4 one, and one whose width is no multiple of a tile; and
// the pictures the picture sizes between whole numbers leave on common
// screens: 1920 x 1080 at 125, 150 (Auto, as 2560 x 1440 and 3840 x 2160
// are) and 175 %, 2560 x 1440 at 150 %, 3440 x 1440 at Auto (200 %), and a
// window of 1280 x 800.
const TSize Sizes[] = {{800, 600},  {1024, 768}, {1280, 1024}, {1366, 768}, {1920, 1080}, {1536, 864},
                       {1280, 720}, {1097, 617}, {1706, 960},  {1720, 720}, {1280, 800}};
// A game switched to another size while playing is laid out as one made at it.
const TSize SwitchedSizes[] = {{1280, 720, true}, {1920, 1080, true}, {1097, 617, true}, {800, 600, true}};
std::string SizeName(const testing::TestParamInfo<TSize>& info) {
  return std::to_string(info.param.W) + "x" + std::to_string(info.param.H);
}
INSTANTIATE_TEST_SUITE_P(Sizes, LayoutTest, testing::ValuesIn(Sizes), SizeName);
INSTANTIATE_TEST_SUITE_P(Sizes, PanelLayoutTest, testing::ValuesIn(Sizes), SizeName);
INSTANTIATE_TEST_SUITE_P(Switched, LayoutTest, testing::ValuesIn(SwitchedSizes), SizeName);
INSTANTIATE_TEST_SUITE_P(Switched, PanelLayoutTest, testing::ValuesIn(SwitchedSizes), SizeName);

}  // namespace
