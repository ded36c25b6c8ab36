// SPDX-License-Identifier: GPL-3.0-or-later
// The real program, in a window on an X server of its own (Xvfb), ended from
// outside in each of the states that wait inside a loop of their own: a
// fly-in, a message box, the popup menu, the open and save dialogs, the
// computer's turn and its pauses, a film played back. From each, SIGTERM and
// the window manager's close end the program well: it is gone, with status
// 0, and has written its film. Before the picture exists, the platform's own
// box (a start refused) goes with the program on SIGTERM. How long each end
// took is printed, not judged here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/FilmCompanion.h"
#include "game/Form1.h"
#include "game/SaveFormat.h"
#include "graphics/DrawSurf.h"
#include "platform/scripted/ScriptedPlatform.h"
#include "platform/sdl/SdlFileDialog.h"
#include "platform/sdl/SdlMessageBox.h"
#include "platform/sdl/SdlPopupMenu.h"
#include "support/ProgramRun.h"
#include "support/XServer.h"

namespace {

using namespace program_run;

constexpr int W = 1024, H = 768;  // the screen, and the picture over all of it

// What the states start from, made once by the game itself in this process:
// saved games with a person and with a computer to move, and the film and
// companion of a few turns of two computers.
struct TGameFiles {
  std::string PersonToMove, ComputerToMove, Film, Companion;
};

const TGameFiles& GameFiles() {
  static const TGameFiles files = [] {
    TGameFiles made;
    TScriptedPlatform platform;
    TForm1 form;
    const auto newGame = [&](uint8_t first, uint8_t second) {
      ResetGameState();
      CurrentCompanion().Clear();
      ScreenW = W;
      ScreenH = H;
      MapWidth = 80;
      MapHeight = 40;
      PlayerKind[0] = first;
      PlayerKind[1] = second;
      PlayerKind[2] = PlayerKind[3] = pkNone;
      PlayerCount = 2;
      form.NewGame();
    };
    newGame(pkHuman, pkComputer);
    made.PersonToMove = SavedGameText(GameState);
    newGame(pkComputer, pkHuman);
    made.ComputerToMove = SavedGameText(GameState);
    newGame(pkComputer, pkComputer);
    CompDelay = 0;
    const fs::path folder = fs::temp_directory_path() / ("tidereach-quit-film-" + std::to_string(getpid()));
    fs::create_directories(folder);
    HomeDir = folder.string() + "/";
    for (int turn = 0; turn < 8 && Rejim != rjGameOver; ++turn) form.DoCompXod();
    form.SaveFilm();
    made.Film = ReadText(folder / "kestra.flm");
    made.Companion = ReadText(folder / FilmCompanionName);
    std::error_code ec;
    fs::remove_all(folder, ec);
    ResetGameState();
    CurrentCompanion().Clear();
    return made;
  }();
  return files;
}

void Write(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

bool Light(uint32_t rgb) { return ((rgb >> 16) & 255) + ((rgb >> 8) & 255) + (rgb & 255) > 500; }
bool Dark(uint32_t rgb) { return ((rgb >> 16) & 255) + ((rgb >> 8) & 255) + (rgb & 255) < 200; }

// A canvas in the game's fonts, for the boxes' layouts.
TCanvas& LayoutCanvas() {
  static TBitmap bitmap;
  return bitmap.Canvas();
}

// A box of ours stands at r: its frame dark along row frameRow (from its top)
// and its parchment light along row paperRow, right across, where the sea
// or the title's window lay before.
bool BoxShown(TXServer& x, const TRect& r, int frameRow, int paperRow) {
  for (int px = r.Left + 6; px < r.Right - 6; px += 12) {
    if (!Dark(x.Pixel(px, r.Top + frameRow)) || !Light(x.Pixel(px, r.Top + paperRow))) return false;
  }
  return true;
}

// Something is drawn: the first frame is on the window.
bool Drawn(TXServer& x) {
  for (int py = 40; py < H; py += 120)
    for (int px = 40; px < W; px += 120)
      if (x.Pixel(px, py) != 0) return true;
  return false;
}

// The title's window and the middle of item i's band.
bool TitleShown(TXServer& x) { return Light(x.Pixel((W - 256) / 2 + 20, (H - 384) / 2 + 200)); }
int TitleItemX() { return W / 2; }
int TitleItemY(int item) { return (H - 384) / 2 + 32 + 48 * item + 24; }

enum class TEnd { Sigterm, WindowClose };

struct TState {
  std::string Name;
  std::vector<std::string> Args;                          // after --nosound
  bool LastFilm;                                          // the last game's film lies beside the program
  std::function<bool(TXServer&, const fs::path&)> Reach;  // true once the state is there
};

// The state's name where a test is named.
[[maybe_unused]] void PrintTo(const TState& state, std::ostream* os) { *os << state.Name; }

// Waits a while after the first frame, for states reached by time alone.
std::function<bool(TXServer&, const fs::path&)> AfterFirstFrame(std::chrono::milliseconds wait) {
  return [wait](TXServer& x, const fs::path&) {
    if (!x.WaitFor([&] { return Drawn(x); })) return false;
    std::this_thread::sleep_for(wait);
    return true;
  };
}

std::vector<TState> States() {
  const auto dialogBounds = [](const fs::path& folder) {
    return TFileDialogBox(TFileDialogMode::fdOpen, "Load Game", folder.string(), "*.sav", W, H, LayoutCanvas())
        .Bounds();
  };
  return {
      // Its first frame is already one of the flight.
      {"a fly-in", {"--load", "person.sav"}, false, AfterFirstFrame(0ms)},
      {"a message box",
       {"--load", "damaged.sav"},
       false,
       [](TXServer& x, const fs::path& folder) {
         TGameState state;
         const std::string path = (folder / "damaged.sav").string();
         const std::string text = std::string("This file is not a saved game of Tidereach, or it is damaged.") +
                                  MessageDetailMark + path + "\n" + ReadSavedGame(ReadText(path), state) + ".";
         const TRect box = TMessageBoxDialog("Attention!", text, {"Ok"}, 0, W, H, LayoutCanvas()).Bounds();
         return x.WaitFor([&] { return BoxShown(x, box, 1, 6); });
       }},
      {"the popup menu",
       {},
       true,
       [](TXServer& x, const fs::path&) {
         if (!x.WaitFor([&] { return TitleShown(x); })) return false;
         x.Click(TitleItemX(), TitleItemY(5));  // "Movie"
         // Its menu opens right of the window, level with the item.
         const int mx = (W + 256) / 2 + 24, my = (H - 384) / 2 + 32 + 48 * 5 + 8;
         const TRect menu = TPopupMenuBox(mx, my, {"The last game", "Another film..."}, W, H, LayoutCanvas()).Bounds();
         return x.WaitFor([&] { return BoxShown(x, menu, 1, 6); });  // framed like the other boxes
       }},
      {"the open dialog",
       {},
       false,
       [dialogBounds](TXServer& x, const fs::path& folder) {
         if (!x.WaitFor([&] { return TitleShown(x); })) return false;
         x.Click(TitleItemX(), TitleItemY(2));  // "Load"
         return x.WaitFor([&] { return BoxShown(x, dialogBounds(folder), 1, 6); });
       }},
      {"the save dialog",
       {"--load", "person.sav"},
       false,
       [dialogBounds](TXServer& x, const fs::path& folder) {
         // The panel's Save button, clicked until the flight is over and the
         // panel takes it: a map 80 cells wide centres the panel, two rows
         // high at the bottom.
         const int sx = (W - 4 * 80 - 12) / 2 + 71, sy = H - 32 + 4 + 16;
         for (int i = 0; i < 60; ++i) {
           x.Click(sx, sy);
           for (int k = 0; k < 10; ++k) {
             if (BoxShown(x, dialogBounds(folder), 1, 6)) return true;
             std::this_thread::sleep_for(30ms);
           }
         }
         return false;
       }},
      // The flight takes some 1.9 s; the computer then pauses 0.9 s before
      // its first move, and 0.9 s before and after each move and salvo.
      {"the computer's opening pause", {"--load", "computer.sav"}, false, AfterFirstFrame(2300ms)},
      {"the computer's turn", {"--load", "computer.sav"}, false, AfterFirstFrame(3200ms)},
      // A record every half second, each salvo's hit pausing the film.
      {"a film played back", {"--movie", "films/kestra.flm"}, false, AfterFirstFrame(1500ms)},
  };
}

class QuitRunTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(ProgramFile())) << "no program at " << ProgramFile();
    if (GameRunning()) GTEST_SKIP() << "another copy of the game is running on this machine";
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');
    Root = fs::temp_directory_path() / ("tidereach-quit-" + std::to_string(getpid()) + "-" + name);
    fs::remove_all(Root);
    fs::create_directories(Root);
    std::ofstream(Root / "leaks.supp") << "leak:libdbus-1.so\nleak:libfontconfig.so\n";
  }
  void TearDown() override {
    std::error_code ec;
    if (!Root.empty()) fs::remove_all(Root, ec);
  }

  // A folder of its own for one run: the program, its data, the state's files.
  fs::path Folder(const std::string& name, bool lastFilm,
                  const std::vector<std::string>& data = {"kestra.pal", "kestra.spr"}) {
    const fs::path folder = Root / name;
    fs::create_directories(folder / "films");
    std::error_code ec;
    fs::create_hard_link(ProgramFile(), folder / "tidereach", ec);
    if (ec) fs::copy_file(ProgramFile(), folder / "tidereach");
    for (const std::string& file : data) fs::copy_file(DataFolder() / file, folder / file);
    const TGameFiles& files = GameFiles();
    Write(folder / "person.sav", files.PersonToMove);
    Write(folder / "computer.sav", files.ComputerToMove);
    Write(folder / "damaged.sav", "not a saved game\r\n");
    Write(folder / "films" / "kestra.flm", files.Film);
    Write(folder / "films" / FilmCompanionName, files.Companion);
    if (lastFilm) {
      Write(folder / "kestra.flm", files.Film);
      Write(folder / FilmCompanionName, files.Companion);
    }
    return folder;
  }

  std::unique_ptr<TRun> Start(TXServer& x, const fs::path& folder, const std::vector<std::string>& args) {
    std::vector<std::string> all = {"--nosound"};
    for (const std::string& a : args) all.push_back(a[0] == '-' ? a : (folder / a).string());
    return std::make_unique<TRun>(folder / "tidereach", folder / "run", all,
                                  std::vector<std::pair<std::string, std::string>>{
                                      {"SDL_VIDEODRIVER", "x11"},
                                      {"DISPLAY", x.Name},
                                      {"XDG_DATA_HOME", (folder / "data").string()},
                                      {"XDG_CONFIG_HOME", (folder / "config").string()},
                                      {"LSAN_OPTIONS", "suppressions=" + (Root / "leaks.supp").string()}});
  }

  fs::path Root;
};

class QuitProgramTest : public QuitRunTest, public testing::WithParamInterface<TState> {};

TEST_P(QuitProgramTest, SigtermAndTheWindowsCloseEndTheProgramWell) {
  const TState& state = GetParam();
  TXServer x(W, H);
  ASSERT_NE(x.Dpy, nullptr) << "no X server (Xvfb) could be started";
  for (const TEnd how : {TEnd::Sigterm, TEnd::WindowClose}) {
    const std::string way = how == TEnd::Sigterm ? "SIGTERM" : "the window's close";
    const fs::path folder = Folder(how == TEnd::Sigterm ? "signal" : "close", state.LastFilm);
    const auto start = fs::file_time_type::clock::now();
    auto game = Start(x, folder, state.Args);
    const Window w = x.GameWindow();
    ASSERT_NE(w, 0u) << way << ": no window. " << game->Errors();
    ASSERT_TRUE(state.Reach(x, folder)) << way << ": the state was not reached. " << game->Errors();
    ASSERT_TRUE(game->Running()) << way << ": ended by itself. " << game->Errors();

    const auto asked = std::chrono::steady_clock::now();
    if (how == TEnd::Sigterm) {
      ASSERT_EQ(kill(game->Pid, SIGTERM), 0);
    } else {
      x.AskToClose(w);
    }
    ASSERT_TRUE(game->Wait(10s)) << way << ": still running";
    const auto took =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - asked).count();
    std::printf("[ measured ] %s, %s: ended %lld ms after\n", state.Name.c_str(), way.c_str(),
                static_cast<long long>(took));
    EXPECT_EQ(game->ExitStatus(), 0) << way << ": " << game->Errors();
    ASSERT_TRUE(fs::exists(folder / "kestra.flm")) << way;
    EXPECT_GE(fs::last_write_time(folder / "kestra.flm"), start) << way << ": the film was not written on the way out";
    EXPECT_EQ(TemporaryFilesIn(folder), 0) << way;
  }
}

INSTANTIATE_TEST_SUITE_P(States, QuitProgramTest, testing::ValuesIn(States()),
                         [](const testing::TestParamInfo<TState>& param) {
                           std::string name;
                           for (const char c : param.param.Name)
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           return name;
                         });

// Before the picture exists a refused start says why in the platform's own
// box, which SDL shows from a child process: SIGTERM ends the program and
// that child with it.
TEST_F(QuitRunTest, TheStartsRefusalInThePlatformsBoxGoesWithTheProgramOnSigterm) {
  TXServer x(W, H);
  ASSERT_NE(x.Dpy, nullptr) << "no X server (Xvfb) could be started";
  const fs::path folder = Folder("refused", false, {"kestra.pal"});
  auto game = Start(x, folder, {});
  ASSERT_TRUE(x.WaitFor([&] { return x.Shown("Tidereach v2.0"); })) << "no box: " << game->Errors();
  ASSERT_TRUE(game->Running()) << game->Errors();
  const auto asked = std::chrono::steady_clock::now();
  ASSERT_EQ(kill(game->Pid, SIGTERM), 0);
  ASSERT_TRUE(game->Wait(10s)) << "still running";
  const auto took =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - asked).count();
  std::printf("[ measured ] the platform's box, SIGTERM: ended %lld ms after\n", static_cast<long long>(took));
  // The start stays refused; the message, no longer shown, is said instead.
  EXPECT_EQ(game->ExitStatus(), 1);
  EXPECT_NE(game->Errors().find("Sorry, file kestra.spr not found !"), std::string::npos) << game->Errors();
  EXPECT_TRUE(x.WaitFor([&] { return !x.Shown("Tidereach v2.0"); })) << "the box stayed";
  EXPECT_FALSE(fs::exists(folder / "kestra.flm"));
}

}  // namespace
