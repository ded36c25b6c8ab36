// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the form's screen and puts it on the window, with the hint over it,
// doing as little as the frame allows. A screen whose inputs are as they were
// when it was last drawn is not drawn again (ScreenInputs.h). A frame equal
// to the one the window shows is not sent; one that differs in places is sent
// only there, when the window takes parts of frames: most game ticks change a
// few rows of ripples, and sending the whole frame costs far more than
// drawing it (on a machine without a graphics card, most of the game's
// processor time).
//
// The sea at rest changes only its ripples, and the same ones over and over:
// the phases go round, so after a few ticks the grid comes back to a state
// it has shown before. While nothing but the ripples moves, the painter
// keeps each step from one grid to the next as it was found by drawing and
// comparing (the changed runs and their pixels); when a step comes round
// again it puts those pixels into the surface and hands those runs to the
// window, with no drawing and no comparing. Kept steps are the drawing's own
// result, so the picture is the one a full redraw gives, whatever lies over
// the sea; anything else that changes forgets them.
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
  void Forget() {
    Inputs.Forget();
    ForgetSteps();
    Quiet = false;
  }
  // The last redraw found nothing changed since the one before: the screen
  // animates nothing, and the ticks may wait for an event.
  bool Still() const { return Quiet; }

  // Puts the surface on the window where it differs from what the window
  // shows. exposed: the window lost its picture, so all of it goes out.
  void Paint(bool exposed);

  int Sent = 0;       // frames put on the window
  int Unchanged = 0;  // paints that found the window showing the frame already
  int Drawn = 0;      // screens drawn by Redraw
  int NotDrawn = 0;   // Redraw calls that found nothing changed
  int Replayed = 0;   // ripple steps put on the surface and the window from what was kept

  // The spans the last replayed step handed to the window.
  const std::vector<TPictureSpan>& LastSpans() const { return Spans; }

private:
  // One step of the ripples from the grid the window showed to the next:
  // the runs that changed and their pixels, run after run.
  struct TRippleStep {
    int From, To;  // in Grids
    std::vector<TPictureSpan> Spans;
    std::vector<uint8_t> Pixels;
  };
  void ForgetSteps();
  // The kept step from the grid the window shows to grid (in Grids); -1
  // when none.
  int StepTo(int grid) const;
  // Where grid stands in Grids, taken in when new; -1 when Grids is full.
  int GridIn(const std::vector<uint16_t>& grid);
  // Puts a kept step's pixels into the surface.
  void PutStep(const TRippleStep& step);
  // Compares the surface with Shown like TakeChanges, keeping what changed
  // as a new step, and sends its spans.
  bool LearnStep();

  // Shown is brought up to the window's frame only when it is compared
  // with: while kept steps go round it lags by the steps in Behind.
  void ShownBehindBy(int step);
  void CatchUpShown();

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

  std::vector<TRippleStep> Steps;            // while only the ripples move
  std::vector<std::vector<uint16_t>> Grids;  // the land grids met while only the ripples moved
  int DrawnGrid = -1;                        // the grid the surface shows, in Grids; -1 unknown
  int ShownGrid = -1;                        // the grid Shown holds; -1 when Shown is not a drawn frame
  int Pending = -1;                          // the kept step put on the surface, to be sent
  bool Learning = false;                     // the surface differs from Shown by a ripple step only
  bool Quiet = false;                        // the last redraw found nothing changed
  std::vector<TPictureSpan> Spans;
  std::vector<int> Behind;  // kept steps the window took and Shown has not, in order
  int ShownHolds = -1;      // the grid Shown holds while it lags
};
