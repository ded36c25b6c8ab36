// The one operation that paints the whole picture of the current screen.
#include "game/Form1.h"

void TForm1::ReDrawIsland() {
  if (!Surface) return;
  if (Rejim == rjGame || Rejim == rjReplay || Rejim == rjFlyIn || Rejim == rjFlyOut) DrawField();
  // Each test sees the mode as it is now: the fly-in's last frame has already
  // switched to the game and draws nothing more.
  if (Rejim == rjTitle) DrawTitleMenu();
  if (Rejim == rjSetup) DrawSetup();
  if (Rejim == rjRules) DrawRules();
  if (Rejim == rjOptions) DrawOptions();
  if (Rejim == rjGameOver) DrawGameOver();
  PollMusic();
}
