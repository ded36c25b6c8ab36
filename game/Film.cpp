// The film: every action of DoWhat, kept in a ring of 999 records.
#include "game/Form1.h"

void TForm1::RecordAction(uint8_t What, int A, int B, int C) {
  ++FilmLen;
  if (FilmLen >= FilmSlots) FilmLen = 1;
  Film[FilmLen] = {What, static_cast<uint8_t>(A), static_cast<uint8_t>(B), static_cast<uint8_t>(C)};
}
