// SPDX-License-Identifier: GPL-3.0-or-later
// The backgrounds that must cover the whole surface at every screen size: the
// cover laid before a window opens over the game, and the sea behind the
// title menu and the options before any game. Their tiles that straddle the
// surface's edge are drawn cut; every other picture that does not fit is
// still left out.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Input.h"
#include "screens/Screens.h"
#include "support/ScreenFixture.h"

namespace {

struct TSize {
  int W, H;
};

class ScreenEdgesTest : public ScreenTest, public testing::WithParamInterface<TSize> {
protected:
  void SetUp() override { CreateForm(GetParam().W, GetParam().H); }

  // A game on the screen, with the panel window placed for it.
  void MakeGame() {
    MakeSeaMap(80, 40);
    Form.SetNewSize();
    BackRejim = rjGame;
  }

  void ClickButton(int b) {
    const auto& c = Buttons[b].Corner;
    const int x = PanelX + (c[0][0] + c[1][0] + c[2][0] + c[3][0]) / 4;
    const int y = PanelY + (c[0][1] + c[1][1] + c[2][1] + c[3][1]) / 4;
    Form.FormMouseDown(mbLeft, 0, x, y);
    Form.Form1MouseUp(mbLeft, 0, x, y);
  }

  // The pixels of the surface that opening a screen over an old picture left
  // as they were. The old picture is one palette index, then another: a
  // pixel the screen drew over is the same both times.
  std::string Uncovered(const std::function<void()>& open) {
    std::vector<uint8_t> first;
    int count = 0;
    std::string where;
    for (const uint8_t mark : {uint8_t(1), uint8_t(2)}) {
      ClearSurface(mark);
      open();
      ReDrawIsland(Form);
      for (int y = 0; y < Form.Surface->Height; ++y) {
        for (int x = 0; x < Form.Surface->Width; ++x) {
          const uint8_t p = PixelAt(x, y);
          if (mark == 1) {
            first.push_back(p);
          } else if (p == 2 && first[size_t(y) * size_t(Form.Surface->Width) + size_t(x)] == 1) {
            if (count++ == 0) where = std::to_string(x) + ", " + std::to_string(y);
          }
        }
      }
    }
    return count == 0 ? "" : std::to_string(count) + " pixels, the first at (" + where + ")";
  }
};

TEST_P(ScreenEdgesTest, WindowsOpenedOverTheGameLeaveNothingOfTheField) {
  MakeGame();
  struct TCase {
    const char* Way;
    std::function<void()> Open;
    int32_t Mode;
  };
  const TCase cases[] = {
      {"panel button 2, the setup", [&] { ClickButton(2); }, rjSetup},
      {"panel button 5, the rules", [&] { ClickButton(5); }, rjRules},
      {"panel button 6, the options", [&] { ClickButton(6); }, rjOptions},
      {"Escape, the title menu", [&] { Form.FormKeyUp(VK_ESCAPE, 0); }, rjTitle},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Way);
    const std::string left = Uncovered([&] {
      Form.SetREJIM(rjGame);
      c.Open();
      ASSERT_EQ(Rejim, c.Mode);
    });
    EXPECT_EQ(left, "");
  }
}

TEST_P(ScreenEdgesTest, TheSeaBehindTheTitleAndOptionsReachesEveryEdge) {
  // After a game has ended (or before the first): no game exists.
  for (const int32_t mode : {rjTitle, rjOptions}) {
    SCOPED_TRACE(mode);
    CurPlayer = -1;
    const std::string left = Uncovered([&] { Form.SetREJIM(uint32_t(mode)); });
    EXPECT_EQ(left, "");
  }
}

// 800 x 600 leaves 32 columns and 24 rows past the last whole 64-pixel tile;
// 1366 is not even a multiple of 32; 1024 x 768 fits the grid and still has
// the surface's extra rows below the screen.
INSTANTIATE_TEST_SUITE_P(Sizes, ScreenEdgesTest,
                         testing::Values(TSize{800, 600}, TSize{1024, 768}, TSize{1366, 768}, TSize{1920, 1080}),
                         [](const testing::TestParamInfo<TSize>& size) {
                           return std::to_string(size.param.W) + "x" + std::to_string(size.param.H);
                         });

}  // namespace
