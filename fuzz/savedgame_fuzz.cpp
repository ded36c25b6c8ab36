// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds any text to the saved-game reader over a copy of a game. Whatever it
// accepts must be a sound game: the map within the limits, every object on a
// cell of its own whose code is the object's, no code without its object, a
// present player to move and the selection within the objects; and, loaded
// as the game loads it, every invariant the game checks after an action must
// hold (a broken one aborts with its reason). Written back by our writer, it
// must read again and write back the same text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "game/Invariant.h"
#include "game/SaveFormat.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

void CheckSound(const TGameState& s) {
  Check(s.Match.MapWidth >= 72 && s.Match.MapWidth <= 120 && s.Match.MapHeight >= 24 && s.Match.MapHeight <= 88);
  Check(s.Screen.ViewX >= 0 && s.Screen.ViewX < s.Match.MapWidth && s.Screen.ViewY >= 0 &&
        s.Screen.ViewY < s.Match.MapHeight);
  Check(s.Match.CurPlayer >= 0 && s.Match.CurPlayer < MaxPlayers && s.Match.PlayerKind[s.Match.CurPlayer] != pkNone);
  Check(s.Match.Wind >= -8 && s.Match.Wind <= 8);
  int count = 0;
  while (count < MaxObjects && IsPresent(s.Match.ObjTable[count + 1])) ++count;
  for (int i = count + 1; i <= MaxObjects; ++i) Check(!IsPresent(s.Match.ObjTable[i]));
  Check(s.Match.SelObj >= 0 && s.Match.SelObj <= count);
  // Which object stands on each cell; kept from run to run, cleared here.
  static uint8_t standing[MaxMapCols][MaxMapRows];
  std::memset(standing, 0, sizeof standing);
  for (int i = 1; i <= count; ++i) {
    const TObjRec& o = s.Match.ObjTable[i];
    Check(o.Cls >= 1 && o.Cls <= 14 && o.X < s.Match.MapWidth && o.Y < s.Match.MapHeight);
    Check(standing[o.X][o.Y] == 0);
    standing[o.X][o.Y] = static_cast<uint8_t>(i);
    Check(s.Match.MapCells[o.X][o.Y].Obj == o.Cls + 16 * o.Owner);
  }
  for (int x = 0; x < s.Match.MapWidth; ++x)
    for (int y = 0; y < s.Match.MapHeight; ++y) {
      Check((s.Match.MapCells[x][y].Obj != 0) == (standing[x][y] != 0));
      Check(s.Match.MapCells[x][y].Ter <= terMine && s.Match.MapCells[x][y].Ter != 3);
    }
}

// The game's own checks on the loaded game, as the running game would hold it.
void CheckInvariants(const TGameState& s) {
  GameState = s;
  for (const std::string& fault : {CheckCellInvariant(), CheckObjectCounts()}) {
    if (fault.empty()) continue;
    std::fprintf(stderr, "a loaded game breaks an invariant: %s\n", fault.c_str());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > MaxSavedGameBytes) return 0;
  // Kept from run to run: the state is large, and every run starts it afresh.
  static const TGameState* const fresh = new TGameState();
  static TGameState* const loaded = new TGameState();
  static TGameState* const again = new TGameState();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  *loaded = *fresh;
  if (!ReadSavedGame(text, *loaded).empty()) return 0;
  CheckSound(*loaded);
  CheckInvariants(*loaded);

  const std::string once = SavedGameText(*loaded);
  *again = *fresh;
  Check(ReadSavedGame(once, *again).empty());
  Check(SavedGameText(*again) == once);
  return 0;
}
