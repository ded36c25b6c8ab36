// SPDX-License-Identifier: GPL-3.0-or-later
// The battle's passing effects (see BattleEffects.h).
#include "game/BattleEffects.h"

#include <algorithm>

namespace {

// A new effect on a cell replaces one of its kind already playing there, so
// that a second salvo at the same cell starts its picture afresh.
void Start(std::vector<TBattleEffects::TEffect>& list, const TBattleEffects::TEffect& e) {
  std::erase_if(list, [&](const TBattleEffects::TEffect& o) { return o.X == e.X && o.Y == e.Y; });
  list.push_back(e);
}

void CountDown(std::vector<TBattleEffects::TEffect>& list) {
  for (TBattleEffects::TEffect& e : list) --e.FramesLeft;
  std::erase_if(list, [](const TBattleEffects::TEffect& e) { return e.FramesLeft <= 0; });
}

void Describe(std::string& text, char kind, const std::vector<TBattleEffects::TEffect>& list) {
  for (const TBattleEffects::TEffect& e : list) {
    text += kind + std::to_string(e.X) + "," + std::to_string(e.Y) + ":" + std::to_string(e.FramesLeft) + " ";
  }
}

}  // namespace

void TBattleEffects::StartHitEffect(int x, int y) { Start(Hits, {x, y, HitFrames, 0, 0}); }

void TBattleEffects::StartSinkingEffect(int x, int y, int cls, int owner) {
  Start(Sinkings, {x, y, SinkingFrames, cls, owner});
}

void TBattleEffects::StartMuzzleFlash(int x, int y) { Start(Flashes, {x, y, FlashFrames, 0, 0}); }

void TBattleEffects::MarkRuin(int x, int y) {
  if (!RuinAt(x, y)) Ruins.push_back({x, y});
}

void TBattleEffects::StepFrame(bool fieldShown) {
  CountDown(Hits);
  CountDown(Sinkings);
  CountDown(Flashes);
  if (fieldShown) ++FieldFrames;
}

void TBattleEffects::Clear() { *this = TBattleEffects(); }

int TBattleEffects::PictureOf(const TEffect& e, int total, int steps) {
  const int played = std::clamp(total - e.FramesLeft, 0, total - 1);
  return played * steps / total;
}

const TBattleEffects::TEffect* TBattleEffects::SinkingAt(int x, int y) const {
  for (const TEffect& e : Sinkings) {
    if (e.X == x && e.Y == y) return &e;
  }
  return nullptr;
}

bool TBattleEffects::RuinAt(int x, int y) const {
  return std::any_of(Ruins.begin(), Ruins.end(), [&](const TCellMark& m) { return m.X == x && m.Y == y; });
}

std::string TBattleEffects::Shown() const {
  std::string text;
  Describe(text, 'h', Hits);
  Describe(text, 's', Sinkings);
  Describe(text, 'f', Flashes);
  for (const TCellMark& m : Ruins) text += "r" + std::to_string(m.X) + "," + std::to_string(m.Y) + " ";
  // The flames' flicker is left out: the field is drawn anew every frame its
  // sea ripples, and a screen without a change would count as changed.
  return text;
}
