// SPDX-License-Identifier: GPL-3.0-or-later
// The application's message loop on SDL: SDL's events become calls of the
// form's handlers (mouse, keys, paint, close), an empty queue runs the idle
// handler and the repeating timer, and a pending paint is carried out. Between
// idle steps the loop sleeps until the next event or until the idle step has
// work again (the next game tick, the timer), whichever comes first, so a
// player thinking costs next to nothing. The same step runs inside every
// nested pump (TSdlPlatform::ProcessMessages), and the pauses inside actions
// sleep the same way (TSdlPlatform::WaitForMessage), so they stay live.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/Input.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlTypes.h"

// SDL's mouse button (SDL_BUTTON_LEFT ...) as the form's; false for buttons
// the form has no name for (the side buttons).
bool MouseButtonFromSdl(uint8_t button, TMouseButton& result);
// The modifier keys of an SDL key modifier set and the buttons of an SDL
// button mask (SDL_BUTTON_LMASK ...), as one modifier set.
TShiftState ShiftFromSdl(uint16_t keyMods, uint32_t buttonMask);
// The key code of an SDL key; VK_NONE for keys the game has no code for.
TKeyCode KeyFromSdl(const SDL_Keysym& key);

// A second start of the game asks for the window to come to the front. The
// call comes on the single-instance guard's thread: the request is an event
// posted to the queue, which wakes the loop however long it would sleep, and
// the loop that takes it (the main loop, a pause's, a box's) raises the
// window. The event's type is made by the first TSdlApplication; before
// that, requests are dropped.
// The request for window, to be called on any thread.
std::function<void()> RaiseRequester(SDL_Window* window);
// When event is such a request: its window comes to the front, restored when
// it was minimised, and true.
bool TakeRaiseRequest(const SDL_Event& event);

class TSdlApplication {
public:
  // Takes over platform's event and idle hooks until destroyed.
  explicit TSdlApplication(TSdlPlatform& platform);
  ~TSdlApplication();
  TSdlApplication(const TSdlApplication&) = delete;
  TSdlApplication& operator=(const TSdlApplication&) = delete;

  // The form's handlers; any may stay empty.
  std::function<void(TMouseButton, TShiftState, int x, int y)> OnMouseDown, OnMouseUp;
  std::function<void(TShiftState, int x, int y)> OnMouseMove;
  std::function<void(TKeyCode, TShiftState)> OnKeyDown, OnKeyUp;
  // Told before each of those handlers is called for an event.
  std::function<void()> OnInput;
  // Copies the picture to the window whenever the platform was invalidated;
  // exposed when the window lost what it showed (uncovered, shown again, its
  // renderer reset) and the whole picture must be put back.
  std::function<void(bool exposed)> OnPaint;
  // The queue is empty.
  std::function<void()> OnIdle;
  // The window manager (or Alt+F4, or a quit signal through the platform's
  // pump) asks the window to close.
  std::function<void()> OnClose;
  // Alt+Enter: between a window and the whole screen. Its keys reach no
  // other handler.
  std::function<void()> OnToggleWindowed;
  // A repeating timer: while TimerEnabled says so, OnTimer runs every
  // TimerIntervalMs, the first time one interval after it was enabled.
  std::function<bool()> TimerEnabled;
  std::function<void()> OnTimer;
  int TimerIntervalMs = 200;
  // When the idle handler next has work, on the platform's steady clock
  // (SteadyMs); without it the idle step is due every millisecond.
  std::function<int64_t()> IdleDueMs;

  // Runs the loop until the platform's CloseRequested is set: the events and
  // the idle step, then a sleep until the next event or NextDueMs.
  void Run();
  // When the idle step next has something to do: the idle handler's work,
  // the timer's call, or now for a paint still pending.
  int64_t NextDueMs() const;
  // One event, translated for the handlers.
  void HandleEvent(const SDL_Event& event);
  // The idle step: idle handler, timer, pending paint.
  void Idle();

  // The mouse buttons held, as the button events told them.
  TShiftState ButtonsHeld() const { return Held; }

private:
  TShiftState Shift() const;  // keys now and buttons held
  void StepTimer();

  TSdlPlatform& Plat;
  TShiftState Held = 0;
  bool SwallowReturnUp = false;  // the Enter of an Alt+Enter is still down
  int64_t TimerDue = -1;         // steady ms of the next timer call; -1 while off
};
