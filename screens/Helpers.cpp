// SPDX-License-Identifier: GPL-3.0-or-later
// The small drawing operations the screens are built from: the framed
// windows and their border pieces, filled boxes and lines of text, the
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

}  // namespace

// The frame must be selected before Draw, and the sprite stays on it after the call. Without a
// sprite set or a surface nothing is drawn.
void DrawFrame(const TForm1& form, int n, int x, int y) {
  if (!form.Sprite || !form.Surface) return;
  form.Sprite->SelectFrame(n);
  form.Sprite->Draw(*form.Surface, x, y, 0);
}

void DrawWINDOW(const TForm1& form, int W, int H) { DrawWINDOW(form, W, H, WindowOrigin({W, H})); }

void DrawWINDOW(const TForm1& form, int W, int H, TPoint origin) {
  const int x0 = origin.X, y0 = origin.Y;
  TCanvas& canvas = form.Surface->GetCanvas();
  for (int j = 1; j <= H; ++j) {
    for (int i = 1; i <= W; ++i) {
      const int x = x0 + 64 * (i - 1), y = y0 + 64 * (j - 1);
      if (form.ImageFon) {
        // i and j start at 1, so the first tile takes the background from (64, 64); the picture
        // repeats every 8 columns and 5 rows, and column 8 wraps to sx = 0.
        const int sx = 64 * (i % 8), sy = 64 * (j % 5);
        canvas.CopyRect({x, y, x + 64, y + 64}, form.ImageFon->Canvas(), {sx, sy, sx + 64, sy + 64});
      }
      int dx = 0, dy = 0;
      // GetNomRamki expects both sizes 3 larger and takes the 3 off again. Inner tiles give -1 and
      // get no border piece.
      const int p = GetNomRamki(i, j, W + 3, H + 3, dx, dy);
      if (p >= 0) DrawFrame(form, frBorder + p, x + dx, y + dy);
    }
  }
  // The side's bottom piece shifts 16 down, the one above it 16 up. With H = 5 they start at y0 +
  // 176 and y0 + 272, 96 apart instead of 64, and this extra piece at y0 + 208 bridges them. With
  // H = 2 it would fall over the top left corner.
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
  // No early exit: in a window 2 tiles high the bottom right tile matches pieces 7 and 9, and the
  // later one must win. Without a match dx and dy keep the caller's values.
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
  // Measuring a fixed letter makes an empty line take as much room as a full one.
  y += canvas.TextHeight("A");
}

void DrawKV(const TForm1& form, int c, int r, int x, int y, int copies) {
  if (c < 0 || c >= MaxKVCols || r < 0 || r >= MaxKVRows) return;
  const uint16_t t = KVGrid[c][r];
  DrawFrame(form, ClassicTileFrame(t, RipplePhase(t, copies + 1)), x, y);
}

void ReDrawOBJ(const TForm1& form, int n) {
  if (n < 1 || n > ButtonCount) return;
  // States frButtonLooks apart share a picture.
  const int s = BtnState[n];
  DrawFrame(form, ButtonFrame(n, s % frButtonLooks), PanelX + Buttons[n].DrawX, PanelTop() + Buttons[n].DrawY);
}
