// Sending the form's frames to the window.
#include "program/FormPainter.h"

#include <algorithm>
#include <cstring>

#include "game/Form1.h"
#include "platform/sdl/SdlPlatform.h"
#include "program/HintBox.h"

namespace {

// The part of the surface FormPaint puts on the window.
void ScreenPart(const TDrawSurface& surface, int& w, int& h) {
  w = std::clamp(ScreenW, 0, surface.Width);
  h = std::clamp(ScreenH, 0, surface.Height);
}

}  // namespace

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
  if (!exposed && SameAsShown()) {
    ++Unchanged;
    return;
  }
  Remember();
  Form.FormPaint();
  ++Sent;
}

bool TFormPainter::SameAsShown() const {
  const TDrawSurface& surface = *Form.Surface;
  const TPaletteHandle palette = surface.GetPalette();
  int w, h;
  ScreenPart(surface, w, h);
  if (!HaveShown || !palette || w != ShownW || h != ShownH) return false;
  if (std::memcmp(palette->Entries, ShownPalette.Entries, sizeof ShownPalette.Entries) != 0) return false;
  for (int y = 0; y < h; ++y)
    if (std::memcmp(surface.ScanLines[y], &Shown[size_t(y) * w], size_t(w)) != 0) return false;
  return true;
}

void TFormPainter::Remember() {
  const TDrawSurface& surface = *Form.Surface;
  const TPaletteHandle palette = surface.GetPalette();
  ScreenPart(surface, ShownW, ShownH);
  Shown.resize(size_t(ShownW) * size_t(ShownH));
  for (int y = 0; y < ShownH; ++y) std::copy_n(surface.ScanLines[y], ShownW, &Shown[size_t(y) * ShownW]);
  HaveShown = palette != nullptr;
  if (palette) ShownPalette = *palette;
}
