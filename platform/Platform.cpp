// The installed platform and the quiet stand-in used before one is installed.
#include "platform/Platform.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

namespace {

class TQuietPlatform final : public TPlatform {
public:
  uint32_t TickCount() override { return static_cast<uint32_t>(SteadyMs()); }
  int64_t SteadyMs() override {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  }
  uint64_t ClockSeed() override {
    return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  }
  void ProcessMessages() override {}
  void WaitForMessage(int64_t untilMs) override {
    if (untilMs > SteadyMs()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void MessageBox(const std::string& caption, const std::string& text) override {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  }
  int HintTextWidth(const std::string& text) override { return 7 * static_cast<int>(text.size()); }
  void ShowHint(int, int, int, int, const std::string&) override {}
  void HideHint() override {}
  void RedrawNow() override {}
  void PlayWave(int) override {}
  void ScreenSize(int& width, int& height) override {
    width = 800;
    height = 600;
  }
  void PointerPos(int& x, int& y) override { x = y = -1; }
  std::string ProgramPath() override { return "./tidereach"; }
  std::string TimeText() override { return LocalTimeText(); }
  void Invalidate() override {}
  void CloseMainWindow() override {}
};

TQuietPlatform QuietPlatform;
TPlatform* Installed = nullptr;

}  // namespace

std::string LocalTimeText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

TPlatform& Platform() { return Installed ? *Installed : QuietPlatform; }

void SetPlatform(TPlatform* p) { Installed = p; }
