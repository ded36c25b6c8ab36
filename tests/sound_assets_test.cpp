// SPDX-License-Identifier: GPL-3.0-or-later
// The generated sounds and music: the six wave resources byte for byte in
// their header and with their exact sample counts, their level and edges,
// and the MIDI files in the game's folder as a MIDI reader sees them. Both
// come out of the generator the same every time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "resources/WaveResources.h"
#include "support/DataFolder.h"
#include "support/Loudness.h"
#include "tools/make-assets/Music.h"
#include "tools/make-assets/Sounds.h"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::vector<uint8_t> Bytes(const TWaveResource& r) { return std::vector<uint8_t>(r.Data, r.Data + r.Size); }

// The samples of a wave resource's data chunk (after its 58-byte header).
std::vector<double> Samples(const TWaveResource& r) {
  std::vector<double> s;
  for (size_t i = 58; i + 1 < r.Size; i += 2) s.push_back(int16_t(r.Data[i] | r.Data[i + 1] << 8) / 32768.0);
  return s;
}

// ---- The waves ---------------------------------------------------------------

TEST(WaveResources, EachIsARiffWaveOfTheGamesFormatWithItsSampleCount) {
  const uint32_t counts[6] = {13248, 17280, 33984, 36288, 29371, 13248};
  for (int n = 0; n < 6; ++n) {
    SCOPED_TRACE(n);
    const TWaveResource& r = WaveResources[n];
    EXPECT_EQ(std::string(r.Name), "WAVE" + std::to_string(n));
    const uint32_t samples = counts[n], data = 2 * samples;
    // The header as it must be, field by field, little-endian.
    std::vector<uint8_t> want;
    auto tag = [&](const char* t) { want.insert(want.end(), t, t + 4); };
    auto u32 = [&](uint32_t v) {
      for (int k = 0; k < 4; ++k) want.push_back(uint8_t(v >> (8 * k)));
    };
    auto u16 = [&](uint16_t v) {
      want.push_back(uint8_t(v));
      want.push_back(uint8_t(v >> 8));
    };
    tag("RIFF");
    u32(4 + (8 + 18) + (8 + 4) + (8 + data));
    tag("WAVE");
    tag("fmt ");
    u32(18);
    u16(1);      // PCM
    u16(1);      // mono
    u32(11025);  // samples a second
    u32(22050);  // bytes a second
    u16(2);      // block
    u16(16);     // bits
    u16(0);      // extension size
    tag("fact");
    u32(4);
    u32(samples);
    tag("data");
    u32(data);
    ASSERT_EQ(r.Size, want.size() + data);
    EXPECT_EQ(std::vector<uint8_t>(r.Data, r.Data + want.size()), want);
  }
}

TEST(WaveResources, EachIsHeardNeverClipsAndStartsAndEndsQuietly) {
  for (int n = 0; n < 6; ++n) {
    SCOPED_TRACE(n);
    const std::vector<double> s = Samples(WaveResources[n]);
    double sum = 0, squares = 0, peak = 0;
    for (double v : s) {
      sum += v;
      squares += v * v;
      peak = std::max(peak, std::fabs(v));
    }
    const double rms = std::sqrt(squares / double(s.size()));
    EXPECT_GT(rms, 0.03);   // above -30 dB of full scale
    EXPECT_LT(peak, 0.95);  // headroom for the mixer
    EXPECT_GT(peak, 0.5);
    EXPECT_LT(std::fabs(sum / double(s.size())), 0.002);  // no offset
    // No click where the sound begins or ends: it rises from silence (a gun
    // is loud within a millisecond) and has died away over its last 5 ms.
    for (size_t i = 0; i < 4; ++i) EXPECT_LT(std::fabs(s[i]), 0.02) << "sample " << i;
    for (size_t i = 0; i < 55; ++i)
      EXPECT_LT(std::fabs(s[s.size() - 1 - i]), 0.01) << "sample " << i << " from the end";
  }
}

TEST(WaveResources, EachDiesAwayToSilenceWithinItsLength) {
  // A sound that stops while still heard sounds cut off: over its last
  // tenth of a second each is 50 dB under its loudest, and has fallen to it.
  const size_t tenth = 11025 / 10;
  for (int n = 0; n < 6; ++n) {
    SCOPED_TRACE(n);
    const std::vector<double> s = Samples(WaveResources[n]);
    auto db = [&](size_t from, size_t to) {
      double squares = 0;
      for (size_t i = from; i < to; ++i) squares += s[i] * s[i];
      return 10.0 * std::log10(std::max(squares / double(to - from), 1e-30) / std::pow(loud::Peak(s), 2));
    };
    const size_t end = s.size();
    EXPECT_LT(db(end - tenth, end), -50.0);
    EXPECT_LT(db(end - tenth, end), db(end - 3 * tenth, end - 2 * tenth)) << "not falling towards its end";
  }
}

TEST(WaveResources, MoreRoundsMakeMoreSound) {
  double previous = 0;
  for (int n = 0; n < 4; ++n) {
    double energy = 0;
    for (double v : Samples(WaveResources[n])) energy += v * v;
    EXPECT_GT(energy, 1.2 * previous) << "salvo sound " << n;
    previous = energy;
  }
}

TEST(WaveResources, EachLeavesRoomForTheMusicOnTop) {
  // The music peaks at about 0.2 of full scale: an effect over it must not
  // reach full scale.
  for (int n = 0; n < 6; ++n) EXPECT_LE(loud::Peak(Samples(WaveResources[n])), 0.76) << "sound " << n;
}

TEST(WaveResources, TheHitIsHeardWithItsEnergyInItsFirstSecond) {
  const std::vector<double> hit = Samples(WaveResources[4]);
  double first = 0, all = 0;
  for (size_t i = 0; i < hit.size(); ++i) {
    all += hit[i] * hit[i];
    if (i < 11025) first += hit[i] * hit[i];
  }
  EXPECT_GT(first / all, 0.9);
  // As loud as the single shot that may have fired it, and not far under
  // the loudest sound, the broadside.
  const double lufs = loud::MonoLufs(hit, 11025);
  EXPECT_GE(lufs, loud::MonoLufs(Samples(WaveResources[0]), 11025) - 1.0);
  EXPECT_GE(lufs, loud::MonoLufs(Samples(WaveResources[3]), 11025) - 8.0);
}

TEST(WaveResources, TheGeneratorGivesTheSameBytesAgain) {
  for (int n = 0; n < 6; ++n) EXPECT_EQ(snd::WaveFileBytes(snd::MakeWave(n)), Bytes(WaveResources[n])) << n;
}

// ---- The music -----------------------------------------------------------------

// Where an event stands: its tick, then its place in its track.
using TWhen = std::pair<uint32_t, size_t>;

// What a MIDI reader makes of a file.
struct TMidiFacts {
  std::string Fault;  // empty when it read cleanly
  int Format = -1, Tracks = 0, Division = 0;
  double Seconds = 0;  // to the last event
  std::set<int> Channels, Programs;
  int Notes = 0, Unmatched = 0;
  // By channel: the first program change and the first note struck.
  std::map<int, TWhen> FirstProgram, FirstNote;
  uint32_t LastNoteOff = 0, EndTick = 0;  // the last note released, the last track's end
  // By channel: the last "all notes off" and "all sound off" controllers.
  std::map<int, uint32_t> AllNotesOff, AllSoundOff;
  std::vector<std::pair<uint32_t, int>> Drums;  // percussion struck: tick, key
};

// NOLINTNEXTLINE(readability-function-cognitive-complexity): one pass over every event of the file
TMidiFacts ReadMidi(const std::vector<uint8_t>& f) {
  TMidiFacts m;
  size_t p = 0;
  auto need = [&](size_t n) { return p + n <= f.size(); };
  auto be = [&](int n) {
    uint32_t v = 0;
    for (int k = 0; k < n; ++k) v = v << 8 | f[p++];
    return v;
  };
  auto varlen = [&](size_t end, uint32_t& v) {
    v = 0;
    for (int k = 0; k < 4; ++k) {
      if (p >= end) return false;
      const uint8_t b = f[p++];
      v = v << 7 | (b & 0x7F);
      if ((b & 0x80) == 0) return true;
    }
    return false;
  };
  if (!need(14) || std::string(f.begin(), f.begin() + 4) != "MThd") return m.Fault = "no header", m;
  p = 4;
  if (be(4) != 6) return m.Fault = "header length", m;
  m.Format = int(be(2));
  const int tracks = int(be(2));
  m.Division = int(be(2));
  std::vector<std::pair<uint32_t, uint32_t>> tempos;  // tick, microseconds a quarter
  uint32_t lastTick = 0;
  for (int t = 0; t < tracks; ++t) {
    if (!need(8) || std::string(f.begin() + long(p), f.begin() + long(p) + 4) != "MTrk")
      return m.Fault = "track tag", m;
    p += 4;
    const uint32_t length = be(4);
    if (!need(length)) return m.Fault = "track length", m;
    const size_t end = p + length;
    uint32_t tick = 0;
    uint8_t status = 0;
    bool ended = false;
    std::map<int, int> held;  // channel * 128 + key -> notes on
    size_t place = 0;
    while (p < end && !ended) {
      ++place;
      uint32_t delta;
      if (!varlen(end, delta)) return m.Fault = "delta", m;
      tick += delta;
      if (p >= end) return m.Fault = "event", m;
      if (f[p] & 0x80) status = f[p++];
      if (status == 0xFF) {
        if (p >= end) return m.Fault = "meta", m;
        const uint8_t type = f[p++];
        uint32_t len;
        if (!varlen(end, len) || p + len > end) return m.Fault = "meta length", m;
        if (type == 0x51 && len == 3) tempos.push_back({tick, uint32_t(f[p]) << 16 | f[p + 1] << 8 | f[p + 2]});
        if (type == 0x2F) ended = true;
        p += len;
      } else if (status >= 0x80 && status < 0xF0) {
        const int kind = status >> 4, ch = status & 0x0F;
        const int size = (kind == 0xC || kind == 0xD) ? 1 : 2;
        if (p + size > end) return m.Fault = "channel event", m;
        const int a = f[p], b = size == 2 ? f[p + 1] : 0;
        if ((a | b) & 0x80) return m.Fault = "data byte", m;
        p += size;
        m.Channels.insert(ch);
        const TWhen when{tick, place};
        if (kind == 0xC) {
          m.Programs.insert(a);
          m.FirstProgram.emplace(ch, when);
        }
        if (kind == 0xB && a == 120) m.AllSoundOff[ch] = tick;
        if (kind == 0xB && a == 123) m.AllNotesOff[ch] = tick;
        if (kind == 0x9 && b > 0) {
          ++held[ch * 128 + a];
          ++m.Notes;
          m.FirstNote.emplace(ch, when);
          if (ch == 9) m.Drums.push_back({tick, a});
        } else if (kind == 0x8 || (kind == 0x9 && b == 0)) {
          if (--held[ch * 128 + a] < 0) ++m.Unmatched;
          m.LastNoteOff = std::max(m.LastNoteOff, tick);
        }
      } else {
        return m.Fault = "status", m;
      }
    }
    if (!ended || p != end) return m.Fault = "track " + std::to_string(t) + " does not end with its end", m;
    for (const auto& [key, n] : held) m.Unmatched += std::abs(n);
    lastTick = std::max(lastTick, tick);
    ++m.Tracks;
  }
  if (p != f.size()) return m.Fault = "bytes after the last track", m;
  m.EndTick = lastTick;
  // Seconds to the last tick through the tempo map.
  std::sort(tempos.begin(), tempos.end());
  uint32_t at = 0, us = 500000;
  for (const auto& [tick, tempo] : tempos) {
    if (tick > lastTick) break;
    m.Seconds += double(tick - at) * us / m.Division / 1e6;
    at = tick;
    us = tempo;
  }
  m.Seconds += double(lastTick - at) * us / m.Division / 1e6;
  return m;
}

TEST(MusicFiles, EachTuneIsAFormatOneFileOfAMinuteOrTwoForABand) {
  ASSERT_GE(mus::Tunes().size(), 4u);
  std::set<std::string> names;
  for (const mus::TTune& tune : mus::Tunes()) {
    SCOPED_TRACE(tune.File);
    names.insert(tune.File);
    const std::vector<uint8_t> bytes = ReadBytes(DataFolder() / tune.File);
    const TMidiFacts m = ReadMidi(bytes);
    ASSERT_EQ(m.Fault, "");
    EXPECT_EQ(m.Format, 1);
    EXPECT_GE(m.Tracks, 5);  // the conductor and four parts at least
    EXPECT_EQ(m.Division, 480);
    EXPECT_GE(m.Seconds, 60.0);
    EXPECT_LE(m.Seconds, 120.0);
    EXPECT_GT(m.Notes, 300);
    EXPECT_EQ(m.Unmatched, 0);  // every note struck is released
    EXPECT_TRUE(m.Channels.count(9)) << "no percussion";
    EXPECT_GE(m.Programs.size(), 3u);
  }
  EXPECT_EQ(names.size(), mus::Tunes().size());  // no two share a file
}

// The facts of every tune's file in the game's folder, read cleanly.
std::vector<std::pair<std::string, TMidiFacts>> EveryTune() {
  std::vector<std::pair<std::string, TMidiFacts>> all;
  for (const mus::TTune& tune : mus::Tunes()) all.push_back({tune.File, ReadMidi(ReadBytes(DataFolder() / tune.File))});
  return all;
}

TEST(MusicFiles, EveryChannelHasItsInstrumentBeforeItsFirstNote) {
  // A note before its channel's program change sounds on the default piano.
  for (const auto& [file, m] : EveryTune()) {
    ASSERT_EQ(m.Fault, "") << file;
    for (const auto& [channel, note] : m.FirstNote) {
      SCOPED_TRACE(testing::Message() << file << ", channel " << channel);
      const auto program = m.FirstProgram.find(channel);
      if (program == m.FirstProgram.end()) {
        ADD_FAILURE() << "no program change at all";
        continue;
      }
      EXPECT_LT(program->second, note) << "program at tick " << program->second.first << ", first note at tick "
                                       << note.first;
    }
  }
}

TEST(MusicFiles, EveryPieceLetsEverythingGoABeatAfterItsLastNoteAndEndsThere) {
  // GM cymbals (crash, ride, Chinese, splash, crash 2, ride 2) ring for seconds.
  const std::set<int> cymbals = {49, 51, 52, 55, 57, 59};
  for (const auto& [file, m] : EveryTune()) {
    SCOPED_TRACE(file);
    ASSERT_EQ(m.Fault, "");
    const uint32_t beat = uint32_t(m.Division);
    EXPECT_GE(m.EndTick, m.LastNoteOff);
    EXPECT_LE(m.EndTick - m.LastNoteOff, beat) << "the piece runs on after its last note";
    for (const int channel : m.Channels) {
      SCOPED_TRACE(testing::Message() << "channel " << channel);
      ASSERT_TRUE(m.AllSoundOff.count(channel) && m.AllNotesOff.count(channel)) << "nothing silences the channel";
      EXPECT_GE(m.AllSoundOff.at(channel), m.LastNoteOff);
      EXPECT_GE(m.AllNotesOff.at(channel), m.LastNoteOff);
    }
    // Nothing that rings on is struck in the last two bars of four.
    for (const auto& [tick, key] : m.Drums) {
      if (tick + 8 * beat <= m.EndTick) continue;
      EXPECT_FALSE(cymbals.count(key)) << "cymbal " << key << " at tick " << tick;
    }
  }
}

TEST(MusicFiles, TheGeneratorGivesTheSameBytesAgain) {
  for (const mus::TTune& tune : mus::Tunes()) {
    std::string error;
    EXPECT_EQ(mus::ArrangeTune(tune, error), ReadBytes(DataFolder() / tune.File)) << tune.File;
    EXPECT_EQ(error, "");
  }
}

TEST(MusicFiles, TheArrangerRefusesNotationThatDoesNotAddUp) {
  const mus::TTune good = mus::Tunes()[0];
  struct TCase {
    const char* Name;
    std::string Melody, Chords;
  };
  const std::vector<TCase> cases = {
      {"a short bar", "A4:2 A4:2 | D4:8", "Dm | Dm"},
      {"a bad pitch", "H4:8 | D4:8", "Dm | Dm"},
      {"a tie into another pitch", "A4:4 A4:4_ | D4:8", "Dm | Dm"},
      {"chords for fewer bars", "A4:8 | D4:8", "Dm"},
      {"an unknown chord", "A4:8 | D4:8", "Dsus | Dm"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    mus::TTune t = good;
    t.Melody = c.Melody;
    t.Chords = c.Chords;
    std::string error;
    EXPECT_TRUE(mus::ArrangeTune(t, error).empty());
    EXPECT_NE(error, "");
  }
  std::string error;
  mus::TTune t = good;
  t.Melody = "A4:4 A4:4_ | A4:8";
  t.Chords = "Dm | Dm";
  EXPECT_FALSE(mus::ArrangeTune(t, error).empty()) << error;
}

}  // namespace
