// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the form's screen and sending its frames to the window.
#include "program/FormPainter.h"

#include <algorithm>
#include <cstring>
#include <utility>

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

// The kept ripple steps: the sea's phases go round in three, the flames'
// flicker in eight ticks, and a grid whose words hold other counts (a saved
// file's) may need a few more.
constexpr size_t kMaxSteps = 32;

// The flames' flicker, while anything on the map burns (0 while nothing
// does): the effects' own record leaves it out, and a sea at rest is not
// drawn every frame. It goes round like the ripples, so its frames are kept
// steps too.
uint16_t FlamesShown(const TForm1& form) {
  for (int i = 1; i <= MaxObjects; ++i)
    if (ShowsFire(ObjTable[i])) return static_cast<uint16_t>(1 + form.Effects.FireFlicker());
  return 0;
}

}  // namespace

TFormPainter::TFormPainter(TForm1& form, TSdlPlatform& platform) : Form(form), Plat(platform) {
  // The film's line is drawn from the film being watched, not the state; the
  // banner, the splash and the game's end from the form's own notes, the
  // title's lit item from the keyboard's; the flames' flicker while any burn
  // goes round with the ripples.
  Inputs.Extra = [&form] {
    return (form.Movie ? form.Movie->StatusText() : std::string()) + form.NoticesShown() + " " +
           std::to_string(form.TitleFocus);
  };
  Inputs.Cycle = [&form] { return FlamesShown(form); };
}

void TFormPainter::Redraw() {
  const TScreenChange change = Inputs.Change();
  Quiet = change == TScreenChange::scNone;
  if (Quiet) {
    ++NotDrawn;
    return;
  }
  const std::vector<uint16_t>& grid = Inputs.Grid();
  Pending = -1;
  Learning = false;
  if (change == TScreenChange::scOther) ForgetSteps();
  const bool fromShown = Window && ShownGrid >= 0 && DrawnGrid == ShownGrid;
  DrawnGrid = GridIn(grid);
  if (change == TScreenChange::scRipples && fromShown && DrawnGrid >= 0) {
    // Only the ripples moved, from the frame the window shows.
    if (const int step = StepTo(DrawnGrid); step >= 0) {
      PutStep(Steps[size_t(step)]);
      Spans = Steps[size_t(step)].Spans;
      Pending = step;
      ++Replayed;
      return;
    }
    Learning = Steps.size() < kMaxSteps;
  }
  ReDrawIsland(Form);
  ++Drawn;
}

void TFormPainter::ForgetSteps() {
  CatchUpShown();
  Steps.clear();
  Grids.clear();
  Pending = -1;
  Learning = false;
  DrawnGrid = ShownGrid = -1;  // what the window shows is of the screen as it was
}

int TFormPainter::StepTo(int grid) const {
  for (size_t i = 0; i < Steps.size(); ++i)
    if (Steps[i].From == ShownGrid && Steps[i].To == grid) return int(i);
  return -1;
}

int TFormPainter::GridIn(const std::vector<uint16_t>& grid) {
  for (size_t i = 0; i < Grids.size(); ++i)
    if (Grids[i] == grid) return int(i);
  if (Grids.size() > kMaxSteps) return -1;
  Grids.push_back(grid);
  return int(Grids.size() - 1);
}

void TFormPainter::PutStep(const TRippleStep& step) {
  TDrawSurface& surface = *Form.Surface;
  const uint8_t* from = step.Pixels.data();
  for (const TPictureSpan& s : step.Spans) {
    const int n = s.Right - s.Left;
    std::memcpy(surface.ScanLines[s.Row] + s.Left, from, size_t(n));
    from += n;
  }
}

void TFormPainter::ShownBehindBy(int step) {
  if (Behind.empty()) ShownHolds = ShownGrid;
  if (Steps[size_t(step)].To == ShownHolds) {
    Behind.clear();  // back at the frame Shown holds
    return;
  }
  Behind.push_back(step);
  if (Behind.size() > 2 * kMaxSteps) CatchUpShown();
}

void TFormPainter::CatchUpShown() {
  for (const int step : Behind) {
    const TRippleStep& kept = Steps[size_t(step)];
    const uint8_t* from = kept.Pixels.data();
    for (const TPictureSpan& s : kept.Spans) {
      const int n = s.Right - s.Left;
      std::memcpy(&Shown[size_t(s.Row) * ShownW + s.Left], from, size_t(n));
      from += n;
    }
  }
  Behind.clear();
}

bool TFormPainter::LearnStep() {
  const TDrawSurface& surface = *Form.Surface;
  TRippleStep step;
  step.From = ShownGrid;
  step.To = DrawnGrid;
  for (int y = 0; y < ShownH; ++y) {
    const uint8_t* row = surface.ScanLines[y];
    TakeRowChanges(row, &Shown[size_t(y) * ShownW], ShownW, [&](int l, int r) {
      step.Spans.push_back({y, l, r});
      step.Pixels.insert(step.Pixels.end(), row + l, row + r);
    });
  }
  const bool any = !step.Spans.empty();
  if (any) Window->PresentSpans(*surface.Bitmap, step.Spans, surface.GetPalette().get());
  Steps.push_back(std::move(step));
  return any;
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
  // The hint goes out over the frame and is not kept in the surface: what
  // the window then shows is no drawn frame to step from.
  Pending = -1;
  Learning = false;
  TDrawSurface& surface = *Form.Surface;
  const TRect box = HintBoxRect(surface.GetCanvas(), hint.Left, hint.Top, hint.Right, hint.Bottom, hint.Text);
  PresentWithHint(surface, box, hint.Text, [this, exposed] { Send(exposed); });
  ShownGrid = -1;
}

void TFormPainter::Send(bool exposed) {
  const TDrawSurface& surface = *Form.Surface;
  const TPaletteHandle palette = surface.GetPalette();
  int w, h;
  ScreenPart(surface, w, h);
  const bool whole = exposed || !HaveShown || !palette || w != ShownW || h != ShownH ||
                     std::memcmp(palette->Entries, ShownPalette.Entries, sizeof ShownPalette.Entries) != 0;
  if (whole) Behind.clear();  // before Shown takes another size
  ShownW = w;
  ShownH = h;
  Shown.resize(size_t(w) * size_t(h));
  const int pending = std::exchange(Pending, -1);
  const bool learning = std::exchange(Learning, false);
  if (!whole && (pending < 0 || !Window)) CatchUpShown();
  if (whole) {
    for (int y = 0; y < h; ++y) std::copy_n(surface.ScanLines[y], w, &Shown[size_t(y) * w]);
    Form.FormPaint();
  } else if (pending >= 0 && Window) {
    // A kept ripple step: its runs are all that changed. Shown takes them
    // only when it is next compared with.
    const TRippleStep& step = Steps[size_t(pending)];
    ShownBehindBy(pending);
    ShownGrid = DrawnGrid;
    if (!Window->PresentSpans(*surface.Bitmap, step.Spans, palette.get())) {
      ++Unchanged;
      return;
    }
  } else if (learning && Window) {
    const bool changed = LearnStep();
    ShownGrid = DrawnGrid;
    if (!changed) {
      ++Unchanged;
      return;
    }
  } else {
    // Only what changed: the presenter converts it as it finds it; any other
    // window takes the whole frame.
    const bool changed =
        Window ? Window->PresentChanges(*surface.Bitmap, w, h, Shown.data(), palette.get()) : TakeChanges();
    ShownGrid = DrawnGrid;
    if (!changed) {
      ++Unchanged;
      return;
    }
    if (!Window) Form.FormPaint();
  }
  if (whole) ShownGrid = DrawnGrid;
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
