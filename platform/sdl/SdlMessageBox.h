// SPDX-License-Identifier: GPL-3.0-or-later
// The message and question boxes on the real window, drawn in the game's own
// style over the picture like the file dialogs: a parchment box in a dark
// frame, the caption, the text wrapped to the box (its detail, after
// MessageDetailMark, below it in a smaller, dimmer font), and one button per
// answer ("Ok" for a message). The first answer is the default: Enter takes the
// ringed button, which the arrow keys and Tab move along the row. Escape
// answers as the box was told (a message's Ok; a question is dismissed). A
// button acts when released over itself, and Enter and Escape when released,
// having been pressed while the box was open, so that neither the click nor
// the key that brought the box up answers it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "graphics/Canvas.h"
#include "graphics/DrawSurf.h"
#include "platform/sdl/SdlTypes.h"

// text broken into lines no wider than width pixels in the canvas's font: at
// its own line ends, then between words; a word wider than a line alone (a
// long path) is broken inside, after a '/', '-', '_' or '.' where one comes
// late enough in the line.
std::vector<std::string> WrapText(TCanvas& canvas, const std::string& text, int width);

class TMessageBoxDialog {
public:
  // answers: the buttons, left to right; escape: what Escape answers (an
  // answer's index, or -1). The box stands in the middle of a screen of
  // screenW x screenH pixels.
  TMessageBoxDialog(const std::string& caption, const std::string& text, const std::vector<std::string>& answers,
                    int escape, int screenW, int screenH, TCanvas& canvas);

  // One event: false while the box stays open; true once answered, with
  // Chosen the answer.
  bool Handle(const SDL_Event& event);
  int Chosen = -1;

  void Draw(TCanvas& canvas) const;

  // Layout, for drawing and for tests that click.
  TRect Bounds() const { return Box; }
  TRect ButtonRect(int i) const { return Buttons[size_t(i)]; }
  int ButtonCount() const { return static_cast<int>(Buttons.size()); }
  // The button at (x, y), or -1.
  int ButtonAt(int x, int y) const;
  // The text as the box shows it, one line each.
  const std::vector<std::string>& Lines() const { return Shown; }
  int TextTop() const { return TextY; }
  int LineHeight() const { return LineH; }
  // The detail below the text, one line each, in its smaller font.
  const std::vector<std::string>& DetailLines() const { return Detail; }
  int DetailTop() const { return DetailY; }
  int DetailLineHeight() const { return DetailLineH; }

  int Default = 0;  // the button Enter takes, ringed
  int Hover = -1;   // the button under the pointer

private:
  void MoveDefault(int step);

  std::string Caption;
  std::vector<std::string> Answers, Shown, Detail;
  int Escape;
  TRect Box;
  std::vector<TRect> Buttons;
  int TextY = 0, LineH = 0, DetailY = 0, DetailLineH = 0;
  int Pressed = -1;  // the button the left button went down on
  bool EnterDown = false, EscapeDown = false;
};

// Runs the box over the surface until it is answered; present puts the
// surface on the window, and the picture is as it was once the box is gone.
// Returns the answer; a request to quit answers escape and stays queued for
// the main loop.
int RunMessageBox(TDrawSurface& surface, const std::string& caption, const std::string& text,
                  const std::vector<std::string>& answers, int escape, const std::function<void()>& present);
