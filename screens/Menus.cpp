// (being written)
#include "game/Form1.h"

void TForm1::DrawTitleMenu() {}
void TForm1::DrawSetup() {}
void TForm1::DrawOptions() {}
void TForm1::DrawGameOver() {}
