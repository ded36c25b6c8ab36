/*
 * Starts a default new game and checks its opening state.
 */
#include "support/GameFixture.h"

TEST_F(GameTest, DefaultNewGameGenerates) {
  Form.NewGame();
  EXPECT_EQ(Rejim, rjFlyIn);
  EXPECT_TRUE(Plat.Boxes.empty());
  ExpectConsistent();
}
