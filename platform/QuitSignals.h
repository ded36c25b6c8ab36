// SPDX-License-Identifier: GPL-3.0-or-later
// The program asked from outside to end: SIGTERM, SIGINT and SIGHUP (a
// session logging out, Ctrl+C, a terminal closed). The signal only notes the
// request; the message loop turns it into a close of the window, so the game
// ends as after "Exit": the film is written and the program ends well. A
// second SIGTERM or SIGINT while the first is being carried out ends the
// program at once with status 1, though never in the middle of a file written
// on the way out (TExitWrite): that is finished first.
//
// A box of the desktop's own (the platform's message box before the picture
// exists) runs in a child process that the box's library forks. Every child
// starts with the signals' default handling, so that a quit reaches it; the
// box's child (TSystemBoxShown) also dies with the program, and the program
// ends it when a quit signal comes, since the program waits for it.
#pragma once

// Takes over the three signals for the rest of the run, and ignores SIGXFSZ
// so that a write past the file-size limit fails (EFBIG) instead of ending
// the program; children get its default back. Call once, early, before any
// thread starts; later calls do nothing.
void CatchQuitSignals();

// A quit signal came since the start (or since ForgetQuitSignals).
bool QuitSignalled();
// True once for each quit signal not yet taken: the message loop closes the
// window when it takes one.
bool TakeQuitSignal();
// For tests: as if no quit signal had come.
void ForgetQuitSignals();

// While one lives, the program is writing a file that must not be cut off (the
// film, the settings): a second quit signal ends the program only once it is
// gone.
class TExitWrite {
public:
  TExitWrite();
  ~TExitWrite();
  TExitWrite(const TExitWrite&) = delete;
  TExitWrite& operator=(const TExitWrite&) = delete;
};

// While one lives, the platform's own box is up: the child process forked for
// it dies with the program, and is ended when a quit signal comes.
class TSystemBoxShown {
public:
  TSystemBoxShown();
  ~TSystemBoxShown();
  TSystemBoxShown(const TSystemBoxShown&) = delete;
  TSystemBoxShown& operator=(const TSystemBoxShown&) = delete;
};
