// SPDX-License-Identifier: GPL-3.0-or-later
// A form the program handed none of its resources: it is created and plays
// as with them, as it does with a missing data file. Its framed windows are
// drawn without their background picture, and every sound effect is silent.
#include <algorithm>

#include "screens/Screens.h"
#include "support/ScreenFixture.h"

namespace {

class NoResourcesTest : public ScreenTest {
protected:
  NoResourcesTest() {
    Form.Resources = {};
    Plat.WaveDevices = 1;
  }
};

TEST_F(NoResourcesTest, TheFormIsCreatedWithoutABackgroundPicture) {
  CreateForm();
  EXPECT_EQ(Form.ImageFon, nullptr);
  EXPECT_TRUE(Plat.Boxes.empty());
  EXPECT_EQ(Rejim, rjTitle);
  ASSERT_NE(Form.Surface, nullptr);
  EXPECT_GT(Form.Sprite->FrameCount, 150);
}

TEST_F(NoResourcesTest, AFramedWindowGetsItsBorderAndLeavesItsInsideAsItWas) {
  CreateForm();
  ClearSurface(7);
  DrawWINDOW(Form, 10, 7);
  EXPECT_FALSE(Sprites->Drawn.empty());
  // Tile (5, 4) lies three tiles away from every border piece.
  const int x = (800 - 640) / 2 + 64 * 4, y = (600 - 448) / 2 + 64 * 3;
  int kept = 0;
  for (int dy = 0; dy < 64; ++dy)
    kept += int(std::count(&Form.Surface->ScanLines[y + dy][x], &Form.Surface->ScanLines[y + dy][x + 64], 7));
  EXPECT_EQ(kept, 64 * 64);
}

TEST_F(NoResourcesTest, EveryScreenWithAFramedWindowIsDrawn) {
  CreateForm();
  for (int mode : {rjTitle, rjSetup, rjOptions, rjRules, rjGameOver}) {
    SCOPED_TRACE(mode);
    Rejim = mode;
    Sprites->Drawn.clear();
    ReDrawIsland(Form);
    EXPECT_FALSE(Sprites->Drawn.empty());
  }
}

TEST_F(NoResourcesTest, SoundsSwitchOnAndEveryEffectIsSilent) {
  CreateForm();
  Form.ToggleSound();
  EXPECT_EQ(SoundOn, 1);
  EXPECT_EQ(WaveReady, 1);
  EXPECT_EQ(Plat.MixersOpened, 1);
  EXPECT_TRUE(Plat.OpenedWaves.empty());
  for (int n = 0; n < TForm1::WaveCount; ++n) EXPECT_EQ(Form.WaveSnd[n], 0) << n;
  // A cue is still asked for; the mixer gets the handle of no wave.
  Form.PlayNewWav(wvSalvo3);
  EXPECT_EQ(Plat.Sounds, std::vector<int>{wvSalvo3});
  ASSERT_EQ(Plat.WavePlays.size(), 1u);
  EXPECT_EQ(Plat.WavePlays[0].Wave, 0);
  Form.ReleaseSound();
  EXPECT_EQ(Plat.MixersClosed, 1);
}

}  // namespace
