// SPDX-License-Identifier: GPL-3.0-or-later
// The Admiral's chart: where objects stand, the danger of each cell counted
// from every cell an enemy may sail to before it fires, the harbours, and
// sailing distances by breadth-first search over the cells a class may pass.
#include "game/AdmiralChart.h"

#include <algorithm>
#include <array>

#include "game/Classes.h"
#include "game/Sailing.h"

namespace {

constexpr int Cells = MaxMapCols * MaxMapRows;
// Any breeze: every one gives a class the same range.
constexpr int32_t AnyBreeze = 0;

// A class of each passage kind: every class of a kind may stop on and sail
// over the same cells.
constexpr int KindClass[3] = {clsFrigate, clsBrig, clsCutter};
static_assert(PassageOf(KindClass[0]) == 0 && PassageOf(KindClass[1]) == 1 && PassageOf(KindClass[2]) == 2);

// By Ter byte, bit k: a ship of passage kind k may sail over such a cell, or
// stop on it. Worked out once: the chart asks it of every cell.
template <class TRule>
constexpr std::array<uint8_t, 256> KindsBy(TRule rule) {
  std::array<uint8_t, 256> bits{};
  for (int ter = 0; ter < 256; ++ter)
    for (int kind = 0; kind < 3; ++kind)
      if (rule(KindClass[kind], static_cast<uint8_t>(ter))) bits[ter] |= static_cast<uint8_t>(1 << kind);
  return bits;
}
constexpr std::array<uint8_t, 256> KindsPassing = KindsBy(MayPassOver);
constexpr std::array<uint8_t, 256> KindsStopping = KindsBy(MayStopOn);

// Of the eight breezes, how many take at most n cells (0..4) off a ship's
// range one way.
constexpr std::array<int, 5> BreezesCostingAtMost = [] {
  std::array<int, 5> winds{};
  for (int n = 0; n < 5; ++n)
    for (int w = 0; w < 8; ++w) winds[n] += WindCost(clsCutter, 0, w) <= n ? 1 : 0;
  return winds;
}();

// The chance that a ship can sail k cells one way in the wind its owner's
// next turn brings, by the wind's odds: in a calm `calm` cells, in a breeze
// `breeze` less what it costs that way, in a storm only a harbour's creep.
float SailChance(int k, int calm, int breeze, int creep) {
  if (k == 0) return 1.0f;
  const int spare = breeze - k;
  const int winds = spare < 0 ? 0 : BreezesCostingAtMost[std::min(spare, 4)];
  float p = winds * (WindChance(weBreeze) / 8);
  if (k <= calm) p += WindChance(weCalm);
  if (k <= creep) p += WindChance(weStorm);
  return p;
}

}  // namespace

TAdmiralStyle StyleOf(TComputerLevel level) {
  TAdmiralStyle style;
  if (level == clAdmiral) {
    style.FairSight = true;
    style.LeavesDeadEnds = true;
    // Against a rush the race decides: waiting for stragglers, or calling
    // ships home from afar, loses it. The fleet goes in as its front comes
    // up, and only ships near home turn on raiders close in.
    style.Gathered = 0.0f;
    style.RaidReach = 5;
    style.GuardReach = 12;
    // A citadel with guns about it still takes a gathered fleet, not ships
    // one at a time.
    style.DefendedAt = 3.0f;
    style.Races = true;
  }
  return style;
}

int TAdmiralChart::HitPercent(const TObjRec& o) const {
  // Hits raise a ship's percentage out of sight; the start is what the rules say.
  const int pct = o.Owner == Player || !Manner.FairSight ? o.Hit : TShip[o.Cls].HitPct - (RuleWeakStart == 1 ? 10 : 0);
  return std::min(pct, 100);
}

TAdmiralChart::TAdmiralChart(int me, TAdmiralStyle style)
    : Player(me),
      Manner(style),
      Objects(Cells, 0),
      Danger(Cells, 0.0f),
      Harbours(Cells, 0),
      Passage(Cells, 0),
      Stamp(Cells, 0),
      Wanted(Cells, 0) {
  Restock();
  for (int x = 0; x < MapWidth; ++x)
    for (int y = 0; y < MapHeight; ++y) Passage[Cell(x, y)] = KindsPassing[MapCells[x][y].Ter];
  for (int i = 1; i <= MaxObjects; ++i) {
    const TObjRec& o = ObjTable[i];
    if (!IsPresent(o) || o.Owner >= MaxPlayers || PlayerKind[o.Owner] == pkNone) continue;
    if (o.Owner == Player && o.Cls == clsCitadel) OwnCitadel = i;
    if (IsStronghold(o.Cls))
      ForSquare(o.X, o.Y, HarbourReach, true, [&](int x, int y) {
        Harbours[Cell(x, y)] = 1;
        return false;
      });
  }
  for (int i = 1; i <= MaxObjects; ++i) {
    const TObjRec& o = ObjTable[i];
    if (IsPresent(o) && o.Owner != Player) Footprint(o, 1.0f);
  }
}

void TAdmiralChart::Restock() {
  for (int x = 0; x < MapWidth; ++x) std::fill_n(&Objects[Cell(x, 0)], MapHeight, int16_t{0});
  // Two present objects never share a cell; should they, the lowest index
  // answers, as SeekSHIP does.
  for (int i = MaxObjects; i >= 1; --i) {
    const TObjRec& o = ObjTable[i];
    if (IsPresent(o) && o.X < MapWidth && o.Y < MapHeight) Objects[Cell(o.X, o.Y)] = static_cast<int16_t>(i);
  }
}

void TAdmiralChart::Forget(const TObjRec& gone) { Footprint(gone, -1.0f); }

void TAdmiralChart::Footprint(const TObjRec& o, float sign) {
  const TShipRow& cls = TShip[o.Cls];
  const float hits = sign * cls.Fire * HitPercent(o) / 100.0f;
  if (hits == 0.0f) return;
  ++StampNow;
  // Every cell the object may fire at from p, counted once with the best
  // chance of getting there: the places are walked nearest first.
  auto fireFrom = [&](int px, int py, float chance) {
    LineScan(px, py, cls.Range, [&](int cx, int cy, int) {
      const int c = Cell(cx, cy);
      if (Stamp[c] == StampNow) return;
      Stamp[c] = StampNow;
      Danger[c] = std::max(0.0f, Danger[c] + hits * chance);
    });
  };
  fireFrom(o.X, o.Y, 1.0f);
  if (IsStronghold(o.Cls)) return;

  const bool cannon = IsCannon(o.Cls);
  const uint8_t here = MapCells[o.X][o.Y].Ter;
  // A class that does not sail in a calm is reckoned to stay put in one,
  // stranded or not.
  const int calm = std::min<int>(RangeInWind(o.Cls, here, WindCalm), cls.Calm);
  const int breeze = RangeInWind(o.Cls, here, AnyBreeze);
  const int creep = StormCreep(o.Cls, [&] { return Harbour(o.X, o.Y); });
  const int reach = std::max(breeze, creep);
  // How far each way the path stays open for this class.
  int open[8];
  for (int d = 0; d < 8; ++d) {
    open[d] = 0;
    for (int k = 1; k <= reach; ++k) {
      int x = o.X + k * DirDX[d], y = o.Y + k * DirDY[d];
      if (!WrapCell(x, y) || !MayPassOver(o.Cls, MapCells[x][y].Ter)) break;
      open[d] = k;
    }
  }
  for (int k = 1; k <= reach; ++k) {
    const float chance = cannon ? 1.0f : SailChance(k, calm, breeze, creep);
    if (chance <= 0.0f) break;
    for (int d = 0; d < 8; ++d) {
      if (k > open[d]) continue;
      int x = o.X + k * DirDX[d], y = o.Y + k * DirDY[d];
      WrapCell(x, y);
      if (!MayStopOn(o.Cls, MapCells[x][y].Ter)) continue;
      fireFrom(x, y, chance);
    }
  }
}

uint16_t TAdmiralChart::TField::Get(int kind, int x, int y) const {
  if (kind < 0 || kind > 2 || Steps[kind].empty()) return Far;
  return Steps[kind][x * MaxMapRows + y];
}

TAdmiralChart::TSeeds TAdmiralChart::Around(int x, int y, int reach) const {
  TSeeds seeds;
  ForSquare(x, y, reach, true, [&](int cx, int cy) {
    const uint8_t stop = KindsStopping[MapCells[cx][cy].Ter];
    for (int kind = 0; kind < 3; ++kind)
      if ((stop & (1 << kind)) != 0) seeds.Cells[kind].push_back(Cell(cx, cy));
    return false;
  });
  return seeds;
}

TAdmiralChart::TSeeds TAdmiralChart::FiringCells(int x, int y) const {
  // The shortest fire range among the classes of each kind: cutter 1,
  // brig and steamship 2, frigate and dreadnought 4.
  static constexpr int Reach[3] = {4, 2, 1};
  TSeeds seeds;
  LineScan(x, y, Reach[0], [&](int cx, int cy, int k) {
    const uint8_t stop = KindsStopping[MapCells[cx][cy].Ter];
    for (int kind = 0; kind < 3; ++kind)
      if (k <= Reach[kind] && (stop & (1 << kind)) != 0) seeds.Cells[kind].push_back(Cell(cx, cy));
  });
  const TSeeds around = Around(x, y, 2);
  for (int kind = 0; kind < 3; ++kind)
    if (seeds.Cells[kind].empty()) seeds.Cells[kind] = around.Cells[kind];
  return seeds;
}

// NOLINTNEXTLINE(readability-function-cognitive-complexity): a search over cells, kinds and directions; to split
TAdmiralChart::TField TAdmiralChart::FieldTo(const TSeeds& seeds, const std::vector<int>& wanted, int limit) const {
  TField field;
  std::vector<int> queue;
  queue.reserve(MapWidth * MapHeight);
  for (int kind = 0; kind < 3; ++kind) {
    ++WantedNow;
    int left = 0;  // wanted cells not reached yet
    for (int i : wanted) {
      const TObjRec& o = ObjTable[i];
      if (PassageOf(o.Cls) != kind || Wanted[Cell(o.X, o.Y)] == WantedNow) continue;
      Wanted[Cell(o.X, o.Y)] = WantedNow;
      ++left;
    }
    if (left == 0) continue;
    const uint8_t bit = static_cast<uint8_t>(1 << kind);
    std::vector<uint16_t>& steps = field.Steps[kind];
    steps.assign(Cells, Far);
    queue.clear();
    for (int c : seeds.Cells[kind]) {
      if (steps[c] == Far) {
        steps[c] = 0;
        queue.push_back(c);
      }
    }
    // Once every wanted cell is reached, six more steps cover every cell
    // their objects can sail to this turn.
    const int W = MapWidth, H = MapHeight;
    const bool wrap = RuleCycling == 1;
    const uint8_t* pass = Passage.data();
    uint16_t* st = steps.data();
    const int32_t* want = Wanted.data();
    const int32_t wantNow = WantedNow;
    size_t tail = queue.size();
    queue.resize(Cells);  // each cell joins the queue once at most
    int* q = queue.data();
    // Neighbours of a cell away from the map's edges, by index.
    static constexpr int Around[8] = {-MaxMapRows - 1, -MaxMapRows, -MaxMapRows + 1, -1, 1,
                                      MaxMapRows - 1,  MaxMapRows,  MaxMapRows + 1};
    int bound = limit;
    for (size_t head = 0; head < tail; ++head) {
      const int c = q[head];
      const int here = st[c];
      if (here >= bound) break;
      if (want[c] == wantNow && --left == 0) bound = std::min(bound, here + 6);
      const uint16_t next = static_cast<uint16_t>(here + 1);
      const int cx = c / MaxMapRows, cy = c - cx * MaxMapRows;
      if (cx > 0 && cx < W - 1 && cy > 0 && cy < H - 1) {
        for (int off : Around) {
          const int n = c + off;
          if (st[n] != Far || !(pass[n] & bit)) continue;
          st[n] = next;
          q[tail++] = n;
        }
        continue;
      }
      for (int dx = -1; dx <= 1; ++dx) {
        int x = cx + dx;
        if (x < 0 || x >= W) {
          if (!wrap) continue;
          x = x < 0 ? x + W : x - W;
        }
        for (int dy = -1; dy <= 1; ++dy) {
          int y = cy + dy;
          if (y < 0 || y >= H) {
            if (!wrap) continue;
            y = y < 0 ? y + H : y - H;
          }
          const int n = x * MaxMapRows + y;
          if (st[n] != Far || !(pass[n] & bit)) continue;
          st[n] = next;
          q[tail++] = n;
        }
      }
    }
  }
  return field;
}

float StormLoss(const TAdmiralChart& chart, int cls, int armor, int x, int y) {
  if (!IsShip(cls) || chart.Harbour(x, y)) return 0.0f;
  float loss = 0.0f;
  for (int d = 0; d < 8; ++d) {
    int left = armor, cx = x, cy = y;
    for (int step = 0; step < 2 && left > 0; ++step) {
      int nx = cx + DirDX[d], ny = cy + DirDY[d];
      if (!WrapCell(nx, ny) || MapCells[nx][ny].Ter == terLand) break;
      if (chart.At(nx, ny) != 0) break;
      cx = nx, cy = ny;
      const uint8_t ter = MapCells[cx][cy].Ter;
      if (ter == terReef) {
        if (!GoesReef(cls)) --left;
        break;
      }
      if (ter == terMine) {
        left -= 2;
        continue;
      }
      if (ter == terRock) left = 0;
      if (ter != terSea) break;
    }
    loss += static_cast<float>(armor - std::max(left, 0));
  }
  return loss / 48.0f;
}
