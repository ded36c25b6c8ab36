// SPDX-License-Identifier: GPL-3.0-or-later
// The questions of a person's plain click on a target: who fires, how many
// rounds, why not, and which builds the salvo would cancel.
#include "game/QuickFire.h"

#include <algorithm>

#include "game/Classes.h"
#include "game/FrameStep.h"
#include "game/Sailing.h"
#include "game/Salvo.h"

namespace {

// The salvo gathers its shooters along the target's lines up to the longest
// range any class has.
bool OwnShooter(int i) {
  return i >= 1 && i <= MaxObjects && IsPresent(ObjTable[i]) && ObjTable[i].Owner == CurPlayer &&
         ObjTable[i].Cls >= 1 && ObjTable[i].Cls <= clsCitadel;
}

// Laid for a salvo and not yet being fired (10 and 11 mark one resolving).
bool HasLaidRounds(const TObjRec& o) { return o.Salvo >= 1 && o.Salvo <= 9; }

// Where (x, y) lies from object o: along line d at k cells (k 0 when on no
// line within the longest range), and whether land or rock lies between.
struct TLine {
  int Cells = 0;
  bool Blocked = false;
};
TLine LineTo(const TObjRec& o, int x, int y) {
  for (int d = 0; d < 8; ++d) {
    bool blocked = false;
    for (int k = 1; k <= LongestRange; ++k) {
      int cx = o.X + k * DirDX[d], cy = o.Y + k * DirDY[d];
      if (!WrapCell(cx, cy)) break;
      if (cx == x && cy == y) return {k, blocked};
      blocked = blocked || EndsLine(MapCells[cx][cy].Ter);  // as LineScan ends a line
    }
  }
  return {};
}

std::string BuildName(const TObjRec& o) {
  if (o.Task == taskNone) return "";
  if (IsStronghold(o.Cls)) {
    const int c = TaskOrder(o.Task);
    return c >= 1 && c <= clsKingCannon ? std::string(TShip[c].Name) + " being built" : "";
  }
  if (o.Cls == clsMonitor && TaskOrder(o.Task) == taskFort) return std::string(TShip[clsFort].Name) + " being built";
  if (o.Cls == clsMonitor && TaskOrder(o.Task) == taskMine) return "mine being laid";
  return "";
}

}  // namespace

const char* RefusalHint(TFireRefusal why) {
  switch (why) {
    case fnNoShooter:
      return "Select one of your ships first";
    case fnNoRounds:
      return "No rounds left this turn";
    case fnNotInLine:
      return "Not in line: guns fire straight or diagonally";
    case fnOutOfRange:
      return "Out of range";
    case fnLandInWay:
      return "Land in the line of fire";
    case fnNotReached:
      return "The rounds laid cannot reach it";
    default:
      return "";
  }
}

bool SalvoPending() {
  for (int i = 1; i <= MaxObjects; ++i) {
    const TObjRec& o = ObjTable[i];
    if (o.Owner == CurPlayer && HasLaidRounds(o)) return true;
  }
  return false;
}

TFireRefusal QuickFireRefusal(int i, int x, int y) {
  if (!OwnShooter(i)) return fnNoShooter;
  const TObjRec& o = ObjTable[i];
  if (o.Shots == 0) return fnNoRounds;
  const TLine line = LineTo(o, x, y);
  if (line.Cells == 0) return CellDistance(o.X, o.Y, x, y) > TShip[o.Cls].Range ? fnOutOfRange : fnNotInLine;
  if (line.Cells > TShip[o.Cls].Range) return fnOutOfRange;
  if (line.Blocked) return fnLandInWay;
  return fnNone;
}

int QuickFireRounds(int i, int x, int y) {
  if (QuickFireRefusal(i, x, y) != fnNone) return 0;
  const int t = MapCells[x][y].Ter == terMine ? 0 : SeekSHIP(x, y);
  const int takes = t > 0 ? ObjTable[t].Armor : 1;
  return std::clamp(takes, 1, static_cast<int>(ObjTable[i].Shots));
}

std::vector<int> PendingShooters(int x, int y) {
  std::vector<int> shooters;
  ForEachSalvoShooter(x, y, [&](int i, const TObjRec& o) {
    if (HasLaidRounds(o)) shooters.push_back(i);
  });
  return shooters;
}

std::vector<TPoint> ClickTargets(int i) {
  std::vector<TPoint> cells;
  if (!OwnShooter(i)) return cells;
  const auto add = [&](int cx, int cy) {
    const bool known = std::any_of(cells.begin(), cells.end(), [&](TPoint c) { return c.X == cx && c.Y == cy; });
    if (!known) cells.push_back({cx, cy});
  };
  if (!SalvoPending()) {
    ForEachTarget(ObjTable[i], [&](int cx, int cy) {
      if (QuickFireRefusal(i, cx, cy) == fnNone) add(cx, cy);
    });
    return cells;
  }
  // A target lies on a shooter's lines within its range exactly when the
  // salvo gathers that shooter from the target.
  for (int j = 1; j <= MaxObjects; ++j) {
    const TObjRec& o = ObjTable[j];
    if (IsPresent(o) && o.Owner == CurPlayer && HasLaidRounds(o)) ForEachTarget(o, add);
  }
  return cells;
}

std::string BuildLossQuestion(const std::vector<int>& shooters) {
  std::vector<std::string> lost;
  for (const int i : shooters) {
    if (i < 1 || i > MaxObjects) continue;
    if (std::string name = BuildName(ObjTable[i]); !name.empty()) lost.push_back("the " + name);
  }
  if (lost.empty()) return "";
  std::string text = "Firing now cancels ";
  for (size_t k = 0; k < lost.size(); ++k) {
    if (k > 0) text += k + 1 == lost.size() ? " and " : ", ";
    text += lost[k];
  }
  return text + ". Fire anyway?";
}
