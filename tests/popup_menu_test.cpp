// SPDX-License-Identifier: GPL-3.0-or-later
// The construction menu's box on the real window: where it opens, which item
// the pointer and the keys pick, and how it closes without a choice.
#include <SDL.h>
#include <gtest/gtest.h>

#include <utility>

#include "game/Layout.h"
#include "graphics/Canvas.h"
#include "platform/sdl/SdlPopupMenu.h"

namespace {

const std::vector<std::string> Captions = {"4 - Cannon", "6 - Big Cannon", "8 - King Cannon"};

class PopupMenuTest : public ::testing::Test {
protected:
  PopupMenuTest() {
    Picture.SetWidth(800);
    Picture.SetHeight(620);
  }
  SDL_Event Mouse(uint32_t type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.button = SDL_BUTTON_LEFT;
    }
    return e;
  }
  SDL_Event Key(uint32_t type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    return e;
  }
  // The middle of item i.
  int ItemY(const TPopupMenuBox& m, int i) {
    const TRect b = m.Bounds();
    const int h = (b.Bottom - b.Top - 2) / static_cast<int>(Captions.size());
    return b.Top + 1 + h * i + h / 2;
  }
  TBitmap Picture;
};

TEST_F(PopupMenuTest, OpensAtThePointAndStaysOnTheScreen) {
  const TPopupMenuBox here(100, 120, Captions, 800, 600, Picture.Canvas());
  EXPECT_EQ(here.Bounds().Left, 100);
  EXPECT_EQ(here.Bounds().Top, 120);
  EXPECT_GT(here.Bounds().Right - here.Bounds().Left, Picture.Canvas().TextWidth("8 - King Cannon"));
  const TPopupMenuBox corner(790, 590, Captions, 800, 600, Picture.Canvas());
  EXPECT_EQ(corner.Bounds().Right, 800);
  EXPECT_EQ(corner.Bounds().Bottom, 600);
}

// The title's Movie menu, opened where the title opens it, lies clear of
// the Movie item on every screen size the game is played at.
TEST_F(PopupMenuTest, TheMoviesMenuLiesClearOfTheTitlesItem) {
  const int keptW = ScreenW, keptH = ScreenH;
  for (const auto& [w, h] : {std::pair{800, 600}, std::pair{1024, 768}, std::pair{1920, 1080}}) {
    ScreenW = w;
    ScreenH = h;
    const TPoint at = TitleBeside(tiMovie);
    const TPopupMenuBox menu(at.X, at.Y, {"The last game", "Another film..."}, w, h, Picture.Canvas());
    const TRect m = menu.Bounds();
    const TPoint o = WindowOrigin(TitleWindow);
    const TBox item = TitleItemBox(tiMovie).Moved(o.X, o.Y);
    const bool overlaps = m.Left < item.Right && item.Left < m.Right && m.Top < item.Bottom && item.Top < m.Bottom;
    EXPECT_FALSE(overlaps) << w << "x" << h << ": the menu at " << m.Left << "," << m.Top << " over the item";
    EXPECT_LE(m.Right, w) << "on the screen";
  }
  ScreenW = keptW;
  ScreenH = keptH;
}

TEST_F(PopupMenuTest, PointerHighlightsAndAClickOnAnItemChoosesIt) {
  TPopupMenuBox m(100, 100, Captions, 800, 600, Picture.Canvas());
  const int x = m.Bounds().Left + 20;
  // The release of the right click that opened the menu keeps it open.
  EXPECT_FALSE(m.Handle(Mouse(SDL_MOUSEBUTTONUP, x + 500, 10)));
  EXPECT_FALSE(m.Handle(Mouse(SDL_MOUSEMOTION, x, ItemY(m, 1))));
  EXPECT_EQ(m.Highlighted, 1);
  EXPECT_FALSE(m.Handle(Mouse(SDL_MOUSEMOTION, x + 500, ItemY(m, 1))));
  EXPECT_EQ(m.Highlighted, -1);
  EXPECT_FALSE(m.Handle(Mouse(SDL_MOUSEBUTTONDOWN, x, ItemY(m, 2))));
  EXPECT_TRUE(m.Handle(Mouse(SDL_MOUSEBUTTONUP, x, ItemY(m, 2))));
  EXPECT_EQ(m.Chosen, 2);
}

TEST_F(PopupMenuTest, AClickElsewhereClosesWithoutAChoiceOnItsRelease) {
  TPopupMenuBox m(100, 100, Captions, 800, 600, Picture.Canvas());
  EXPECT_FALSE(m.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 600, 500)));
  // Released over an item, the press that began outside still chooses nothing.
  EXPECT_TRUE(m.Handle(Mouse(SDL_MOUSEBUTTONUP, m.Bounds().Left + 20, ItemY(m, 0))));
  EXPECT_EQ(m.Chosen, -1);
}

TEST_F(PopupMenuTest, ArrowKeysWrapAndEnterOrEscapeCloseOnRelease) {
  TPopupMenuBox m(100, 100, Captions, 800, 600, Picture.Canvas());
  EXPECT_FALSE(m.Handle(Key(SDL_KEYUP, SDLK_RETURN))) << "nothing highlighted yet";
  m.Handle(Key(SDL_KEYDOWN, SDLK_DOWN));
  EXPECT_EQ(m.Highlighted, 0);
  m.Handle(Key(SDL_KEYDOWN, SDLK_UP));
  EXPECT_EQ(m.Highlighted, 2);
  m.Handle(Key(SDL_KEYDOWN, SDLK_DOWN));
  EXPECT_EQ(m.Highlighted, 0);
  EXPECT_FALSE(m.Handle(Key(SDL_KEYDOWN, SDLK_RETURN)));
  EXPECT_TRUE(m.Handle(Key(SDL_KEYUP, SDLK_RETURN)));
  EXPECT_EQ(m.Chosen, 0);

  TPopupMenuBox n(100, 100, Captions, 800, 600, Picture.Canvas());
  n.Handle(Key(SDL_KEYDOWN, SDLK_DOWN));
  EXPECT_TRUE(n.Handle(Key(SDL_KEYUP, SDLK_ESCAPE)));
  EXPECT_EQ(n.Chosen, -1);
}

TEST_F(PopupMenuTest, DrawsTheHighlightedItemInBlue) {
  TPopupMenuBox m(100, 100, Captions, 800, 600, Picture.Canvas());
  m.Highlighted = 1;
  m.Draw(Picture.Canvas());
  TCanvas& c = Picture.Canvas();
  const int y = ItemY(m, 1);
  EXPECT_EQ(Picture.ScanLine(y)[m.Bounds().Left + 3], c.NearestIndex(RGB(0, 0, 224)));
  EXPECT_EQ(Picture.ScanLine(ItemY(m, 0))[m.Bounds().Left + 3], c.NearestIndex(RGB(250, 220, 180)));
  EXPECT_EQ(Picture.ScanLine(m.Bounds().Top)[m.Bounds().Left + 3], c.NearestIndex(RGB(0, 0, 0)));
}

}  // namespace
