// SPDX-License-Identifier: GPL-3.0-or-later
// The line while a film plays: at the screen's foot, where it hides none of
// the field's top row (the column numbers, the ships and citadels there),
// whole on the screen, and listing the film's keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/Layout.h"
#include "game/Movie.h"
#include "screens/Screens.h"
#include "support/ScreenFixture.h"

namespace {

class MovieLineTest : public ScreenTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
  void SetUp() override {
    CreateForm(GetParam().first, GetParam().second);
    MakeSeaMap(80, 40);
    Form.SetNewSize();
    Form.Movie = std::make_unique<TMovie>(Form, TFilmCompanion{}, std::vector<TFilmRec>{}, 0);
    ASSERT_EQ(Rejim, rjReplay);
  }
};

TEST_P(MovieLineTest, LiesAtTheFootAndHidesNothingOfTheTopRow) {
  // The field alone, then the film's whole picture: the line is all that differs.
  DrawField(Form);
  std::vector<std::vector<uint8_t>> field;
  for (int y = 0; y < ScreenH; ++y)
    field.emplace_back(Form.Surface->ScanLines[y], Form.Surface->ScanLines[y] + ScreenW);
  ReDrawIsland(Form);
  const TBox band = MovieLineBand();
  int changed = 0, left = ScreenW, right = 0;
  for (int y = 0; y < ScreenH; ++y) {
    for (int x = 0; x < ScreenW; ++x) {
      if (PixelAt(x, y) == field[size_t(y)][size_t(x)]) continue;
      ++changed;
      left = std::min(left, x);
      right = std::max(right, x + 1);
      ASSERT_GE(y, CellSize) << "the line covers the field's top row at " << x << "," << y;
      ASSERT_TRUE(y >= band.Top && y < band.Bottom) << "outside the line's band at " << x << "," << y;
    }
  }
  EXPECT_GT(changed, 0) << "the line is drawn";
  EXPECT_GT(left, 0) << "and whole on the screen, not cut at its edges";
  EXPECT_LT(right, ScreenW);
}

TEST_P(MovieLineTest, ListsTheFilmsKeys) {
  const std::string keys = TMovie::KeysText();
  for (const char* key : {"Space", "Right", "Page Down", "+", "-", "Home", "Esc"})
    EXPECT_NE(keys.find(key), std::string::npos) << key;
}

INSTANTIATE_TEST_SUITE_P(Sizes, MovieLineTest, ::testing::Values(std::pair{800, 600}, std::pair{1920, 1080}));

}  // namespace
