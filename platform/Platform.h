// The game's window on the machine: clocks, the message pump, message boxes,
// the hint window, the immediate redraw and the sound cues. The game calls only
// this; platform/sdl implements it on a real window, platform/scripted for tests.
#pragma once

#include <cstdint>
#include <string>

class TPlatform {
public:
  virtual ~TPlatform() = default;

  // System tick count in milliseconds (wraps like the old 32-bit count).
  virtual uint32_t TickCount() = 0;
  // Milliseconds on a clock that never runs backwards, not even at midnight.
  // WaitSec measures its pauses on it.
  virtual int64_t SteadyMs() = 0;
  // A value that differs from run to run, for seeding a new game's dice.
  virtual uint64_t ClockSeed() = 0;

  // Handle every message waiting in the queue (input, paints, timers, ticks).
  virtual void ProcessMessages() = 0;
  // Sleep until a message arrives or the steady clock reaches untilMs,
  // whichever comes first; may return early.
  virtual void WaitForMessage(int64_t untilMs) = 0;

  // A modal box with an OK button.
  virtual void MessageBox(const std::string& caption, const std::string& text) = 0;

  // The little hint window above a panel button.
  virtual int HintTextWidth(const std::string& text) = 0;
  virtual void ShowHint(int left, int top, int right, int bottom, const std::string& text) = 0;
  virtual void HideHint() = 0;

  // Redraw the screen from the game state and put it on the window at once,
  // without waiting for the next game tick (a sinking ship shows its wreck).
  virtual void RedrawNow() = 0;

  // Sound effect n (0..5) was asked for.
  virtual void PlayWave(int n) = 0;

  // The screen's size in pixels (the window covers it from (0, 0)).
  virtual void ScreenSize(int& width, int& height) = 0;
  // Where the pointer is, in screen pixels.
  virtual void PointerPos(int& x, int& y) = 0;
  // The full path of the running program file.
  virtual std::string ProgramPath() = 0;
  // The time of day as text, "hh:mm:ss".
  virtual std::string TimeText() = 0;
  // The surface changed: paint the window soon (FormPaint).
  virtual void Invalidate() = 0;
  // Close the main window: the message loop ends once the current message is
  // handled.
  virtual void CloseMainWindow() = 0;
};

// "hh:mm:ss" of the local time of day, for platforms that have a real clock.
std::string LocalTimeText();

// The platform in use. Until one is installed a quiet stand-in answers:
// a real steady clock, message boxes on standard error, nothing drawn or heard.
TPlatform& Platform();
// Installs p (not owned); nullptr goes back to the stand-in.
void SetPlatform(TPlatform* p);
