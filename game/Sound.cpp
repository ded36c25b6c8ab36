// Sound cues of the rules.
#include "game/Form1.h"
#include "platform/Platform.h"

void TForm1::PlayNewWav(int n) { Platform().PlayWave(n); }
