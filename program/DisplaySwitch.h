// SPDX-License-Identifier: GPL-3.0-or-later
// The display changed while playing: Alt+Enter between a window and full
// screen, and a new "Picture size" in the Options. Each is planned as a
// start of the game would plan it (DisplayPlan.h), and the game lays itself
// out for the new picture, the presenter fits it, and the whole frame goes
// out anew.
#pragma once

#include <functional>
#include <string>

class TForm1;
class TFormPainter;
class TSdlPlatform;
class TSdlPresenter;

class TDisplaySwitch {
public:
  // windowW x windowH: the picture of the window to switch to or keep (0 x 0
  // the default window's); shown: the picture size the presenter shows now,
  // as the player chose it (0 automatic).
  // The game is told what Auto gives (AutoPictureSize) from the start.
  TDisplaySwitch(TForm1& form, TSdlPlatform& platform, TSdlPresenter& presenter, TFormPainter& painter, int windowW,
                 int windowH, int shown);

  // Alt+Enter: full screen planned for the desktop, or back to the window's
  // own picture; where the desktop cannot give that plan, the picture keeps
  // its size and is only fitted anew.
  void Toggle();
  // Call on every idle step: a picture size the player chose in the Options
  // is shown at once.
  void Idle();

  // Where a switch's plan was refused, told once per refusal.
  std::function<void(const std::string&)> OnRefused;

private:
  // Tells the game the size Auto gives in the mode (a window or not) on this desktop.
  void TellAutoSize(bool windowed, int desktopW, int desktopH);
  // Plans the mode (a window or not) at the chosen size; true with the game
  // laid out for it and the presenter given it.
  bool Replan(bool windowed, int& windowW, int& windowH);

  TForm1& Form;
  TSdlPlatform& Plat;
  TSdlPresenter& Presenter;
  TFormPainter& Painter;
  int WindowW, WindowH;
  int Shown;
  int WindowSize = -1;  // the picture size the window last showed; -1 while there was none
};
