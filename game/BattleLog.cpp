// SPDX-License-Identifier: GPL-3.0-or-later
// The battle's record and the turn's summary drawn from it.
#include "game/BattleLog.h"

#include <algorithm>

#include "game/Form1.h"

void TBattleLog::Note(TLogEntry e) {
  if (e.Kind == lkDrifted && !Kept.empty()) {
    TLogEntry& last = Kept.back();
    if (last.Kind == lkDrifted && last.Obj == e.Obj && last.X == e.FromX && last.Y == e.FromY) {
      last.X = e.X;
      last.Y = e.Y;
      return;
    }
  }
  e.Seq = NextSeq++;
  Kept.push_back(e);
  if (Kept.size() > Capacity) Kept.pop_front();
}

void TBattleLog::Clear() {
  Kept.clear();
  NextSeq = 0;
}

std::vector<TLogEntry> TBattleLog::Last(size_t n) const {
  const size_t from = Kept.size() > n ? Kept.size() - n : 0;
  return {Kept.begin() + static_cast<std::ptrdiff_t>(from), Kept.end()};
}

std::vector<TLogEntry> TBattleLog::Since(uint64_t since) const {
  std::vector<TLogEntry> found;
  for (const TLogEntry& e : Kept)
    if (e.Seq >= since) found.push_back(e);
  return found;
}

namespace {

// Where an entry stands in the summary, the gravest first: own losses, own
// damage, the enemies' losses, the storm's drifts, builds and mines; -1 for
// what the summary leaves to the log.
int SummaryRank(const TLogEntry& e, int player) {
  const bool own = e.Owner == player;
  switch (e.Kind) {
    case lkSunk:
      return own ? 0 : 2;
    case lkHit:
      return own ? 1 : -1;
    case lkDrifted:
      return own ? 3 : -1;
    case lkBuilt:
    case lkMineLaid:
      return own ? 4 : -1;
    default:
      return -1;
  }
}

}  // namespace

std::vector<TLogEntry> TurnSummary(const TBattleLog& log, int player, uint64_t from) {
  const std::vector<TLogEntry> since = log.Since(from);
  // A ship hit and later sunk is told once, by its sinking.
  const auto sankLater = [&since](size_t k) {
    for (size_t j = k + 1; j < since.size(); ++j)
      if (since[j].Kind == lkSunk && since[j].Obj == since[k].Obj && since[j].X == since[k].X &&
          since[j].Y == since[k].Y)
        return true;
    return false;
  };
  std::vector<TLogEntry> told;
  for (size_t k = 0; k < since.size(); ++k) {
    const TLogEntry& e = since[k];
    if (e.Player == player && !e.BetweenTurns) continue;  // seen as it happened
    if (SummaryRank(e, player) < 0 || (e.Kind == lkHit && sankLater(k))) continue;
    told.push_back(e);
  }
  std::stable_sort(told.begin(), told.end(), [player](const TLogEntry& a, const TLogEntry& b) {
    return SummaryRank(a, player) < SummaryRank(b, player);
  });
  return told;
}

// ---- What the form notes (FormEvents.cpp calls these) ----

void TForm1::NoteInLog(TLogEntry e) {
  if (Rejim == rjReplay) return;  // a film tells its own turns
  e.Turn = TurnNumber;
  e.Player = TurnHolder >= 0 ? TurnHolder : CurPlayer;
  e.BetweenTurns = CurPlayer != e.Player;  // the turn's passing has already named the next player
  BattleLog.Note(e);
}

void TForm1::NoteHit(int x, int y, int damage, int target) {
  TLogEntry e{.Kind = lkHit, .X = x, .Y = y, .Amount = damage};
  if (target >= 1 && target <= MaxObjects && ObjTable[target].Owner != ownFree) {
    const TObjRec& o = ObjTable[target];
    e.Obj = target;
    e.Cls = o.Cls;
    e.Owner = o.Owner;
    e.Amount = std::min<int>(damage, o.Armor);
    e.Left = o.Armor - e.Amount;
  }
  NoteInLog(e);
}

void TForm1::NoteDrift(int obj, int fromX, int fromY, int toX, int toY) {
  if (obj < 1 || obj > MaxObjects) return;
  const TObjRec& o = ObjTable[obj];
  NoteInLog({.Kind = lkDrifted,
             .X = toX,
             .Y = toY,
             .FromX = fromX,
             .FromY = fromY,
             .Obj = obj,
             .Cls = o.Cls,
             .Owner = o.Owner});
  // The second cell of one storm's drive carries the same trail on.
  for (TDriftTrail& t : DriftTrails) {
    if (t.ToX == fromX && t.ToY == fromY && t.Cls == o.Cls && t.Owner == o.Owner) {
      t.ToX = toX;
      t.ToY = toY;
      t.Frames = DriftShownFrames;
      return;
    }
  }
  DriftTrails.push_back({fromX, fromY, toX, toY, o.Cls, o.Owner, DriftShownFrames});
}

void TForm1::ClearTheLog() {
  BattleLog.Clear();
  for (uint64_t& from : TurnFrom) from = 0;
  TurnHolder = -1;
  BannerSummary.clear();
  LogShown = false;
  LogTop = 0;
  DriftTrails.clear();
}
