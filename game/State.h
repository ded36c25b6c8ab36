// SPDX-License-Identifier: GPL-3.0-or-later
// The whole state of the game: every module-level variable with its default,
// in one record per owner: the match (game/Match.h), the screen, the flight
// of the view cells, the options and the files.
//
// The records live together in GameState, so that a new run, a test or a
// loader can replace them in one assignment; each variable is also reachable
// under its own name (MapCells, ObjTable, Wind, ViewX ...), which is how the
// rest of the game reads and writes them.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "game/FilmState.h"
#include "game/Match.h"
#include "graphics/Color.h"

// ---- Limits of the screen and the files --------------------------------
constexpr int FilmSlots = 1000;  // Film[1..1000]; the ring uses 999 of them
constexpr int ButtonCount = 13;
constexpr int CellSize = 64;  // pixels of a map cell on the screen

// ---- Value names ---------------------------------------------------------
// Screen modes.
enum : int32_t {
  rjTitle = 1,
  rjSetup = 2,
  rjGame = 3,
  rjOptions = 4,
  rjRules = 5,
  rjReplay = 6,
  rjFlyIn = 7,
  rjFlyOut = 8,
  rjGameOver = 9,
};

// What the open panel window shows (PanelView).
enum : int32_t {
  pvSmallMap = 1,
  pvShipList = 2,
  pvShipInfo = 3,
};

// One recorded action.
struct TFilmRec {
  uint8_t What = 0, A = 0, B = 0, C = 0;
};

// A panel button: a quadrilateral relative to the panel window's corner,
// and where its picture is drawn.
struct TBtnRec {
  int32_t Corner[4][2];  // (x, y) of corners 0..3
  int32_t DrawX, DrawY;
};

constexpr TColor InkBlue = RGB(0, 0, 224);
constexpr TColor InkBrown = RGB(180, 120, 80);
constexpr TColor InkSand = RGB(250, 220, 180);

// The panel buttons, numbered as ButtonTable holds them.
enum : int {
  btnExit = 1,
  btnNewGame = 2,
  btnSaveGame = 3,
  btnLoadGame = 4,
  btnRules = 5,
  btnOptions = 6,
  btnWindowLeft = 7,
  btnWindowCentre = 8,
  btnWindowRight = 9,
  btnOpenClose = 10,
  btnSmallMap = 11,  // the three view buttons, in the order of their views
  btnShipList = 12,
  btnShipInfo = 13,
};
static_assert(btnShipInfo == ButtonCount);

// The panel buttons as the game ships them; SetNewSize rewrites btnOpenClose..btnShipInfo.
extern const TBtnRec ButtonTable[ButtonCount + 1];

// ---- The state -----------------------------------------------------------
// What the screen shows and how: the mode, the view, the panel window, the
// button hint, the sounds playing. Taken byte for byte by the screen's change
// record, so it holds no string or vector.
struct TScreen {
  int32_t ScreenW = 800, ScreenH = 600;
  int32_t ViewCols = 13, ViewRows = 10;
  int32_t ViewX = 0, ViewY = 0;
  int32_t Rejim = rjTitle;
  int32_t BackRejim = rjTitle;
  int32_t RulesPage = 0;
  int32_t FlyStep = 0;

  // The panel window.
  int32_t PanelView = pvSmallMap;
  int32_t PanelRows = 2;  // 2 = closed
  int32_t PanelRowsOpen = 40 / 4 + 4;
  uint8_t PanelOpening = 0, PanelClosing = 0;
  int32_t PanelX = (800 - 4 * 80 - 12) / 2;
  int32_t PanelY = 600 - 16 * 2 + 4;
  int32_t PanelW = 4 * 80 + 12;
  int32_t PanelH = 4 * 40 + 60;
  int32_t ListTop = 0;
  int32_t ListPage = 40 / 3;
  TBtnRec Buttons[ButtonCount + 1] = {};  // entries 1..13; copied from ButtonTable
  uint8_t BtnState[ButtonCount + 1] = {};
  int32_t HoverBtn = 0;
  int32_t HintTicks = 0;

  // The sound effects playing.
  uint8_t WaveReady = 0;
  uint8_t WaveBusy[16] = {};

  TScreen();
};
static_assert(std::is_trivially_copyable_v<TScreen>);

// Start (or end) points of the flying view cells, FlyX[column][row]; sized
// from the view by SetREJIM.
struct TFlight {
  std::vector<std::vector<int32_t>> FlyX, FlyY;
};

// What the player chose in Options; kept between runs by the settings.
struct TOptions {
  int32_t MusicOn = 0;
  int32_t SoundOn = 0;
  uint8_t ShowGrid = 1;
  uint8_t ShowTime = 0;
  uint8_t AnimMove = 0;
  uint8_t AnimFire = 1;
  uint8_t ColourBlind = 0;  // player colours and base shapes that colour-blind eyes tell apart
  int32_t CompDelay = 10;
  uint8_t ClassicPace = 0;  // the computer's turn keeps the long pauses it always had
  // How loud the music and the effects play, in percent, in steps of 10.
  uint8_t MusicVolume = 100, EffectsVolume = 100;
  uint8_t HintLang = 1;  // 0 Russian, 1 English
  // The picture's size on the screen in percent (100, 125 ... 400); 0 the
  // program's choice for the screen. The program shows it; the game keeps it.
  int32_t PictureSize = 0;
  // The size the program's choice gives now, which the program tells, so
  // that a step from Auto goes larger or smaller than what the player sees.
  int32_t AutoPictureSize = 100;
};
static_assert(std::is_trivially_copyable_v<TOptions>);

// The film in memory as the player's own: recorded by this run rather than
// read or watched, and the kept film it is written to once it has one.
struct TRunFilm {
  bool Recorded = false;
  int64_t Began = 0;  // its first action (seconds since 1970), which names its kept film
  std::string Kept;   // the path of its kept film; "" before the first write
};

// Where the game's files are, the film of the match and its companion.
struct TFiles {
  std::string HomeDir;
  // The folder of the file last saved or loaded, where the dialogs open next;
  // "" until then. Remembered between runs by the program's settings.
  std::string LastFilesFolder;
  TFilmRec Film[FilmSlots + 1] = {};  // entries 1..1000
  int32_t FilmLen = 0;
  TFilmCompanion Companion;  // what the film leaves out (game/FilmCompanion.h)
  TRunFilm RunFilm;
  // The running game writes autosaves (the program's own runs; a test or
  // the simulator plays no one's game).
  bool Autosaving = false;
};

struct TGameState {
  TMatch Match;
  TScreen Screen;
  TFlight Flight;
  TOptions Options;
  TFiles Files;
};

inline TGameState GameState;

// ---- The variables under their own names ---------------------------------
inline auto& MapCells = GameState.Match.MapCells;
inline auto& KVGrid = GameState.Match.KVGrid;
inline auto& ObjTable = GameState.Match.ObjTable;
inline auto& PlayerKind = GameState.Match.PlayerKind;
inline auto& ComputerLevel = GameState.Match.ComputerLevel;
inline auto& PlayerCount = GameState.Match.PlayerCount;
inline auto& CurPlayer = GameState.Match.CurPlayer;
inline auto& PlayerObjs = GameState.Match.PlayerObjs;
inline auto& ShotCount = GameState.Match.ShotCount;
inline auto& HitCount = GameState.Match.HitCount;
inline auto& MapWidth = GameState.Match.MapWidth;
inline auto& MapHeight = GameState.Match.MapHeight;
inline auto& IslandCount = GameState.Match.IslandCount;
inline auto& CalmCount = GameState.Match.CalmCount;
inline auto& RockCount = GameState.Match.RockCount;
inline auto& ReefCount = GameState.Match.ReefCount;
inline auto& MineCount = GameState.Match.MineCount;
inline auto& FortCount = GameState.Match.FortCount;
inline auto& StartCounts = GameState.Match.StartCounts;
inline auto& RuleExperience = GameState.Match.RuleExperience;
inline auto& RuleAroundForts = GameState.Match.RuleAroundForts;
inline auto& RuleBuildForts = GameState.Match.RuleBuildForts;
inline auto& RuleBuildShips = GameState.Match.RuleBuildShips;
inline auto& RuleLayMines = GameState.Match.RuleLayMines;
inline auto& RuleWeakStart = GameState.Match.RuleWeakStart;
inline auto& RuleBuildCannons = GameState.Match.RuleBuildCannons;
inline auto& RuleCycling = GameState.Match.RuleCycling;
inline auto& Wind = GameState.Match.Wind;
inline auto& SelObj = GameState.Match.SelObj;
inline auto& BuildMode = GameState.Match.BuildMode;
inline auto& TurnNumber = GameState.Match.TurnNumber;
inline auto& TurnsFromLoad = GameState.Match.TurnsFromLoad;
inline auto& GameEnd = GameState.Match.GameEnd;
inline auto& CompBusy = GameState.Match.CompBusy;
inline auto& ScreenW = GameState.Screen.ScreenW;
inline auto& ScreenH = GameState.Screen.ScreenH;
inline auto& ViewCols = GameState.Screen.ViewCols;
inline auto& ViewRows = GameState.Screen.ViewRows;
inline auto& ViewX = GameState.Screen.ViewX;
inline auto& ViewY = GameState.Screen.ViewY;
inline auto& Rejim = GameState.Screen.Rejim;
inline auto& BackRejim = GameState.Screen.BackRejim;
inline auto& RulesPage = GameState.Screen.RulesPage;
inline auto& FlyStep = GameState.Screen.FlyStep;
inline auto& PanelView = GameState.Screen.PanelView;
inline auto& PanelRows = GameState.Screen.PanelRows;
inline auto& PanelRowsOpen = GameState.Screen.PanelRowsOpen;
inline auto& PanelOpening = GameState.Screen.PanelOpening;
inline auto& PanelClosing = GameState.Screen.PanelClosing;
inline auto& PanelX = GameState.Screen.PanelX;
inline auto& PanelY = GameState.Screen.PanelY;
inline auto& PanelW = GameState.Screen.PanelW;
inline auto& PanelH = GameState.Screen.PanelH;
inline auto& ListTop = GameState.Screen.ListTop;
inline auto& ListPage = GameState.Screen.ListPage;
inline auto& Buttons = GameState.Screen.Buttons;
inline auto& BtnState = GameState.Screen.BtnState;
inline auto& HoverBtn = GameState.Screen.HoverBtn;
inline auto& HintTicks = GameState.Screen.HintTicks;
inline auto& WaveReady = GameState.Screen.WaveReady;
inline auto& WaveBusy = GameState.Screen.WaveBusy;
inline auto& FlyX = GameState.Flight.FlyX;
inline auto& FlyY = GameState.Flight.FlyY;
inline auto& MusicOn = GameState.Options.MusicOn;
inline auto& SoundOn = GameState.Options.SoundOn;
inline auto& ShowGrid = GameState.Options.ShowGrid;
inline auto& ShowTime = GameState.Options.ShowTime;
inline auto& AnimMove = GameState.Options.AnimMove;
inline auto& AnimFire = GameState.Options.AnimFire;
inline auto& ColourBlind = GameState.Options.ColourBlind;
inline auto& CompDelay = GameState.Options.CompDelay;
inline auto& ClassicPace = GameState.Options.ClassicPace;
inline auto& MusicVolume = GameState.Options.MusicVolume;
inline auto& EffectsVolume = GameState.Options.EffectsVolume;
inline auto& HintLang = GameState.Options.HintLang;
inline auto& PictureSize = GameState.Options.PictureSize;
inline auto& AutoPictureSize = GameState.Options.AutoPictureSize;
inline auto& HomeDir = GameState.Files.HomeDir;
inline auto& LastFilesFolder = GameState.Files.LastFilesFolder;
inline auto& Film = GameState.Files.Film;
inline auto& FilmLen = GameState.Files.FilmLen;

// Sets every variable back to its default, as at program start.
void ResetGameState();

// The eight rule toggles by their place in the setup screen's order:
// 0 RuleExperience .. 7 RuleCycling.
int32_t& RuleToggle(int index);
