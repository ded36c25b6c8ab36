// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard on the screens between games: the title menu's Up, Down,
// Enter and first letters, the rules pages' keys, and an item that cannot
// act now saying why, from the keyboard and the mouse alike.
#include <string>
#include <vector>

#include "game/ControlHints.h"
#include "game/Layout.h"
#include "platform/Input.h"
#include "support/GameFixture.h"

namespace {

class KeyboardTest : public GameTest {
protected:
  KeyboardTest() {
    Plat.ScreenWidth = ScreenW = 800;
    Plat.ScreenHeight = ScreenH = 600;
    ViewCols = 13;
    ViewRows = 10;
    AtTitle(-1);
  }

  // The title before any game, lit on item focus; nothing yet asked or shown.
  void AtTitle(int focus) {
    CurPlayer = -1;
    Rejim = rjTitle;
    Form.TitleFocus = focus;
    Form.Closing = false;
    Plat.FileDialogs.clear();
    Plat.Hints.clear();
    Plat.HintShown = false;
  }
  void Press(const std::vector<int>& keys) {
    for (const int key : keys) Form.FormKeyUp(key, 0);
  }

  // What the keys or clicks brought about.
  std::string Outcome() const {
    if (Form.Closing) return "exit";
    if (!Plat.FileDialogs.empty()) {
      const auto& d = Plat.FileDialogs.back();
      if (d.Mask == "*.flm") return "film dialog";
      return d.Saving ? "save dialog" : "load dialog";
    }
    if (Rejim == rjSetup) return "setup";
    if (Rejim == rjRules) return "rules";
    if (Rejim == rjOptions) return "options";
    if (Rejim != rjTitle) return "mode " + std::to_string(Rejim);
    if (Plat.HintShown && !Plat.Hints.empty()) return "says: " + Plat.Hints.back().Text;
    return "";
  }
};

TEST_F(KeyboardTest, TitleKeysLightAndChooseItems) {
  struct TCase {
    const char* What;
    int From;  // the item lit before, -1 none
    std::vector<int> Keys;
    int Lit;
    std::string Outcome;
  };
  const TCase cases[] = {
      {"Down lights the first item", -1, {VK_DOWN}, tiNewGame, ""},
      {"Up lights the last", -1, {VK_UP}, tiExit, ""},
      {"Down from the last wraps", tiExit, {VK_DOWN}, tiNewGame, ""},
      {"Up from the first wraps", tiNewGame, {VK_UP}, tiExit, ""},
      {"Enter with none lit does nothing", -1, {VK_RETURN}, -1, ""},
      {"Down four times and Enter: Rules", -1, {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, tiRules, "rules"},
      {"Enter on New Game", tiNewGame, {VK_RETURN}, tiNewGame, "setup"},
      {"N", 4, {'N'}, tiNewGame, "setup"},
      {"L", -1, {'L'}, tiLoad, "load dialog"},
      {"R", -1, {'R'}, tiRules, "rules"},
      {"O", -1, {'O'}, tiOptions, "options"},
      {"M, without a last film", -1, {'M'}, tiMovie, "film dialog"},
      {"E only lights Exit", -1, {'E'}, tiExit, ""},
      {"E, then Enter", -1, {'E', VK_RETURN}, tiExit, "exit"},
      {"S without a game says why", -1, {'S'}, tiSave, "says: No game to save"},
      {"Enter on a greyed Save says why", tiSave, {VK_RETURN}, tiSave, "says: No game to save"},
      {"a letter of no item", 2, {'X'}, 2, ""},
  };
  for (const TCase& c : cases) {
    AtTitle(c.From);
    Press(c.Keys);
    EXPECT_EQ(Form.TitleFocus, c.Lit) << c.What;
    EXPECT_EQ(Outcome(), c.Outcome) << c.What;
  }
  // With Ctrl or Alt a letter is not the menu's.
  AtTitle(-1);
  Form.FormKeyUp('R', ssCtrl);
  Form.FormKeyUp('O', ssAlt);
  EXPECT_EQ(Outcome(), "");
  EXPECT_EQ(Form.TitleFocus, -1);
}

TEST_F(KeyboardTest, TheKeyStaysWithTheScreenItWasPressedOn) {
  // Enter on the title's Rules opens the rules and turns no page there; F1
  // on the field opens them and turns none either.
  AtTitle(tiRules);
  RulesPage = 2;
  Press({VK_RETURN});
  EXPECT_EQ(Rejim, rjRules);
  EXPECT_EQ(RulesPage, 2);
  Press({VK_RIGHT});
  EXPECT_EQ(RulesPage, 3);
}

TEST_F(KeyboardTest, RulesPagesTurnByTheirKeys) {
  struct TCase {
    int Key, From, To;
  };
  const TCase cases[] = {
      {VK_RIGHT, 3, 4}, {VK_NEXT, 3, 4}, {VK_LEFT, 3, 2},  {VK_PRIOR, 3, 2}, {VK_RIGHT, 7, 0},
      {VK_NEXT, 7, 0},  {VK_LEFT, 0, 7}, {VK_PRIOR, 0, 7}, {VK_HOME, 5, 0},  {VK_END, 2, RulesPageCount - 1},
      {'A', 3, 3},      {VK_UP, 3, 3},
  };
  for (const TCase& c : cases) {
    Rejim = rjRules;
    RulesPage = c.From;
    Press({c.Key});
    EXPECT_EQ(RulesPage, c.To) << "key " << c.Key << " from page " << c.From;
    EXPECT_EQ(Rejim, rjRules);
  }
  Press({VK_ESCAPE});
  EXPECT_EQ(Rejim, rjTitle) << "Escape leaves the rules for the title, no game being under way";
}

TEST_F(KeyboardTest, AGreyedItemRefusesWithItsReason) {
  const TPoint o = WindowOrigin(TitleWindow);
  const TBox save = TitleItemBox(tiSave).Moved(o.X, o.Y);
  const int x = (save.Left + save.Right) / 2, y = (save.Top + save.Bottom) / 2;
  EXPECT_STREQ(TitleItemRefusal(tiSave), "No game to save");
  Form.Form1MouseUp(mbLeft, 0, x, y);
  EXPECT_EQ(Outcome(), "says: No game to save") << "said at once, no dialog";
  // Beside the menu, where it hides none of the captions.
  ASSERT_FALSE(Plat.Hints.empty());
  EXPECT_GE(Plat.Hints.back().Left, o.X + 64 * TitleWindow.Cols);
  // Resting on it tells the same, and nothing before the hint's delay.
  AtTitle(-1);
  Form.FormMouseMove(0, 2, 2);
  Form.FormMouseMove(0, x, y);
  Form.Timer2Timer();
  Form.Timer2Timer();
  EXPECT_EQ(Outcome(), "");
  Form.Timer2Timer();
  EXPECT_EQ(Outcome(), "says: No game to save");

  // With a game under way Save saves, and the hint says what it does.
  AtTitle(-1);
  MakeSeaMap(40, 30);
  Rejim = rjTitle;
  EXPECT_STREQ(TitleItemRefusal(tiSave), "");
  Form.Form1MouseUp(mbLeft, 0, x, y);
  EXPECT_EQ(Outcome(), "save dialog");
}

}  // namespace
