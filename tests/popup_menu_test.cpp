// SPDX-License-Identifier: GPL-3.0-or-later
// The construction menu's box on the real window: where it opens, which item
// the pointer and the keys pick, and how it closes without a choice.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "game/Layout.h"
#include "game/MatchTypes.h"
#include "graphics/Canvas.h"
#include "graphics/Frames.h"
#include "platform/sdl/SdlPopupMenu.h"
#include "support/GameFixture.h"

namespace {

// Three captions, so the item indexes run from 0 to 2, and the wrap and click tests below count on
// that. The last one is the widest, which is why the width check measures it.
const std::vector<std::string> Captions = {"4 - Cannon", "6 - Big Cannon", "8 - King Cannon"};

class PopupMenuTest : public ::testing::Test {
protected:
  // The picture both measures the captions and takes the drawing. Its 620 rows are more than the
  // 600 the boxes are given as screen height, so any row inside a box can be read back.
  PopupMenuTest() {
    Picture.SetWidth(800);
    Picture.SetHeight(620);
  }
  // SDL_Event is a union, so the coordinates go into the member that belongs to the type. Any type
  // but motion is filled in as a left button event.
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
  static int ItemY(const TPopupMenuBox& m, int i) {
    // The row comes from the box itself, so a test still hits item i when the box was moved to fit
    // the screen.
    const TRect r = m.ItemRect(i);
    return (r.Top + r.Bottom) / 2;
  }
  TBitmap Picture;
};

TEST_F(PopupMenuTest, OpensAtThePointAndStaysOnTheScreen) {
  const TPopupMenuBox here(100, 120, Captions, 800, 600, Picture.Canvas());
  EXPECT_EQ(here.Bounds().Left, 100);
  EXPECT_EQ(here.Bounds().Top, 120);
  EXPECT_GT(here.Bounds().Right - here.Bounds().Left, Picture.Canvas().TextWidth("8 - King Cannon"));
  // Only 10 pixels remain to the right of and below the point, so the box has to slide back until
  // it touches both edges. Right and Bottom are exclusive: 800 and 600 are still on the screen.
  const TPopupMenuBox corner(790, 590, Captions, 800, 600, Picture.Canvas());
  EXPECT_EQ(corner.Bounds().Right, 800);
  EXPECT_EQ(corner.Bounds().Bottom, 600);
}

// The title's Movie menu, opened where the title opens it, lies clear of
// the Movie item on every screen size the game is played at.
TEST_F(PopupMenuTest, TheMoviesMenuLiesClearOfTheTitlesItem) {
  // The screen size is shared state, and TitleBeside and WindowOrigin take no size of their own.
  // The loop uses only EXPECT checks, which carry on after a failure, so the old size is put back
  // at the end.
  const int keptW = ScreenW, keptH = ScreenH;
  for (const auto& [w, h] : {std::pair{800, 600}, std::pair{1024, 768}, std::pair{1920, 1080}}) {
    ScreenW = w;
    ScreenH = h;
    const TPoint at = TitleBeside(tiMovie);
    const TPopupMenuBox menu(at.X, at.Y, {"The last game", "Another film..."}, w, h, Picture.Canvas());
    const TRect m = menu.Bounds();
    const TPoint o = WindowOrigin(TitleWindow);
    // The item's box is relative to the title window, so it is moved by the window's origin before
    // it is compared with the menu's screen coordinates.
    const TBox item = TitleItemBox(tiMovie).Moved(o.X, o.Y);
    // Two boxes overlap only when each starts before the other ends on both axes. Touching is
    // allowed: with m.Left equal to item.Right the first comparison is already false.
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
  // The same row, but 500 pixels to the side: an item is hit by column as well as by row, and
  // leaving it drops the highlight to -1.
  EXPECT_FALSE(m.Handle(Mouse(SDL_MOUSEMOTION, x + 500, ItemY(m, 1))));
  EXPECT_EQ(m.Highlighted, -1);
  // Handle returns true only once the menu is finished, so the press must return false and the
  // release on the item sets Chosen.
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
  // With three items, Down goes from -1 to 0, Up wraps from 0 to 2, and Down wraps from 2 back to
  // 0.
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
  // Item 0 is highlighted first, to show that a highlight is not a choice: Escape still leaves
  // Chosen at -1.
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
  // One pixel inside the item's left edge, where the background shows and no lettering. The bitmap
  // holds palette indexes, so colours are compared through NearestIndex.
  const int x = m.ItemRect(1).Left + 1;
  EXPECT_EQ(Picture.ScanLine(y)[x], c.NearestIndex(RGB(0, 0, 224)));
  EXPECT_EQ(Picture.ScanLine(ItemY(m, 0))[x], c.NearestIndex(RGB(250, 220, 180)));
  // Framed like the game's other boxes: the dark frame, a brown line inside.
  EXPECT_EQ(Picture.ScanLine(m.Bounds().Top)[x], c.NearestIndex(RGB(60, 40, 20)));
  EXPECT_EQ(Picture.ScanLine(m.Bounds().Top + 2)[x], c.NearestIndex(RGB(180, 120, 80)));
}

// The class's figures as the classes table has them, in the menu's words.
std::string FiguresOf(int k) {
  const TShipRow& c = TShip[k];
  // This must match the menu's text character for character. Only the rounds have a singular: a
  // Fire of 1 gives "1 round", 4 gives "4 rounds".
  return std::to_string(c.BuildTurns) + " turns, armour " + std::to_string(c.MaxArmor) + ", " + std::to_string(c.Fire) +
         (c.Fire == 1 ? " round" : " rounds") + ", range " + std::to_string(c.Range);
}

class ConstructionMenuTest : public GameTest {
protected:
  ConstructionMenuTest() { MakeSeaMap(12, 12); }
  std::vector<TPopupEntry> Opened(int kind, int cls, int owner) {
    // CreaPopup is given only the kind, so the builder and its owner must be selected before the
    // call.
    SelObj = Put(4, 4, cls, owner);
    Form.CreaPopup(kind);
    return Form.PopupEntries();
  }
};

TEST_F(ConstructionMenuTest, CitadelAndFortItemsKeepTheirCaptionsAndShowTheClassTable) {
  struct TCase {
    int Kind, Cls, Owner, First, Last;
    std::vector<std::string> Captions;
  };
  // First and Last are an inclusive range of classes, and each list needs one caption for every
  // class in it, in class order.
  const TCase cases[] = {
      {1,
       clsCitadel,
       2,
       clsCutter,
       clsMonitor,
       {"2 - Cutte", "3 - Brig", "7 - Frigate", "9 - Battleship", "10 - Flagship", "4 - Corvette", "6 - Steamship",
        "8 - Dreadnought", "7 - Monitor"}},
      {2, clsFort, 1, clsCannon, clsKingCannon, {"4 - Cannon", "6 - Big Cannon", "8 - King Cannon"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(TShip[c.Cls].Name);
    const std::vector<TPopupEntry> entries = Opened(c.Kind, c.Cls, c.Owner);
    // An ASSERT, because the loop below indexes both lists by k - First and would run past the end
    // of a shorter one.
    ASSERT_EQ(entries.size(), c.Captions.size());
    for (int k = c.First; k <= c.Last; ++k) {
      const TPopupEntry& e = entries[k - c.First];
      EXPECT_EQ(e.Caption, c.Captions[k - c.First]);
      EXPECT_EQ(e.Figures, FiguresOf(k));
      EXPECT_EQ(e.Frame, ObjectFrame(c.Owner, k)) << "the class in its builder's colours";
    }
  }
  // A few figures spelled out, against a table that drifted from the captions.
  EXPECT_EQ(Opened(1, clsCitadel, 0)[0].Figures.substr(0, 7), "2 turns");
  EXPECT_EQ(Opened(2, clsFort, 0)[2].Figures.substr(0, 7), "8 turns");
}

TEST_F(ConstructionMenuTest, MonitorOrdersShowTheirTurns) {
  // Both rules are set before Opened builds the menu, which is then expected to offer both orders.
  RuleLayMines = 1;
  RuleBuildForts = 1;
  const std::vector<TPopupEntry> entries = Opened(3, clsMonitor, 3);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].Caption, "4 - Mine");
  EXPECT_EQ(entries[0].Figures, std::to_string(MineTurns) + " turns to lay");
  // A mine has one frame whoever lays it, while the fort's frame depends on the owner, here 3.
  EXPECT_EQ(entries[0].Frame, frMine);
  EXPECT_EQ(entries[1].Caption, "6 - Fort");
  EXPECT_EQ(entries[1].Figures, std::to_string(FortTurns) + " turns to build");
  EXPECT_EQ(entries[1].Frame, ObjectFrame(3, clsFort));
}

TEST_F(PopupMenuTest, ItemsWithPicturesFitTheClassAndTheScreenAndDrawIt) {
  std::vector<TPopupEntry> entries;
  for (int k = 0; k < 9; ++k) entries.push_back({"10 - Flagship", "10 turns, armour 9, 4 rounds, range 4", 0});
  // Nine items of at least 48 rows need 432 or more, but only 80 remain below row 500, so the box
  // must move up and still end by 580.
  TPopupMenuBox m(entries, 700, 500, 800, 580, Picture.Canvas());
  EXPECT_GE(m.ItemRect(0).Bottom - m.ItemRect(0).Top, 48) << "room for a class's picture";
  EXPECT_GE(m.Bounds().Top, 0);
  EXPECT_LE(m.Bounds().Bottom, 580) << "the citadel's nine classes on an 800 x 600 screen";
  EXPECT_EQ(m.ItemAt(m.Bounds().Left + 30, ItemY(m, 8)), 8);

  // A one-frame set: a 48 x 48 square in one colour.
  TDrawSurface surface;
  surface.SetBitmap(std::make_unique<TBitmap>());
  surface.SetWidth(800);
  surface.SetHeight(620);
  surface.SetPixelFormat(pf8bit);
  TBitmap square;
  square.SetWidth(50);
  square.SetHeight(50);
  TCanvas& sq = square.Canvas();
  sq.SetBrushColor(RGB(255, 255, 255));
  sq.FillRect({0, 0, 50, 50});
  sq.SetBrushColor(RGB(0, 160, 0));
  // The green square covers 1 to 48 on both axes, since 49 is exclusive. The capture below uses
  // the same rectangle and leaves the white border out.
  sq.FillRect({1, 1, 49, 49});
  TSprite pictures;
  pictures.CaptureFrame(square, {1, 1, 49, 49}, 0, 0);
  const TPopupMenuBox shown(entries, 100, 10, 800, 580, surface.GetCanvas());
  shown.Draw(surface.GetCanvas(), &pictures, &surface);
  const TRect r = shown.ItemRect(3);
  TCanvas& c = surface.GetCanvas();
  // 12 pixels of margin plus 24, half the picture's width, reach the middle of the picture. The
  // next check, 4 pixels from the right edge, must find plain background.
  EXPECT_EQ(surface.ScanLines[(r.Top + r.Bottom) / 2][r.Left + 12 + 24], c.NearestIndex(RGB(0, 160, 0)));
  EXPECT_EQ(surface.ScanLines[(r.Top + r.Bottom) / 2][r.Right - 4], c.NearestIndex(RGB(250, 220, 180)));
}

}  // namespace
