// SPDX-License-Identifier: GPL-3.0-or-later
// The small drawing operations the screens are built from: the wind rose, the
// framed windows and their border pieces, filled boxes and lines of text, the
// land-grid tiles with their ripple, and the panel buttons.
#include "game/FrameStep.h"
#include "game/General.h"
#include "game/Layout.h"
#include "graphics/Canvas.h"
#include "graphics/Frames.h"
#include "screens/Colors.h"
#include "screens/FieldTiles.h"
#include "screens/Screens.h"

namespace {

// The sprite set holds what the game state counts.
static_assert(frButtonCount == ButtonCount && frPlayers == MaxPlayers, "a frame run for every button and player");

// The wind rose's letters: where each stands (from the screen's right edge)
// and the breeze and storm that point its way.
struct TRoseLetter {
  const char* Text;
  int FromRight, Y;
  int32_t Breeze, Storm;
};
// clang-format off
constexpr TRoseLetter RoseLetters[4] = {
  // text  from right  y    breeze  storm
  {"N",     69,        12,   0,     -1},
  {"S",     69,        99,   4,     -5},
  {"W",    118,        55,   6,     -7},
  {"E",     24,        55,   2,     -3},
};

// The dot of a diagonal wind: its bounding box from the screen's right edge.
struct TRoseDot {
  int32_t Breeze, Storm;
  int Left, Top, Right, Bottom;  // left and right counted from the right edge
};
constexpr TRoseDot RoseDots[4] = {
  // breeze storm  left top right bottom
  {1,     -2,     44,  41,  37,  48},  // NE
  {3,     -4,     44,  82,  37,  89},  // SE
  {5,     -6,     88,  82,  81,  89},  // SW
  {7,     -8,     88,  41,  81,  48},  // NW
};
// clang-format on

}  // namespace

void DrawFrame(const TForm1& form, int n, int x, int y) {
  if (!form.Sprite || !form.Surface) return;
  form.Sprite->SelectFrame(n);
  form.Sprite->Draw(*form.Surface, x, y, 0);
}

void DrawWIND(const TForm1& form) {
  const int SW = ScreenW;
  // The bezel lies under the letters and dots, so the one that is lit shows
  // at once whatever the field holds there; a set without it shows the
  // rose alone.
  if (form.Sprite && frRoseBezel < form.Sprite->FrameCount) DrawFrame(form, frRoseBezel, SW - 122, 6);
  DrawFrame(form, frWindRoses + CurPlayer, SW - 103, 25);
  TCanvas& canvas = form.Surface->GetCanvas();
  canvas.SetFontSize(12);
  canvas.SetFontStyle(fsBold);
  canvas.SetBrushStyle(bsClear);
  for (const TRoseLetter& letter : RoseLetters) {
    const bool toward = Wind == letter.Breeze || Wind == letter.Storm;
    canvas.SetFontColor(toward ? White : Silver);
    canvas.TextOut(SW - letter.FromRight, letter.Y, letter.Text);
  }

  canvas.SetFontSize(9);
  const char* label = Wind == WindCalm ? "CALM" : Wind < 0 ? "STORM" : "WIND";
  const int x = SW - 64 - canvas.TextWidth(label) / 2;
  canvas.SetFontColor(Black);
  canvas.TextOut(x + 1, 59, label);
  canvas.SetFontColor(White);
  canvas.TextOut(x, 58, label);

  canvas.SetFontStyle(0);
  canvas.SetBrushColor(White);
  for (const TRoseDot& dot : RoseDots) {
    if (Wind == dot.Breeze || Wind == dot.Storm) {
      canvas.Ellipse({SW - dot.Left, dot.Top, SW - dot.Right, dot.Bottom});
    }
  }
}

void DrawWINDOW(const TForm1& form, int W, int H) {
  const int x0 = (ScreenW - 64 * W) / 2;
  const int y0 = (ScreenH - 64 * H) / 2;
  TCanvas& canvas = form.Surface->GetCanvas();
  for (int j = 1; j <= H; ++j) {
    for (int i = 1; i <= W; ++i) {
      const int x = x0 + 64 * (i - 1), y = y0 + 64 * (j - 1);
      if (form.ImageFon) {
        const int sx = 64 * (i % 8), sy = 64 * (j % 5);
        canvas.CopyRect({x, y, x + 64, y + 64}, form.ImageFon->Canvas(), {sx, sy, sx + 64, sy + 64});
      }
      int dx = 0, dy = 0;
      const int p = GetNomRamki(i, j, W + 3, H + 3, dx, dy);
      if (p >= 0) DrawFrame(form, frBorder + p, x + dx, y + dy);
    }
  }
  if (H > 2) DrawFrame(form, frBorderLeft, x0 - 20, y0 + 64 * (H - 2) + 16);
  DrawFrame(form, frBorderTop, x0 + 64 * (W - 2) + 20, y0 - 16);
  DrawFrame(form, frBorderBottom, x0 + 64 * (W - 2) + 20, y0 + 64 * (H - 1) + 16);
  DrawFrame(form, frBorderRight, x0 + 64 * (W - 1) + 20, y0 + 64 * (H - 2) + 16);
}

int GetNomRamki(int i, int j, int W3, int H3, int& dx, int& dy) {
  // The window is W3 - 3 by H3 - 3 tiles; every rule that matches overrides
  // the ones before it.
  const int W = W3 - 3, H = H3 - 3;
  struct TRule {
    bool Matches;
    int Piece, Dx, Dy;
  };
  // clang-format off
  const TRule rules[] = {
    // tile                          piece  dx   dy
    {i == 1 && j == 1,                 0,  -20, -16},
    {i == 1 && 1 < j && j < H,         1,  -20, -16},
    {i == 1 && j == H3 - 5,            2,  -20, -16},
    {i == 1 && j == H,                 3,  -20,  16},
    {1 < i && i < W && j == 1,         4,  -20, -16},
    {1 < i && i < W && j == H,         5,  -20,  16},
    {i == W && j == 1,                 6,   20, -16},
    {i == W && j == 2,                 7,   20, -16},
    {i == W && 2 < j && j < H,         8,   20, -16},
    {i == W && j == H,                 9,   20,  16},
  };
  // clang-format on
  int piece = -1;
  for (const TRule& rule : rules) {
    if (!rule.Matches) continue;
    piece = rule.Piece;
    dx = rule.Dx;
    dy = rule.Dy;
  }
  return piece;
}

void FillColor(const TForm1& form, int left, int top, int right, int bottom, TColor color) {
  TCanvas& canvas = form.Surface->GetCanvas();
  canvas.SetBrushColor(color);
  canvas.FillRect({left, top, right, bottom});
}

void OutLineText(const TForm1& form, int x, int& y, const std::string& text, TColor color) {
  TCanvas& canvas = form.Surface->GetCanvas();
  canvas.SetFontColor(color);
  canvas.TextOut(x, y, text);
  y += canvas.TextHeight("A");
}

void DrawKV(const TForm1& form, int c, int r, int x, int y, int copies) {
  if (c < 0 || c >= MaxKVCols || r < 0 || r >= MaxKVRows) return;
  const uint16_t t = KVGrid[c][r];
  DrawFrame(form, ClassicTileFrame(t, RipplePhase(t, copies + 1)), x, y);
}

void ReDrawOBJ(const TForm1& form, int n) {
  if (n < 1 || n > ButtonCount) return;
  const int s = BtnState[n];
  DrawFrame(form, ButtonFrame(n, s % frButtonLooks), PanelX + Buttons[n].DrawX, PanelTop() + Buttons[n].DrawY);
}
