// SPDX-License-Identifier: GPL-3.0-or-later
// Screen modes, the panel window's layout and buttons, button hints, the view
// origin, and the pause that keeps the screen live.
#include "game/Modes.h"

#include <algorithm>
#include <string>

#include "game/Film.h"
#include "game/Form1.h"
#include "game/Layout.h"
#include "game/Random.h"
#include "platform/Platform.h"

// clang-format off
const TBtnRec ButtonTable[ButtonCount + 1] = {
  //  corner 0    corner 1    corner 2    corner 3    draw at     button
  {{{  0,  0}, {  0,  0}, {  0,  0}, {  0,  0}},   0,  0},  // (none)
  {{{ 12,  5}, { 33,  6}, { 32, 28}, { 11, 27}},  12,  6},  //  1 exit
  {{{ 35,  5}, { 59,  6}, { 58, 28}, { 34, 27}},  37,  6},  //  2 new game setup
  {{{ 61,  5}, { 82,  6}, { 81, 28}, { 60, 27}},  62,  6},  //  3 save game
  {{{ 84,  5}, {105,  6}, {104, 28}, { 83, 27}},  85,  6},  //  4 load game
  {{{107,  5}, {128,  6}, {127, 28}, {106, 27}}, 108,  6},  //  5 rules
  {{{129,  5}, {150,  6}, {149, 28}, {128, 27}}, 130,  6},  //  6 options
  {{{167,  8}, {177,  9}, {176, 28}, {166, 27}}, 168, 10},  //  7 window to the left
  {{{178,  8}, {189,  9}, {188, 28}, {177, 27}}, 179, 10},  //  8 window to the centre
  {{{187,  8}, {198,  9}, {197, 28}, {186, 27}}, 190, 10},  //  9 window to the right
  // SetNewSize places the next four from the panel's size (SizedPanelButton).
  {{{ 99,  5}, {199,  6}, {198, 28}, { 98, 27}},  35,  6},  // 10 open or close
  {{{ 30, 15}, { 36, 14}, { 65, 15}, { 64, 14}},  37, 15},  // 11 small map
  {{{ 70, 15}, {123, 14}, {130, 15}, { 69, 14}},  81, 15},  // 12 list of ships
  {{{120, 15}, {173, 14}, {180, 15}, {119, 14}}, 131, 15},  // 13 ship information
};

// Hints by button, column HintLang: 0 Russian, 1 English.
const char* const ButtonHints[ButtonCount + 1][2] = {
  {"", ""},
  {"Выход из программы",         "Exit From Program"},
  {"Начать новую игру",          "Run New Game"},
  {"Записать игру",              "Save Game"},
  {"Загрузить игру",             "Load Game"},
  {"Правила игры",               "Help and Rules"},
  {"Настройки игры",             "Game Options"},
  {"Переместить окно влево",     "Move Window to Left"},
  {"Переместить окно в центр",   "Move Window to Centr"},
  {"Переместить окно вправо",    "Move Window to Right"},
  {"Показать/скрыть карту",      "Open/Close Map"},
  {"Показать карту",             "Show Small Map"},
  {"Показать список кораблей",   "Show List Ships"},
  {"Информация о корабле",       "Show Ship Info"},
};
// clang-format on

void TForm1::SetREJIM(uint32_t m) {
  // A button's hint belongs to the screen it was shown on.
  if (int32_t(m) != Rejim) DropHint();
  if (m == rjTitle && Rejim != rjTitle) StopEffects();  // the battle's sounds stay on the field
  if (m == rjGame) BackRejim = rjGame;
  // The setup screen's clicks change the setup in place; over a game under
  // way they choose the next game, not this one's map, players or rules.
  if (m == rjSetup && Rejim != rjSetup) SetupUnderWay.reset();
  if (m == rjSetup && Rejim != rjSetup && CurPlayer > -1) SetupUnderWay = CurrentSetup();
  if (Rejim == rjSetup && m != rjSetup && m != rjFlyIn && SetupUnderWay) ApplySetup(*SetupUnderWay);
  if (m != rjSetup) SetupUnderWay.reset();
  if (m == rjGameOver) {
    ViewingEnd = false;    // a game's end is shown in its box first
    KeepRunFilmQuietly();  // a game that has ended keeps its film now, not only at the exit
  }
  if (m == rjFlyIn || m == rjFlyOut) {
    FlyStep = 0;
    FlyX.assign(ViewCols, std::vector<int32_t>(ViewRows, 0));
    FlyY.assign(ViewCols, std::vector<int32_t>(ViewRows, 0));
    for (int y = 0; y < ViewRows; ++y) {
      for (int x = 0; x < ViewCols; ++x) {
        int fx = 0, fy = 0;
        switch (Random(4)) {
          case 0:  // above the screen
            fx = Random(ScreenW + 200) - 100;
            fy = -64 - Random(100);
            break;
          case 1:  // left of it
            fx = -64 - Random(100);
            fy = Random(ScreenH);
            break;
          case 2:  // right of it
            fx = ScreenW + Random(100);
            fy = Random(ScreenH);
            break;
          default:  // below it
            fx = Random(ScreenW + 200) - 100;
            fy = ScreenH + Random(100);
            break;
        }
        FlyX[x][y] = fx;
        FlyY[x][y] = fy;
      }
    }
  }
  Rejim = static_cast<int32_t>(m);
}

void TForm1::SetNewSize() {
  PanelX = (ScreenW - 4 * MapWidth - 12) / 2;
  PanelY = PanelTop();
  PanelW = 4 * MapWidth + 12;
  PanelH = 4 * MapHeight + 60;
  PanelRowsOpen = MapHeight / 4 + 4;
  if (PanelRows > 2) PanelRows = PanelRowsOpen;
  if (ViewX + ViewCols - 1 > MapWidth) ViewX = MapWidth - ViewCols;
  if (ViewY + ViewRows - 1 > MapHeight) ViewY = MapHeight - ViewRows;
  ListTop = 0;
  ListPage = MapHeight / 3;

  for (int b = btnOpenClose; b <= btnShipInfo; ++b) Buttons[b] = SizedPanelButton(b, PanelW, PanelH);
}

int GetIndOBJ(int x, int y) {
  for (int b = 1; b <= ButtonCount; ++b) {
    const auto& c = Buttons[b].Corner;
    bool inside = true;
    for (int j = 0; j < 4 && inside; ++j) {
      const auto& P = c[j];
      const auto& Q = c[(j + 1) % 4];
      const auto& R = c[(j + 2) % 4];
      const int64_t dx = Q[0] - P[0], dy = Q[1] - P[1];
      // The point lies on the same side of edge P-Q as the opposite corner R,
      // or on the edge: the two cross products do not differ in sign.
      const int64_t crossR = (R[0] - P[0]) * dy - (R[1] - P[1]) * dx;
      const int64_t crossPt = (x - P[0]) * dy - (y - P[1]) * dx;
      inside = crossR * crossPt >= 0;
    }
    if (inside) return b;
  }
  return 0;
}

void TForm1::Timer2Timer() {
  ++HintTicks;
  if (HintTicks == 4 && !HoverHint.Text.empty()) {
    // A control outside the panel. The box is asked for without a width:
    // the hint window sizes it to the text in the hint's own font. Kept on
    // the screen by a generous guess at that width (the canvas's font of the
    // moment may be the title's large one).
    const std::string& text = HoverHint.Text;
    const int guess = 6 * static_cast<int>(text.size()) + 20;
    const int left = std::max(0, std::min(HoverHint.At.X, ScreenW - guess));
    const int top = std::max(0, std::min(HoverHint.At.Y, ScreenH - 16));
    Platform().ShowHint(left, top, left, top + 16, text);
    HintWndShown = true;
  } else if (HintTicks == 4 && HoverBtn > 0 && HoverBtn <= ButtonCount) {
    const std::string text = ButtonHints[HoverBtn][HintLang == 0 ? 0 : 1];
    const int left = Buttons[HoverBtn].Corner[0][0] + PanelX;
    const int top = Buttons[HoverBtn].Corner[0][1] + PanelY - 16;
    Platform().ShowHint(left, top, left + Platform().HintTextWidth(text) + 20, top + 16, text);
    HintWndShown = true;
  }
  if (HintTicks >= 8) {
    if (HintWndShown) Platform().HideHint();
    HintWndShown = false;
    Timer2Enabled = false;
  }
}

void TForm1::DropHint() {
  if (HintWndShown) Platform().HideHint();
  HintWndShown = false;
  Timer2Enabled = false;
}

// n millionths of a day are n * 86.4 ms.
void TForm1::WaitSec(int32_t n) { WaitMs(n > 0 ? int64_t(n) * 864 / 10 : 0); }

void TForm1::WaitMs(int64_t ms) {
  // The wait ends once more than ms has passed, on a clock that never runs
  // backwards; the window going, a film hurrying on or the person hurrying
  // the computer's turn end it at once.
  auto over = [this] { return Closing || QuickPauses || (HurryComputer && CompBusy != 0); };
  if (over()) return;
  TPlatform& platform = Platform();
  const int64_t deadline = platform.SteadyMs() + std::max<int64_t>(ms, 0) + 1;
  for (;;) {
    platform.ProcessMessages();
    if (over() || platform.SteadyMs() >= deadline) break;
    platform.WaitForMessage(deadline);
  }
}

namespace {

// The view origin for a wanted first cell a: round the map when it wraps,
// otherwise kept so that the view does not run past the map's edges.
int ViewOrigin(int a, int view, int size) {
  if (RuleCycling == 1) return ((size + a) % size + size) % size;
  if (a < 0) return 0;
  if (a + 1 + view > size) return size - view + 1;
  return a + 1;
}

}  // namespace

void TForm1::Centraze(int a, int b) {
  ViewX = ViewOrigin(a, ViewCols, MapWidth);
  ViewY = ViewOrigin(b, ViewRows, MapHeight);
}

void TForm1::CentreOn(int x, int y) { Centraze(x - ViewCols / 2, y - ViewRows / 2); }
