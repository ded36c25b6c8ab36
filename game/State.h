// SPDX-License-Identifier: GPL-3.0-or-later
// The whole state of the game: every module-level variable with its default.
//
// The variables live together in one record, GameState, so that a new run, a
// test or a loader can replace them in one assignment; each one is also
// reachable under its own name (MapCells, ObjTable, Wind ...), which is how the
// rest of the game reads and writes them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/Color.h"

// ---- Limits fixed by the storage ----------------------------------------
constexpr int MaxMapCols = 121;  // x = 0..120
constexpr int MaxMapRows = 91;   // y = 0..90
constexpr int MaxKVCols = 242;
constexpr int MaxKVRows = 182;
constexpr int MaxObjects = 255;  // ObjTable[1..255]
constexpr int MaxPlayers = 4;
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

// Action codes of DoWhat and of the film.
enum : uint8_t {
  acSalvo = 5,
  acHit = 7,
  acMove = 8,
  acEndTurn = 9,
  acMiss = 17,
};

// Terrain codes, the low nibble of a cell's Ter byte.
enum : uint8_t {
  terSea = 0,
  terShallow = 1,
  terLand = 2,
  terReef = 4,
  terRock = 5,
  terMine = 6,
};

// Player kinds.
enum : uint8_t {
  pkNone = 0,
  pkHuman = 1,
  pkComputer = 2,
};

// The computer's own task for an object (AiTask).
enum : uint8_t {
  aiNone = 0,
  aiRetreat = 3,  // badly damaged: do not advance towards enemies
  aiRepair = 4,   // beside an own stronghold that holds its fire: wait for repair
};

// What the next click on the field does with the selected monitor (BuildMode).
enum : uint8_t {
  bmNone = 0,  // sail or select
  bmMine = 1,  // lay a mine
  bmFort = 2,  // build a fort
};

// What the open panel window shows (PanelView).
enum : int32_t {
  pvSmallMap = 1,
  pvShipList = 2,
  pvShipInfo = 3,
};

constexpr uint8_t ownFree = 5;   // Owner of an unused ObjTable slot
constexpr int32_t WindCalm = 8;  // Wind 0..7 breeze, 8 calm, -1..-8 storm

// ---- Records -------------------------------------------------------------
// One map cell: Obj = class + 16 * owner of the object on it (0 = none);
// Ter = terrain in the low nibble, wreck mark (owner + 1) in the high nibble.
struct TCell {
  uint8_t Obj = 0;
  uint8_t Ter = terSea;
};

// The code of a cell's Obj byte, built and taken apart. Kept in int so that
// comparing with an object's own class and owner never wraps round a byte.
constexpr int CellCode(int cls, int owner) { return cls + 16 * owner; }
constexpr int CellClass(uint8_t code) { return code % 16; }
constexpr int CellOwner(uint8_t code) { return code / 16; }

// A Ter byte's terrain code, and its wreck mark: 0 none, else owner + 1 of
// a ship that sank there this turn.
constexpr uint8_t TerrainOf(uint8_t ter) { return static_cast<uint8_t>(ter & 0xF); }
constexpr int WreckMark(uint8_t ter) { return ter / 16; }
// What a ship of owner sinking on a cell adds to its Ter byte.
constexpr int WreckCode(int owner) { return 16 * (owner + 1); }

// Order codes of a Task: a fort or citadel builds the class 1..12 of its
// order; a monitor has two orders of its own.
enum : uint8_t {
  taskNone = 0,
  taskMine = 4,  // lay a mine on the cell the monitor points at
  taskFort = 6,  // build a fort there
};
// Own turns a monitor's order takes; its menu captions show the same numbers.
constexpr int MineTurns = 4;
constexpr int FortTurns = 6;

// Task = 13 * elapsed turns + order code; 13 is added at the end of each of
// the owner's turns.
constexpr int TaskOrder(uint8_t task) { return task % 13; }
constexpr int TaskTurns(uint8_t task) { return task / 13; }
constexpr uint8_t MakeTask(int order, int turns) { return static_cast<uint8_t>(13 * turns + order); }

// The four 4-bit fields of a KVGrid word, field 0 the top bits, as
// GetNibble and SetNibble number them.
enum : int {
  kvCoastMask = 0,     // which neighbouring land touches the quarter (1, 2, 4, 8; 15 full land)
  kvLandLevel = 1,     // 0 water, 1 coast, 2 land
  kvWaterPicture = 2,  // the open water's ripple phase
  kvWaterPhases = 3,   // 3 for open water, 0 once coast or land
};

// One ship, cannon, fort or citadel. Task = 13 * elapsed turns + order code.
struct TObjRec {
  uint8_t Owner = ownFree;  // 0..3, or ownFree when the slot is unused
  uint8_t Cls = 0;          // 1..14
  uint8_t X = 0, Y = 0;
  uint8_t Armor = 0;
  uint8_t Shots = 0;      // rounds not yet fired or assigned this turn
  uint8_t MoveState = 0;  // 0 may move, 1 moved, 10 * (dir + 1) monitor order
  uint8_t Salvo = 0;      // rounds in the pending salvo; 10/11 while resolving
  uint8_t CanFire = 0;
  uint8_t Hit = 0;  // hit percentage
  uint8_t Task = 0;
  uint8_t AiTask = 0;
};

// An entry stands on the map when its owner is a player.
inline bool IsPresent(const TObjRec& o) { return o.Owner < ownFree; }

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
struct TGameState {
  // Map and objects.
  TCell MapCells[MaxMapCols][MaxMapRows] = {};
  uint16_t KVGrid[MaxKVCols][MaxKVRows] = {};
  TObjRec ObjTable[MaxObjects + 1] = {};  // entry 0 is never used

  // Players.
  uint8_t PlayerKind[MaxPlayers] = {pkHuman, pkComputer, pkComputer, pkNone};
  int32_t PlayerCount = 3;
  int32_t CurPlayer = -1;  // -1 while no game exists
  uint8_t PlayerObjs[MaxPlayers] = {};
  int32_t ShotCount[MaxPlayers] = {};
  int32_t HitCount[MaxPlayers] = {};

  // Setup values.
  int32_t MapWidth = 80;
  int32_t MapHeight = 40;
  int32_t IslandCount = 14;
  int32_t CalmCount = 20;
  int32_t RockCount = 20;
  int32_t ReefCount = 60;
  int32_t MineCount = 0;
  int32_t FortCount = 1;
  uint8_t StartCounts[15] = {0, 5, 3, 2, 1, 1, 3, 3, 2, 1, 0, 0, 0, 1, 1};  // by class 1..14

  // Rule toggles, in this order (the setup screen walks them so).
  int32_t RuleExperience = 1;
  int32_t RuleAroundForts = 0;
  int32_t RuleBuildForts = 1;
  int32_t RuleBuildShips = 1;
  int32_t RuleLayMines = 0;
  int32_t RuleWeakStart = 0;
  int32_t RuleBuildCannons = 1;
  int32_t RuleCycling = 1;

  // Game options.
  int32_t MusicOn = 0;
  int32_t SoundOn = 0;
  uint8_t ShowGrid = 1;
  uint8_t ShowTime = 0;
  uint8_t AnimMove = 0;
  uint8_t AnimFire = 1;
  int32_t CompDelay = 10;
  // How loud the music and the effects play, in percent, in steps of 10.
  uint8_t MusicVolume = 100, EffectsVolume = 100;
  // The picture's size on the screen in percent (100, 125 ... 400); 0 the
  // program's choice for the screen. The program shows it; the game keeps it.
  int32_t PictureSize = 0;
  // The size the program's choice gives now, which the program tells, so
  // that a step from Auto goes larger or smaller than what the player sees.
  int32_t AutoPictureSize = 100;

  int32_t Wind = 0;

  // Screen and view.
  int32_t ScreenW = 800, ScreenH = 600;
  int32_t ViewCols = 13, ViewRows = 10;
  int32_t ViewX = 0, ViewY = 0;
  int32_t Rejim = rjTitle;
  int32_t BackRejim = rjTitle;
  int32_t RulesPage = 0;
  // Start (or end) points of the flying view cells, FlyX[column][row];
  // sized from the view by SetREJIM.
  std::vector<std::vector<int32_t>> FlyX, FlyY;
  int32_t FlyStep = 0;

  // Selection and panel window.
  int32_t SelObj = 0;
  uint8_t BuildMode = bmNone;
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
  uint8_t HintLang = 1;  // 0 Russian, 1 English

  // Computer turn, film and files.
  uint8_t CompBusy = 0;
  std::string HomeDir;
  // The folder of the file last saved or loaded, where the dialogs open next;
  // "" until then. Remembered between runs by the program's settings.
  std::string LastFilesFolder;
  TFilmRec Film[FilmSlots + 1] = {};  // entries 1..1000
  int32_t FilmLen = 0;

  // Sound.
  uint8_t WaveReady = 0;
  uint8_t WaveBusy[16] = {};

  TGameState();
};

inline TGameState GameState;

// ---- The variables under their own names ---------------------------------
inline auto& MapCells = GameState.MapCells;
inline auto& KVGrid = GameState.KVGrid;
inline auto& ObjTable = GameState.ObjTable;
inline auto& PlayerKind = GameState.PlayerKind;
inline auto& PlayerCount = GameState.PlayerCount;
inline auto& CurPlayer = GameState.CurPlayer;
inline auto& PlayerObjs = GameState.PlayerObjs;
inline auto& ShotCount = GameState.ShotCount;
inline auto& HitCount = GameState.HitCount;
inline auto& MapWidth = GameState.MapWidth;
inline auto& MapHeight = GameState.MapHeight;
inline auto& IslandCount = GameState.IslandCount;
inline auto& CalmCount = GameState.CalmCount;
inline auto& RockCount = GameState.RockCount;
inline auto& ReefCount = GameState.ReefCount;
inline auto& MineCount = GameState.MineCount;
inline auto& FortCount = GameState.FortCount;
inline auto& StartCounts = GameState.StartCounts;
inline auto& RuleExperience = GameState.RuleExperience;
inline auto& RuleAroundForts = GameState.RuleAroundForts;
inline auto& RuleBuildForts = GameState.RuleBuildForts;
inline auto& RuleBuildShips = GameState.RuleBuildShips;
inline auto& RuleLayMines = GameState.RuleLayMines;
inline auto& RuleWeakStart = GameState.RuleWeakStart;
inline auto& RuleBuildCannons = GameState.RuleBuildCannons;
inline auto& RuleCycling = GameState.RuleCycling;
inline auto& MusicOn = GameState.MusicOn;
inline auto& SoundOn = GameState.SoundOn;
inline auto& MusicVolume = GameState.MusicVolume;
inline auto& EffectsVolume = GameState.EffectsVolume;
inline auto& PictureSize = GameState.PictureSize;
inline auto& AutoPictureSize = GameState.AutoPictureSize;
inline auto& ShowGrid = GameState.ShowGrid;
inline auto& ShowTime = GameState.ShowTime;
inline auto& AnimMove = GameState.AnimMove;
inline auto& AnimFire = GameState.AnimFire;
inline auto& CompDelay = GameState.CompDelay;
inline auto& Wind = GameState.Wind;
inline auto& ScreenW = GameState.ScreenW;
inline auto& ScreenH = GameState.ScreenH;
inline auto& ViewCols = GameState.ViewCols;
inline auto& ViewRows = GameState.ViewRows;
inline auto& ViewX = GameState.ViewX;
inline auto& ViewY = GameState.ViewY;
inline auto& Rejim = GameState.Rejim;
inline auto& BackRejim = GameState.BackRejim;
inline auto& RulesPage = GameState.RulesPage;
inline auto& FlyX = GameState.FlyX;
inline auto& FlyY = GameState.FlyY;
inline auto& FlyStep = GameState.FlyStep;
inline auto& SelObj = GameState.SelObj;
inline auto& BuildMode = GameState.BuildMode;
inline auto& PanelView = GameState.PanelView;
inline auto& PanelRows = GameState.PanelRows;
inline auto& PanelRowsOpen = GameState.PanelRowsOpen;
inline auto& PanelOpening = GameState.PanelOpening;
inline auto& PanelClosing = GameState.PanelClosing;
inline auto& PanelX = GameState.PanelX;
inline auto& PanelY = GameState.PanelY;
inline auto& PanelW = GameState.PanelW;
inline auto& PanelH = GameState.PanelH;
inline auto& ListTop = GameState.ListTop;
inline auto& ListPage = GameState.ListPage;
inline auto& Buttons = GameState.Buttons;
inline auto& BtnState = GameState.BtnState;
inline auto& HoverBtn = GameState.HoverBtn;
inline auto& HintTicks = GameState.HintTicks;
inline auto& HintLang = GameState.HintLang;
inline auto& CompBusy = GameState.CompBusy;
inline auto& HomeDir = GameState.HomeDir;
inline auto& LastFilesFolder = GameState.LastFilesFolder;
inline auto& Film = GameState.Film;
inline auto& FilmLen = GameState.FilmLen;
inline auto& WaveReady = GameState.WaveReady;
inline auto& WaveBusy = GameState.WaveBusy;

// Sets every variable back to its default, as at program start.
void ResetGameState();

// The eight rule toggles by their place in the setup screen's order:
// 0 RuleExperience .. 7 RuleCycling.
int32_t& RuleToggle(int index);
