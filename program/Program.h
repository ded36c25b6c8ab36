// SPDX-License-Identifier: GPL-3.0-or-later
// The program: the start-up checks, the window, the main form and the message
// loop that drives it, and the way out.
#pragma once

class TForm1;
class TFormPainter;
class TPresentTarget;
class TSdlApplication;
class TSdlPlatform;

// Connects the created form to the machine: the window it paints into
// (through painter, a painter of this form, which also draws the screen as
// the form's OnRepaint), the immediate redraw, the hint's measure, the idle
// handler and when it is next due, the hint timer, closing, and the form's
// mouse and key handlers. The painter sends whole frames through window
// until it is shown a presenter to send the changed rows to (ShowOn).
void ConnectForm(TForm1& form, TSdlPlatform& platform, TSdlApplication& app, TPresentTarget& window,
                 TFormPainter& painter);

// Passes the translated mouse and key events to the form's handlers.
void ConnectInput(TForm1& form, TSdlApplication& app);

// The whole run, from the command line and the single-instance guard to
// SDL's end; the program's exit status: 0 after a normal run, for --help and
// for a second copy, 1 when the start was refused (narrow screen, missing
// data file) or SDL could not open a window, 2 for a command line that
// cannot be followed.
int RunTidereach(int argc, char* const* argv);
