// SPDX-License-Identifier: GPL-3.0-or-later
// An X server of a test's own (Xvfb) on a free display, with the means to
// look at what it shows and to act on it as a player and a window manager
// would: pixels read back, clicks and keys through the XTEST extension, and
// the window manager's request to close a window.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

// After the test framework: Xlib's None, True and False are macros.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace program_run {

using namespace std::chrono_literals;

// An X server on a free display, with one screen of the given size.
class TXServer {
public:
  // A server now and then fails to come up on a busy machine (a display
  // number just given up by another, a slow start): a few tries.
  TXServer(int width, int height) {
    for (int attempt = 0; attempt < 5 && !Dpy; ++attempt) {
      if (attempt > 0) std::this_thread::sleep_for(200ms);
      Start(width, height);
    }
  }
  ~TXServer() {
    if (Dpy) XCloseDisplay(Dpy);
    Stop();
  }
  TXServer(const TXServer&) = delete;
  TXServer& operator=(const TXServer&) = delete;

  // The game's window once it is shown (the first window of the game's
  // title); 0 when none came within a while.
  Window GameWindow() {
    for (int i = 0; i < 1000; ++i) {
      if (const Window w = Find(DefaultRootWindow(Dpy), "Tidereach v2.0")) return w;
      std::this_thread::sleep_for(10ms);
    }
    return 0;
  }
  // The window's size and place on the screen.
  bool Geometry(Window w, int& x, int& y, int& width, int& height) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(Dpy, w, &a)) return false;
    Window child;
    XTranslateCoordinates(Dpy, w, DefaultRootWindow(Dpy), 0, 0, &x, &y, &child);
    width = a.width;
    height = a.height;
    return true;
  }
  // Waits until the window has that size.
  bool WaitForSize(Window w, int width, int height) {
    for (int i = 0; i < 1500; ++i) {
      int x, y, ww, wh;
      if (Geometry(w, x, y, ww, wh) && ww == width && wh == height) return true;
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }
  // The screen's pixels in a rectangle, as 0xRRGGBB.
  struct TImageFree {
    void operator()(XImage* image) const { XDestroyImage(image); }
  };
  std::unique_ptr<XImage, TImageFree> Grab(int x, int y, int w, int h) {
    return std::unique_ptr<XImage, TImageFree>(
        XGetImage(Dpy, DefaultRootWindow(Dpy), x, y, unsigned(w), unsigned(h), AllPlanes, ZPixmap));
  }
  uint32_t Pixel(int x, int y) {
    auto image = Grab(x, y, 1, 1);
    return image ? uint32_t(XGetPixel(image.get(), 0, 0) & 0xFFFFFF) : 0xFFFFFFFF;
  }
  // Waits until test() holds, asking every 10 ms, for up to 15 s.
  bool WaitFor(const std::function<bool()>& test) {
    for (int i = 0; i < 1500; ++i) {
      if (test()) return true;
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }
  void Click(int x, int y) {
    XTestFakeMotionEvent(Dpy, -1, x, y, 0);
    XTestFakeButtonEvent(Dpy, 1, True, 0);
    XTestFakeButtonEvent(Dpy, 1, False, 0);
    XFlush(Dpy);
  }
  // The keys go to the window with the focus: gives it w and waits until the
  // server has, on a busy machine too.
  void Focus(Window w) {
    WaitFor([&] {
      XSetInputFocus(Dpy, w, RevertToParent, CurrentTime);
      XSync(Dpy, False);
      Window focus = 0;
      int revert = 0;
      XGetInputFocus(Dpy, &focus, &revert);
      return focus == w;
    });
  }
  void AltEnter(Window w) {
    Focus(w);
    const KeyCode alt = XKeysymToKeycode(Dpy, XK_Alt_L), enter = XKeysymToKeycode(Dpy, XK_Return);
    XTestFakeKeyEvent(Dpy, alt, True, 0);
    XTestFakeKeyEvent(Dpy, enter, True, 0);
    XTestFakeKeyEvent(Dpy, enter, False, 0);
    XTestFakeKeyEvent(Dpy, alt, False, 0);
    XFlush(Dpy);
  }
  // One key pressed and released in window w.
  void Key(Window w, KeySym key) {
    Focus(w);
    const KeyCode code = XKeysymToKeycode(Dpy, key);
    XTestFakeKeyEvent(Dpy, code, True, 0);
    XTestFakeKeyEvent(Dpy, code, False, 0);
    XFlush(Dpy);
  }
  // What a window manager sends when the player closes window w.
  void AskToClose(Window w) {
    XEvent e = {};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(Dpy, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(Dpy, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(Dpy, w, False, NoEventMask, &e);
    XFlush(Dpy);
  }
  // Is a window of that title shown now?
  bool Shown(const std::string& title) { return Find(DefaultRootWindow(Dpy), title) != 0; }

  std::string Name;
  Display* Dpy = nullptr;

private:
  void Start(int width, int height) {
    Stop();
    int ready[2];
    if (pipe(ready) != 0) return;
    Pid = fork();
    if (Pid == 0) {
      close(ready[0]);
      const int none = open("/dev/null", O_RDWR);
      dup2(none, 0);
      dup2(none, 1);
      dup2(none, 2);
      const std::string fd = std::to_string(ready[1]),
                        screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(ready[1]);
    // The server writes its display number and a line end once it takes
    // connections; nothing when it gave up.
    std::string number;
    char c = 0;
    while (number.size() < 12) {
      const ssize_t n = read(ready[0], &c, 1);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0 || c < '0' || c > '9') break;
      number += c;
    }
    close(ready[0]);
    if (number.empty()) return;
    Name = ":" + number;
    for (int i = 0; i < 200 && !Dpy; ++i) {
      Dpy = XOpenDisplay(Name.c_str());
      if (!Dpy) std::this_thread::sleep_for(10ms);
    }
  }
  void Stop() {
    if (Pid > 0) {
      kill(Pid, SIGTERM);
      waitpid(Pid, nullptr, 0);
    }
    Pid = -1;
  }

  // A viewable window of that title at or under w; 0 when there is none.
  Window Find(Window w, const std::string& title) {
    // The name's bytes whatever their encoding (SDL's own message box names
    // its window in UTF-8, which XFetchName does not return).
    XTextProperty name = {};
    if (XGetWMName(Dpy, w, &name) && name.value) {
      const bool ours = std::string(reinterpret_cast<const char*>(name.value), name.nitems) == title;
      XFree(name.value);
      XWindowAttributes a;
      if (ours && XGetWindowAttributes(Dpy, w, &a) && a.map_state == IsViewable) return w;
    }
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(Dpy, w, &root, &parent, &children, &n)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < n && !found; ++i) found = Find(children[i], title);
    if (children) XFree(children);
    return found;
  }

  pid_t Pid = -1;
};

}  // namespace program_run
