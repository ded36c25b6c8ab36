// (being written)
#include "game/Form1.h"

void TForm1::DrawField() {}
