// SPDX-License-Identifier: GPL-3.0-or-later
// Where the statistics screen puts its window, charts, table and buttons at
// the screen's size, the game-over box's button that opens it, and the round
// steps of a chart's axis: one place for drawing, clicks and tests.
#pragma once

#include <algorithm>
#include <vector>

#include "game/Layout.h"

// The window in tiles: as large as the screen leaves room for with its
// border, up to 24 by 14.
inline TWindowShape StatisticsWindow() {
  return {std::clamp((ScreenW - 48) / 64, 6, 24), std::clamp((ScreenH - 48) / 64, 4, 14)};
}

// The parts of the window, relative to its origin.
struct TStatisticsLayout {
  int Width = 0, Height = 0;  // the window's pixels
  int Pad = 14;               // from the window's edge to what it holds
  int FontPoints = 9;         // the charts' and the table's text; larger on a large screen
  int Line = 15;              // a line of that text
  int TitleTop = 6, LegendTop = 36;
  TBox LineChart, BarChart, Table;
  TBox SaveButton, CloseButton;
};

inline TStatisticsLayout StatisticsLayout() {
  TStatisticsLayout l;
  const TWindowShape w = StatisticsWindow();
  l.Width = 64 * w.Cols;
  l.Height = 64 * w.Rows;
  if (l.Width >= 1200 && l.Height >= 800) {
    l.FontPoints = 12;
    l.Line = 19;
    l.Pad = 20;
    l.LegendTop = 40;
  }
  const int top = l.LegendTop + l.Line + 8;
  const int buttonH = l.Line + 10;
  const int buttonsTop = l.Height - l.Pad / 2 - buttonH;
  // The table: a header line and seven lines of figures, in two halves side by side.
  const int tableH = 8 * l.Line + 4;
  const int tableTop = buttonsTop - 8 - tableH;
  const int inner = l.Width - 2 * l.Pad;
  const int split = l.Pad + inner * 3 / 5;
  l.LineChart = {l.Pad, top, split - 10, tableTop - 10};
  l.BarChart = {split + 10, top, l.Width - l.Pad, tableTop - 10};
  l.Table = {l.Pad, tableTop, l.Width - l.Pad, tableTop + tableH};
  const int buttonW = 9 * l.Line;
  l.SaveButton = {l.Pad, buttonsTop, l.Pad + buttonW, buttonsTop + buttonH};
  l.CloseButton = {l.Width - l.Pad - buttonW, buttonsTop, l.Width - l.Pad, buttonsTop + buttonH};
  return l;
}

// The game-over box's "Statistics (S)" button, at its right beside the
// winner's headline, clear of the title, relative to the box's origin.
constexpr TBox GameOverStatsButton{306, 31, 378, 50};

// The ticks of an axis from 0 that reaches top: steps of 1, 2 or 5 times a
// power of ten, at most most + 1 ticks, the last at or above top.
inline std::vector<int> ChartTicks(int top, int most = 5) {
  top = std::max(top, 1);
  long long step = 1;
  for (long long power = 1;; power *= 10) {
    bool found = false;
    for (const long long m : {1LL, 2LL, 5LL}) {
      if ((top + power * m - 1) / (power * m) <= most) {
        step = power * m;
        found = true;
        break;
      }
    }
    if (found) break;
  }
  std::vector<int> ticks;
  for (long long t = 0;; t += step) {
    ticks.push_back(static_cast<int>(t));
    if (t >= top) break;
  }
  return ticks;
}
