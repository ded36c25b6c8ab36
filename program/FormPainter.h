// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the form's screen and puts it on the window, with the hint over it,
// doing as little as the frame allows. A screen whose inputs are as they were
// when it was last drawn is not drawn again (ScreenInputs.h). A frame equal
// to the one the window shows is not sent; one that differs in places is sent
// only there, when the window takes parts of frames: most game ticks change a
// few rows of ripples, and sending the whole frame costs far more than
// drawing it (on a machine without a graphics card, most of the game's
// processor time).
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/DrawSurf.h"
#include "platform/sdl/SdlPresenter.h"
#include "program/ScreenInputs.h"

class TForm1;
class TSdlPlatform;

class TFormPainter {
public:
  TFormPainter(TForm1& form, TSdlPlatform& platform);

  // The window that takes the changed parts of a frame. Without it every
  // frame that differs goes out whole through the form's FormPaint.
  void ShowOn(TSdlPresenter& window) { Window = &window; }

  // The form's OnRepaint: draws the screen (ReDrawIsland) unless nothing it
  // is drawn from has changed since it was last drawn.
  void Redraw();
  // The next Redraw draws in any case: something else drew on the surface,
  // or the screen is asked for at once.
  void Forget() { Inputs.Forget(); }

  // Puts the surface on the window where it differs from what the window
  // shows. exposed: the window lost its picture, so all of it goes out.
  void Paint(bool exposed);

  int Sent = 0;       // frames put on the window
  int Unchanged = 0;  // paints that found the window showing the frame already
  int Drawn = 0;      // screens drawn by Redraw
  int NotDrawn = 0;   // Redraw calls that found nothing changed

private:
  void Send(bool exposed);
  // Takes the places where the screen part of the surface differs from Shown
  // into Shown; false when nothing differed.
  bool TakeChanges();

  TForm1& Form;
  TSdlPlatform& Plat;
  TSdlPresenter* Window = nullptr;
  TScreenInputs Inputs;
  // The screen's part of the surface and its colours as last sent.
  std::vector<uint8_t> Shown;
  int ShownW = 0, ShownH = 0;
  TLogPalette ShownPalette;
  bool HaveShown = false;
};
