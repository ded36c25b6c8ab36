// SPDX-License-Identifier: GPL-3.0-or-later
// Where the game's windows and their controls stand on the screen: one table
// per window, read by the drawing (screens/), the click handling
// (game/Input.cpp) and the tests alike, so that a control is clicked where it
// is drawn. Places inside a window count from its origin; the panel's from
// the panel's top-left corner. The panel's buttons are ButtonTable's
// (game/State.h), their last four rows placed by the panel's size here.
#pragma once

#include <algorithm>
#include <cstdint>

#include "game/State.h"
#include "graphics/Canvas.h"  // TPoint, TRect

// A rectangle of the screen as the canvas draws a frame or a fill: left and
// top inclusive, right and bottom exclusive. A click counts strictly inside
// it: not on its left and top lines, nor past its right and bottom ones.
struct TBox {
  int Left, Top, Right, Bottom;
  constexpr bool Holds(int x, int y) const { return Left < x && x < Right && Top < y && y < Bottom; }
  constexpr TBox Moved(int dx, int dy) const { return {Left + dx, Top + dy, Right + dx, Bottom + dy}; }
  constexpr TRect Rect() const { return {Left, Top, Right, Bottom}; }
};

// ---- The framed windows ------------------------------------------------------

// A framed window's size in tiles of 64 pixels; it stands centred on the screen.
struct TWindowShape {
  int Cols, Rows;
};
constexpr TWindowShape TitleWindow{4, 6};
constexpr TWindowShape SetupWindow{8, 6};
constexpr TWindowShape OptionsWindow{8, 4};
constexpr TWindowShape RulesWindow{10, 7};
constexpr TWindowShape GameOverWindow{6, 2};

// The top-left corner of a window of that shape.
inline TPoint WindowOrigin(TWindowShape w) { return {(ScreenW - 64 * w.Cols) / 2, (ScreenH - 64 * w.Rows) / 2}; }
// The setup window opens over the title screen: it starts where the title
// window starts, so the lighthouse left of that stays in sight, as far as
// its right frame (20 pixels) stays on the screen; never left of centre.
inline TPoint SetupWindowOrigin() {
  const TPoint centred = WindowOrigin(SetupWindow);
  const int onScreen = ScreenW - 64 * SetupWindow.Cols - 20;
  const int besideLighthouse = WindowOrigin(TitleWindow).X;
  return {std::max(centred.X, std::min(besideLighthouse, onScreen)), centred.Y};
}
// The setup's places count from a square of 512 pixels, one tile row above
// its window.
inline TPoint SetupOrigin() {
  const TPoint o = SetupWindowOrigin();
  return {o.X, o.Y - 64};
}

// ---- Title menu --------------------------------------------------------------

enum TTitleItem : int { tiNewGame, tiSave, tiLoad, tiRules, tiOptions, tiMovie, tiExit };
constexpr int TitleItemCount = 7;
constexpr const char* TitleCaptions[TitleItemCount] = {"New Game", "Save", "Load", "Rules", "Options", "Movie", "Exit"};
// Each caption owns a band of 48 pixels across the window, from 32 down; its
// text is centred on x 128 at the band's top.
constexpr int TitleBandTop = 32, TitleBand = 48, TitleCaptionX = 128;
// The item whose band holds (x, y) from the window's origin, or -1. The band
// lines themselves belong to the band below, the window's edges to none.
constexpr int TitleItemAt(int x, int y) {
  const int bottom = TitleBandTop + TitleBand * TitleItemCount;
  if (!(0 < x && x < 64 * TitleWindow.Cols && TitleBandTop < y && y < bottom)) return -1;
  return (y - TitleBandTop) / TitleBand;
}
// Item i's band from the window's origin.
constexpr TBox TitleItemBox(int i) {
  return {0, TitleBandTop + TitleBand * i, 64 * TitleWindow.Cols, TitleBandTop + TitleBand * (i + 1)};
}
// The key that chooses each item from the keyboard: its first letter.
constexpr char TitleLetters[TitleItemCount] = {'N', 'S', 'L', 'R', 'O', 'M', 'E'};
// Where a menu or a hint of item i opens on the screen: right of the
// window and its frame, level with the item, so that it covers none of
// the captions.
inline TPoint TitleBeside(int i) {
  const TPoint o = WindowOrigin(TitleWindow);
  return {o.X + 64 * TitleWindow.Cols + 24, o.Y + TitleBandTop + TitleBand * i + 8};
}
// During a game, the line under the window that says how to go back to it.
constexpr TPoint TitleBackLine{128, 64 * TitleWindow.Rows + 20};  // centred, clear of the frame

// ---- New-game setup ----------------------------------------------------------

// The players' kinds, cycled by a click on their picture.
constexpr TBox SetupPlayerBox(int p) { return {272 + 50 * p, 159, 314 + 50 * p, 199}; }
constexpr TPoint SetupPlayerNumber(int p) { return {292 + 50 * p, 145}; }  // centred
constexpr TPoint SetupPlayerIcon(int p) { return {276 + 50 * p, 162}; }
constexpr TPoint SetupPlayersLabel{220, 145};
// A computer seat's level, under its picture, cycled by a click; its name
// centred in the box.
constexpr TBox SetupLevelBox(int p) { return {269 + 50 * p, 204, 317 + 50 * p, 219}; }
constexpr TPoint SetupLevelText(int p) { return {293 + 50 * p, 205}; }  // centred
// A level's name, and the next a click steps to: weakest first, round again.
constexpr const char* SetupLevelName(TComputerLevel level) {
  return level == clAdmiral ? "Admiral" : (level == clCaptain ? "Captain" : "Classic");
}
constexpr TComputerLevel NextSetupLevel(TComputerLevel level) {
  return level == clClassic ? clCaptain : (level == clCaptain ? clAdmiral : clClassic);
}

// The map's counters: the left button adds its step while the value is below
// Below, the right one takes it away while above Above. The box is 48 x 16,
// its label above it, the value centred in it.
struct TSetupCounter {
  int32_t TMatch::*Value;
  const char* Label;
  int Left, Top;
  int Step, Below, Above;
  constexpr TBox Box() const { return {Left, Top, Left + 48, Top + 16}; }
  constexpr TPoint LabelAt() const { return {Left + 2, Top - 14}; }
  constexpr TPoint ValueAt() const { return {Left + 24, Top + 1}; }  // centred
};
// clang-format off
constexpr TSetupCounter SetupCounters[8] = {
  // setting                label       box left top  step  add below  take above
  {&TMatch::MapWidth,       "Width:",     22,  159,     8,    114,        72},
  {&TMatch::MapHeight,      "Height:",    72,  159,     8,     84,        24},
  {&TMatch::IslandCount,    "Islands:",  122,  159,     2,     48,        10},
  {&TMatch::CalmCount,      "Calms:",    172,  159,     1,    100,         0},
  {&TMatch::RockCount,      "Rock:",      22,  219,     4,    100,         0},
  {&TMatch::ReefCount,      "Reeves:",    72,  219,     4,    100,         0},
  {&TMatch::MineCount,      "Mines:",    122,  219,     4,    100,         0},
  {&TMatch::FortCount,      "Forts:",    172,  219,     1,      3,         0},
};
// clang-format on

// The ships each player starts with, classes 1..9: the box with the count,
// the class's picture on navy above it.
constexpr int SetupClasses = 9;
constexpr TBox SetupClassBox(int k) { return {50 * k - 27, 309, 50 * k + 21, 325}; }
constexpr TBox SetupClassPictureBox(int k) { return {50 * k - 27, 255, 50 * k + 21, 305}; }
constexpr TPoint SetupClassPicture(int k) { return {50 * k - 28, 255}; }
constexpr TPoint SetupClassCount(int k) { return {50 * k - 4, 310}; }  // centred

// The rule toggles, in RuleToggle's order, by column and row of check boxes:
// a box of 12 x 12, its label 20 pixels to the right, its mark 8 x 8 inside.
struct TSetupRule {
  int Toggle;  // RuleToggle's index
  const char* Label;
  int Column, Row;
  const char* Hint;  // what the rule does, shown when the pointer rests on it
  constexpr int X() const { return Column == 0 ? 30 : 200; }
  constexpr TBox Box() const { return {X(), 340 + 20 * Row, X() + 12, 352 + 20 * Row}; }
  constexpr TBox Mark() const { return {X() + 2, 342 + 20 * Row, X() + 10, 350 + 20 * Row}; }
  constexpr TPoint LabelAt() const { return {X() + 20, 340 + 20 * Row}; }
  // The box with its label: a click anywhere on the line toggles the rule.
  constexpr TBox Line() const { return {X() - 2, 338 + 20 * Row, X() + (Column == 0 ? 166 : 220), 355 + 20 * Row}; }
};
// clang-format off
constexpr TSetupRule SetupRules[8] = {
  // toggle  label                      column  row  hint
  {0,        "Additional Expereance",   0,      0,   "Hits give ships experience: they shoot better"},
  {1,        "All Ships Arround Forts", 1,      0,   "The fleets start around their forts"},
  {2,        "Can Build New Forts",     0,      1,   "Monitors may build new forts"},
  {3,        "Can Build New Ships",     1,      1,   "Citadels may build new ships"},
  {4,        "Can Lay Mines",           0,      2,   "Monitors may lay mines"},
  {5,        "Smally Started % hit",    1,      2,   "Shots start with small odds of a hit"},
  {6,        "Can Build Cannons",       0,      3,   "Forts may build cannons"},
  {7,        "Cycling Maps",            1,      3,   "The map wraps round at its edges"},
};
// clang-format on

// "< Ok >": its text, and the box that starts the game, which holds the text.
constexpr TPoint SetupOkText{235, 420};
constexpr TBox SetupOkBox{230, 420, 340, 440};

// ---- Game options ------------------------------------------------------------

enum TOptionRow : int {
  orMusic,
  orSound,
  orGrid,
  orTime,
  orAnimMove,
  orAnimFire,
  orFastComputer,
  orColourBlind,
  orAdmiral,
  orClassicPace,
};
constexpr int OptionCount = 10;
constexpr const char* OptionLabels[OptionCount] = {
    "Midi Music",          "Wave Effects",        "Grid on Game Field",   "View Time on Panel",
    "Animate Moving Ship", "Animate Firing Ship", "Faster Computer Tour", "Colour-blind-friendly Colours",
    "Admiral at the Helm", "Classic pace",
};
// What each line does, shown when the pointer rests on it, by row (a line
// added without one says how it works).
struct TOptionHint {
  int Row;
  const char* Text;
};
// clang-format off
constexpr TOptionHint OptionHints[] = {
  // row              hint
  {orMusic,           "Play the music"},
  {orSound,           "Play the sound effects"},
  {orGrid,            "Draw the grid on the field"},
  {orTime,            "Show the time on the panel"},
  {orAnimMove,        "Show ships sailing cell by cell"},
  {orAnimFire,        "Show the shots flying"},
  {orFastComputer,    "The computer plays without pauses"},
  {orColourBlind,     "Colours easier to tell apart"},
  {orAdmiral,         "The computer plays its strongest game"},
};
// clang-format on
constexpr const char* OptionHint(int q) {
  for (const TOptionHint& h : OptionHints) {
    if (h.Row == q) return h.Text;
  }
  return "Click: on or off";
}
// The options stand in two columns: the game's own on the left, how the
// computer plays on the right, from the same first row.
constexpr int OptionLeftColumnRows = 8;
constexpr int OptionColumnX(int q) { return q < OptionLeftColumnRows ? 30 : 280; }
constexpr int OptionRowY(int q) { return 60 + 20 * (q < OptionLeftColumnRows ? q : q - OptionLeftColumnRows); }
// Row q's check box (12 x 12), its mark inside and its label.
constexpr TBox OptionBox(int q) { return {OptionColumnX(q), OptionRowY(q), OptionColumnX(q) + 12, OptionRowY(q) + 12}; }
constexpr TBox OptionMark(int q) {
  return {OptionColumnX(q) + 2, OptionRowY(q) + 2, OptionColumnX(q) + 10, OptionRowY(q) + 10};
}
constexpr TPoint OptionLabel(int q) { return {OptionColumnX(q) + 20, OptionRowY(q)}; }
// Row q's box with its label, to the column's end: a click anywhere on the
// line does what a click on the box does.
constexpr int OptionColumnEnd(int q) { return q < OptionLeftColumnRows ? 270 : 64 * OptionsWindow.Cols - 10; }
constexpr TBox OptionLine(int q) {
  return {OptionColumnX(q) - 2, OptionRowY(q) - 3, OptionColumnEnd(q), OptionRowY(q) + 16};
}
// The two volumes below "Classic pace", in percent: the label where
// the check boxes have theirs, then a "-" and a "+" box of 12 x 12 that step
// it by VolumeStep, the value centred between them. The signs are drawn as
// bars inside the boxes: the minus bar across, the plus's also upright.
struct TVolumeControl {
  uint8_t TOptions::*Value;
  const char* Label;
  int Row;  // the right column's row
  constexpr int Y() const { return OptionRowY(OptionLeftColumnRows + Row); }
  constexpr TPoint LabelAt() const { return {300, Y()}; }
  constexpr TBox DownBox() const { return {400, Y(), 412, Y() + 12}; }
  constexpr TBox UpBox() const { return {462, Y(), 474, Y() + 12}; }
  constexpr TPoint ValueAt() const { return {437, Y()}; }  // centred
  static constexpr TBox Across(const TBox& b) { return {b.Left + 2, b.Top + 5, b.Right - 2, b.Top + 7}; }
  static constexpr TBox Upright(const TBox& b) { return {b.Left + 5, b.Top + 2, b.Left + 7, b.Bottom - 2}; }
};
// clang-format off
constexpr TVolumeControl VolumeControls[2] = {
  // setting                    label             row
  {&TOptions::MusicVolume,      "Music volume",    2},
  {&TOptions::EffectsVolume,    "Effects volume",  3},
};
// clang-format on
constexpr int VolumeStep = 10, VolumeMax = 100;
// "Picture size" below the volumes, drawn and clicked as they are: the
// picture's size on the screen, stepped by "-" and "+" through these, Auto
// (0) first, the program's choice for the screen. The right column's rows
// below it are free for more options.
constexpr TVolumeControl PictureSizeControl{nullptr, "Picture size", 4};
constexpr int PictureSizeChoices[] = {0, 100, 125, 150, 175, 200};
// The choice a step (-1 or +1) from size goes to; from Auto (0), a step
// from the size Auto gives now (shown). A size between or beyond the
// choices (--scale 3) steps to the nearest one on that side; past the last
// one on a side it stays.
constexpr int SteppedPictureSize(int size, int step, int shown) {
  const int from = size == 0 ? shown : size;
  const int count = int(sizeof PictureSizeChoices / sizeof PictureSizeChoices[0]);
  if (step > 0) {
    for (int i = 1; i < count; ++i)
      if (PictureSizeChoices[i] > from) return PictureSizeChoices[i];
    return size;
  }
  for (int i = count - 1; i >= 1; --i)
    if (PictureSizeChoices[i] < from) return PictureSizeChoices[i];
  return size == 0 ? size : 0;  // below 100 % is Auto again
}
constexpr TPoint OptionsTitle{258, 13};  // centred
// "< Ok >", centred on its point, and the box that leaves the window.
constexpr TPoint OptionsOkText{261, 230};
constexpr TBox OptionsOkBox{200, 230, 300, 245};

// ---- Rules -------------------------------------------------------------------

// The page-turning captions at the window's foot: the text (its shadow three
// pixels down and right) and the box that turns the page by Step.
struct TRulesButton {
  const char* Text;
  TPoint TextAt;
  TBox Box;
  int Step;
};
// clang-format off
constexpr TRulesButton RulesButtons[2] = {
  // text        text at      box                    step
  {"<< Last",   { 22, 416},  { 16, 384, 128, 448},   -1},
  {"Next >>",   {550, 416},  {544, 384, 624, 448},   +1},
};
// clang-format on
constexpr int RulesPageCount = 8;

// ---- A film's line -------------------------------------------------------------

// While a film plays, its line lies in this band at the screen's foot (the
// panel is closed in a film): two lines, where the film stands and its keys.
constexpr int MovieLineHeight = 44;
inline TBox MovieLineBand() { return {0, ScreenH - MovieLineHeight, ScreenW, ScreenH}; }

// ---- Game over ---------------------------------------------------------------

constexpr TPoint GameOverTitle{192, 4};      // centred
constexpr TPoint GameOverHeadline{192, 32};  // centred: who won, in the winner's colour
// Under the headline, how the game ended and each player's objects left:
// lines centred on the window from Top, Line apart.
constexpr int GameOverLinesTop = 56, GameOverLine = 15;
constexpr TPoint GameOverHint{192, 106};  // centred: how to leave the box

// ---- The turn's banner ---------------------------------------------------------

// The window that greets the person to move, over the middle of the field:
// the greeting in the player's colour, a hint below. With a summary of what
// happened since their last turn it grows wider, and taller by rows of 64
// pixels as its lines between the greeting and the hint need.
constexpr TWindowShape TurnBannerWindow{6, 2};
constexpr TPoint TurnBannerTitle{192, 34};  // centred
constexpr TPoint TurnBannerHint{192, 84};   // centred
constexpr int SummaryShownLines = 8;        // then a line "… and N more"
constexpr int SummaryTop = 64, SummaryLine = 16, SummaryIndent = 28;
// The lines a summary of n entries shows, the last perhaps the "more" line.
constexpr int SummaryLinesShown(int n) { return n > SummaryShownLines + 1 ? SummaryShownLines + 1 : n; }
constexpr TWindowShape TurnBannerShape(int entries) {
  if (entries <= 0) return TurnBannerWindow;
  const int rows = (SummaryTop + SummaryLinesShown(entries) * SummaryLine + 48 + 63) / 64;
  return {9, rows > 3 ? rows : 3};  // room for the greeting above the lines
}
// The summary's line k from the banner's origin.
constexpr TBox SummaryLineBox(TWindowShape w, int k) {
  return {SummaryIndent - 4, SummaryTop + k * SummaryLine, 64 * w.Cols - SummaryIndent + 4,
          SummaryTop + (k + 1) * SummaryLine};
}
// The greeting's and the hint's centres in a banner of that shape.
constexpr TPoint BannerTitleAt(TWindowShape w) { return {32 * w.Cols, TurnBannerTitle.Y - (w.Rows > 2 ? 16 : 0)}; }
constexpr TPoint BannerHintAt(TWindowShape w) { return {32 * w.Cols, 64 * w.Rows - (w.Rows > 2 ? 40 : 44)}; }

// ---- The battle log ----------------------------------------------------------

// The window that lists the last events of the game, newest at the bottom,
// as tall as the screen allows; the arrows at its right edge scroll it.
inline TWindowShape LogWindowShape() {
  return {ScreenW >= 64 * 11 ? 10 : ScreenW / 64 - 1, ScreenH >= 64 * 9 ? 8 : ScreenH / 64 - 1};
}
constexpr int LogTitleTop = 8;  // the title centred
constexpr int LogLinesTop = 44, LogLine = 15, LogIndent = 40;
inline int LogPageLines() { return (64 * LogWindowShape().Rows - LogLinesTop - 40) / LogLine; }
// Line k of the page from the window's origin.
inline TBox LogLineBox(int k) {
  return {LogIndent - 20, LogLinesTop + k * LogLine, 64 * LogWindowShape().Cols - 48, LogLinesTop + (k + 1) * LogLine};
}
inline TBox LogUpBox() {
  return {64 * LogWindowShape().Cols - 44, LogLinesTop, 64 * LogWindowShape().Cols - 16, LogLinesTop + 28};
}
inline TBox LogDownBox() {
  const int bottom = LogLinesTop + LogPageLines() * LogLine;
  return {64 * LogWindowShape().Cols - 44, bottom - 28, 64 * LogWindowShape().Cols - 16, bottom};
}
inline TPoint LogHintAt() { return {32 * LogWindowShape().Cols, 64 * LogWindowShape().Rows - 30}; }
// The tab that opens the log, under the wind rose and its wind.
inline TBox LogTabBox() { return {ScreenW - 84, 138, ScreenW - 26, 160}; }

// ---- The panel window --------------------------------------------------------

// The panel's top edge: its rows rise from the screen's bottom, the title bar
// (two rows) showing when it is closed.
inline int PanelTop() { return ScreenH - 16 * PanelRows + 4; }

// Buttons btnOpenClose..btnShipInfo follow the panel's size W x H: the open/close button at the
// title bar's right end, the three view buttons in the bottom bar.
inline TBtnRec SizedPanelButton(int b, int W, int H) {
  switch (b) {
    case btnOpenClose:
      return {{{W - 35, 5}, {W - 15, 6}, {W - 16, 28}, {W - 36, 27}}, W - 35, 6};
    case btnSmallMap:
      return {{{30, H - 7}, {36, H - 16}, {65, H - 15}, {64, H - 6}}, 37, H - 15};
    case btnShipList:
      return {{{70, H - 16}, {123, H - 15}, {130, H - 6}, {69, H - 7}}, 81, H - 15};
    default:
      return {{{120, H - 16}, {173, H - 15}, {180, H - 6}, {119, H - 7}}, 131, H - 15};
  }
}
// Pressing the open/close button counts on this box as well as on its corners.
inline TBox PanelOpenPressBox() { return {PanelW - 45, 5, PanelW - 15, 36}; }

// The view area below the title bar: the small map, the list or the
// information, and the clicks on them.
inline TBox PanelViewBox() { return {6, 40, PanelW - 6, PanelH - 20}; }
constexpr int ChartCell = 4;  // pixels of a map cell on the small map
constexpr int ListLine = 12;  // pixels of a line of the list
// The list's line under y (from the panel's top), 1 for the first shown.
constexpr int ListLineAt(int y) { return (y - 40) / ListLine + 1; }
// The list's lines, and its scroll strip at the right edge: the paging arrows
// (10 x 20) and the parts of the strip that page up and down.
inline TBox ListLinesBox() { return {6, 40, PanelW - 26, PanelH - 20}; }
inline TBox ListUpArrow() { return {PanelW - 20, 40, PanelW - 10, 60}; }
inline TBox ListDownArrow() { return {PanelW - 20, PanelH - 40, PanelW - 10, PanelH - 20}; }
inline TBox ListUpBox() { return {PanelW - 27, 40, PanelW - 6, 72}; }
inline TBox ListDownBox() { return {PanelW - 27, PanelH - 52, PanelW - 6, PanelH - 20}; }

// ---- The field ----------------------------------------------------------------

// The wind rose at the screen's top-right corner; a click on its middle ends
// the turn.
inline TPoint WindRosePicture() { return {ScreenW - 103, 25}; }
inline TBox WindRoseBox() { return {ScreenW - 75, 35, ScreenW - 35, 75}; }
