// SPDX-License-Identifier: GPL-3.0-or-later
// The field's marks of firing: the reticles on the cells a click would fire
// at, the shells laid on each ship for the joint salvo, and the hint that
// says why a click fired nothing.
#pragma once

#include "game/Form1.h"

namespace field {

// A faint reticle on every cell a plain click would fire at now, with the
// selected object's guns or the pending salvo (game/QuickFire.h).
void DrawTargetReticles(const TForm1& form);
// A shell by each object of the player to move for every round it has laid
// for the pending salvo.
void DrawLaidRounds(const TForm1& form);
// The hint of a click that fired nothing, beside the pointer where it was.
void DrawFieldHint(const TForm1& form);

}  // namespace field
