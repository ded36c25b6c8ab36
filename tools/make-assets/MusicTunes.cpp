// SPDX-License-Identifier: GPL-3.0-or-later
// The tunes, written down from the tradition: four sea songs, each played
// through a few times with the instruments changing. Notation in Music.h.
#include "Music.h"

namespace mus {
namespace {

// General MIDI programs, 0-based.
enum : int {
  gmAccordion = 21,
  gmHarmonica = 22,
  gmNylonGuitar = 24,
  gmAcousticBass = 32,
  gmChoir = 52,
  gmTuba = 58,
  gmFlute = 73,
  gmWhistle = 78,
  gmFiddle = 110,
};

// Pitch classes of the keys.
enum : int { keyC = 0, keyD = 2, keyG = 7 };

TTune DrunkenSailor() {
  // A capstan shanty in D dorian, brisk, in four.
  TTune t;
  t.File = "drunken-sailor.mid";
  t.Title = "Drunken Sailor";
  t.BeatsPerBar = 4;
  t.Tempo = 144;
  t.Tonic = keyD;
  t.Mode = kDorian;
  t.ChordProgram = gmAccordion;
  t.BassProgram = gmAcousticBass;
  t.Melody =
      // What shall we do with the drunken sailor, early in the morning.
      "A4:2 A4:1 A4:1 A4:2 A4:1 A4:1 | A4:2 D4:2 F4:2 A4:2 | G4:2 G4:1 G4:1 G4:2 G4:1 G4:1 | G4:2 C4:2 E4:2 G4:2 |"
      "A4:2 A4:1 A4:1 A4:2 A4:1 A4:1 | A4:2 B4:2 C5:2 D5:2 | C5:2 A4:2 G4:2 E4:2 | D4:4 D4:4 |"
      // Way hay and up she rises.
      "A4:4 A4:4 | A4:2 D4:2 F4:2 A4:2 | G4:4 G4:4 | G4:2 C4:2 E4:2 G4:2 |"
      "A4:4 A4:4 | A4:2 B4:2 C5:2 D5:2 | C5:2 A4:2 G4:2 E4:2 | D4:4 D4:4";
  t.Chords = "Dm | Dm | C | C | Dm | Dm | Am:2 C:2 | Dm | Dm | Dm | C | C | Dm | Dm | Am:2 C:2 | Dm";
  t.Rounds = {
      {gmFiddle, 0, -1, true, true, false},
      {gmFiddle, 0, gmAccordion, true, true, true},
      {gmWhistle, 1, gmFiddle, true, true, true},
  };
  return t;
}

TTune SpanishLadies() {
  // The old song of the home-coming fleet, in G dorian, in three.
  TTune t;
  t.File = "spanish-ladies.mid";
  t.Title = "Spanish Ladies";
  t.BeatsPerBar = 3;
  t.Tempo = 126;
  t.Tonic = keyG;
  t.Mode = kDorian;
  t.ChordProgram = gmAccordion;
  t.BassProgram = gmAcousticBass;
  t.Pickup = "D4:2";
  t.Melody =
      // Farewell and adieu to you, fair Spanish ladies ...
      "G4:3 G4:1 A4:2 | Bb4:2 C5:2 D5:2 | D5:3 C5:1 Bb4:2 | A4:4 D4:2 |"
      "G4:3 G4:1 A4:2 | Bb4:2 C5:2 D5:2 | C5:2 Bb4:2 A4:2 | G4:4 D5:2 |"
      // ... for we've received orders for to sail for old England ...
      "D5:3 E5:1 D5:2 | C5:2 Bb4:2 A4:2 | Bb4:3 C5:1 Bb4:2 | A4:4 D4:2 |"
      "G4:3 G4:1 A4:2 | Bb4:2 C5:2 D5:2 | C5:2 Bb4:2 A4:2 | G4:4 D4:2";
  t.Ending = "G4:6";
  t.Chords = "Gm | Gm | Gm | D | Gm | Gm | F:2 D:1 | Gm | Gm | F | Gm | D | Gm | Gm | F:2 D:1 | Gm";
  t.Rounds = {
      {gmFiddle, 0, -1, true, true, false},
      {gmWhistle, 1, gmFiddle, true, true, true},
      {gmChoir, 0, gmAccordion, true, true, false},
      {gmFiddle, 0, gmWhistle, true, true, true},
  };
  return t;
}

TTune BlowTheManDown() {
  // A halyard shanty in G, a rolling three.
  TTune t;
  t.File = "blow-the-man-down.mid";
  t.Title = "Blow the Man Down";
  t.BeatsPerBar = 3;
  t.Tempo = 150;
  t.Tonic = keyG;
  t.Mode = kMajor;
  t.ChordProgram = gmAccordion;
  t.BassProgram = gmTuba;
  t.Pickup = "D4:2";
  t.Melody =
      // As I was a-walking down Paradise Street, to me way hey, blow the man down ...
      "G4:2 G4:2 G4:2 | B4:3 A4:1 G4:2 | A4:2 B4:2 C5:2 | D5:4 D5:2 |"
      "D5:4 B4:2 | A4:2 G4:2 A4:2 | B4:4 D4:2 | G4:2 G4:2 G4:2 |"
      // ... give me some time to blow the man down.
      "B4:3 A4:1 G4:2 | A4:2 B4:2 C5:2 | D5:4 C5:2 | B4:3 A4:1 G4:2 |"
      "A4:2 B4:2 A4:2 | G4:6_ | G4:4 r:2 | r:4 D4:2";
  t.Ending = "r:6";
  t.Chords = "G | G | D7 | G | G | D7 | G | G | G | D7 | G:2 C:1 | G | D7 | G | G | D7";
  t.Rounds = {
      {gmHarmonica, 0, -1, true, true, false},  {gmFiddle, 0, gmAccordion, true, true, true},
      {gmChoir, 0, gmFiddle, true, true, true}, {gmWhistle, 1, -1, true, true, true},
      {gmFiddle, 0, gmChoir, true, true, true},
  };
  return t;
}

TTune MyBonnie() {
  // The sailor's farewell to his girl over the sea, a slow waltz in C.
  TTune t;
  t.File = "my-bonnie.mid";
  t.Title = "My Bonnie Lies over the Ocean";
  t.BeatsPerBar = 3;
  t.Tempo = 138;
  t.Tonic = keyC;
  t.Mode = kMajor;
  t.ChordProgram = gmNylonGuitar;
  t.BassProgram = gmAcousticBass;
  t.Pickup = "G4:2";
  t.Melody =
      // My Bonnie lies over the ocean, my Bonnie lies over the sea ...
      "E5:3 D5:1 C5:2 | D5:2 C5:2 A4:2 | G4:2 E4:4_ | E4:4 G4:2 |"
      "E5:3 D5:1 C5:2 | C5:2 B4:2 C5:2 | D5:6_ | D5:4 G4:2 |"
      "E5:3 D5:1 C5:2 | D5:2 C5:2 A4:2 | G4:2 E4:4_ | E4:4 G4:2 |"
      // ... oh bring back my Bonnie to me.
      "A4:3 G4:1 F4:2 | E4:2 F4:2 D4:2 | C4:6_ | C4:6 |"
      // Bring back, bring back, bring back my Bonnie to me, to me ...
      "C5:6 | A4:6 | D5:6 | C5:6 | C5:2 B4:2 A4:2 | B4:2 C5:2 A4:2 | G4:4 E4:2 | G4:6 |"
      "C5:6 | A4:6 | D5:6 | C5:4 C5:2 | B4:2 A4:2 B4:2 | C5:2 D5:2 B4:2 | C5:6_ | C5:4 G4:2";
  t.Ending = "C5:6";
  t.Chords =
      "C | F | C | C | C | D7 | G | G | C | F | C | Am | Dm | G7 | C | C |"
      "C | F | G | C | F | G | C | C | C | F | G | C | G | G7 | C | C";
  t.Rounds = {
      {gmFiddle, 0, -1, true, true, false},
      {gmChoir, 0, gmFlute, true, true, true},
  };
  return t;
}

}  // namespace

const std::vector<TTune>& Tunes() {
  static const std::vector<TTune> tunes = {DrunkenSailor(), SpanishLadies(), BlowTheManDown(), MyBonnie()};
  return tunes;
}

}  // namespace mus
