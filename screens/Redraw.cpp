// SPDX-License-Identifier: GPL-3.0-or-later
// The one operation that paints the whole picture of the current screen.
#include "game/FrameStep.h"
#include "screens/Screens.h"

void ReDrawIsland(const TForm1& form) {
  if (!form.Surface) return;
  if (FieldShown()) DrawField(form);
  if (Rejim == rjReplay && form.Movie) DrawMovieLine(form);
  if (Rejim == rjGame) DrawTurnBanner(form);
  if (Rejim == rjGame) DrawBattleLog(form);
  if (Rejim == rjTitle) DrawTitleMenu(form);
  if (Rejim == rjSetup) DrawSetup(form);
  if (Rejim == rjRules) DrawRules(form);
  if (Rejim == rjOptions) DrawOptions(form);
  if (Rejim == rjGameOver) DrawGameOver(form);
  if (form.StatsShown) DrawStatistics(form);
}
