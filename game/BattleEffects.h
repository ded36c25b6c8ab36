// SPDX-License-Identifier: GPL-3.0-or-later
// The battle's passing effects that the field draws over its cells: the
// fireball of a hit, a ship going down, the muzzle flash of a gun that fired,
// and the ruin where a citadel or fort fell. Each is started by the game when
// the event happens and counted down by the frame step, one a frame, so it
// plays in the frames the event's pause already shows and never makes a pause
// longer. Nothing here is saved: a game loaded or begun anew starts with none.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/Classes.h"

class TBattleEffects {
public:
  // How many frames each plays (a frame is 60 ms): a hit's four pictures in
  // the hit's pause of 0.86 s, a sinking's three in the sinking's of 1.7 s.
  static constexpr int HitFrames = 12;
  static constexpr int SinkingFrames = 27;
  static constexpr int FlashFrames = 6;

  // One effect on map cell (X, Y) with FramesLeft frames to go; a sinking
  // also keeps the ship's class and owner, for its hull size and colours.
  struct TEffect {
    int X = 0, Y = 0;
    int FramesLeft = 0;
    int Cls = 0, Owner = 0;
  };
  struct TCellMark {
    int X = 0, Y = 0;
  };

  std::vector<TEffect> Hits, Sinkings, Flashes;
  // Where a stronghold fell; the field draws the ruin while the cell stays empty.
  std::vector<TCellMark> Ruins;
  // Frames the field has shown, for the flicker of the flames.
  uint32_t FieldFrames = 0;

  void StartHitEffect(int x, int y);
  void StartSinkingEffect(int x, int y, int cls, int owner);
  void StartMuzzleFlash(int x, int y);
  void MarkRuin(int x, int y);
  // Every effect one frame on; those that have played out are dropped. The
  // flames flicker on only while the field shows.
  void StepFrame(bool fieldShown);
  // A new or loaded game: no effects, no ruins.
  void Clear();

  // Which of steps pictures an effect of total frames shows now.
  static int PictureOf(const TEffect& e, int total, int steps);
  // The flicker 0 or 1 the flames show in this frame.
  int FireFlicker() const { return static_cast<int>(FieldFrames / 4 % 2); }
  // A sinking under way on the cell, if any.
  const TEffect* SinkingAt(int x, int y) const;
  bool RuinAt(int x, int y) const;
  // All that the field draws from here, as text, so that an unchanged
  // screen is drawn again when an effect moves on.
  std::string Shown() const;
};

// The hull size a ship goes down in: 0 small, 1 medium, 2 large; -1 for what
// is no ship.
constexpr int HullSizeOf(int cls) {
  // clang-format off
  constexpr int sizes[clsMonitor + 1] = {
    // -  cutter brig frigate battleship flagship corvette steamship dreadnought monitor
      -1, 0,     0,   1,      2,         2,       0,       1,        2,          1,
  };
  // clang-format on
  return cls >= 1 && cls <= clsMonitor ? sizes[cls] : -1;
}

// An object in flames: hit down to half its armour or less, and still afloat.
inline bool ShowsFire(const TObjRec& o) {
  return IsPresent(o) && o.Cls >= 1 && o.Cls <= clsCitadel && o.Armor >= 1 && 2 * o.Armor <= TShip[o.Cls].MaxArmor;
}
