// SPDX-License-Identifier: GPL-3.0-or-later
// The arranger: reads a tune's notation and plays it through its rounds on
// five channels (melody, a second voice, chords, bass, drums) into a MIDI file.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>

#include "Music.h"
#include "MusicMidi.h"
#include "OutputFile.h"

namespace mus {
namespace {

constexpr int kQuarter = 480;        // ticks a quarter
constexpr int kUnit = kQuarter / 2;  // the notation's unit, an eighth
constexpr int kIntroBars = 2;
enum : int { chLead = 0, chSecond = 1, chChords = 2, chBass = 3, chDrums = 9 };
// General MIDI percussion keys.
enum : int { pcKick = 36, pcStick = 37, pcLowFloorTom = 41, pcTambourine = 54 };
// The General MIDI controllers the arranger sets.
enum : int {
  ccVolume = 7,
  ccPan = 10,
  ccSustain = 64,
  ccReverb = 91,
  ccChorus = 93,
  ccAllSoundOff = 120,
  ccAllNotesOff = 123
};

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The bars of a notation, each a list of tokens.
std::vector<std::vector<std::string>> Bars(const std::string& text) {
  std::string spaced;
  for (char c : text) {
    if (c == '|')
      spaced += " | ";
    else
      spaced += c;
  }
  std::vector<std::vector<std::string>> bars(1);
  for (const std::string& w : Split(spaced)) {
    if (w == "|") {
      bars.emplace_back();
    } else {
      bars.back().push_back(w);
    }
  }
  if (bars.back().empty()) bars.pop_back();
  return bars;
}

// A token's length after ':', or 1.
bool LengthOf(const std::string& token, size_t colon, int& units) {
  units = 1;
  if (colon == std::string::npos) return true;
  try {
    units = std::stoi(token.substr(colon + 1));
  } catch (...) {
    return false;
  }
  return units > 0;
}

struct TNote {
  int Key;  // MIDI key, -1 for a rest
  int Units;
  bool Tie;  // continues into the next note
};

bool ParseNote(const std::string& token, TNote& note) {
  std::string t = token;
  note.Tie = !t.empty() && t.back() == '_';
  if (note.Tie) t.pop_back();
  const size_t colon = t.find(':');
  if (!LengthOf(t, colon, note.Units)) return false;
  const std::string pitch = t.substr(0, colon);
  if (pitch == "r") {
    note.Key = -1;
    return !note.Tie;
  }
  static const int steps[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (pitch.size() < 2 || pitch[0] < 'A' || pitch[0] > 'G') return false;
  int key = steps[pitch[0] - 'A'];
  size_t i = 1;
  if (pitch[i] == '#')
    ++key, ++i;
  else if (pitch[i] == 'b')
    --key, ++i;
  if (i + 1 != pitch.size() || !std::isdigit(static_cast<unsigned char>(pitch[i]))) return false;
  note.Key = key + 12 * (pitch[i] - '0' + 1);
  return true;
}

// A note placed in time, in units from the start of its line.
struct TPlaced {
  int At, Units, Key;
};

// Places bars of notes one after another, joining ties; every bar must hold
// exactly unitsPerBar (0: any length, for a pickup).
bool PlaceNotes(const std::vector<std::vector<std::string>>& bars, int unitsPerBar, std::vector<TPlaced>& out,
                int& length, std::string& error) {
  int at = 0;
  bool tied = false;
  for (size_t b = 0; b < bars.size(); ++b) {
    int inBar = 0;
    for (const std::string& token : bars[b]) {
      TNote n;
      if (!ParseNote(token, n)) {
        error = "bad note \"" + token + "\" in bar " + std::to_string(b + 1);
        return false;
      }
      if (tied) {
        if (out.empty() || out.back().Key != n.Key) {
          error = "a tie into another pitch at \"" + token + "\" in bar " + std::to_string(b + 1);
          return false;
        }
        out.back().Units += n.Units;
      } else if (n.Key >= 0) {
        out.push_back({at, n.Units, n.Key});
      }
      tied = n.Tie;
      at += n.Units;
      inBar += n.Units;
    }
    if (unitsPerBar > 0 && inBar != unitsPerBar) {
      error = "bar " + std::to_string(b + 1) + " holds " + std::to_string(inBar) + " units, not " +
              std::to_string(unitsPerBar);
      return false;
    }
  }
  if (tied) {
    error = "a tie at the very end";
    return false;
  }
  length = at;
  return true;
}

// A chord: its root's pitch class and the intervals above it.
struct TChord {
  int Root = 0;
  std::vector<int> Tones;  // 0, 3 or 4, 7 (, 10)
};

bool ParseChord(const std::string& symbol, TChord& chord) {
  static const int steps[7] = {9, 11, 0, 2, 4, 5, 7};
  if (symbol.empty() || symbol[0] < 'A' || symbol[0] > 'G') return false;
  int root = steps[symbol[0] - 'A'];
  size_t i = 1;
  if (i < symbol.size() && symbol[i] == '#')
    ++root, ++i;
  else if (i < symbol.size() && symbol[i] == 'b')
    --root, ++i;
  const std::string kind = symbol.substr(i);
  chord.Root = (root + 12) % 12;
  if (kind == "")
    chord.Tones = {0, 4, 7};
  else if (kind == "m")
    chord.Tones = {0, 3, 7};
  else if (kind == "7")
    chord.Tones = {0, 4, 7, 10};
  else if (kind == "m7")
    chord.Tones = {0, 3, 7, 10};
  else
    return false;
  return true;
}

// The chord sounding on each beat of each bar.
bool ChordBeats(const std::string& text, int beatsPerBar, std::vector<std::vector<TChord>>& out, std::string& error) {
  const auto bars = Bars(text);
  for (size_t b = 0; b < bars.size(); ++b) {
    std::vector<TChord> beats;
    for (const std::string& token : bars[b]) {
      const size_t colon = token.find(':');
      int len = 0;
      TChord chord;
      if (!ParseChord(token.substr(0, colon), chord) || !LengthOf(token, colon, len)) {
        error = "bad chord \"" + token + "\" in bar " + std::to_string(b + 1);
        return false;
      }
      if (colon == std::string::npos) len = beatsPerBar - int(beats.size());
      for (int k = 0; k < len; ++k) beats.push_back(chord);
    }
    if (int(beats.size()) != beatsPerBar) {
      error = "chords of bar " + std::to_string(b + 1) + " do not fill it";
      return false;
    }
    out.push_back(beats);
  }
  return true;
}

// The note two steps of the scale below key: the second voice's third.
int ThirdBelow(int key, int tonic, TMode mode) {
  static const int scales[3][7] = {{0, 2, 4, 5, 7, 9, 11}, {0, 2, 3, 5, 7, 9, 10}, {0, 2, 3, 5, 7, 8, 10}};
  const int* scale = scales[mode];
  const int pc = ((key - tonic) % 12 + 12) % 12;
  for (int d = 0; d < 7; ++d) {
    if (scale[d] != pc) continue;
    const int below = scale[(d + 5) % 7];
    return key - ((pc - below + 12) % 12);
  }
  return key - 3;  // a note outside the scale: a minor third
}

// The chord's tones nearest the middle of the squeezebox's right hand.
std::vector<int> Voicing(const TChord& c) {
  std::vector<int> keys;
  for (int t : c.Tones) {
    int k = 48 + (c.Root + t) % 12;  // C3 .. B3
    if (k < 53) k += 12;             // F3 .. E4
    keys.push_back(k);
  }
  std::sort(keys.begin(), keys.end());
  return keys;
}

int BassKey(int pitchClass) {
  const int k = 36 + pitchClass % 12;  // C2 .. B2
  return k < 40 ? k + 12 : k;          // E2 .. D#3
}

// A small, fixed unevenness of touch.
int Touch(uint32_t tick, int channel, int spread) {
  uint32_t h = tick * 2654435761u ^ uint32_t(channel) * 40503u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return int(h % uint32_t(2 * spread + 1)) - spread;
}

struct TBand {
  TMidiTrack Lead{"Melody"}, Second{"Second voice"}, Chords{"Chords"}, Bass{"Bass"}, Drums{"Drums"};
};

// The accompaniment of one bar starting at tick: oom-pah in four, a waltz in three.
void Accompany(TBand& band, const TTune& tune, const TRound& r, const std::vector<TChord>& beats, uint32_t tick,
               int loud, bool coda) {
  const int n = tune.BeatsPerBar;
  if (coda) {
    const uint32_t len = uint32_t(n * kQuarter);
    for (int k : Voicing(beats[0])) band.Chords.Note(tick, len, chChords, k, loud - 10);
    band.Bass.Note(tick, len, chBass, BassKey(beats[0].Root), loud);
    // A last thump, no cymbal: a crash would ring on for seconds after the
    // tune has ended and hold back the next piece.
    band.Drums.Note(tick, kQuarter, chDrums, pcKick, loud);
    band.Drums.Note(tick, kQuarter, chDrums, pcLowFloorTom, loud - 24);
    return;
  }
  for (int b = 0; b < n; ++b) {
    const uint32_t at = tick + uint32_t(b * kQuarter);
    const TChord& c = beats[size_t(b)];
    const bool changed = b > 0 && c.Root != beats[size_t(b - 1)].Root;
    const bool strong = b == 0 || (n == 4 && b == 2);
    if (r.Bass && (strong || changed)) {
      // Root on the first beat, the fifth on the third of four unless the chord changes.
      const int pc = (b == 2 && !changed) ? c.Root + 7 : c.Root;
      band.Bass.Note(at, kQuarter * 9 / 10, chBass, BassKey(pc), loud - 4 + Touch(at, chBass, 5));
    }
    if (r.Chords && !strong)
      for (int k : Voicing(c)) band.Chords.Note(at, kQuarter / 2, chChords, k, loud - 22 + Touch(at, chChords, 6));
    if (r.Drums) {
      if (strong) band.Drums.Note(at, kUnit, chDrums, pcKick, loud - (b == 0 ? 4 : 14));
      if (!strong) band.Drums.Note(at, kUnit, chDrums, n == 4 ? pcStick : pcTambourine, loud - 28 + Touch(at, 9, 6));
      if (n == 4) band.Drums.Note(at + kUnit, kUnit, chDrums, pcTambourine, loud - 40 + Touch(at + kUnit, 9, 6));
    }
  }
}

// Every channel's instrument and controls at the very start, before any
// note (a pickup note included), so no note sounds on the default piano.
void SetUp(TMidiTrack& t, int channel, int program, int volume, int pan) {
  t.Program(0, channel, program);
  t.Control(0, channel, ccVolume, volume);
  t.Control(0, channel, ccPan, pan);
  t.Control(0, channel, ccReverb, 48);  // a hold, not a church
  t.Control(0, channel, ccChorus, 8);
}

// Everything let go at tick, on the track's channel: the pedal up, every note
// released and every voice silenced, so that nothing rings past the end.
void Release(TMidiTrack& t, int channel, uint32_t tick) {
  t.Control(tick, channel, ccSustain, 0);
  t.Control(tick, channel, ccAllNotesOff, 0);
  t.Control(tick, channel, ccAllSoundOff, 0);
}

}  // namespace

std::vector<uint8_t> ArrangeTune(const TTune& tune, std::string& error) {
  error.clear();
  const int unitsPerBar = tune.BeatsPerBar * 2;
  const uint32_t barTicks = uint32_t(tune.BeatsPerBar * kQuarter);
  auto fail = [&](const std::string& what) {
    error = tune.Title + ": " + what;
    return std::vector<uint8_t>{};
  };
  if (tune.Rounds.empty()) return fail("no rounds");

  const auto melody = Bars(tune.Melody);
  std::vector<std::vector<TChord>> chords;
  if (!ChordBeats(tune.Chords, tune.BeatsPerBar, chords, error)) return fail(error);
  if (chords.size() != melody.size()) return fail("the chords do not match the melody's bars");
  std::vector<TPlaced> pickup, one, last;
  int pickupUnits = 0, oneUnits = 0, lastUnits = 0;
  if (!tune.Pickup.empty() && !PlaceNotes(Bars(tune.Pickup), 0, pickup, pickupUnits, error)) return fail(error);
  if (pickupUnits >= unitsPerBar) return fail("the pickup fills a bar");
  if (!PlaceNotes(melody, unitsPerBar, one, oneUnits, error)) return fail(error);
  // The last time through, the ending takes the last bar's place.
  auto lastBars = melody;
  if (!tune.Ending.empty()) {
    lastBars.pop_back();
    for (const auto& bar : Bars(tune.Ending)) lastBars.push_back(bar);
  }
  if (!PlaceNotes(lastBars, unitsPerBar, last, lastUnits, error)) return fail(error);

  TBand band;
  TMidiTrack conductor(tune.Title);
  conductor.Text(0, 2, "Traditional; arranged for Tidereach");
  conductor.Tempo(0, tune.Tempo);
  conductor.Metre(0, tune.BeatsPerBar, 4);
  const bool second =
      std::any_of(tune.Rounds.begin(), tune.Rounds.end(), [](const TRound& r) { return r.Second >= 0; });
  const auto firstSecond =
      std::find_if(tune.Rounds.begin(), tune.Rounds.end(), [](const TRound& r) { return r.Second >= 0; });
  SetUp(band.Lead, chLead, tune.Rounds[0].Lead, 112, 58);
  SetUp(band.Second, chSecond, second ? firstSecond->Second : 0, 84, 84);
  SetUp(band.Chords, chChords, tune.ChordProgram, 78, 40);
  SetUp(band.Bass, chBass, tune.BassProgram, 100, 64);
  SetUp(band.Drums, chDrums, 0, 82, 70);  // the standard kit

  TChord tonic;
  tonic.Root = tune.Tonic % 12;
  tonic.Tones = tune.Mode == kMajor ? std::vector<int>{0, 4, 7} : std::vector<int>{0, 3, 7};
  for (int k = 0; k < kIntroBars; ++k)
    Accompany(band, tune, tune.Rounds[0], chords[size_t(k % 2 == 0 ? 0 : chords.size() - 1)], uint32_t(k) * barTicks,
              80, false);
  uint32_t start = kIntroBars * barTicks;
  for (const TPlaced& p : pickup)
    band.Lead.Note(start - uint32_t((pickupUnits - p.At) * kUnit), uint32_t(p.Units * kUnit), chLead,
                   p.Key + 12 * tune.Rounds[0].LeadShift, 86);

  for (size_t r = 0; r < tune.Rounds.size(); ++r) {
    const TRound& round = tune.Rounds[r];
    const bool final = r + 1 == tune.Rounds.size();
    const int loud = std::min(108, 84 + 8 * int(r));
    // The first round's instruments are set at the start.
    if (r > 0) {
      band.Lead.Program(start, chLead, round.Lead);
      if (round.Second >= 0) band.Second.Program(start, chSecond, round.Second);
    }
    for (const TPlaced& p : final ? last : one) {
      const uint32_t at = start + uint32_t(p.At * kUnit);
      const bool downbeat = (p.At % unitsPerBar) == 0;
      // Slightly detached, as a fiddle's bow or a singer's breath leaves it.
      const uint32_t len = uint32_t(p.Units * kUnit) - uint32_t(p.Units > 1 ? kUnit / 4 : kUnit / 6);
      const int key = p.Key + 12 * round.LeadShift;
      band.Lead.Note(at, len, chLead, key, loud + (downbeat ? 8 : 0) + Touch(at, chLead, 5));
      if (round.Second >= 0)
        band.Second.Note(at, len, chSecond, ThirdBelow(key, tune.Tonic, tune.Mode), loud - 12 + Touch(at, chSecond, 5));
    }
    const size_t bars = size_t((final ? lastUnits : oneUnits) / unitsPerBar);
    const std::vector<TChord> home(size_t(tune.BeatsPerBar), tonic);
    for (size_t b = 0; b < bars; ++b)
      Accompany(band, tune, round, b < chords.size() ? chords[b] : home, start + uint32_t(b) * barTicks, loud - 6,
                false);
    start += uint32_t(bars) * barTicks;
    if (!final) continue;
    // A last bar on the home chord, the melody holding the keynote nearest its last note.
    Accompany(band, tune, round, home, start, loud - 6, true);
    const int end = last.back().Key + 12 * round.LeadShift;
    int keynote = end - ((end - tune.Tonic) % 12 + 12) % 12;
    if (end - keynote > 6) keynote += 12;
    band.Lead.Note(start, barTicks - kUnit / 2, chLead, keynote, loud);
    start += barTicks;
  }
  // A beat after the last note every part lets go, and the piece ends there.
  const uint32_t end = start + kQuarter;
  Release(band.Lead, chLead, end);
  Release(band.Second, chSecond, end);
  Release(band.Chords, chChords, end);
  Release(band.Bass, chBass, end);
  Release(band.Drums, chDrums, end);
  conductor.Text(end, 6, "End");  // a marker, so the conductor ends with the band

  std::vector<TMidiTrack> tracks = {conductor, band.Lead};
  if (second) tracks.push_back(band.Second);
  tracks.push_back(band.Chords);
  tracks.push_back(band.Bass);
  tracks.push_back(band.Drums);
  return MidiFileBytes(tracks, kQuarter);
}

std::string WriteMusicFiles(const std::string& folder) {
  for (const TTune& tune : Tunes()) {
    std::string error;
    const std::vector<uint8_t> bytes = ArrangeTune(tune, error);
    if (!error.empty()) return error;
    const std::string written = art::WriteOutputFile(folder + "/" + tune.File, bytes.data(), bytes.size());
    if (!written.empty()) return written;
  }
  return "";
}

}  // namespace mus
