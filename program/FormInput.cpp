// SPDX-License-Identifier: GPL-3.0-or-later
// The form's mouse and key handlers on the application's translated events.
#include "game/Form1.h"
#include "platform/sdl/SdlApplication.h"
#include "program/Program.h"

// Passes the application's mouse and key events on to the form's handlers. The callbacks hold the
// form by reference, so it must outlive their use, and RunForm wraps OnKeyUp afterwards, so this
// has to run first.
void ConnectInput(TForm1& form, TSdlApplication& app) {
  app.OnMouseDown = [&form](TMouseButton b, TShiftState s, int x, int y) { form.FormMouseDown(b, s, x, y); };
  app.OnMouseUp = [&form](TMouseButton b, TShiftState s, int x, int y) { form.Form1MouseUp(b, s, x, y); };
  app.OnMouseMove = [&form](TShiftState s, int x, int y) { form.FormMouseMove(s, x, y); };
  app.OnKeyDown = [&form](TKeyCode key, TShiftState s) { form.FormKeyDown(key, s); };
  app.OnKeyUp = [&form](TKeyCode key, TShiftState s) { form.FormKeyUp(key, s); };
}
