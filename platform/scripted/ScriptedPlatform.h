// SPDX-License-Identifier: GPL-3.0-or-later
// The platform for tests and headless runs. Its clock is virtual: waiting jumps
// the clock forward at once, so pauses inside actions cost no real time. Every
// message box, hint, redraw and sound request is recorded for the test to read.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/Platform.h"

class TScriptedPlatform final : public TPlatform {
public:
  struct TBox {
    std::string Caption, Text;
  };
  struct THint {
    int Left, Top, Right, Bottom;
    std::string Text;
  };

  // Installs itself as the platform while it lives.
  TScriptedPlatform();
  ~TScriptedPlatform() override;
  TScriptedPlatform(const TScriptedPlatform&) = delete;
  TScriptedPlatform& operator=(const TScriptedPlatform&) = delete;

  uint32_t TickCount() override { return static_cast<uint32_t>(NowMs); }
  int64_t SteadyMs() override { return NowMs; }
  uint64_t ClockSeed() override { return Seed; }
  void ProcessMessages() override;
  void WaitForMessage(int64_t untilMs) override;
  void MessageBox(const std::string& caption, const std::string& text) override;
  // Records the question and answers with QuestionAnswer (or OnQuestion).
  int AskQuestion(const std::string& caption, const std::string& text,
                  const std::vector<std::string>& answers) override;
  int HintTextWidth(const std::string& text) override { return 7 * static_cast<int>(text.size()); }
  void ShowHint(int left, int top, int right, int bottom, const std::string& text) override;
  void HideHint() override { HintShown = false; }
  void RedrawNow() override { ++Redraws; }
  void PlayWave(int n) override { Sounds.push_back(n); }
  void ScreenSize(int& width, int& height) override {
    width = ScreenWidth;
    height = ScreenHeight;
  }
  void PointerPos(int& x, int& y) override {
    x = PointerX;
    y = PointerY;
  }
  bool PointerOverWindow() override { return PointerOver; }
  std::string ProgramPath() override { return ProgramFile; }
  std::string TimeText() override { return Clock; }
  void Invalidate() override { ++Invalidations; }
  void CloseMainWindow() override { ++CloseRequests; }
  void SetHandCursor(bool on) override {
    HandCursor = on;
    ++CursorChanges;
  }
  void SetCrosshairCursor(bool on) override { CrosshairCursor = on; }
  // Records the menu and answers with PopupChoice (or what OnPopup says).
  int PopupMenu(int x, int y, const std::vector<std::string>& captions) override {
    Popups.push_back({x, y, captions});
    return OnPopup ? OnPopup(captions) : PopupChoice;
  }
  // Records the dialog and answers with FileChoice (or what OnFileDialog
  // says); an empty answer cancels.
  bool OpenFileDialog(const std::string& title, const std::string& folder, const std::string& mask,
                      std::string& chosen) override {
    return AnswerFileDialog({false, title, folder, mask}, chosen);
  }
  bool SaveFileDialog(const std::string& title, const std::string& folder, const std::string& mask,
                      std::string& chosen) override {
    return AnswerFileDialog({true, title, folder, mask}, chosen);
  }
  int WaveDeviceCount() override { return WaveDevices; }
  int MidiDeviceCount() override { return MidiDevices; }
  void OpenWaveMixer() override { ++MixersOpened; }
  // Hands out handles 1, 2, ... and keeps each wave's bytes.
  int OpenWave(const uint8_t* data, size_t size) override {
    OpenedWaves.emplace_back(data, data + size);
    return static_cast<int>(OpenedWaves.size());
  }
  void WaveMixPlay(int channel, int wave, TWaveDone done) override;
  // Records the fade; what waits behind the channel's sound is dropped and
  // its end told, what plays ends when the test finishes it.
  void WaveMixFadeOut(int channel, int ms) override;
  void FreeWave(int wave) override { FreedWaves.push_back(wave); }
  void CloseWaveMixer() override;
  std::vector<std::string> FileList(const std::string& folder, const std::string& mask) override {
    ListedFolders.push_back(folder + mask);
    return Files;
  }
  // Opening a name that OpenFails holds reports error 1, as does playing a
  // piece whose name PlayFails holds.
  void MediaOpen(const std::string& fileName) override;
  void MediaPlay() override;
  void MediaStop() override;
  TMPModes MediaMode() override { return Mode; }
  int MediaError() override { return Error; }
  void SetVolumes(int musicPercent, int effectsPercent) override {
    MusicPercent = musicPercent;
    EffectsPercent = effectsPercent;
    ++VolumeCalls;
  }
  // The wave playing on channel has finished: tells its listener (what the
  // mixer's message does on a real machine) and the next one waiting there
  // starts; false when nothing played there.
  bool FinishWave(int channel);
  // The piece open has played to its end.
  void FinishMusic() {
    if (Mode == mpPlaying) Mode = mpStopped;
  }

  // Advances the virtual clock, as if the player sat and watched.
  void Advance(int64_t ms) { NowMs += ms; }

  int64_t NowMs = 1000;
  uint64_t Seed = 12345;
  int Pumps = 0;         // ProcessMessages calls
  int64_t WaitedMs = 0;  // virtual time spent in WaitForMessage
  int Redraws = 0;
  std::vector<TBox> Boxes;
  std::vector<int> Sounds;
  std::vector<THint> Hints;  // every hint shown, in order
  bool HintShown = false;
  int ScreenWidth = 800, ScreenHeight = 600;
  int PointerX = -1, PointerY = -1;  // off the screen until a test moves it
  bool PointerOver = true;           // over the window, where PointerX/Y say
  std::string ProgramFile = "./tidereach";
  std::string Clock = "12:34:56";
  int Invalidations = 0;
  int CloseRequests = 0;
  bool HandCursor = false;       // the cursor last asked for
  int CursorChanges = 0;         // SetHandCursor calls
  bool CrosshairCursor = false;  // the crosshair last asked for
  struct TPopup {
    int X, Y;
    std::vector<std::string> Captions;
  };
  std::vector<TPopup> Popups;
  struct TQuestion {
    std::string Caption, Text;
    std::vector<std::string> Answers;
  };
  std::vector<TQuestion> Questions;
  int QuestionAnswer = 0;
  std::function<int(const TQuestion&)> OnQuestion;
  int PopupChoice = -1;
  std::function<int(const std::vector<std::string>&)> OnPopup;
  struct TFileDialog {
    bool Saving;  // the save dialog, else the open one
    std::string Title, Folder, Mask;
  };
  std::vector<TFileDialog> FileDialogs;
  std::string FileChoice;  // "" = cancel
  std::function<std::string(const TFileDialog&)> OnFileDialog;
  int WaveDevices = 0, MidiDevices = 0;
  // The mixer as the game drove it.
  struct TWavePlay {
    int Channel, Wave;
    int64_t AtMs;  // the virtual clock when it started
  };
  int MixersOpened = 0, MixersClosed = 0;
  std::vector<std::vector<uint8_t>> OpenedWaves;  // bytes of wave handle k + 1
  std::vector<TWavePlay> WavePlays;
  struct TWaveFade {
    int Channel, Ms;
  };
  std::vector<TWaveFade> WaveFades;
  std::vector<int> FreedWaves;
  std::deque<TWaveDone> WaveListeners[16];  // of the wave playing on each channel, then those waiting there
  // The music as the game drove it.
  std::vector<std::string> Files;          // what the file list finds
  std::vector<std::string> ListedFolders;  // folder + mask of every listing
  std::vector<std::string> MediaOpened;    // every file name opened
  std::string MediaFile;                   // the piece open
  std::string OpenFails, PlayFails;        // names that fail to open, to play
  int MediaPlays = 0, MediaStops = 0;
  TMPModes Mode = mpNotReady;
  int Error = 0;
  // The volumes last set, -1 before any; and how often they were set.
  int MusicPercent = -1, EffectsPercent = -1;
  int VolumeCalls = 0;
  // Runs on every pump, to play events that arrive during a pause.
  std::function<void()> OnPump;

private:
  bool AnswerFileDialog(const TFileDialog& dialog, std::string& chosen) {
    FileDialogs.push_back(dialog);
    chosen = OnFileDialog ? OnFileDialog(dialog) : FileChoice;
    return !chosen.empty();
  }
};
