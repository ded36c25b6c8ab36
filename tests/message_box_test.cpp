// SPDX-License-Identifier: GPL-3.0-or-later
// The message and question boxes drawn over the picture: how they look, how
// a long text is wrapped, which answer the keys and the mouse give, that the
// picture is whole again afterwards, and which box the platform shows when.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "graphics/Canvas.h"
#include "graphics/DrawSurf.h"
#include "platform/Platform.h"
#include "platform/sdl/SdlMessageBox.h"
#include "platform/sdl/SdlPlatform.h"
#include "support/SdlEnvironment.h"

namespace {

// Index 0 is Yes and index 1 is No, the numbers by which Chosen, ButtonRect and RunMessageBox name
// an answer.
const std::vector<std::string> YesNo = {"Yes", "No"};

// Only the type, the keycode and the modifiers are filled in, so the boxes under test are driven
// by SDL keycodes and not by scancodes. A mod of 0 means that no modifier key is held.
SDL_Event Key(uint32_t type, SDL_Keycode sym, uint16_t mod = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  return e;
}

// SDL keeps the position of a motion and of a button event in different members of the SDL_Event
// union, so the branch has to match the type. Whatever is not a motion is filled in as a left
// button event, so pass only motion, button down or button up.
SDL_Event Mouse(uint32_t type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

// Halves are dropped: edges at 100 and 175 give 137, which is still well inside a button.
int MiddleX(const TRect& r) { return (r.Left + r.Right) / 2; }
int MiddleY(const TRect& r) { return (r.Top + r.Bottom) / 2; }

// Gives each test an 8-bit surface of its own to draw on, but SDL's event queue is shared by the
// whole process, so it is emptied both before and after a test. The boxes are laid out for 800 x
// 600 while the surface has 620 rows, 20 more than the layout is told about.
class MessageBoxTest : public testing::Test {
protected:
  MessageBoxTest() {
    Surface.SetBitmap(std::make_unique<TBitmap>());
    Surface.SetWidth(800);
    Surface.SetHeight(620);
    Surface.SetPixelFormat(pf8bit);
    // Pump first, then flush: flushing drops only what is already queued, so events still waiting
    // at the system have to be brought in before it.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  // A test may leave events behind on purpose, as the one about quitting leaves its SDL_QUIT;
  // without this they would reach the next test's box.
  ~MessageBoxTest() override { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }

  TCanvas& Canvas() { return Surface.GetCanvas(); }
  // The -1 is the answer Escape gives. It is no button's index, so a dismissed question can be
  // told from a No.
  TMessageBoxDialog Question(const std::string& text = "Start a new game?") {
    return TMessageBoxDialog("New Game", text, YesNo, -1, 800, 600, Canvas());
  }
  // With a single button, Escape gives 0, the same answer as pressing Ok.
  TMessageBoxDialog Message(const std::string& text = "Sunk.") {
    return TMessageBoxDialog("Attention!", text, {"Ok"}, 0, 800, 600, Canvas());
  }
  // A whole press of a key: true once the box is answered.
  static bool Press(TMessageBoxDialog& box, SDL_Keycode sym, uint16_t mod = 0) {
    // The || stops at the first true, so a box already answered by the press is not sent the
    // release as well. The tests therefore hold whichever of the two closes the box.
    return box.Handle(Key(SDL_KEYDOWN, sym, mod)) || box.Handle(Key(SDL_KEYUP, sym, mod));
  }
  static bool Click(TMessageBoxDialog& box, int x, int y) {
    return box.Handle(Mouse(SDL_MOUSEBUTTONDOWN, x, y)) || box.Handle(Mouse(SDL_MOUSEBUTTONUP, x, y));
  }
  static bool ClickButton(TMessageBoxDialog& box, int i) {
    return Click(box, MiddleX(box.ButtonRect(i)), MiddleY(box.ButtonRect(i)));
  }
  // Rows come first, then columns, and the result is a palette index and not a colour. Compare it
  // with Index(), never with a TColor.
  uint8_t At(int x, int y) { return Surface.ScanLines[size_t(y)][x]; }
  // An 8-bit surface can hold a colour only as its nearest palette entry, so an expected colour
  // has to go through the same lookup before it is compared with a pixel.
  uint8_t Index(TColor c) { return Canvas().NearestIndex(c); }

  TDrawSurface Surface;
};

// ---- Wrapping ---------------------------------------------------------------

TEST_F(MessageBoxTest, WrappingKeepsEveryWordInOrderWithinTheWidth) {
  TCanvas& c = Canvas();
  // The font size has to be set before wrapping, since the widths checked below are measured on
  // this same canvas.
  c.SetFontSize(12);
  struct TCase {
    std::string What, Text;
    int Width;
  } cases[] = {
      {"words", "The fleet of the north sails at dawn and the fleet of the south waits behind the reef for it", 200},
      {"a path", "Cannot load /home/player/games/tidereach/saved/a-very-long-folder-name/another-one/game.sav", 220},
      {"a word wider than any line", std::string(80, 'W'), 150},
      {"letters of two bytes", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 30},
  };
  for (const TCase& k : cases) {
    const std::vector<std::string> lines = WrapText(c, k.Text, k.Width);
    // Each case must really be broken up; a text left on one line would make the checks on the
    // joined pieces say nothing about wrapping.
    EXPECT_GT(lines.size(), 1u) << k.What;
    std::string joined;
    for (const std::string& line : lines) {
      EXPECT_LE(c.TextWidth(line), k.Width) << k.What << ": " << line;
      EXPECT_FALSE(line.empty()) << k.What;
      // No character is cut in two.
      EXPECT_NE(static_cast<unsigned char>(line[0]) & 0xC0, 0x80) << k.What;
      joined += line;
    }
    std::string words = k.Text;
    // A break between words may swallow the space there, so spaces are taken out of both sides.
    // What is compared is every other character and its order: a lost, doubled or swapped letter
    // makes the strings differ.
    std::erase(words, ' ');
    std::erase(joined, ' ');
    EXPECT_EQ(joined, words) << k.What;
  }
}

TEST_F(MessageBoxTest, WrappingKeepsTheTextsOwnLinesAndBreaksAPathAfterAFolderOrAPart) {
  TCanvas& c = Canvas();
  c.SetFontSize(12);
  EXPECT_EQ(WrapText(c, "Cannot load a.sav\nline 1: too short.", 500),
            (std::vector<std::string>{"Cannot load a.sav", "line 1: too short."}));
  // An empty line in the middle is kept as an empty string, while the newline that ends the text
  // adds no further line: three newlines, three lines.
  EXPECT_EQ(WrapText(c, "one\n\ntwo\n", 500), (std::vector<std::string>{"one", "", "two"}));
  const std::vector<std::string> path = WrapText(c, "/games/tidereach/saved/autumncampaign.sav", 160);
  // This has to stop the test when it fails, because the next check reads path[0].
  ASSERT_GE(path.size(), 2u);
  // The break comes after the slash, so the separator ends the upper line instead of opening the
  // lower one. The hyphen below follows the same rule.
  EXPECT_EQ(path[0].back(), '/') << path[0];
  const std::vector<std::string> name = WrapText(c, "the-saved-games-of-the-north-sea-campaign", 160);
  ASSERT_GE(name.size(), 2u);
  EXPECT_EQ(name[0].back(), '-') << name[0];
}

// ---- Layout and look --------------------------------------------------------

TEST_F(MessageBoxTest, ALongTextMakesATallerBoxInTheMiddleOfTheScreen) {
  const TMessageBoxDialog short1 = Message();
  const std::string longText =
      "The film of this run could not be saved. /home/player/games/tidereach/kestra.flm: No space left on device. "
      "No data folder of the user's own can be made.";
  const TMessageBoxDialog long1 = Message(longText);
  EXPECT_EQ(short1.Lines(), std::vector<std::string>{"Sunk."});
  EXPECT_GT(long1.Lines().size(), 2u);
  const TRect a = short1.Bounds(), b = long1.Bounds();
  EXPECT_GT(b.Bottom - b.Top, a.Bottom - a.Top);
  EXPECT_LE(b.Right - b.Left, 560);
  for (const TRect& r : {a, b}) {
    // Left + Right is twice the middle, so 800 means centred exactly. The height gets a tolerance
    // of 1 because a box with an odd number of rows cannot be centred on whole pixels.
    EXPECT_EQ(r.Left + r.Right, 800);
    EXPECT_NEAR(r.Top + r.Bottom, 600, 1);
  }
  // The text's lines lie inside the box, above the buttons.
  const int textBottom = long1.TextTop() + long1.LineHeight() * static_cast<int>(long1.Lines().size());
  EXPECT_LT(textBottom, long1.ButtonRect(0).Top);

  // More text than the screen holds: as much as fits, marked as cut.
  std::string endless;
  // 200 lines cannot fit into 600 rows at any readable height, so the box has to cut the text.
  for (int i = 0; i < 200; ++i) endless += "Line " + std::to_string(i) + "\n";
  const TMessageBoxDialog huge = Message(endless);
  EXPECT_GE(huge.Bounds().Top, 0);
  EXPECT_LE(huge.Bounds().Bottom, 600);
  // The last line kept must have at least three characters; with fewer, size() - 3 would wrap
  // round and substr would throw.
  EXPECT_EQ(huge.Lines().back().substr(huge.Lines().back().size() - 3), "...");
}

// A refused file says what it is in the player's words; the reason for the
// curious stands below, on lines of its own in a smaller, fainter font.
TEST_F(MessageBoxTest, ADetailStandsBelowTheTextSmallerAndFainter) {
  const std::string said = "This file is not a saved game of Tidereach, or it is damaged.";
  const std::string detail = "/home/player/voyage.sav\nline 1: the line is too short (15 characters, 34 needed).";
  // Text and detail travel in one string with MessageDetailMark between them. The newline inside
  // the detail is an ordinary line break, which gives the two detail lines expected below.
  TMessageBoxDialog box = Message(said + MessageDetailMark + detail);
  EXPECT_EQ(box.Lines(), std::vector<std::string>{said});
  EXPECT_EQ(box.DetailLines(), (std::vector<std::string>{"/home/player/voyage.sav",
                                                         "line 1: the line is too short (15 characters, 34 needed)."}));
  EXPECT_LT(box.DetailLineHeight(), box.LineHeight());
  // The text fills one line here, so the detail may start no higher than one line height below
  // TextTop.
  EXPECT_GE(box.DetailTop(), box.TextTop() + box.LineHeight());
  const int detailBottom = box.DetailTop() + box.DetailLineHeight() * 2;
  EXPECT_LT(detailBottom, box.ButtonRect(0).Top);
  EXPECT_GT(box.Bounds().Bottom - box.Bounds().Top, Message(said).Bounds().Bottom - Message(said).Bounds().Top);

  box.Draw(Canvas());
  const TRect r = box.Bounds();
  // Counts the pixels of one colour in the rows from top up to but not including bottom. Five
  // columns at either side are left out so that the frame is not counted.
  const auto count = [&](int top, int bottom, TColor c) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = r.Left + 5; x < r.Right - 5; ++x) n += At(x, y) == Index(c) ? 1 : 0;
    return n;
  };
  EXPECT_GT(count(box.TextTop(), box.TextTop() + box.LineHeight(), RGB(0, 0, 0)), 30) << "the text in black";
  EXPECT_EQ(count(box.DetailTop(), detailBottom, RGB(0, 0, 0)), 0) << "no black in the detail";
  EXPECT_GT(count(box.DetailTop(), detailBottom, RGB(110, 80, 50)), 30) << "the detail, fainter";

  // Without a box, plain lines on standard error.
  TSdlPlatform platform;
  // Capturing has to start before the call. The platform has no OnBox hook here, and in the
  // expected output the mark has become a newline, so it never shows up as a character of its own.
  testing::internal::CaptureStderr();
  platform.MessageBox("Attention!", said + MessageDetailMark + detail);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Attention!: " + said + "\n" + detail + "\n");
}

TEST_F(MessageBoxTest, AQuestionHasOneButtonPerAnswerInARowTheFirstRinged) {
  const TMessageBoxDialog q("Save Game", "The file exists. Save over it?", {"Save over it", "Keep it", "Cancel"}, -1,
                            800, 600, Canvas());
  // Stops the test when the count is wrong, since the loop and the check of the row's middle ask
  // for buttons 0 to 2.
  ASSERT_EQ(q.ButtonCount(), 3);
  EXPECT_EQ(q.Default, 0);
  for (int i = 0; i < 3; ++i) {
    const TRect r = q.ButtonRect(i);
    EXPECT_EQ(r.Top, q.ButtonRect(0).Top);
    if (i > 0) {
      EXPECT_GT(r.Left, q.ButtonRect(i - 1).Right);
    }
    EXPECT_EQ(q.ButtonAt(MiddleX(r), MiddleY(r)), i);
  }
  // The row stands in the middle of the box.
  EXPECT_NEAR(q.ButtonRect(0).Left - q.Bounds().Left, q.Bounds().Right - q.ButtonRect(2).Right, 1);
  // Two pixels inside the box's corner there is no button, and -1 says so; 0 would mean the first
  // answer.
  EXPECT_EQ(q.ButtonAt(q.Bounds().Left + 2, q.Bounds().Top + 2), -1);
}

TEST_F(MessageBoxTest, DrawsAParchmentBoxWithADarkFrameTheCaptionInBlueAndBrownButtons) {
  TMessageBoxDialog q = Question();
  // Sets the hovered button directly instead of sending a motion event, so that this test depends
  // on drawing alone.
  q.Hover = 1;
  q.Draw(Canvas());
  const TRect box = q.Bounds();
  EXPECT_EQ(At(box.Left, box.Top), Index(RGB(60, 40, 20)));
  EXPECT_EQ(At(box.Left + 5, box.Bottom - 5), Index(RGB(250, 220, 180)));
  int blue = 0;
  // The caption lies between the frame and TextTop, so blue found in these rows cannot come from
  // the ring round the default button further down.
  for (int y = box.Top + 5; y < q.TextTop(); ++y)
    for (int x = box.Left + 5; x < box.Right - 5; ++x) blue += At(x, y) == Index(RGB(0, 0, 224)) ? 1 : 0;
  EXPECT_GT(blue, 30) << "the caption";
  int ink = 0;
  for (int y = q.TextTop(); y < q.TextTop() + q.LineHeight(); ++y)
    for (int x = box.Left + 5; x < box.Right - 5; ++x) ink += At(x, y) == Index(RGB(0, 0, 0)) ? 1 : 0;
  EXPECT_GT(ink, 30) << "the text";
  // The default answer ringed in blue, the one under the pointer lighter.
  const TRect yes = q.ButtonRect(0), no = q.ButtonRect(1);
  // Two pixels in from the button's edge lies the ring, four pixels in the fill. On the button
  // without a ring both points have the same colour, which the last check uses.
  EXPECT_EQ(At(yes.Left + 2, MiddleY(yes)), Index(RGB(0, 0, 224)));
  EXPECT_EQ(At(yes.Left + 4, yes.Top + 4), Index(RGB(180, 120, 80)));
  EXPECT_EQ(At(no.Left + 4, no.Top + 4), Index(RGB(205, 150, 100)));
  EXPECT_EQ(At(no.Left + 2, MiddleY(no)), At(no.Left + 4, MiddleY(no))) << "no ring";
}

// ---- Keys and mouse ---------------------------------------------------------

TEST_F(MessageBoxTest, EnterTakesTheRingedAnswerAndEscapeDismissesAQuestion) {
  // Each case presses its Moves and then its closing key. With three answers the ring goes 0, 1, 2
  // and back to 0, so three times Right ends on 0, and one Left from 0 ends on 2.
  struct TCase {
    std::string What;
    std::vector<SDL_Keycode> Moves;  // pressed before the closing key
    uint16_t Mod;
    SDL_Keycode Closing;
    int Answer;
  } cases[] = {
      {"Enter", {}, 0, SDLK_RETURN, 0},
      {"the keypad's Enter", {}, 0, SDLK_KP_ENTER, 0},
      {"Right, then Enter", {SDLK_RIGHT}, 0, SDLK_RETURN, 1},
      {"Right past the last wraps", {SDLK_RIGHT, SDLK_RIGHT, SDLK_RIGHT}, 0, SDLK_RETURN, 0},
      {"Left wraps", {SDLK_LEFT}, 0, SDLK_RETURN, 2},
      {"Tab", {SDLK_TAB}, 0, SDLK_RETURN, 1},
      {"Shift+Tab", {SDLK_TAB}, KMOD_LSHIFT, SDLK_RETURN, 2},
      {"Escape, wherever the ring is", {SDLK_RIGHT}, 0, SDLK_ESCAPE, -1},
  };
  for (const TCase& c : cases) {
    TMessageBoxDialog q("New Game", "Start a new game?", {"Yes", "No", "Cancel"}, -1, 800, 600, Canvas());
    // Mod goes with the moves only; the closing key is pressed without it. Moving the ring must
    // not answer the box, hence the false.
    for (const SDL_Keycode k : c.Moves) EXPECT_FALSE(Press(q, k, c.Mod)) << c.What;
    EXPECT_TRUE(Press(q, c.Closing)) << c.What;
    EXPECT_EQ(q.Chosen, c.Answer) << c.What;
  }
  // A message's Escape is its Ok.
  TMessageBoxDialog m = Message();
  EXPECT_TRUE(Press(m, SDLK_ESCAPE));
  EXPECT_EQ(m.Chosen, 0);
}

TEST_F(MessageBoxTest, KeysReleasedThatWerePressedBeforeTheBoxAnswerNothing) {
  TMessageBoxDialog q = Question();
  // Enter may still be held down from the action that brought the box up. Its release arrives
  // without a press of its own and must not pick the default answer.
  EXPECT_FALSE(q.Handle(Key(SDL_KEYUP, SDLK_RETURN)));
  EXPECT_FALSE(q.Handle(Key(SDL_KEYUP, SDLK_ESCAPE)));
  EXPECT_FALSE(q.Handle(Key(SDL_KEYUP, SDLK_KP_ENTER)));
  EXPECT_FALSE(Press(q, SDLK_a));
  // The stray releases must not have spoilt anything: a full press still answers.
  EXPECT_TRUE(Press(q, SDLK_RETURN));
  EXPECT_EQ(q.Chosen, 0);
}

TEST_F(MessageBoxTest, AButtonAnswersWhenReleasedOverItselfAndThePointerLightsIt) {
  TMessageBoxDialog q = Question();
  const TRect yes = q.ButtonRect(0), no = q.ButtonRect(1);
  q.Handle(Mouse(SDL_MOUSEMOTION, MiddleX(no), MiddleY(no)));
  EXPECT_EQ(q.Hover, 1);
  q.Handle(Mouse(SDL_MOUSEMOTION, q.Bounds().Left + 3, MiddleY(no)));
  EXPECT_EQ(q.Hover, -1);
  // The release of the click that brought the box up; a press dragged off its
  // button; a press beside the buttons released on one.
  EXPECT_FALSE(q.Handle(Mouse(SDL_MOUSEBUTTONUP, MiddleX(yes), MiddleY(yes))));
  // The press lands on button 0 and the release on button 1. An answer needs both on the same
  // button, so this pair gives none, although both points are on buttons.
  EXPECT_FALSE(q.Handle(Mouse(SDL_MOUSEBUTTONDOWN, MiddleX(yes), MiddleY(yes))));
  EXPECT_FALSE(q.Handle(Mouse(SDL_MOUSEBUTTONUP, MiddleX(no), MiddleY(no))));
  EXPECT_FALSE(q.Handle(Mouse(SDL_MOUSEBUTTONDOWN, q.Bounds().Left + 3, MiddleY(no))));
  EXPECT_FALSE(q.Handle(Mouse(SDL_MOUSEBUTTONUP, MiddleX(no), MiddleY(no))));
  EXPECT_FALSE(Click(q, q.Bounds().Left + 3, q.Bounds().Top + 3)) << "a click on the parchment";
  EXPECT_TRUE(ClickButton(q, 1));
  EXPECT_EQ(q.Chosen, 1);

  TMessageBoxDialog m = Message();
  EXPECT_TRUE(ClickButton(m, 0));
  EXPECT_EQ(m.Chosen, 0);
}

// ---- The box over the picture -----------------------------------------------

TEST_F(MessageBoxTest, TheBoxIsShownOverThePictureAndThePictureIsWholeAfterwards) {
  // The pattern changes by 7 from column to column and by 1 from row to row (modulo 251), so a
  // part restored in the wrong place or left out shows up as a difference.
  for (int y = 0; y < Surface.Height; ++y)
    for (int x = 0; x < Surface.Width; ++x) Surface.ScanLines[size_t(y)][x] = static_cast<uint8_t>((x * 7 + y) % 251);
  std::vector<uint8_t> before;
  // Copied row by row through the row pointers, and only Width bytes of each, so no padding
  // between rows gets into the comparison.
  for (uint8_t* row : Surface.ScanLines) before.insert(before.end(), row, row + Surface.Width);

  // Never shown: it only tells where the buttons will be. Its texts and answers must be the same
  // as those given to RunMessageBox below, or the queued clicks would miss.
  const TMessageBoxDialog layout = Question();
  const TRect no = layout.ButtonRect(1);
  for (const SDL_Event& e :
       {Mouse(SDL_MOUSEMOTION, MiddleX(no), MiddleY(no)), Mouse(SDL_MOUSEBUTTONDOWN, MiddleX(no), MiddleY(no)),
        Mouse(SDL_MOUSEBUTTONUP, MiddleX(no), MiddleY(no))}) {
    SDL_Event copy = e;
    // The whole click is queued beforehand, because RunMessageBox returns only once it has an
    // answer. SDL_PushEvent takes a pointer to a non-const event, hence the copy.
    ASSERT_EQ(SDL_PushEvent(&copy), 1);
  }
  std::vector<uint8_t> shown;  // what the window was given while the box was up
  int presents = 0;
  const int answer = RunMessageBox(Surface, "New Game", "Start a new game?", YesNo, -1, [&] {
    if (++presents == 1)
      shown.assign(Surface.ScanLines[size_t(no.Top + 3)], Surface.ScanLines[size_t(no.Top + 3)] + 800);
  });
  EXPECT_EQ(answer, 1);
  EXPECT_GE(presents, 2);
  // Column Left + 4 on the copied row Top + 3 is button fill. It has the plain brown and not the
  // lighter one, so the first picture was shown before the queued motion was handled.
  EXPECT_EQ(shown[size_t(no.Left + 4)], Index(RGB(180, 120, 80))) << "the box was on the picture shown";
  std::vector<uint8_t> after;
  for (uint8_t* row : Surface.ScanLines) after.insert(after.end(), row, row + Surface.Width);
  EXPECT_TRUE(after == before) << "the picture under the box is back";
}

TEST_F(MessageBoxTest, AQuitClosesTheBoxAsDismissedAndStaysQueuedForTheMainLoop) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  // A quit gives the Escape answer passed in: -1 for this question, 0 for the message below. The
  // presenting callback may be null.
  EXPECT_EQ(RunMessageBox(Surface, "New Game", "Start a new game?", YesNo, -1, nullptr), -1);
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  EXPECT_EQ(RunMessageBox(Surface, "Attention!", "Sunk.", {"Ok"}, 0, nullptr), 0);
  SDL_PumpEvents();
  // The box must not use up the quit, or the main loop would never learn that the program is to
  // end.
  EXPECT_TRUE(SDL_HasEvent(SDL_QUIT));
}

// ---- Which box the platform shows -------------------------------------------

TEST_F(MessageBoxTest, ThePlatformDrawsItsBoxesThroughTheHookAndSaysThemOnStandardErrorWithout) {
  TSdlPlatform platform;
  struct TAsked {
    std::string Caption, Text;
    std::vector<std::string> Answers;
    int Escape;
  };
  std::vector<TAsked> asked;
  bool picture = true;
  // The hook returns true when it drew the box and has set answer, and false when it could not.
  // Here it picks the last answer, so YesNo gives 1.
  platform.OnBox = [&](const std::string& caption, const std::string& text, const std::vector<std::string>& answers,
                       int escape, int& answer) {
    // Returns before recording, which is why asked still holds two entries at the end of the test.
    if (!picture) return false;
    asked.push_back({caption, text, answers, escape});
    answer = static_cast<int>(answers.size()) - 1;
    return true;
  };
  testing::internal::CaptureStderr();
  platform.MessageBox("Attention!", "Sunk.");
  EXPECT_EQ(platform.AskQuestion("New Game", "Start a new game?", YesNo), 1);
  ASSERT_EQ(asked.size(), 2u);
  // MessageBox takes no answers from its caller; the platform itself supplies the single Ok and
  // the Escape answer 0.
  EXPECT_EQ(asked[0].Answers, std::vector<std::string>{"Ok"});
  EXPECT_EQ(asked[0].Escape, 0);
  EXPECT_EQ(asked[1].Answers, YesNo);
  EXPECT_EQ(asked[1].Escape, -1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  // No picture to draw over, and SDL's own box cannot show here (no display):
  // the words go to standard error, and the question counts as dismissed.
  picture = false;
  testing::internal::CaptureStderr();
  platform.MessageBox("Attention!", "Sunk.");
  EXPECT_EQ(platform.AskQuestion("New Game", "Start a new game?", YesNo), -1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Attention!: Sunk.\nNew Game: Start a new game?\n");
  EXPECT_EQ(asked.size(), 2u);
}

}  // namespace
