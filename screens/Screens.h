// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing of every screen into the form's surface. Each operation takes
// the form read-only: it draws with the form's surface, sprite set and
// background picture, and reads the game state; what a frame changes in the
// game is the frame step's (TForm1::StepFrame), run after the drawing.
#pragma once

#include <string>
#include <vector>

#include "game/Form1.h"

// Paints the whole picture of the current mode into the surface.
void ReDrawIsland(const TForm1& form);
void DrawField(const TForm1& form);      // modes 3, 6, 7, 8, 9 (Field.cpp)
void DrawTitleMenu(const TForm1& form);  // mode 1 (Menus.cpp)
void DrawMovieLine(const TForm1& form);  // over mode 6 while a film plays (MovieLine.cpp)
// A line of text in a light box at the top middle of the field (MovieLine.cpp).
void DrawFieldLine(const TForm1& form, const std::string& text);
void DrawSetup(const TForm1& form);    // mode 2
void DrawRules(const TForm1& form);    // mode 5 (RulesPages.cpp)
void DrawOptions(const TForm1& form);  // mode 4
// Over the field of mode 9: the box that tells who won, or once it is
// closed the line that says the game is over (Notices.cpp).
void DrawGameOver(const TForm1& form);
// Over any screen while form.StatsShown: the game's figures, its charts and
// table (StatisticsScreen.cpp).
void DrawStatistics(const TForm1& form);
// The boxes of every text the statistics screen writes, as it lays them out.
std::vector<TRect> StatisticsTextBoxes(const TForm1& form);
void DrawSmallMap(const TForm1& form);  // the panel window of mode 3 (Panel.cpp)
// Over mode 3 while a person's turn is being announced, with what happened
// since their last turn (Notices.cpp).
void DrawTurnBanner(const TForm1& form);
// Over mode 3: the battle log's window when it is open, else its tab (LogWindow.cpp).
void DrawBattleLog(const TForm1& form);
// Over the field's cells: the trails of the storm's last drifts (LogWindow.cpp).
void DrawDriftTrails(const TForm1& form);
// The wind rose, its arrow and the wind's name, over the field's top right
// corner (WindRose.cpp).
void DrawWIND(const TForm1& form);

// The drawing helpers (Helpers.cpp).
void DrawFrame(const TForm1& form, int n, int x, int y);  // sprite frame n with its top-left at (x, y)
void DrawWINDOW(const TForm1& form, int W, int H);
// The same with its top-left corner at origin.
void DrawWINDOW(const TForm1& form, int W, int H, TPoint origin);
// The border piece of tile (i, j) of a window of W3 - 3 by H3 - 3 tiles and its
// offset; -1 for a tile inside, which leaves dx and dy as they were.
int GetNomRamki(int i, int j, int W3, int H3, int& dx, int& dy);
void FillColor(const TForm1& form, int left, int top, int right, int bottom, TColor color);
void OutLineText(const TForm1& form, int x, int& y, const std::string& text, TColor color);
// Land-grid tile (c, r) at (x, y), in the ripple phase the frame shows: one on
// from the phase it holds, and one more for each copy of the tile the frame
// drew before (copies).
void DrawKV(const TForm1& form, int c, int r, int x, int y, int copies = 0);
// Panel button n in its look (BtnState), where the panel stands in this frame.
void ReDrawOBJ(const TForm1& form, int n);
