// SPDX-License-Identifier: GPL-3.0-or-later
// The setup read from the game state and put into it.
#include "game/Setup.h"

#include "game/Classes.h"

TSetup CurrentSetup() {
  TSetup s;
  s.MapWidth = MapWidth;
  s.MapHeight = MapHeight;
  s.Islands = IslandCount;
  s.Calms = CalmCount;
  s.Rocks = RockCount;
  s.Reefs = ReefCount;
  s.Mines = MineCount;
  s.Forts = FortCount;
  for (int c = 1; c <= SetupClasses; ++c) s.Ships[c] = StartCounts[c];
  for (int p = 0; p < MaxPlayers; ++p) s.Players[p] = PlayerKind[p];
  for (int r = 0; r < 8; ++r) s.Rules[r] = RuleToggle(r) != 0;
  return s;
}

void ApplySetup(const TSetup& s) {
  MapWidth = s.MapWidth;
  MapHeight = s.MapHeight;
  IslandCount = s.Islands;
  CalmCount = s.Calms;
  RockCount = s.Rocks;
  ReefCount = s.Reefs;
  MineCount = s.Mines;
  FortCount = s.Forts;
  for (int c = 1; c <= SetupClasses; ++c) StartCounts[c] = s.Ships[c];
  // Placement reads the forts each player starts with from the start counts.
  StartCounts[clsFort] = static_cast<uint8_t>(s.Forts);
  PlayerCount = 0;
  for (int p = 0; p < MaxPlayers; ++p) {
    PlayerKind[p] = s.Players[p];
    PlayerCount += s.Players[p] != pkNone ? 1 : 0;
  }
  for (int r = 0; r < 8; ++r) RuleToggle(r) = s.Rules[r] ? 1 : 0;
}
