// Puts the form's surface on the window, with the hint over it. A frame equal
// to the one the window shows already is not sent again: at rest every tick
// repaints the same picture, and sending a frame to the screen costs far more
// than drawing it (on a machine without a graphics card, most of the game's
// processor time).
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/DrawSurf.h"

class TForm1;
class TSdlPlatform;

class TFormPainter {
public:
  TFormPainter(TForm1& form, TSdlPlatform& platform) : Form(form), Plat(platform) {}

  // exposed: the window lost its picture, so the frame goes out even when it
  // did not change.
  void Paint(bool exposed);

  int Sent = 0;       // frames put on the window
  int Unchanged = 0;  // paints that found the window showing the frame already

private:
  void Send(bool exposed);
  bool SameAsShown() const;
  void Remember();

  TForm1& Form;
  TSdlPlatform& Plat;
  // The screen's part of the surface and its colours as last sent.
  std::vector<uint8_t> Shown;
  int ShownW = 0, ShownH = 0;
  TLogPalette ShownPalette;
  bool HaveShown = false;
};
