// SPDX-License-Identifier: GPL-3.0-or-later
// Recording platform with a virtual clock.
#include "platform/scripted/ScriptedPlatform.h"

// Stands in for a real window in tests: constructing it installs it as the platform, and
// destroying it restores the quiet one. Calls are recorded in lists and counters, time moves only
// when WaitForMessage advances it, and sounds end only when FinishWave is called.
TScriptedPlatform::TScriptedPlatform() { SetPlatform(this); }

TScriptedPlatform::~TScriptedPlatform() { SetPlatform(nullptr); }

void TScriptedPlatform::ProcessMessages() {
  ++Pumps;
  if (OnPump) OnPump();
}

void TScriptedPlatform::WaitForMessage(int64_t untilMs) {
  // Jumps straight to the deadline: at 100, waiting until 250 adds 150 to WaitedMs and sets NowMs
  // to 250. A past deadline changes nothing, so the clock can't go back.
  if (untilMs > NowMs) {
    WaitedMs += untilMs - NowMs;
    NowMs = untilMs;
  }
}

void TScriptedPlatform::MessageBox(const std::string& caption, const std::string& text) {
  Boxes.push_back({caption, text});
}

int TScriptedPlatform::AskQuestion(const std::string& caption, const std::string& text,
                                   const std::vector<std::string>& answers) {
  Questions.push_back({caption, text, answers});
  // The question is recorded first, so the callback receives the stored entry.
  return OnQuestion ? OnQuestion(Questions.back()) : QuestionAnswer;
}

void TScriptedPlatform::ShowHint(int left, int top, int right, int bottom, const std::string& text) {
  Hints.push_back({left, top, right, bottom, text});
  HintShown = true;
}

void TScriptedPlatform::WaveMixPlay(int channel, int wave, TWaveDone done) {
  WavePlays.push_back({channel, wave, NowMs});
  // Each queue holds one entry per unfinished wave, the front being the one playing. A channel
  // outside 0 to 15 is recorded but gets no listener.
  if (channel >= 0 && channel < 16) WaveListeners[channel].push_back(std::move(done));
}

void TScriptedPlatform::WaveMixFadeOut(int channel, int ms) {
  WaveFades.push_back({channel, ms});
  for (int c = 0; c < 16; ++c) {
    if (channel != -1 && c != channel) continue;
    std::deque<TWaveDone>& listeners = WaveListeners[c];
    // The front listener stays for FinishWave to tell. With three queued, the third is told, then
    // the second.
    while (listeners.size() > 1) {
      TWaveDone dropped = std::move(listeners.back());
      listeners.pop_back();
      if (dropped) dropped(c);
    }
  }
}

bool TScriptedPlatform::FinishWave(int channel) {
  if (channel < 0 || channel >= 16 || WaveListeners[channel].empty()) return false;
  // Removed before it is called, so a callback that plays another wave on this channel finds the
  // queue already up to date.
  TWaveDone done = std::move(WaveListeners[channel].front());
  WaveListeners[channel].pop_front();
  if (done) done(channel);
  return true;
}

void TScriptedPlatform::CloseWaveMixer() {
  ++MixersClosed;
  for (std::deque<TWaveDone>& listeners : WaveListeners) listeners.clear();
}

void TScriptedPlatform::MediaOpen(const std::string& fileName) {
  MediaOpened.push_back(fileName);
  if (!OpenFails.empty() && fileName.find(OpenFails) != std::string::npos) {
    Error = 1;
    MediaFile.clear();
    Mode = mpNotReady;
    return;
  }
  Error = 0;
  MediaFile = fileName;
  Mode = mpStopped;
}

void TScriptedPlatform::MediaPlay() {
  ++MediaPlays;
  // A failed play sets Error but leaves Mode as it was.
  if (MediaFile.empty() || (!PlayFails.empty() && MediaFile.find(PlayFails) != std::string::npos)) {
    Error = 1;
    return;
  }
  Error = 0;
  Mode = mpPlaying;
}

void TScriptedPlatform::MediaStop() {
  ++MediaStops;
  Error = 0;
  if (!MediaFile.empty()) Mode = mpStopped;
}
