// SPDX-License-Identifier: GPL-3.0-or-later
// The field's marks of firing: reticles, laid shells and the refusal hint.
#include "screens/FieldTargets.h"

#include <algorithm>

#include "game/QuickFire.h"
#include "screens/Colors.h"
#include "screens/FieldMarks.h"
#include "screens/HintLook.h"
#include "screens/Screens.h"

namespace field {

namespace {

constexpr TColor ReticleInk = RGB(255, 255, 160);
constexpr TColor ShellBrass = RGB(255, 200, 0);
constexpr TColor ShellCopper = RGB(176, 88, 24);

// A dotted ring round the cell's middle with a short tick inside it at each
// quarter: light enough to leave the target itself in view.
void DrawReticle(TCanvas& canvas, int px, int py) {
  const int mx = px + 32, my = py + 32, r = 22;
  // Every other step of the midpoint circle: dots, not a line.
  int x = r, y = 0, err = 1 - r, step = 0;
  while (x >= y) {
    if (step++ % 2 == 0) {
      for (const int sx : {x, -x}) {
        for (const int sy : {y, -y}) {
          canvas.SetPixel(mx + sx, my + sy, ReticleInk);
          canvas.SetPixel(mx + sy, my + sx, ReticleInk);
        }
      }
    }
    ++y;
    if (err < 0) {
      err += 2 * y + 1;
    } else {
      --x;
      err += 2 * (y - x) + 1;
    }
  }
  for (int k = r - 6; k <= r + 3; ++k) {
    canvas.SetPixel(mx - k, my, ReticleInk);
    canvas.SetPixel(mx + k, my, ReticleInk);
    canvas.SetPixel(mx, my - k, ReticleInk);
    canvas.SetPixel(mx, my + k, ReticleInk);
  }
}

// One shell standing upright with its top-left at (x, y): 7 x 12 pixels, a
// pointed nose over a brass body and a copper band, outlined in black.
void DrawShell(const TForm1& form, int x, int y) {
  FillColor(form, x + 2, y, x + 5, y + 2, Black);
  FillColor(form, x + 1, y + 2, x + 6, y + 4, Black);
  FillColor(form, x, y + 4, x + 7, y + 12, Black);
  FillColor(form, x + 3, y + 1, x + 4, y + 2, ShellBrass);
  FillColor(form, x + 2, y + 2, x + 5, y + 4, ShellBrass);
  FillColor(form, x + 1, y + 4, x + 6, y + 9, ShellBrass);
  FillColor(form, x + 1, y + 9, x + 6, y + 11, ShellCopper);
}

}  // namespace

void DrawTargetReticles(const TForm1& form) {
  TCanvas& canvas = form.Surface->GetCanvas();
  for (const TPoint& c : ClickTargets(SelObj)) DrawReticle(canvas, CellPX(c.X), CellPY(c.Y));
}

void DrawLaidRounds(const TForm1& form) {
  const int farX = PosMod(ViewX + ViewCols, MapWidth), farY = PosMod(ViewY + ViewRows, MapHeight);
  for (int i = 1; i <= MaxObjects; ++i) {
    const TObjRec& o = ObjTable[i];
    // 10 and 11 mark a salvo being resolved: its shells have left.
    if (!HasMarks(o) || o.Owner != CurPlayer || o.Salvo < 1 || o.Salvo > 9) continue;
    if ((o.X < ViewX && farX < o.X) || (o.Y < ViewY && farY < o.Y)) continue;
    // Down the cell's right edge, over the salvo's column of boxes.
    for (int g = 0; g < o.Salvo; ++g) DrawShell(form, CellPX(o.X) + 55, CellPY(o.Y) + 4 + 13 * g);
  }
}

void DrawFieldHint(const TForm1& form) {
  if (Rejim != rjGame || form.FieldHintText.empty()) return;
  TCanvas& canvas = form.Surface->GetCanvas();
  // Below and right of the pointer's tip, as a tooltip stands; kept on the
  // screen.
  TRect box = HintBoxRect(canvas, 0, 0, 0, 18, form.FieldHintText);
  const int w = box.Right, h = box.Bottom;
  const int left = std::clamp(form.FieldHintX + 12, 0, std::max(ScreenW - w, 0));
  int top = form.FieldHintY + 20;
  if (top + h > ScreenH) top = form.FieldHintY - 8 - h;
  top = std::max(top, 0);
  box = {left, top, left + w, top + h};
  DrawHintBox(canvas, box, form.FieldHintText);
}

}  // namespace field
