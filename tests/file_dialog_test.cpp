// SPDX-License-Identifier: GPL-3.0-or-later
// The open and save dialogs' box on the real window: what it lists, how keys,
// typing and the mouse move through folders and take a file, how it cancels,
// how it looks, and the autosaves' entry of the Load Game dialog.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "graphics/Canvas.h"
#include "platform/sdl/SdlFileDialog.h"
#include "platform/sdl/SdlPlatform.h"
#include "support/ScopedEnv.h"

namespace fs = std::filesystem;

namespace {

// Drives the dialog box without a window: hand-built SDL events go into Handle, which returns true
// once the dialog has closed, and the outcome is read from Chosen, Name, Folder and the list
// state. The constructor lays out a small folder tree for each fixture test, and the row numbers
// the tests expect follow from its sorted contents. Press, Type and Click wrap the raw events,
// while the drawing test reads pixels back from the shared Picture. The last test needs no tree
// and checks how the platform object passes dialog requests to its hooks.
class FileDialogTest : public ::testing::Test {
protected:
  FileDialogTest() {
    Picture.SetWidth(800);
    Picture.SetHeight(620);
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    // The process id and test name keep tests that run side by side out of each other's folders;
    // clearing the path first drops what an earlier run with the same id may have left.
    Root = fs::temp_directory_path() / ("tidereach-dialog-" + std::to_string(getpid()) + "-" + info->name());
    fs::remove_all(Root);
    // Each name serves a check: game.sav sorts before GAME2.SAV only when case is ignored, and the
    // dot names and notes.txt must be filtered out.
    for (const char* folder : {"b-folder", "A-folder", ".hidden"}) fs::create_directories(Root / folder);
    for (const char* file : {"game.sav", "GAME2.SAV", "notes.txt", ".secret.sav", "zeta.sav", "b-folder/inner.sav"})
      std::ofstream(Root / file) << "x";
    // The user's own autosaves stay out of the lists, and out of the way.
    Data.emplace("XDG_DATA_HOME", (Root / ".data").string());
    // Only the path is set here. The folder is not created, so a test that wants the autosaves'
    // entry has to make it before it builds the dialog.
    Autosaves = Root / ".data" / "tidereach" / "autosave";
  }
  // The error_code overload reports a failed removal instead of throwing, since an exception
  // leaving a destructor would end the whole test program.
  ~FileDialogTest() override {
    std::error_code ec;
    fs::remove_all(Root, ec);
  }

  // The list is read from the disk as it stands, so files a test adds must exist before this call
  // or before a later folder change.
  TFileDialogBox Dialog(TFileDialogMode mode, const fs::path& folder) {
    return TFileDialogBox(mode, mode == TFileDialogMode::fdOpen ? "Load Game" : "Save Game", folder.string(), "*.sav",
                          800, 600, Picture.Canvas(), Autosaves.string());
  }
  // Folder() reports its path with a closing slash. For the root this would give two slashes, so
  // the root check compares with a literal instead.
  std::string Dir(const fs::path& p) const { return p.string() + "/"; }

  // Keeps the row order, so a position in the result is also the value Selected has for that
  // entry.
  static std::vector<std::string> Names(const TFileDialogBox& d) {
    std::vector<std::string> names;
    for (const auto& e : d.Entries()) names.push_back(e.Name);
    return names;
  }

  static SDL_Event Key(uint32_t type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
  }
  // A whole press: down, then up. True when the dialog closed.
  static bool Press(TFileDialogBox& d, SDL_Keycode sym) {
    // The release is skipped if the press already closed the dialog. Both halves are needed
    // because Enter and Escape act on the release, and only after a press the dialog has seen.
    return d.Handle(Key(SDL_KEYDOWN, sym)) || d.Handle(Key(SDL_KEYUP, sym));
  }
  // Typed text, in as many events as SDL needs for it.
  static bool Type(TFileDialogBox& d, const std::string& text) {
    bool closed = false;
    // SDL's text field holds 32 bytes. Pieces of 16 fit with room to spare, and strncpy fills the
    // rest with zeros, which ends the string. A text of 40 bytes goes out as 16, 16 and 8.
    for (size_t at = 0; at < text.size(); at += 16) {
      SDL_Event e{};
      e.type = SDL_TEXTINPUT;
      std::strncpy(e.text.text, text.substr(at, 16).c_str(), sizeof e.text.text - 1);
      // Handle stands first so that every piece is delivered; the other way round, the || would
      // skip the pieces after one that closed the dialog.
      closed = d.Handle(e) || closed;
    }
    return closed;
  }
  static SDL_Event Mouse(uint32_t type, int x, int y, int clicks = 1) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    e.button.clicks = static_cast<uint8_t>(clicks);
    return e;
  }
  // As SDL reports it, a double click is a click with count 1 followed by one with count 2, so
  // tests that open a row call this twice.
  static bool Click(TFileDialogBox& d, int x, int y, int clicks = 1) {
    return d.Handle(Mouse(SDL_MOUSEBUTTONDOWN, x, y, clicks)) || d.Handle(Mouse(SDL_MOUSEBUTTONUP, x, y, clicks));
  }
  static bool ClickRect(TFileDialogBox& d, const TRect& r) {
    return Click(d, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  // The middle of the list's visible row r.
  static int RowY(const TFileDialogBox& d, int r) {
    // r counts from the first row in view, not from the first entry: after scrolling, row r shows
    // entry Top + r. The 2 skips the list's edge.
    return d.ListRect().Top + 2 + r * d.RowHeight() + d.RowHeight() / 2;
  }
  static int RowX(const TFileDialogBox& d) { return d.ListRect().Left + 20; }

  TBitmap Picture;
  fs::path Root, Autosaves;  // the folder the game names for the autosaves
  // Optional because its value is built from Root, which is known only inside the constructor's
  // body.
  std::optional<TScopedEnv> Data;
};

TEST_F(FileDialogTest, ListsTheParentThenSubFoldersThenMatchingFilesByName) {
  TFileDialogBox d = Dialog(TFileDialogMode::fdOpen, Root);
  EXPECT_EQ(d.Folder(), Dir(Root));
  // Hidden entries and files of other kinds are left out; GAME2.SAV matches.
  EXPECT_EQ(Names(d), (std::vector<std::string>{"..", "A-folder", "b-folder", "game.sav", "GAME2.SAV", "zeta.sav"}));
  EXPECT_TRUE(d.Entries()[1].Folder);
  EXPECT_FALSE(d.Entries()[3].Folder);
  // Opening, the first file is ready to take.
  EXPECT_EQ(d.Selected, 3);
  EXPECT_EQ(d.Name, "game.sav");

  d.ChangeFolder("/");
  EXPECT_EQ(d.Folder(), "/");
  EXPECT_TRUE(d.Entries().empty() || d.Entries()[0].Name != "..") << "nothing above the root";
  // A folder that does not exist still offers its parent, so the user has a way out.
  d.ChangeFolder((Root / "gone").string());
  EXPECT_EQ(Names(d), std::vector<std::string>{".."});
}

TEST_F(FileDialogTest, KeysWalkIntoAFolderAndBackAndEnterTakesAFile) {
  TFileDialogBox d = Dialog(TFileDialogMode::fdOpen, Root);
  EXPECT_FALSE(Press(d, SDLK_HOME));
  // Home stands on entry 0, the parent, so two steps down reach entry 2.
  EXPECT_FALSE(Press(d, SDLK_DOWN));
  EXPECT_FALSE(Press(d, SDLK_DOWN));
  EXPECT_EQ(d.Entries()[d.Selected].Name, "b-folder");
  EXPECT_FALSE(Press(d, SDLK_RETURN));
  EXPECT_EQ(d.Folder(), Dir(Root / "b-folder"));
  EXPECT_EQ(Names(d), (std::vector<std::string>{"..", "inner.sav"}));
  // Entering a folder picks its first file again when opening, just as the start of the dialog
  // does.
  EXPECT_EQ(d.Name, "inner.sav");

  EXPECT_FALSE(Press(d, SDLK_UP));  // onto ".."
  EXPECT_FALSE(Press(d, SDLK_KP_ENTER));
  EXPECT_EQ(d.Folder(), Dir(Root));
  EXPECT_FALSE(Press(d, SDLK_END));
  EXPECT_TRUE(Press(d, SDLK_RETURN));
  EXPECT_EQ(d.Chosen, Dir(Root) + "zeta.sav");
}

TEST_F(FileDialogTest, EnterAndEscapeActOnlyWhenPressedWhileOpen) {
  TFileDialogBox d = Dialog(TFileDialogMode::fdOpen, Root);
  // The releases of keys pressed before the dialog opened.
  EXPECT_FALSE(d.Handle(Key(SDL_KEYUP, SDLK_RETURN)));
  EXPECT_FALSE(d.Handle(Key(SDL_KEYUP, SDLK_ESCAPE)));
  EXPECT_FALSE(d.Handle(Key(SDL_KEYDOWN, SDLK_ESCAPE)));
  EXPECT_TRUE(d.Handle(Key(SDL_KEYUP, SDLK_ESCAPE)));
  // An empty Chosen on a closed dialog is what tells a cancel from a file taken.
  EXPECT_EQ(d.Chosen, "");
}

TEST_F(FileDialogTest, SavingTakesTheTypedNameInTheFolderShown) {
  TFileDialogBox d = Dialog(TFileDialogMode::fdSave, Root);
  // Saving starts with nothing highlighted, unlike opening, so Enter cannot take an existing file
  // before a name is given.
  EXPECT_EQ(d.Selected, -1);
  EXPECT_EQ(d.Name, "");
  EXPECT_FALSE(Press(d, SDLK_RETURN)) << "no name yet";
  EXPECT_FALSE(Type(d, "my g"));
  EXPECT_FALSE(Type(d, "am\xC3\xA9"));  // é, two bytes
  EXPECT_EQ(d.Name, "my gam\xC3\xA9");
  // Backspace removes a whole character, not a byte: the name shrinks from 8 bytes to 6, leaving
  // no half of the é behind.
  EXPECT_FALSE(Press(d, SDLK_BACKSPACE));
  EXPECT_EQ(d.Name, "my gam");
  EXPECT_FALSE(Type(d, "e"));
  // Typing takes the keys away from the list, so the next Enter acts on the name.
  EXPECT_FALSE(d.ListFocus);
  EXPECT_TRUE(Press(d, SDLK_RETURN));
  // The name is returned as typed; the dialog adds no ".sav" from its mask.
  EXPECT_EQ(d.Chosen, Dir(Root) + "my game");
}

TEST_F(FileDialogTest, TheTypedNameStaysWhileSavingWalksThroughFolders) {
  TFileDialogBox d = Dialog(TFileDialogMode::fdSave, Root);
  Type(d, "x");
  // The highlight starts at -1, so three steps down go through 0 and 1 to 2, the b-folder.
  Press(d, SDLK_DOWN);
  Press(d, SDLK_DOWN);
  Press(d, SDLK_DOWN);
  ASSERT_EQ(d.Entries()[d.Selected].Name, "b-folder");
  EXPECT_FALSE(Press(d, SDLK_RETURN));
  EXPECT_EQ(d.Folder(), Dir(Root / "b-folder"));
  EXPECT_EQ(d.Name, "x");
  // After the folder change Enter takes the typed name at once rather than opening a highlighted
  // row.
  EXPECT_TRUE(Press(d, SDLK_RETURN));
  EXPECT_EQ(d.Chosen, Dir(Root / "b-folder") + "x");
}

TEST_F(FileDialogTest, AFolderNameTypedOpensItAndBackspaceOnNoNameGoesUp) {
  TFileDialogBox d = Dialog(TFileDialogMode::fdSave, Root);
  Type(d, "A-folder");
  EXPECT_FALSE(Press(d, SDLK_RETURN));
  EXPECT_EQ(d.Folder(), Dir(Root / "A-folder"));
  // A folder opened by typing its name uses that name up, whereas one opened from the list leaves
  // the typed name alone.
  EXPECT_EQ(d.Name, "");
  // A held key repeats: only its first press goes up.
  EXPECT_FALSE(d.Handle(Key(SDL_KEYDOWN, SDLK_BACKSPACE, true)));
  EXPECT_EQ(d.Folder(), Dir(Root / "A-folder"));
  EXPECT_FALSE(Press(d, SDLK_BACKSPACE));
  EXPECT_EQ(d.Folder(), Dir(Root));
  // A full path is taken as it stands.
  Type(d, (Root / "b-folder" / "there").string());
  // When saving, the file need not exist; the folder shown is not put in front of a path that is
  // already full.
  EXPECT_TRUE(Press(d, SDLK_RETURN));
  EXPECT_EQ(d.Chosen, (Root / "b-folder" / "there").string());
}

TEST_F(FileDialogTest, OpeningRefusesANameThatIsNoFile) {
  TFileDialogBox d = Dialog(TFileDialogMode::fdOpen, Root);
  Type(d, "nothing.sav");
  EXPECT_FALSE(Press(d, SDLK_RETURN));
  EXPECT_EQ(d.Status, "No such file");
  Type(d, "x");
  // The message lasts only until the name is edited.
  EXPECT_EQ(d.Status, "");
}

TEST_F(FileDialogTest, AClickPicksADoubleClickOpensAndTheButtonsActOnTheirRelease) {
  TFileDialogBox d = Dialog(TFileDialogMode::fdOpen, Root);
  // The six entries all fit without scrolling, so here visible rows and entry numbers agree.
  EXPECT_FALSE(Click(d, RowX(d), RowY(d, 5)));
  EXPECT_EQ(d.Selected, 5);
  EXPECT_EQ(d.Name, "zeta.sav");
  EXPECT_FALSE(Click(d, RowX(d), RowY(d, 2)));
  EXPECT_FALSE(Click(d, RowX(d), RowY(d, 2), 2));  // b-folder
  EXPECT_EQ(d.Folder(), Dir(Root / "b-folder"));

  // Released elsewhere, or released without its press, a button does nothing.
  const TRect ok = d.OkRect();
  // The press arms the button and the release outside disarms it, so the third event, a release
  // back on the button, must find nothing armed.
  EXPECT_FALSE(d.Handle(Mouse(SDL_MOUSEBUTTONDOWN, ok.Left + 5, ok.Top + 5)));
  EXPECT_FALSE(d.Handle(Mouse(SDL_MOUSEBUTTONUP, ok.Left - 50, ok.Top + 5)));
  EXPECT_FALSE(d.Handle(Mouse(SDL_MOUSEBUTTONUP, ok.Left + 5, ok.Top + 5)));
  EXPECT_TRUE(ClickRect(d, ok));
  EXPECT_EQ(d.Chosen, Dir(Root / "b-folder") + "inner.sav");

  TFileDialogBox e = Dialog(TFileDialogMode::fdOpen, Root);
  EXPECT_FALSE(Click(e, RowX(e), RowY(e, 4)));
  EXPECT_TRUE(Click(e, RowX(e), RowY(e, 4), 2));
  EXPECT_EQ(e.Chosen, Dir(Root) + "GAME2.SAV");

  TFileDialogBox f = Dialog(TFileDialogMode::fdSave, Root);
  Type(f, "kept");
  EXPECT_TRUE(ClickRect(f, f.CancelRect()));
  EXPECT_EQ(f.Chosen, "");
}

TEST_F(FileDialogTest, OkDoesWhatEnterDoes) {
  TFileDialogBox d = Dialog(TFileDialogMode::fdSave, Root);
  Type(d, "new");
  Press(d, SDLK_DOWN);
  Press(d, SDLK_DOWN);  // the list has the keys, on "A-folder"
  // The list has the keys, so OK opens the highlighted folder although a name is typed; the second
  // OK then takes the name.
  EXPECT_FALSE(ClickRect(d, d.OkRect()));
  EXPECT_EQ(d.Folder(), Dir(Root / "A-folder"));
  EXPECT_TRUE(ClickRect(d, d.OkRect()));
  EXPECT_EQ(d.Chosen, Dir(Root / "A-folder") + "new");
}

TEST_F(FileDialogTest, TheWheelAndThePageKeysScrollAndTheHighlightStaysInView) {
  const fs::path many = Root / "many";
  fs::create_directories(many);
  // The numbers 100 to 139 have equal length, so name order is number order. With the parent entry
  // that makes 41 rows, numbered 0 to 40.
  for (int i = 0; i < 40; ++i) std::ofstream(many / ('f' + std::to_string(100 + i) + ".sav")) << "x";
  TFileDialogBox d = Dialog(TFileDialogMode::fdSave, many);
  const int rows = d.VisibleRows();
  // If all 41 rows fitted, nothing could scroll and the checks below would mean nothing.
  ASSERT_LT(rows, 41);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  // A negative y scrolls down, three rows a notch. Five notches up would be 15 rows, but the top
  // stops at 0.
  wheel.wheel.y = -1;
  d.Handle(wheel);
  EXPECT_EQ(d.Top, 3);
  wheel.wheel.y = 5;
  d.Handle(wheel);
  EXPECT_EQ(d.Top, 0);
  wheel.wheel.y = -100;
  d.Handle(wheel);
  EXPECT_EQ(d.Top, 41 - rows) << "no further than the last page";

  Press(d, SDLK_HOME);
  EXPECT_EQ(d.Top, 0);
  Press(d, SDLK_PAGEDOWN);
  // A page is as many rows as are visible, so from entry 0 the highlight lands just past the first
  // page and the view has to follow.
  EXPECT_EQ(d.Selected, rows);
  EXPECT_TRUE(d.Selected >= d.Top && d.Selected < d.Top + rows);
  Press(d, SDLK_END);
  EXPECT_EQ(d.Selected, 40);
  EXPECT_EQ(d.Top, 41 - rows);
  Press(d, SDLK_PAGEUP);
  // One page up from 40 lands one row above the view's top of 41 - rows, so the view moves by that
  // single row and no more.
  EXPECT_EQ(d.Selected, 40 - rows);
  EXPECT_EQ(d.Top, 40 - rows);
  // A click on the row drawn picks the entry shown there.
  Click(d, RowX(d), RowY(d, 1));
  EXPECT_EQ(d.Selected, d.Top + 1);
  EXPECT_EQ(d.Name, d.Entries()[d.Top + 1].Name);
}

TEST_F(FileDialogTest, DrawsAParchmentBoxWithADarkFrameAndTheHighlightInBlue) {
  TFileDialogBox d = Dialog(TFileDialogMode::fdOpen, Root);
  TCanvas& c = Picture.Canvas();
  d.Draw(c);
  const TRect box = d.Bounds();
  // Pixels hold palette indices, so each expected colour is turned into its nearest index on the
  // same canvas before comparing.
  const auto at = [&](int x, int y) { return Picture.ScanLine(y)[x]; };
  EXPECT_EQ(at(box.Left, box.Top), c.NearestIndex(RGB(60, 40, 20)));
  EXPECT_EQ(at(box.Left + 5, box.Top + 5), c.NearestIndex(RGB(250, 220, 180)));
  EXPECT_EQ(at(d.ListRect().Left + 3, RowY(d, 3)), c.NearestIndex(RGB(0, 0, 224)));  // game.sav
  EXPECT_EQ(at(d.ListRect().Left + 3, RowY(d, 4)), c.NearestIndex(RGB(255, 244, 220)));
  EXPECT_EQ(at(d.NameRect().Left + 2, d.NameRect().Top + 2), c.NearestIndex(RGB(255, 255, 255)));
  EXPECT_EQ(at(d.OkRect().Left + 3, d.OkRect().Top + 3), c.NearestIndex(RGB(180, 120, 80)));
  // The title is written in the game's blue above the list.
  int blue = 0;
  for (int y = box.Top + 5; y < d.ListRect().Top - 20; ++y)
    for (int x = box.Left + 5; x < box.Right - 5; ++x) blue += at(x, y) == c.NearestIndex(RGB(0, 0, 224)) ? 1 : 0;
  EXPECT_GT(blue, 30);
  // The box sits in the middle of the screen.
  EXPECT_EQ(box.Left + box.Right, 800);
}

TEST_F(FileDialogTest, LoadingAGameListsTheAutosavesFirstAndTheEntryOpensTheirFolder) {
  const fs::path autosaves = Autosaves;
  // This dialog is built before the folder is made and the next one after it, so the two differ
  // only in whether the folder exists.
  const TFileDialogBox before = Dialog(TFileDialogMode::fdOpen, Root);
  EXPECT_EQ(before.Entries()[0].Name, "..") << "no entry while the folder does not exist";

  fs::create_directories(autosaves);
  for (const char* file : {"autosave-1.sav", "autosave-2.sav"}) std::ofstream(autosaves / file) << "x";
  TFileDialogBox d = Dialog(TFileDialogMode::fdOpen, Root);
  EXPECT_EQ(Names(d), (std::vector<std::string>{"[Autosaves]", "..", "A-folder", "b-folder", "game.sav", "GAME2.SAV",
                                                "zeta.sav"}));
  EXPECT_TRUE(d.Entries()[0].Folder);
  EXPECT_EQ(d.Entries()[d.Selected].Name, "game.sav") << "the first file is still the one ready to take";
  EXPECT_FALSE(Click(d, RowX(d), RowY(d, 0)));
  EXPECT_FALSE(Click(d, RowX(d), RowY(d, 0), 2));
  EXPECT_EQ(d.Folder(), Dir(autosaves));
  // Inside it the entry would lead nowhere new.
  EXPECT_EQ(Names(d), (std::vector<std::string>{"..", "autosave-1.sav", "autosave-2.sav"}));
  EXPECT_TRUE(Press(d, SDLK_RETURN));
  EXPECT_EQ(d.Chosen, Dir(autosaves) + "autosave-1.sav");

  // From a folder inside, by the keys.
  TFileDialogBox e = Dialog(TFileDialogMode::fdOpen, Root / "b-folder");
  // Home now lands on the autosaves' entry, since it stands before the parent.
  Press(e, SDLK_HOME);
  EXPECT_FALSE(Press(e, SDLK_RETURN));
  EXPECT_EQ(e.Folder(), Dir(autosaves));

  // Neither saving nor opening other kinds of file lists it.
  EXPECT_EQ(Dialog(TFileDialogMode::fdSave, Root).Entries()[0].Name, "..");
  const TFileDialogBox film(TFileDialogMode::fdOpen, "Load Film", Root.string(), "*.flm", 800, 600, Picture.Canvas(),
                            Autosaves.string());
  EXPECT_EQ(film.Entries()[0].Name, "..");
}

TEST(SdlPlatformDialogsTest, TheDialogsGoToTheProgramsHooksAndCancelWithoutThem) {
  TSdlPlatform platform;
  std::string chosen = "stale";
  // With no hook set a request returns false, the same answer as a cancelled dialog.
  EXPECT_FALSE(platform.OpenFileDialog("Load Game", "/tmp/", "*.sav", chosen));
  EXPECT_FALSE(platform.SaveFileDialog("Save Game", "/tmp/", "*.sav", chosen));
  std::vector<std::string> asked;
  // The hook hands the path back through its last argument, and its return value becomes the
  // result of the request. It captures asked by reference, so asked must outlive the calls.
  platform.OnSaveFileDialog = [&](const std::string& title, const std::string& folder, const std::string& mask,
                                  std::string& path) {
    asked = {title, folder, mask};
    path = folder + "game";
    return true;
  };
  EXPECT_TRUE(platform.SaveFileDialog("Save Game", "/tmp/", "*.sav", chosen));
  EXPECT_EQ(asked, (std::vector<std::string>{"Save Game", "/tmp/", "*.sav"}));
  EXPECT_EQ(chosen, "/tmp/game");
  EXPECT_FALSE(platform.OpenFileDialog("Load Game", "/tmp/", "*.sav", chosen)) << "the open hook is not set";
}

}  // namespace
