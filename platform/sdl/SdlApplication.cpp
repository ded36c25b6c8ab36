// SPDX-License-Identifier: GPL-3.0-or-later
// The message loop on SDL and the translation of SDL's events.
#include "platform/sdl/SdlApplication.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdint>

// Turns SDL events into calls of the form's handlers and runs the idle step between them. The
// constructor hooks HandleEvent, Idle and NextDueMs into the platform, so nested pumps and waits
// reach the same code as Run, which alternates waiting and pumping until CloseRequested is set.
// Button events keep Held up to date, and the button and key handlers take the held buttons from
// it. Idle runs the idle handler, the timer and then a pending paint, while NextDueMs tells when
// that step is next needed. A raise request crosses threads as an SDL event whose type the
// constructor registers.
bool MouseButtonFromSdl(uint8_t button, TMouseButton& result) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      result = mbLeft;
      return true;
    case SDL_BUTTON_RIGHT:
      result = mbRight;
      return true;
    case SDL_BUTTON_MIDDLE:
      result = mbMiddle;
      return true;
    default:
      return false;
  }
}

// The KMOD masks cover the left and right key alike. Callers pass 0 for the half they don't want,
// as Shift() does for the buttons.
TShiftState ShiftFromSdl(uint16_t keyMods, uint32_t buttonMask) {
  TShiftState s = 0;
  if (keyMods & KMOD_SHIFT) s |= ssShift;
  if (keyMods & KMOD_ALT) s |= ssAlt;
  if (keyMods & KMOD_CTRL) s |= ssCtrl;
  if (buttonMask & SDL_BUTTON_LMASK) s |= ssLeft;
  if (buttonMask & SDL_BUTTON_RMASK) s |= ssRight;
  if (buttonMask & SDL_BUTTON_MMASK) s |= ssMiddle;
  return s;
}

namespace {

// Keys with a code of their own; letters, digits and F-keys are reckoned
// in KeyFromSdl.
struct TKeyRow {
  SDL_Keycode Sdl;
  TKeyCode Code;
};
// clang-format off
constexpr TKeyRow KeyTable[] = {
  // SDL key            key code
  {SDLK_BACKSPACE,      VK_BACK},
  {SDLK_TAB,            VK_TAB},
  {SDLK_RETURN,         VK_RETURN},
  {SDLK_KP_ENTER,       VK_RETURN},
  {SDLK_LSHIFT,         VK_SHIFT},
  {SDLK_RSHIFT,         VK_SHIFT},
  {SDLK_LCTRL,          VK_CONTROL},
  {SDLK_RCTRL,          VK_CONTROL},
  {SDLK_LALT,           VK_MENU},
  {SDLK_RALT,           VK_MENU},
  {SDLK_PAUSE,          VK_PAUSE},
  {SDLK_CAPSLOCK,       VK_CAPITAL},
  {SDLK_ESCAPE,         VK_ESCAPE},
  {SDLK_SPACE,          VK_SPACE},
  {SDLK_PAGEUP,         VK_PRIOR},
  {SDLK_PAGEDOWN,       VK_NEXT},
  {SDLK_END,            VK_END},
  {SDLK_HOME,           VK_HOME},
  {SDLK_LEFT,           VK_LEFT},
  {SDLK_UP,             VK_UP},
  {SDLK_RIGHT,          VK_RIGHT},
  {SDLK_DOWN,           VK_DOWN},
  {SDLK_INSERT,         VK_INSERT},
  {SDLK_DELETE,         VK_DELETE},
  {SDLK_KP_MULTIPLY,    VK_MULTIPLY},
  {SDLK_KP_PLUS,        VK_ADD},
  {SDLK_PLUS,           VK_ADD},
  {SDLK_EQUALS,         VK_ADD},       // + without Shift on most layouts
  {SDLK_MINUS,          VK_SUBTRACT},
  {SDLK_KP_MINUS,       VK_SUBTRACT},
  {SDLK_KP_PERIOD,      VK_DECIMAL},
  {SDLK_KP_DIVIDE,      VK_DIVIDE},
  {SDLK_KP_0,           VK_NUMPAD0},
  {SDLK_KP_1,           VK_NUMPAD0 + 1},
  {SDLK_KP_2,           VK_NUMPAD0 + 2},
  {SDLK_KP_3,           VK_NUMPAD0 + 3},
  {SDLK_KP_4,           VK_NUMPAD0 + 4},
  {SDLK_KP_5,           VK_NUMPAD0 + 5},
  {SDLK_KP_6,           VK_NUMPAD0 + 6},
  {SDLK_KP_7,           VK_NUMPAD0 + 7},
  {SDLK_KP_8,           VK_NUMPAD0 + 8},
  {SDLK_KP_9,           VK_NUMPAD0 + 9},
};
// clang-format on

}  // namespace

// The order of the tests matters: the digit row's scancodes come before KeyTable, so a French
// layout's 6 key, whose symbol is a minus, gives '6' and not VK_SUBTRACT. Keypad digits have
// scancodes of their own and still reach the table.
TKeyCode KeyFromSdl(const SDL_Keysym& key) {
  const SDL_Keycode k = key.sym;
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<TKeyCode>('A' + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<TKeyCode>(k);
  // The digit row by its place, for layouts whose digit keys give symbols.
  if (key.scancode >= SDL_SCANCODE_1 && key.scancode <= SDL_SCANCODE_9)
    return static_cast<TKeyCode>('1' + (key.scancode - SDL_SCANCODE_1));
  // SDL numbers the scancode of 0 after that of 9, so it falls outside the range tested above.
  if (key.scancode == SDL_SCANCODE_0) return '0';
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<TKeyCode>(VK_F1 + (k - SDLK_F1));
  for (const TKeyRow& row : KeyTable)
    if (row.Sdl == k) return row.Code;
  return VK_NONE;
}

namespace {

// Atomic because requests read it on another thread than the one that registers the type; 0 means
// none is registered yet.
std::atomic<uint32_t> RaiseEventType{0};

}  // namespace

std::function<void()> RaiseRequester(SDL_Window* window) {
  // Keeps the window's id, not its pointer: should the window be gone when the event is taken, the
  // lookup in TakeRaiseRequest gives null and nothing is touched.
  return [id = SDL_GetWindowID(window)] {
    SDL_Event event{};
    event.type = RaiseEventType.load();
    event.user.windowID = id;
    if (event.type != 0) SDL_PushEvent(&event);
  };
}

bool TakeRaiseRequest(const SDL_Event& event) {
  const uint32_t type = RaiseEventType.load();
  if (type == 0 || event.type != type) return false;
  if (SDL_Window* window = SDL_GetWindowFromID(event.user.windowID)) {
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window);
    SDL_RaiseWindow(window);
  }
  // True even when the window no longer exists, so the caller handles the event no further.
  return true;
}

TSdlApplication::TSdlApplication(TSdlPlatform& platform) : Plat(platform) {
  // On the main thread, before any request can come.
  if (RaiseEventType.load() == 0) {
    const uint32_t made = SDL_RegisterEvents(1);
    // SDL returns -1 when it has no event types left; the type then stays 0 and requests are
    // dropped.
    if (made != uint32_t(-1)) RaiseEventType.store(made);
  }
  // The hooks capture this, so the object has to stay at its address while they are set, and
  // platform must outlive it.
  Plat.OnEvent = [this](const SDL_Event& event) { HandleEvent(event); };
  Plat.OnQueueEmpty = [this] { Idle(); };
  Plat.OnIdleDue = [this] { return NextDueMs(); };
}

TSdlApplication::~TSdlApplication() {
  Plat.OnEvent = nullptr;
  Plat.OnQueueEmpty = nullptr;
  Plat.OnIdleDue = nullptr;
}

// Buttons come from Held, not from SDL's present state, so a handler sees them as they stood at
// its event in the queue.
TShiftState TSdlApplication::Shift() const { return ShiftFromSdl(SDL_GetModState(), 0) | Held; }

namespace {

// The events of the player's hands.
bool IsInput(uint32_t type) {
  return type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP || type == SDL_MOUSEMOTION || type == SDL_KEYDOWN ||
         type == SDL_KEYUP;
}

}  // namespace

void TSdlApplication::HandleEvent(const SDL_Event& event) {
  // A closing window takes no more input: a click that came with the close
  // opens no dialog that would keep the program.
  if (Plat.CloseRequested && IsInput(event.type)) return;
  if (TakeRaiseRequest(event)) return;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      TMouseButton button;
      // A side button ends here, before OnInput and without changing Held.
      if (!MouseButtonFromSdl(event.button.button, button)) break;
      // As the desktop tells it: a press counts its own button as held, a
      // release no longer does.
      const TShiftState bit = ShiftFromSdl(0, SDL_BUTTON(event.button.button));
      if (OnInput) OnInput();
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        // With left already held, pressing right makes Held ssLeft and ssRight; releasing right
        // passes ssLeft alone to OnMouseUp.
        Held |= bit;
        if (OnMouseDown) OnMouseDown(button, Shift(), event.button.x, event.button.y);
      } else {
        Held &= static_cast<TShiftState>(~bit);
        if (OnMouseUp) OnMouseUp(button, Shift(), event.button.x, event.button.y);
      }
      break;
    }
    case SDL_MOUSEMOTION:
      if (OnInput) OnInput();
      // A motion event carries its own button mask, which is used here in place of Held.
      if (OnMouseMove) OnMouseMove(ShiftFromSdl(SDL_GetModState(), event.motion.state), event.motion.x, event.motion.y);
      break;
    case SDL_KEYDOWN: {
      const SDL_Keycode k = event.key.keysym.sym;
      if ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT) && OnToggleWindowed) {
        SwallowReturnUp = true;
        if (!event.key.repeat) OnToggleWindowed();
      }
      if (OnKeyDown) OnKeyDown(KeyFromSdl(event.key.keysym), ShiftFromSdl(event.key.keysym.mod, 0) | Held);
      break;
    }
    case SDL_KEYUP:
      // Goes by the flag and not by the modifier, so the release is swallowed even when Alt was
      // let go before Enter.
      if (SwallowReturnUp && (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER)) {
        SwallowReturnUp = false;
        break;
      }
      if (OnInput) OnInput();
      if (OnKeyUp) OnKeyUp(KeyFromSdl(event.key.keysym), ShiftFromSdl(event.key.keysym.mod, 0) | Held);
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          if (OnPaint) OnPaint(true);
          break;
        default:
          break;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      if (OnPaint) OnPaint(true);
      break;
    case SDL_QUIT:
      // Only asks: the loop goes on until CloseRequested is set on the platform.
      if (OnClose) OnClose();
      break;
    default:
      break;
  }
}

// Arms, fires or disarms the timer, once per idle step. With an interval of 200, a timer first
// seen enabled at 1000 is due at 1200; if the step comes late, at 1230, it fires once and is next
// due at 1430, so missed intervals are not made up.
void TSdlApplication::StepTimer() {
  if (!TimerEnabled || !TimerEnabled() || !OnTimer) {
    TimerDue = -1;
    return;
  }
  const int64_t now = Plat.SteadyMs();
  if (TimerDue < 0) {
    TimerDue = now + TimerIntervalMs;
  } else if (now >= TimerDue) {
    // Set before the call: a nested pump inside OnTimer runs Idle again, and would fire the timer
    // a second time if the old due time still stood.
    TimerDue = now + TimerIntervalMs;
    OnTimer();
  }
}

void TSdlApplication::Idle() {
  // A closing window takes no more ticks or paints.
  if (Plat.CloseRequested) return;
  // The idle handler and the timer come before the paint, so a paint they leave pending is carried
  // out in this same step.
  if (OnIdle) OnIdle();
  StepTimer();
  if (Plat.PaintPending) {
    // Cleared before painting, so that an invalidation made during OnPaint stays pending for the
    // next step.
    Plat.PaintPending = false;
    if (OnPaint) OnPaint(false);
  }
}

// With the idle work due at 1500 and the timer at 1200, the answer is 1200. It may lie in the
// past, which means due at once.
int64_t TSdlApplication::NextDueMs() const {
  const int64_t now = Plat.SteadyMs();
  if (Plat.PaintPending) return now;
  int64_t due = IdleDueMs ? IdleDueMs() : now + 1;
  if (TimerDue >= 0) due = std::min(due, TimerDue);
  return due;
}

void TSdlApplication::Run() {
  // The first pump comes before any sleep, so that events already queued are handled and the idle
  // step can arm the timer that NextDueMs reckons with.
  Plat.ProcessMessages();
  while (!Plat.CloseRequested) {
    // Asleep until an event comes or the idle step is due (the platform asks
    // NextDueMs), then the events and the idle step.
    Plat.WaitForMessage(INT64_MAX);
    Plat.ProcessMessages();
  }
}
