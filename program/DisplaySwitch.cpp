// SPDX-License-Identifier: GPL-3.0-or-later
// Switching the display while playing.
#include "program/DisplaySwitch.h"

#include <string>

#include "game/Form1.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlPresenter.h"
#include "program/DisplayPlan.h"
#include "program/FormPainter.h"

// Replans the picture while the game runs, on a toggle between window and full screen or when Idle
// finds PictureSize different from Shown. Both go through Replan, which touches the form, the
// platform and the presenter's picture only once a plan is accepted; the caller then changes the
// window itself. An accepted plan also updates Shown, so a toggle leaves Idle nothing to redo.
TDisplaySwitch::TDisplaySwitch(TForm1& form, TSdlPlatform& platform, TSdlPresenter& presenter, TFormPainter& painter,
                               int windowW, int windowH, int shown)
    : Form(form),
      Plat(platform),
      Presenter(presenter),
      Painter(painter),
      WindowW(windowW),
      WindowH(windowH),
      Shown(shown) {
  int desktopW = 0, desktopH = 0;
  if (Presenter.DesktopSize(desktopW, desktopH)) TellAutoSize(Presenter.Windowed(), desktopW, desktopH);
}

void TDisplaySwitch::TellAutoSize(bool windowed, int desktopW, int desktopH) {
  TDisplayPlan plan;
  std::string error;
  AutoPictureSize = PlanSwitch(windowed, 0, WindowW, WindowH, desktopW, desktopH, plan, error) ? plan.Percent : 100;
}

// AutoPictureSize is refreshed even when the plan is then refused. Without a desktop size this
// returns false and OnRefused is not called.
bool TDisplaySwitch::Replan(bool windowed, int& windowW, int& windowH) {
  int desktopW = 0, desktopH = 0;
  if (!Presenter.DesktopSize(desktopW, desktopH)) return false;
  TellAutoSize(windowed, desktopW, desktopH);
  TDisplayPlan plan;
  std::string error;
  if (!PlanSwitch(windowed, PictureSize, WindowW, WindowH, desktopW, desktopH, plan, error) ||
      plan.LogicalW < kMinPictureW || plan.LogicalH < kMinPictureH) {
    if (OnRefused) OnRefused(error.empty() ? "the desktop is smaller than the game's least picture" : error);
    return false;
  }
  Plat.PictureW = plan.LogicalW;
  Plat.PictureH = plan.LogicalH;
  Form.ResizeScreen(plan.LogicalW, plan.LogicalH);
  Presenter.SetPicture(plan.LogicalW, plan.LogicalH, plan.Percent);
  Shown = PictureSize;
  windowW = plan.WindowW;
  windowH = plan.WindowH;
  // The surface was made anew: the next frame is drawn whole.
  Painter.Forget();
  return true;
}

// The mode changes even when Replan refuses. Leaving a window at 150, choosing 200 in full screen
// and coming back finds 150 != 200, so the planned size is passed; with the choice unchanged, 0 x
// 0 is.
void TDisplaySwitch::Toggle() {
  const bool toWindow = !Presenter.Windowed();
  if (!toWindow) WindowSize = PictureSize;
  int w = 0, h = 0;
  const bool planned = Replan(toWindow, w, h);
  // The window comes back at the size it had, unless it never was one or
  // the picture size changed since.
  const bool planSize = planned && toWindow && WindowSize != PictureSize;
  Presenter.ToggleWindowed(planSize ? w : 0, planSize ? h : 0);
  if (toWindow) WindowSize = PictureSize;
}

void TDisplaySwitch::Idle() {
  if (PictureSize == Shown) return;
  int w = 0, h = 0;
  if (!Replan(Presenter.Windowed(), w, h)) {
    Shown = PictureSize;  // refused once, said once
    return;
  }
  if (Presenter.Windowed()) Presenter.ResizeWindow(w, h);
}
