// SPDX-License-Identifier: GPL-3.0-or-later
// The game's background music: traditional sea tunes, arranged for a few
// General MIDI instruments, written as Standard MIDI Files into the game's
// folder, where the music player picks them at random.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mus {

// One tune as it is written down: a melody in bars, its chords, its metre
// and the way it is played through.
//
// Notes are tokens "A4:2" (pitch with octave, sharps '#', flats 'b'; then the
// length in units of the tune, an eighth unless said otherwise); "r:2" is a
// rest; a trailing '_' ties the note into the next one of the same pitch.
// '|' ends a bar, and every bar must fill the metre exactly. Chords are
// tokens "G", "Dm", "D7", "Am:1" (length in beats; a bare chord fills what is
// left of its bar), one group per bar.
struct TRound {
  int Lead;            // General MIDI program of the melody (0-based)
  int LeadShift;       // octaves up (+) or down (-)
  int Second = -1;     // program of a second voice a third below, -1 none
  bool Chords = true;  // the squeezebox's chords
  bool Bass = true;
  bool Drums = true;
};

// The scale a tune is in, for the second voice's thirds.
enum TMode { kMajor, kDorian, kAeolian };

struct TTune {
  std::string File;     // "drunken-sailor.mid"
  std::string Title;    // "Drunken Sailor"
  int BeatsPerBar = 4;  // quarters in a bar (3 or 4)
  int Tempo = 120;      // quarters a minute
  int Tonic = 0;        // pitch class of the key's root, 0 = C
  TMode Mode = kMajor;
  int ChordProgram = 21;  // the chords' instrument (an accordion)
  int BassProgram = 32;   // the bass line's (an acoustic bass)
  std::string Pickup;     // the notes before the first bar, "" for none
  std::string Melody;     // one time through
  std::string Ending;     // replaces the last bar the last time through; "" keeps it
  std::string Chords;     // one group per bar of the melody
  std::vector<TRound> Rounds;
};

// Every tune of the game.
const std::vector<TTune>& Tunes();

// One tune as a format-1 MIDI file; error tells what is wrong with its
// notation (and the file is empty).
std::vector<uint8_t> ArrangeTune(const TTune& tune, std::string& error);

// Writes every tune into folder under its file name; an empty string or what
// went wrong.
std::string WriteMusicFiles(const std::string& folder);

}  // namespace mus
