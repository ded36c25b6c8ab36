// SPDX-License-Identifier: GPL-3.0-or-later
// The game's window on the machine: clocks, the message pump, message boxes,
// the hint window, the immediate redraw and the sound cues. The game calls only
// this; platform/sdl implements it on a real window, platform/scripted for tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The media player's modes, as the player reports them.
enum TMPModes { mpNotReady, mpStopped, mpPlaying, mpRecording, mpSeeking, mpPaused, mpOpen };

// A message's detail for the curious (a file's fault in the game's own terms)
// follows its text after this mark: a box draws it below the text, smaller
// and dimmer; said as plain text, it is a line of its own.
constexpr char MessageDetailMark = '\x1f';  // ASCII's unit separator, in no text of the game

inline std::string PlainMessageText(std::string text) {
  for (char& ch : text)
    if (ch == MessageDetailMark) ch = '\n';
  return text;
}

// One item of the construction menu: its caption, a line of figures under
// it, and the picture beside it (a frame of the game's sprite set, or -1).
struct TPopupEntry {
  std::string Caption;
  std::string Figures;
  int Frame = -1;
};

// Told on the main thread, with the channel, when a wave has finished.
using TWaveDone = std::function<void(int channel)>;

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
  // A modal question with one button per answer, the first the default
  // (Enter); the answer's index, or -1 when the box was dismissed (Escape,
  // the window closed, no box can be shown).
  virtual int AskQuestion(const std::string& caption, const std::string& text,
                          const std::vector<std::string>& answers) = 0;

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
  // Whether the pointer is over the game's window at all: beside a window on
  // the desktop it is where it last was, and scrolls nothing.
  virtual bool PointerOverWindow() { return true; }
  // The full path of the running program file.
  virtual std::string ProgramPath() = 0;
  // The time of day as text, "hh:mm:ss".
  virtual std::string TimeText() = 0;
  // The surface changed: paint the window soon (FormPaint).
  virtual void Invalidate() = 0;
  // Close the main window: the message loop ends once the current message is
  // handled.
  virtual void CloseMainWindow() = 0;
  // The hand cursor over something to click (on), else the default arrow.
  virtual void SetHandCursor(bool on) = 0;
  // The crosshair over a cell a click would fire at (on); the hand, when
  // asked for, goes before it. No cursor changes where there is no pointer.
  virtual void SetCrosshairCursor(bool /*on*/) {}

  // A modal popup menu with its top-left corner at (x, y): the index of the
  // chosen caption, or -1 when it was closed without a choice.
  virtual int PopupMenu(int x, int y, const std::vector<std::string>& captions) = 0;
  // The construction menu: the same, with each item's picture and figures
  // where the platform can draw them, else its caption alone.
  virtual int ConstructionMenu(int x, int y, const std::vector<TPopupEntry>& entries) {
    std::vector<std::string> captions;
    for (const TPopupEntry& e : entries) captions.push_back(e.Caption);
    return PopupMenu(x, y, captions);
  }
  // The modal open and save dialogs: title ("Load Game", "Save Game"), the
  // folder they start in and the mask of the files they list ("*.sav").
  // True with chosen the full path of the file picked (open) or named (save);
  // false when the player cancelled.
  virtual bool OpenFileDialog(const std::string& title, const std::string& folder, const std::string& mask,
                              std::string& chosen) = 0;
  virtual bool SaveFileDialog(const std::string& title, const std::string& folder, const std::string& mask,
                              std::string& chosen) = 0;
  // How many wave and MIDI output devices the machine has (0 = no sound).
  virtual int WaveDeviceCount() = 0;
  virtual int MidiDeviceCount() = 0;

  // ---- The wave mixer: one per program, several sounds at once ----
  // Creates the mixer, opens its channels (at least 0 to 15) and lets it play.
  virtual void OpenWaveMixer() = 0;
  // Loads a RIFF WAVE file held in memory (the program's resource); the
  // handle of the loaded wave, or 0 when it could not be loaded.
  virtual int OpenWave(const uint8_t* data, size_t size) = 0;
  // Plays wave once on channel, behind whatever that channel still plays and
  // mixed with the other channels; done is told when it has finished.
  virtual void WaveMixPlay(int channel, int wave, TWaveDone done) = 0;
  // Fades out what channel plays (every channel for -1) over ms, and drops
  // what waits behind it there; each end, of what faded and of what was
  // dropped, is told as usual.
  virtual void WaveMixFadeOut(int /*channel*/, int /*ms*/) {}
  // Releases a loaded wave.
  virtual void FreeWave(int wave) = 0;
  // Closes the mixer; no end-of-sound is told after this. A fade under way
  // plays to its end first, and so do the waves it plays, freed or not.
  virtual void CloseWaveMixer() = 0;

  // ---- The music: a file list and a media player ----
  // The names (not paths) of the files in folder matching mask ("*.mid"),
  // sorted by name.
  virtual std::vector<std::string> FileList(const std::string& folder, const std::string& mask) = 0;
  // Opens a music file, closing the piece still open; then plays it once
  // from the start, or stops it. MediaError tells how the last of these went.
  virtual void MediaOpen(const std::string& fileName) = 0;
  virtual void MediaPlay() = 0;
  virtual void MediaStop() = 0;
  virtual TMPModes MediaMode() = 0;
  // The error code of the player's last operation; 0 when it went well.
  virtual int MediaError() = 0;

  // The music's and the effects' levels in percent of their full level
  // (0..100), for what plays now and for a mixer or player opened later.
  virtual void SetVolumes(int /*musicPercent*/, int /*effectsPercent*/) {}
};

// "hh:mm:ss" of the local time of day, for platforms that have a real clock.
std::string LocalTimeText();
// The regular files of folder whose names match mask (a shell pattern, in any
// letter case, as the desktop's file lists match), sorted by name; none when
// the folder cannot be read.
std::vector<std::string> MatchingFiles(const std::string& folder, const std::string& mask);

// The platform in use. Until one is installed a quiet stand-in answers:
// a real steady clock, message boxes on standard error, nothing drawn or heard.
TPlatform& Platform();
// Installs p (not owned); nullptr goes back to the stand-in.
void SetPlatform(TPlatform* p);
