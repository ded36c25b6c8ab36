// SPDX-License-Identifier: GPL-3.0-or-later
// The installed platform and the quiet stand-in used before one is installed.
#include "platform/Platform.h"

#include <fnmatch.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <thread>

namespace {

// Supplies the fallback platform, the pointer that selects the platform in use, and two helpers
// any platform can share. Calls to Platform() reach QuietPlatform until SetPlatform stores another
// object. The fallback takes its time from the real clocks and its file lists from MatchingFiles,
// writes boxes to standard error, and answers questions, menus and dialogs as if they had been
// dismissed, so callers need no separate path for running without a window.
class TQuietPlatform final : public TPlatform {
public:
  // The cast keeps the low 32 bits, so the count wraps after about 49.7 days; unsigned subtraction
  // of two counts still gives the right interval across one wrap.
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
    // Sleeps about one millisecond at a time rather than until untilMs, so a caller with a
    // deadline has to call again in a loop. A deadline already reached returns at once.
    if (untilMs > SteadyMs()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void MessageBox(const std::string& caption, const std::string& text) override {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  }
  // Nobody to answer: the question is dismissed.
  int AskQuestion(const std::string& caption, const std::string& text, const std::vector<std::string>&) override {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    return -1;
  }
  // A fixed 7 pixels per byte, as there is no font to measure: "Exit" gives 28. A multi-byte
  // character counts once for each of its bytes.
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
  void SetHandCursor(bool) override {}
  int PopupMenu(int, int, const std::vector<std::string>&) override { return -1; }
  bool OpenFileDialog(const std::string&, const std::string&, const std::string&, std::string&) override {
    return false;
  }
  bool SaveFileDialog(const std::string&, const std::string&, const std::string&, std::string&) override {
    return false;
  }
  int WaveDeviceCount() override { return 0; }
  int MidiDeviceCount() override { return 0; }
  // No device: the options never open a mixer or a player here.
  void OpenWaveMixer() override {}
  int OpenWave(const uint8_t*, size_t) override { return 0; }
  void WaveMixPlay(int, int, TWaveDone) override {}
  void FreeWave(int) override {}
  void CloseWaveMixer() override {}
  std::vector<std::string> FileList(const std::string& folder, const std::string& mask) override {
    return MatchingFiles(folder, mask);
  }
  void MediaOpen(const std::string&) override {}
  void MediaPlay() override {}
  void MediaStop() override {}
  TMPModes MediaMode() override { return mpNotReady; }
  int MediaError() override { return 0; }
};

TQuietPlatform QuietPlatform;
// Borrowed, never deleted here: whoever installs a platform must keep it alive until another
// pointer or nullptr replaces it.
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

std::vector<std::string> MatchingFiles(const std::string& folder, const std::string& mask) {
  namespace fs = std::filesystem;
  std::vector<std::string> names;
  std::error_code ec;
  // An unreadable folder sets ec and leaves the list empty; an error partway ends the loop and
  // keeps the names found so far.
  for (fs::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end; it.increment(ec)) {
    // Kept apart from ec so that one entry whose type can't be read is skipped without ending the
    // listing.
    std::error_code kind;
    if (!it->is_regular_file(kind)) continue;
    const std::string name = it->path().filename().string();
    if (fnmatch(mask.c_str(), name.c_str(), FNM_CASEFOLD) == 0) names.push_back(name);
  }
  // Directory order is unspecified. The sort compares bytes, so "B.mid" comes before "a.mid".
  std::sort(names.begin(), names.end());
  return names;
}

TPlatform& Platform() { return Installed ? *Installed : QuietPlatform; }

void SetPlatform(TPlatform* p) { Installed = p; }
