// SPDX-License-Identifier: GPL-3.0-or-later
// The platform on a real machine through SDL2.
#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "platform/QuitSignals.h"
#include "platform/sdl/PictureFit.h"
#include "platform/sdl/SdlSound.h"

uint32_t TSdlPlatform::TickCount() { return SDL_GetTicks(); }

int64_t TSdlPlatform::SteadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

uint64_t TSdlPlatform::ClockSeed() {
  using namespace std::chrono;
  const auto wall = static_cast<uint64_t>(system_clock::now().time_since_epoch().count());
  const auto steady = static_cast<uint64_t>(steady_clock::now().time_since_epoch().count());
  return wall ^ (steady * 0x9E3779B97F4A7C15ull);
}

void PostSignalledQuit() {
  if (!TakeQuitSignal()) return;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  quit.quit.timestamp = SDL_GetTicks();
  SDL_PushEvent(&quit);
}

void TSdlPlatform::ProcessMessages() {
  PostSignalledQuit();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // The end of a sound reaches its listener here, on the main thread.
    if (Sound && Sound->HandleEvent(event)) continue;
    MapEventToPicture(event);  // the game sees places on its picture
    if (OnEvent) OnEvent(event);
  }
  if (OnQueueEmpty) OnQueueEmpty();
}

void TSdlPlatform::WaitForMessage(int64_t untilMs) {
  // No longer than until the idle step has work again, so the game's ticks
  // and the timer keep their beat inside pauses too.
  const int64_t now = SteadyMs();
  const int64_t due = std::min(untilMs, OnIdleDue ? OnIdleDue() : now + 1);
  const int64_t left = std::min<int64_t>(due - now, INT32_MAX - 1);
  if (left <= 0) return;
  // With no event to fill in, SDL only waits (in the display connection's
  // own wait) and leaves the event queued for ProcessMessages. It counts
  // whole milliseconds on a clock of its own: one more, so that it does not
  // wake a moment before the time and then again.
  SDL_WaitEventTimeout(nullptr, static_cast<int>(left + 1));
}

namespace {

// Said where a box could not say it.
void SayOnStandardError(const std::string& caption, const std::string& text) {
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), PlainMessageText(text).c_str());
  std::fflush(stderr);
}

}  // namespace

int TSdlPlatform::SystemBox(const std::string& caption, const std::string& text,
                            const std::vector<std::string>& answers) {
  // A program asked to end by a signal waits for nobody's answer.
  if (QuitSignalled()) return NoBox;
  std::vector<SDL_MessageBoxButtonData> buttons;
  for (size_t i = 0; i < answers.size(); ++i) {
    const Uint32 flags = (i == 0 ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0) |
                         (i + 1 == answers.size() ? SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT : 0);
    buttons.push_back({flags, static_cast<int>(i), answers[i].c_str()});
  }
  const std::string plain = PlainMessageText(text);
  const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION,       BoxParent,      caption.c_str(), plain.c_str(),
                               static_cast<int>(buttons.size()), buttons.data(), nullptr};
  int chosen = -1;
  {
    // SDL shows its box from a child process under X11 (and tries zenity
    // when that fails) and waits for it; a quit signal ends that child.
    const TSystemBoxShown shown;
    if (SDL_ShowMessageBox(&box, &chosen) < 0) chosen = NoBox;
  }
  // Ended by the quit rather than answered, whatever SDL made of that.
  if (QuitSignalled()) chosen = NoBox;
  // Keys and clicks meant for the box must not reach the game afterwards.
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_KEYDOWN, SDL_MOUSEWHEEL);
  SDL_FlushEvents(SDL_FINGERDOWN, SDL_MULTIGESTURE);
  return chosen;
}

void TSdlPlatform::MessageBox(const std::string& caption, const std::string& text) {
  int answer = 0;
  if (!QuitSignalled() && OnBox && OnBox(caption, text, {"Ok"}, 0, answer)) return;
  // No picture, or no way to show a box (a headless run): standard error.
  if (SystemBox(caption, text, {"Ok"}) == NoBox) SayOnStandardError(caption, text);
}

int TSdlPlatform::AskQuestion(const std::string& caption, const std::string& text,
                              const std::vector<std::string>& answers) {
  // No answer to give: the question is said as a message.
  if (answers.empty()) {
    MessageBox(caption, text);
    return -1;
  }
  int answer = -1;
  if (!QuitSignalled() && OnBox && OnBox(caption, text, answers, -1, answer)) return answer;
  const int chosen = SystemBox(caption, text, answers);
  if (chosen != NoBox) return chosen;
  SayOnStandardError(caption, text);
  return -1;  // nobody answered: dismissed
}

int TSdlPlatform::HintTextWidth(const std::string& text) {
  if (OnHintTextWidth) return OnHintTextWidth(text);
  return 7 * static_cast<int>(text.size());
}

void TSdlPlatform::ShowHint(int left, int top, int right, int bottom, const std::string& text) {
  HintState = {true, left, top, right, bottom, text};
  if (OnHintChanged) OnHintChanged();
}

void TSdlPlatform::HideHint() {
  HintState.Shown = false;
  if (OnHintChanged) OnHintChanged();
}

void TSdlPlatform::RedrawNow() {
  if (OnRedraw) OnRedraw();
}

void TSdlPlatform::PlayWave(int n) {
  if (OnPlayWave) OnPlayWave(n);
}

void TSdlPlatform::ScreenSize(int& width, int& height) {
  if (PictureW > 0 && PictureH > 0) {
    width = PictureW;
    height = PictureH;
    return;
  }
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
    width = mode.w;
    height = mode.h;
  } else {
    width = height = 0;
  }
}

void TSdlPlatform::PointerPos(int& x, int& y) {
  // A place on the picture, wherever the window shows it and however large.
  PointerOnPicture(x, y);
}

bool TSdlPlatform::PointerOverWindow() {
  int x = 0, y = 0;
  return PointerOnPicture(x, y);
}

std::string TSdlPlatform::ProgramPath() {
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return "./tidereach";
  return std::string(path, static_cast<size_t>(n));
}

std::string TSdlPlatform::TimeText() { return LocalTimeText(); }

void TSdlPlatform::Invalidate() { PaintPending = true; }

void TSdlPlatform::CloseMainWindow() { CloseRequested = true; }

void TSdlPlatform::SetHandCursor(bool on) {
  HandOn = on;
  // Made on first use; a driver without system cursors keeps the arrow.
  if (on && !HandCursor) HandCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  ShowCursorAskedFor();
}

void TSdlPlatform::SetCrosshairCursor(bool on) {
  CrosshairOn = on;
  if (on && !CrosshairCursor) CrosshairCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_CROSSHAIR);
  ShowCursorAskedFor();
}

void TSdlPlatform::ShowCursorAskedFor() {
  SDL_Cursor* cursor = SDL_GetDefaultCursor();
  if (CrosshairOn && CrosshairCursor) cursor = CrosshairCursor;
  if (HandOn && HandCursor) cursor = HandCursor;
  // Set only when it changes: the crosshair is asked for at every tick.
  if (cursor && cursor != SDL_GetCursor()) SDL_SetCursor(cursor);
}

void TSdlPlatform::FreeCursors() {
  for (SDL_Cursor** made : {&HandCursor, &CrosshairCursor}) {
    if (!*made) continue;
    if (SDL_GetCursor() == *made) SDL_SetCursor(SDL_GetDefaultCursor());
    SDL_FreeCursor(*made);
    *made = nullptr;
  }
}

int TSdlPlatform::PopupMenu(int x, int y, const std::vector<std::string>& captions) {
  return OnPopupMenu ? OnPopupMenu(x, y, captions) : -1;
}

int TSdlPlatform::ConstructionMenu(int x, int y, const std::vector<TPopupEntry>& entries) {
  return OnConstructionMenu ? OnConstructionMenu(x, y, entries) : TPlatform::ConstructionMenu(x, y, entries);
}

bool TSdlPlatform::OpenFileDialog(const std::string& title, const std::string& folder, const std::string& mask,
                                  std::string& chosen) {
  return OnOpenFileDialog && OnOpenFileDialog(title, folder, mask, chosen);
}

bool TSdlPlatform::SaveFileDialog(const std::string& title, const std::string& folder, const std::string& mask,
                                  std::string& chosen) {
  return OnSaveFileDialog && OnSaveFileDialog(title, folder, mask, chosen);
}

int TSdlPlatform::WaveDeviceCount() {
  if (OnWaveDeviceCount) return OnWaveDeviceCount();
  return Sound ? Sound->WaveDeviceCount() : 0;
}

int TSdlPlatform::MidiDeviceCount() {
  if (OnMidiDeviceCount) return OnMidiDeviceCount();
  return Sound ? Sound->MidiDeviceCount() : 0;
}

void TSdlPlatform::OpenWaveMixer() {
  if (Sound) Sound->OpenWaveMixer();
}

int TSdlPlatform::OpenWave(const uint8_t* data, size_t size) { return Sound ? Sound->OpenWave(data, size) : 0; }

void TSdlPlatform::WaveMixPlay(int channel, int wave, TWaveDone done) {
  if (Sound) Sound->WaveMixPlay(channel, wave, std::move(done));
}

void TSdlPlatform::WaveMixFadeOut(int channel, int ms) {
  if (Sound) Sound->WaveMixFadeOut(channel, ms);
}

void TSdlPlatform::FreeWave(int wave) {
  if (Sound) Sound->FreeWave(wave);
}

void TSdlPlatform::CloseWaveMixer() {
  if (Sound) Sound->CloseWaveMixer();
}

std::vector<std::string> TSdlPlatform::FileList(const std::string& folder, const std::string& mask) {
  return MatchingFiles(folder, mask);
}

void TSdlPlatform::MediaOpen(const std::string& fileName) {
  if (Sound) Sound->MediaOpen(fileName);
}

void TSdlPlatform::MediaPlay() {
  if (Sound) Sound->MediaPlay();
}

void TSdlPlatform::MediaStop() {
  if (Sound) Sound->MediaStop();
}

TMPModes TSdlPlatform::MediaMode() { return Sound ? Sound->MediaMode() : mpNotReady; }

int TSdlPlatform::MediaError() { return Sound ? Sound->MediaError() : 1; }

void TSdlPlatform::SetVolumes(int musicPercent, int effectsPercent) {
  if (Sound) Sound->SetVolumes(musicPercent, effectsPercent);
}
