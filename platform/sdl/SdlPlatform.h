// SPDX-License-Identifier: GPL-3.0-or-later
// The platform on a real machine through SDL2: SDL's tick count, a steady
// clock, the SDL event queue, the message boxes (drawn over the picture by
// the program's hook; SDL's own box before there is a picture, standard error
// when no box can be shown). What the program draws and plays is reached
// through hooks it sets, so this layer needs no screens. The program
// initialises SDL's video subsystem before using it.
#pragma once

#include <functional>
#include <string>

#include "platform/Platform.h"
#include "platform/sdl/SdlTypes.h"

class TSdlSound;

class TSdlPlatform : public TPlatform {
public:
  // The hint window as last asked for; the presenter draws it.
  struct THint {
    bool Shown = false;
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    std::string Text;
  };

  uint32_t TickCount() override;
  int64_t SteadyMs() override;
  uint64_t ClockSeed() override;
  void ProcessMessages() override;
  void WaitForMessage(int64_t untilMs) override;
  void MessageBox(const std::string& caption, const std::string& text) override;
  int AskQuestion(const std::string& caption, const std::string& text,
                  const std::vector<std::string>& answers) override;
  int HintTextWidth(const std::string& text) override;
  void ShowHint(int left, int top, int right, int bottom, const std::string& text) override;
  void HideHint() override;
  void RedrawNow() override;
  void PlayWave(int n) override;
  void ScreenSize(int& width, int& height) override;
  void PointerPos(int& x, int& y) override;
  bool PointerOverWindow() override;
  std::string ProgramPath() override;
  std::string TimeText() override;
  void Invalidate() override;
  void CloseMainWindow() override;
  void SetHandCursor(bool on) override;
  void SetCrosshairCursor(bool on) override;
  int PopupMenu(int x, int y, const std::vector<std::string>& captions) override;
  int ConstructionMenu(int x, int y, const std::vector<TPopupEntry>& entries) override;
  bool OpenFileDialog(const std::string& title, const std::string& folder, const std::string& mask,
                      std::string& chosen) override;
  bool SaveFileDialog(const std::string& title, const std::string& folder, const std::string& mask,
                      std::string& chosen) override;
  int WaveDeviceCount() override;
  int MidiDeviceCount() override;
  // The mixer and the player are Sound's; without one there is no sound.
  void OpenWaveMixer() override;
  int OpenWave(const uint8_t* data, size_t size) override;
  void WaveMixPlay(int channel, int wave, TWaveDone done) override;
  void WaveMixFadeOut(int channel, int ms) override;
  void FreeWave(int wave) override;
  void CloseWaveMixer() override;
  std::vector<std::string> FileList(const std::string& folder, const std::string& mask) override;
  void MediaOpen(const std::string& fileName) override;
  void MediaPlay() override;
  void MediaStop() override;
  TMPModes MediaMode() override;
  int MediaError() override;
  void SetVolumes(int musicPercent, int effectsPercent) override;

  // Shows a message (answers {"Ok"}, escape 0) or a question (escape -1)
  // over the picture and sets answer: false when there is no picture to
  // show it over, and SDL's own box is shown instead.
  std::function<bool(const std::string& caption, const std::string& text, const std::vector<std::string>& answers,
                     int escape, int& answer)>
      OnBox;
  // Shows the popup menu and returns the chosen index or -1.
  std::function<int(int, int, const std::vector<std::string>&)> OnPopupMenu;
  std::function<int(int, int, const std::vector<TPopupEntry>&)> OnConstructionMenu;
  // Show the open or save dialog (title, folder, mask, chosen) and return
  // false on cancel; without them every dialog is cancelled.
  std::function<bool(const std::string&, const std::string&, const std::string&, std::string&)> OnOpenFileDialog,
      OnSaveFileDialog;
  // Counts of usable sound outputs; when unset, Sound answers (none without it).
  std::function<int()> OnWaveDeviceCount, OnMidiDeviceCount;
  // The mixer and the music player; a TSdlSound sets itself here while it
  // lives. ProcessMessages hands it its end-of-sound events.
  TSdlSound* Sound = nullptr;

  // Set by Invalidate, cleared by whoever paints.
  bool PaintPending = false;
  // Set by CloseMainWindow; the message loop ends when it sees it.
  bool CloseRequested = false;

  const THint& Hint() const { return HintState; }
  // The cursors last asked for by SetHandCursor and SetCrosshairCursor.
  bool HandCursorOn() const { return HandOn; }
  bool CrosshairCursorOn() const { return CrosshairOn; }
  // Frees the hand and crosshair cursors; call before SDL_Quit.
  void FreeCursors();

  // Every event ProcessMessages takes from the queue, in order.
  std::function<void(const SDL_Event&)> OnEvent;
  // ProcessMessages emptied the queue: the application's idle step.
  std::function<void()> OnQueueEmpty;
  // When that idle step next has work, on the steady clock: WaitForMessage
  // sleeps no longer. Without it a wait lasts at most a millisecond.
  std::function<int64_t()> OnIdleDue;
  // Width in pixels of a hint's text; without it, 7 pixels a character.
  std::function<int(const std::string&)> OnHintTextWidth;
  // The hint was shown or hidden (read Hint() for what to draw).
  std::function<void()> OnHintChanged;
  // Draw the screen from the game state and present it at once.
  std::function<void()> OnRedraw;
  // Sound effect n was asked for.
  std::function<void(int)> OnPlayWave;
  // The window message boxes belong to; may stay null.
  SDL_Window* BoxParent = nullptr;
  // The size of the picture the game draws, which ScreenSize tells; until
  // set, the desktop's.
  int PictureW = 0, PictureH = 0;

private:
  // SDL's own box, whose Enter takes the first answer and Escape the last;
  // the answer, or NoBox when none could be shown.
  static constexpr int NoBox = -2;
  int SystemBox(const std::string& caption, const std::string& text, const std::vector<std::string>& answers);

  THint HintState;
  SDL_Cursor* HandCursor = nullptr;
  SDL_Cursor* CrosshairCursor = nullptr;
  bool HandOn = false, CrosshairOn = false;
  // Puts up the cursor asked for: the hand, else the crosshair, else the arrow.
  void ShowCursorAskedFor();
};

// A quit signal not yet taken becomes SDL's quit event, which closes the
// window as the window manager's close does. Every pump of the platform's
// looks for one.
void PostSignalledQuit();
