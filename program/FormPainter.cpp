// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the form's screen and sending its frames to the window.
#include "program/FormPainter.h"

#include <algorithm>
#include <cstring>

#include "game/Form1.h"
#include "platform/sdl/SdlPlatform.h"
#include "program/HintBox.h"
#include "screens/Screens.h"

namespace {

// The part of the surface FormPaint puts on the window.
void ScreenPart(const TDrawSurface& surface, int& w, int& h) {
  w = std::clamp(ScreenW, 0, surface.Width);
  h = std::clamp(ScreenH, 0, surface.Height);
}

}  // namespace

TFormPainter::TFormPainter(TForm1& form, TSdlPlatform& platform) : Form(form), Plat(platform) {
  // The film's line is drawn from the film being watched, not the state; the
  // banner, the splash and the game's end from the form's own notes, the
  // title's lit item from the keyboard's.
  Inputs.Extra = [&form] {
    return (form.Movie ? form.Movie->StatusText() : std::string()) + form.NoticesShown() + " " +
           std::to_string(form.TitleFocus);
  };
}

void TFormPainter::Redraw() {
  if (!Inputs.Changed()) {
    ++NotDrawn;
    return;
  }
  ReDrawIsland(Form);
  ++Drawn;
}

void TFormPainter::Paint(bool exposed) {
  if (!Form.Surface) {
    Form.FormPaint();
    return;
  }
  const TSdlPlatform::THint& hint = Plat.Hint();
  if (!hint.Shown) {
    Send(exposed);
    return;
  }
  TDrawSurface& surface = *Form.Surface;
  const TRect box = HintBoxRect(surface.GetCanvas(), hint.Left, hint.Top, hint.Right, hint.Bottom, hint.Text);
  PresentWithHint(surface, box, hint.Text, [this, exposed] { Send(exposed); });
}

void TFormPainter::Send(bool exposed) {
  const TDrawSurface& surface = *Form.Surface;
  const TPaletteHandle palette = surface.GetPalette();
  int w, h;
  ScreenPart(surface, w, h);
  const bool whole = exposed || !HaveShown || !palette || w != ShownW || h != ShownH ||
                     std::memcmp(palette->Entries, ShownPalette.Entries, sizeof ShownPalette.Entries) != 0;
  ShownW = w;
  ShownH = h;
  Shown.resize(size_t(w) * size_t(h));
  if (whole) {
    for (int y = 0; y < h; ++y) std::copy_n(surface.ScanLines[y], w, &Shown[size_t(y) * w]);
    Form.FormPaint();
  } else {
    // Only what changed: the presenter converts it as it finds it; any other
    // window takes the whole frame.
    const bool changed =
        Window ? Window->PresentChanges(*surface.Bitmap, w, h, Shown.data(), palette.get()) : TakeChanges();
    if (!changed) {
      ++Unchanged;
      return;
    }
    if (!Window) Form.FormPaint();
  }
  HaveShown = palette != nullptr;
  if (palette) ShownPalette = *palette;
  ++Sent;
}

bool TFormPainter::TakeChanges() {
  const TDrawSurface& surface = *Form.Surface;
  bool any = false;
  for (int y = 0; y < ShownH; ++y)
    any |= TakeRowChanges(surface.ScanLines[y], &Shown[size_t(y) * ShownW], ShownW, [](int, int) {});
  return any;
}
