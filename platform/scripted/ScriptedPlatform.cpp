// Recording platform with a virtual clock.
#include "platform/scripted/ScriptedPlatform.h"

TScriptedPlatform::TScriptedPlatform() { SetPlatform(this); }

TScriptedPlatform::~TScriptedPlatform() { SetPlatform(nullptr); }

void TScriptedPlatform::ProcessMessages() {
  ++Pumps;
  if (OnPump) OnPump();
}

void TScriptedPlatform::WaitForMessage(int64_t untilMs) {
  if (untilMs > NowMs) {
    WaitedMs += untilMs - NowMs;
    NowMs = untilMs;
  }
}

void TScriptedPlatform::MessageBox(const std::string& caption, const std::string& text) {
  Boxes.push_back({caption, text});
}

void TScriptedPlatform::ShowHint(int left, int top, int right, int bottom, const std::string& text) {
  Hints.push_back({left, top, right, bottom, text});
  HintShown = true;
}
