// The platform for tests and headless runs. Its clock is virtual: waiting jumps
// the clock forward at once, so pauses inside actions cost no real time. Every
// message box, hint, redraw and sound request is recorded for the test to read.
#pragma once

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
  std::string ProgramPath() override { return ProgramFile; }
  std::string TimeText() override { return Clock; }
  void Invalidate() override { ++Invalidations; }
  void CloseMainWindow() override { ++CloseRequests; }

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
  std::string ProgramFile = "./tidereach";
  std::string Clock = "12:34:56";
  int Invalidations = 0;
  int CloseRequests = 0;
  // Runs on every pump, to play events that arrive during a pause.
  std::function<void()> OnPump;
};
