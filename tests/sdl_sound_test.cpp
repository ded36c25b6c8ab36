// SPDX-License-Identifier: GPL-3.0-or-later
// The sound of the game on SDL2_mixer, on SDL's disk audio driver, with the
// mixed output (16-bit stereo here) pulled by the test itself a device
// buffer at a time (support/SteppedMixer.h), on a clock that is that output,
// so that a busy machine mixes just what an idle one does: salvoes, sounds
// together and twice, the switches, music on and off, an empty music folder,
// the volumes, the soundfont. On the dummy driver and without any usable
// driver the game goes on silently with the options off.
//
// Each case starts SDL's audio afresh with its own driver settings, so the
// cases may run in one process or apart.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/MidiFileLength.h"
#include "platform/sdl/SdlOutputStage.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlSound.h"
#include "resources/BuiltInResources.h"
#include "resources/WaveResources.h"
#include "support/DataFolder.h"
#include "support/GameFixture.h"
#include "support/Loudness.h"
#include "support/SteppedMixer.h"

namespace {

namespace fs = std::filesystem;

// Samples (both channels) in ms of the output at 44100 frames a second.
constexpr size_t SamplesIn(int ms) { return size_t(ms) * 44100 / 1000 * 2; }
// The output stage's look-ahead delays all that is mixed by 2 ms.
constexpr size_t kAheadSamples = 44100 / 500 * 2;
// What may still sound after the music is switched off: its short fade,
// which ends on a whole device buffer (1024 frames), and the look-ahead.
constexpr size_t kFadeSamples = SamplesIn(kMusicFadeMs) + 2048 + kAheadSamples;

// Sum of squares, in full scale.
double Energy(const std::vector<int16_t>& s) {
  double e = 0;
  for (int16_t v : s) e += (v / 32768.0) * (v / 32768.0);
  return e;
}

int Peak(const std::vector<int16_t>& s) {
  int p = 0;
  for (int16_t v : s) p = std::max(p, std::abs(int(v)));
  return p;
}

// The energy sound n should give on the output: the same samples four times
// as often (44100 against 11025 a second), on both channels.
double ExpectedEnergy(int n) {
  const TWaveResource& r = WaveResources[n];
  std::vector<int16_t> s;
  for (size_t i = 58; i + 1 < r.Size; i += 2) s.push_back(int16_t(r.Data[i] | r.Data[i + 1] << 8));
  return 8.0 * Energy(s);
}

// The samples of sound n in full scale.
std::vector<double> WaveSamples(int n) {
  const TWaveResource& r = WaveResources[n];
  std::vector<double> s;
  for (size_t i = 58; i + 1 < r.Size; i += 2) s.push_back(int16_t(r.Data[i] | r.Data[i + 1] << 8) / 32768.0);
  return s;
}

// The seconds between the first and the last sample above a whisper.
double SoundingSpan(const std::vector<int16_t>& s, int rate, int channels) {
  size_t first = s.size(), last = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (std::abs(int(s[i])) < 300) continue;
    first = std::min(first, i);
    last = i;
  }
  return first < s.size() ? double(last - first) / (rate * channels) : 0.0;
}

// That span of sound n itself, as it is heard at full volume.
double WaveSpan(int n) {
  const TWaveResource& r = WaveResources[n];
  std::vector<int16_t> s;
  for (size_t i = 58; i + 1 < r.Size; i += 2) s.push_back(int16_t(r.Data[i] | r.Data[i + 1] << 8));
  return SoundingSpan(s, 11025, 1);
}

// A Standard MIDI File at 480 ticks a quarter: one track of events (tick,
// bytes) for each list, each ended by its end-of-track at its last event.
using TMidiEvents = std::vector<std::pair<uint32_t, std::vector<uint8_t>>>;
std::vector<uint8_t> MidiFile(const std::vector<TMidiEvents>& tracks) {
  std::vector<uint8_t> f = {
      'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, uint8_t(tracks.size() > 1 ? 1 : 0), 0, uint8_t(tracks.size()), 0x01, 0xE0};
  for (const TMidiEvents& events : tracks) {
    std::vector<uint8_t> body;
    uint32_t now = 0;
    for (const auto& [tick, bytes] : events) {
      uint32_t delta = tick - now;
      now = tick;
      std::vector<uint8_t> v = {uint8_t(delta & 0x7F)};
      while (delta >>= 7) v.insert(v.begin(), uint8_t(0x80 | (delta & 0x7F)));
      body.insert(body.end(), v.begin(), v.end());
      body.insert(body.end(), bytes.begin(), bytes.end());
    }
    body.insert(body.end(), {0x00, 0xFF, 0x2F, 0x00});
    f.insert(f.end(), {'M', 'T', 'r', 'k'});
    for (int k = 3; k >= 0; --k) f.push_back(uint8_t(body.size() >> (8 * k)));
    f.insert(f.end(), body.begin(), body.end());
  }
  return f;
}

// A chord held on an organ for quarters (half a second each at the tempo
// of 120 a quarter that a file without a tempo has): a steady sound.
std::vector<uint8_t> OrganChord(uint32_t quarters) {
  TMidiEvents e = {{0, {0xC0, 19}}};
  for (uint8_t key : {60, 64, 67}) e.push_back({0, {0x90, key, 100}});
  for (uint8_t key : {60, 64, 67}) e.push_back({quarters * 480, {0x80, key, 64}});
  return MidiFile({e});
}

void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Root mean square of interleaved samples [from, to), in full scale.
double Rms(const std::vector<int16_t>& s, size_t from, size_t to) {
  to = std::min(to, s.size());
  if (from >= to) return 0;
  double e = 0;
  for (size_t i = from; i < to; ++i) e += (s[i] / 32768.0) * (s[i] / 32768.0);
  return std::sqrt(e / double(to - from));
}

class SdlSoundTest : public GameTest {
protected:
  SdlSoundTest() {
    Empty = fs::temp_directory_path() / ("tidereach-nomusic-" + std::to_string(getpid()));
    Form.Resources = BuiltInResources();
  }

  ~SdlSoundTest() override {
    Sound.reset();
    SetPlatform(&Plat);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_Quit();
    std::error_code ec;
    fs::remove_all(Empty, ec);
  }

  // Starts SDL's audio on driver and the game's sound layer on it; the audio
  // may fail to start. On the disk driver the device plays silence of its own
  // into nothing, and the test mixes the game's output itself.
  bool Start(const char* driver) {
    setenv("SDL_AUDIODRIVER", driver, 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    EXPECT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    const bool audio = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    SetPlatform(&Sdl);
    Sound = std::make_unique<TSdlSound>(Sdl);
    HomeDir = DataFolder().string() + "/";
    return audio;
  }

  // Mixes the output a device buffer at a time and handles the platform's
  // messages after each, as the game's loop does, until done says so or
  // audioMs of sound have been mixed; whether done said so.
  bool PumpUntil(const std::function<bool()>& done, int audioMs) {
    const int64_t end = Sdl.SteadyMs() + audioMs;
    while (!done()) {
      if (Sdl.SteadyMs() >= end) return false;
      Sdl.WaitForMessage(end);
      Sdl.ProcessMessages();
    }
    return true;
  }
  void Pump(int audioMs) {
    PumpUntil([] { return false; }, audioMs);
  }

  // Closes the audio output and gives everything it played.
  std::vector<int16_t> Played() {
    Sound.reset();
    return stepped_mixer::Output();
  }
  // The samples mixed so far (both channels), and whether any reached level.
  static size_t MixedSamples() { return stepped_mixer::Output().size(); }
  static bool Heard(int level) { return Peak(stepped_mixer::Output()) > level; }
  // Closes the audio output and gives what it played from sample from on.
  std::vector<int16_t> PlayedFrom(size_t from) {
    const std::vector<int16_t> out = Played();
    return {out.begin() + long(std::min(from, out.size())), out.end()};
  }

  // A salvo of rounds from as many cutters at a citadel: a miss, so only
  // the salvo's own sound is asked for.
  void Salvo(int rounds) {
    MakeSeaMap(20, 20);
    Put(10, 10, clsCitadel, 1);
    for (int d = 0; d < rounds; ++d) {
      const int i = Put(10 + DirDX[d], 10 + DirDY[d], clsCutter, 0);
      Form.DoWhat(acSalvo, i, 0, 2);
    }
    Form.DoWhat(acMiss, 10, 10, 0);
  }

  bool Idle(int n) const { return WaveBusy[n] == 0; }

  fs::path Empty;
  TMixClockPlatform Sdl;
  std::unique_ptr<TSdlSound> Sound;
};

// ---- The mixed output ----------------------------------------------------------

TEST_F(SdlSoundTest, ASalvoPlaysItsSoundOnceAndTellsTheEnd) {
  ASSERT_TRUE(Start("disk")) << SDL_GetError();
  Form.ToggleSound();
  ASSERT_EQ(SoundOn, 1);
  ASSERT_EQ(WaveReady, 1);
  const int64_t start = Sdl.SteadyMs();
  Salvo(1);
  EXPECT_EQ(WaveBusy[wvSalvo1], 1);
  ASSERT_TRUE(PumpUntil([&] { return Idle(wvSalvo1); }, 4000)) << "no end-of-sound for the salvo";
  // The end comes when the sound has played: 13248 samples, 1.2 s.
  EXPECT_GE(Sdl.SteadyMs() - start, 1100);

  const std::vector<int16_t> out = Played();
  EXPECT_GT(Peak(out), 10000);
  EXPECT_NEAR(Energy(out) / ExpectedEnergy(0), 1.0, 0.25);
  EXPECT_NEAR(SoundingSpan(out, 44100, 2), WaveSpan(0), 0.05);
}

TEST_F(SdlSoundTest, ASalvoWithoutARoundPlaysNothing) {
  ASSERT_TRUE(Start("disk")) << SDL_GetError();
  Form.ToggleSound();
  ASSERT_EQ(WaveReady, 1);
  Salvo(0);
  for (uint8_t busy : WaveBusy) EXPECT_EQ(busy, 0);
  Pump(400);
  const std::vector<int16_t> out = Played();
  EXPECT_GT(out.size(), 44100u * 2 / 4);  // the device ran meanwhile
  EXPECT_EQ(Peak(out), 0);
}

TEST_F(SdlSoundTest, TwoDifferentSoundsPlayTogether) {
  ASSERT_TRUE(Start("disk")) << SDL_GetError();
  Form.ToggleSound();
  Form.PlayNewWav(wvSalvo1);
  Form.PlayNewWav(wvSunk);  // the sinking, as long as the single shot
  EXPECT_EQ(WaveBusy[wvSalvo1] + WaveBusy[wvSunk], 2);
  ASSERT_TRUE(PumpUntil([&] { return Idle(wvSalvo1) && Idle(wvSunk); }, 4000));
  const std::vector<int16_t> out = Played();
  // Both in full, mixed: their energies add up, and the whole lasts one sound.
  const double e0 = ExpectedEnergy(0), e5 = ExpectedEnergy(5);
  EXPECT_NEAR(Energy(out) / (e0 + e5), 1.0, 0.25);
  EXPECT_GT(Energy(out), 1.4 * std::max(e0, e5));
  EXPECT_LT(SoundingSpan(out, 44100, 2), 1.4);
}

TEST_F(SdlSoundTest, TheSameSoundAgainBeforeItEndsIsHeardOverItself) {
  // Two hits 2.6 s apart, the first's quiet tail still on its channel; two
  // salvoes of one round 0.3 s apart; three broadsides at the computer's
  // fastest, the third taking the first's channel.
  struct TCase {
    const char* Name;
    int Sound;
    std::vector<int> AtMs;  // of each request, from the first
    double Plays;           // whole sounds' energy heard
  };
  const std::vector<TCase> cases = {
      {"two hits 2.6 s apart", wvHit, {0, 2600}, 2.0},
      {"two shots 0.3 s apart", wvSalvo1, {0, 300}, 2.0},
      // The first broadside gives way after 1.8 s, its roll mostly heard.
      {"three broadsides 0.9 s apart", wvSalvo4, {0, 900, 1800}, 2.9},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_TRUE(Start("disk")) << SDL_GetError();
    SoundOn = 0;
    Form.ToggleSound();
    const int64_t start = Sdl.SteadyMs();
    std::vector<size_t> startedAt;
    for (const int at : c.AtMs) {
      Pump(int(start + at - Sdl.SteadyMs()));
      startedAt.push_back(MixedSamples());
      Form.PlayNewWav(c.Sound);
    }
    const int second = c.Sound + TForm1::WaveCount;
    ASSERT_TRUE(PumpUntil([&] { return Idle(c.Sound) && Idle(second); }, 8000)) << "an end was not told";
    Form.ReleaseSound();
    const std::vector<int16_t> out = Played();
    EXPECT_NEAR(Energy(out) / ExpectedEnergy(c.Sound), c.Plays, 0.15 * c.Plays);
    // The last request's own blow is heard where it was asked for.
    const size_t from = startedAt.back();
    const std::vector<int16_t> last(out.begin() + long(from), out.begin() + long(from + SamplesIn(200)));
    EXPECT_GT(Peak(last), 10000) << "the last request was not heard";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_Quit();
  }
}

TEST_F(SdlSoundTest, WaveEffectsOffAndOnCreatesNoSecondMixer) {
  ASSERT_TRUE(Start("disk")) << SDL_GetError();
  for (int click = 0; click < 3; ++click) Form.ToggleSound();
  EXPECT_EQ(SoundOn, 1);
  EXPECT_EQ(Sound->MixersCreated(), 1);
  Form.PlayNewWav(wvSunk);
  ASSERT_TRUE(PumpUntil([&] { return Idle(wvSunk); }, 4000));
  EXPECT_GT(Peak(Played()), 10000);
}

TEST_F(SdlSoundTest, MidiMusicOnPlaysAndOffStopsAtOnce) {
  ASSERT_TRUE(Start("disk")) << SDL_GetError();
  ASSERT_EQ(Sdl.MidiDeviceCount(), 1) << "no MIDI decoder or no soundfont at " << DefaultSoundFont();
  Form.ToggleMusic();
  ASSERT_EQ(MusicOn, 1);
  EXPECT_EQ(Sdl.MediaMode(), mpPlaying);
  ASSERT_TRUE(PumpUntil([&] { return Heard(500); }, 5000)) << "the music is not heard";

  Form.ToggleMusic();
  EXPECT_EQ(MusicOn, 0);
  EXPECT_EQ(Sdl.MediaMode(), mpStopped);
  const size_t stoppedAt = MixedSamples() + kFadeSamples;
  Pump(500);
  const std::vector<int16_t> tail = PlayedFrom(stoppedAt);
  EXPECT_GT(tail.size(), SamplesIn(250));
  EXPECT_EQ(Peak(tail), 0) << "the music went on after it was switched off";
}

TEST_F(SdlSoundTest, AnEmptyMusicFolderLeavesMidiMusicTickedAndSilent) {
  ASSERT_TRUE(Start("disk")) << SDL_GetError();
  fs::create_directories(Empty);
  HomeDir = Empty.string() + "/";
  Form.ToggleMusic();
  EXPECT_EQ(MusicOn, 1);
  for (int repaint = 0; repaint < 20; ++repaint) {
    Form.PollMusic();
    Pump(20);
  }
  EXPECT_EQ(MusicOn, 1);
  EXPECT_EQ(Sdl.MediaMode(), mpNotReady);
  EXPECT_EQ(Peak(Played()), 0);
}

TEST_F(SdlSoundTest, APieceThatHasEndedIsFollowedByTheNext) {
  ASSERT_TRUE(Start("disk")) << SDL_GetError();
  // A tune of one short note, the only piece in its folder.
  fs::create_directories(Empty);
  const unsigned char tune[] = {
      'M',  'T',  'h',  'd',  0, 0, 0, 6,  0, 0, 0, 1, 0x01, 0xE0,  // format 0, one track, 480 a quarter
      'M',  'T',  'r',  'k',  0, 0, 0, 13,                          //
      0x00, 0x90, 60,   100,                                        // middle C ...
      0x83, 0x60, 0x80, 60,   0,                                    // ... for a quarter
      0x00, 0xFF, 0x2F, 0x00,                                       // the end
  };
  std::ofstream(Empty / "short.mid", std::ios::binary).write(reinterpret_cast<const char*>(tune), sizeof tune);
  HomeDir = Empty.string() + "/";
  Form.ToggleMusic();
  ASSERT_EQ(Sdl.MediaMode(), mpPlaying);
  // The player tells the end once the piece has played to its last event.
  ASSERT_TRUE(PumpUntil([&] { return Sdl.MediaMode() == mpStopped; }, 8000));
  Form.PollMusic();
  EXPECT_EQ(Sdl.MediaMode(), mpPlaying);
  EXPECT_EQ(MusicOn, 1);
}

TEST(MidiFileSeconds, IsTheLongestTracksEndThroughTheTempoMap) {
  const std::vector<uint8_t> on = {0x90, 60, 100}, off = {0x80, 60, 0};
  const std::vector<uint8_t> slower = {0xFF, 0x51, 3, 0x0F, 0x42, 0x40};  // 1 000 000 us a quarter
  std::vector<uint8_t> cut = MidiFile({{{0, on}, {480, off}}});
  cut.resize(cut.size() - 3);
  struct TCase {
    const char* Name;
    std::vector<uint8_t> File;
    double Seconds;  // negative: not a MIDI file
  };
  const std::vector<TCase> cases = {
      {"a quarter at the tempo of a file without one", MidiFile({{{0, on}, {480, off}}}), 0.5},
      {"slower after the first quarter", MidiFile({{{0, on}, {480, slower}, {960, off}}}), 1.5},
      {"the longer of two tracks", MidiFile({{{0, on}, {480, off}}, {{1920, on}, {2400, off}}}), 2.5},
      {"running status and a program change",
       MidiFile({{{0, {0xC0, 19}}, {0, on}, {0, {64, 100}}, {960, {0x80, 60, 0}}, {960, {64, 0}}}}), 1.0},
      {"no header", {'R', 'I', 'F', 'F', 0, 0, 0, 6, 0, 0, 0, 1, 1, 0xE0}, -1},
      {"a track cut short", cut, -1},
      {"nothing", {}, -1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    if (c.Seconds < 0) {
      EXPECT_LT(MidiFileSeconds(c.File), 0);
    } else {
      EXPECT_NEAR(MidiFileSeconds(c.File), c.Seconds, 1e-9);
    }
  }
}

TEST(ChooseSoundFont, IsTheBuildsWhereItIsElseDebiansDefault) {
  const std::string built = "/opt/sf2/Ours.sf2", fallback = kFallbackSoundFont;
  struct TCase {
    const char* Name;
    std::vector<std::string> Present;
    std::string Chosen;
  };
  const std::vector<TCase> cases = {
      {"both there", {built, fallback}, built},
      {"only the build's", {built}, built},
      {"only Debian's default", {fallback}, fallback},
      {"neither: the build's, which the player then lacks", {}, built},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto present = [&](const std::string& path) {
      return std::find(c.Present.begin(), c.Present.end(), path) != c.Present.end();
    };
    EXPECT_EQ(ChooseSoundFont(built, fallback, present), c.Chosen);
  }
}

TEST_F(SdlSoundTest, ThePieceAfterAPieceComesAMomentAfterItsLastNote) {
  ASSERT_TRUE(Start("disk")) << SDL_GetError();
  ASSERT_EQ(Sdl.MidiDeviceCount(), 1);
  fs::create_directories(Empty);
  WriteFile(Empty / "chord.mid", OrganChord(1));
  HomeDir = Empty.string() + "/";
  Form.ToggleMusic();
  // Repaint after repaint, until the second piece has begun.
  int starts = Sdl.MediaMode() == mpPlaying ? 1 : 0;
  ASSERT_TRUE(PumpUntil(
      [&] {
        const bool ended = Sdl.MediaMode() == mpStopped;
        Form.PollMusic();
        if (ended && Sdl.MediaMode() == mpPlaying) ++starts;
        return starts == 2;
      },
      8000));
  Pump(400);
  const std::vector<int16_t> out = Played();
  // The first chord, the silence after it, the second chord.
  auto sounding = [&](size_t i) { return std::abs(int(out[i])) > 300; };
  size_t i = 0;
  while (i < out.size() && !sounding(i)) ++i;
  size_t lastOfFirst = i;
  for (; i < out.size(); ++i) {
    if (!sounding(i)) continue;
    if (i - lastOfFirst > 44100 * 2 / 10) break;  // a tenth of a second of quiet ends the first
    lastOfFirst = i;
  }
  ASSERT_LT(i, out.size()) << "the second piece is not heard";
  const double gap = double(i - lastOfFirst) / (44100 * 2);
  EXPECT_LT(gap, 1.0) << "seconds of silence between the pieces: " << gap;
}

TEST_F(SdlSoundTest, SwitchingTheMusicOffFadesItOutWithoutAClick) {
  ASSERT_TRUE(Start("disk")) << SDL_GetError();
  ASSERT_EQ(Sdl.MidiDeviceCount(), 1);
  fs::create_directories(Empty);
  WriteFile(Empty / "chord.mid", OrganChord(40));
  HomeDir = Empty.string() + "/";
  Form.ToggleMusic();
  ASSERT_TRUE(PumpUntil([&] { return Heard(1000); }, 3000)) << "the music is not heard";
  Pump(300);  // the chord at its full, steady level
  const size_t stoppedAt = MixedSamples();
  Form.ToggleMusic();
  EXPECT_EQ(Sdl.MediaMode(), mpStopped);
  Pump(500);
  const std::vector<int16_t> out = Played();
  size_t last = out.size();
  while (last > 0 && out[last - 1] == 0) --last;
  ASSERT_GT(last, stoppedAt);
  const double before = Rms(out, stoppedAt - 44100 * 2 / 10, stoppedAt);  // the tenth of a second before
  const double end = Rms(out, last - 44100 * 2 / 100, last);              // the last hundredth
  ASSERT_GT(before, 0.01);
  EXPECT_LT(end, before / 10) << "the music stops at full level: a click";
  // And soon: the fade and what the output still buffered.
  EXPECT_LT(double(last - stoppedAt) / (44100 * 2), kMusicFadeMs / 1000.0 + 0.15);
}

TEST_F(SdlSoundTest, MusicSwitchedOnAgainDuringItsFadeFollowsTheFade) {
  struct TCase {
    const char* Name;
    bool OffAgain;  // switched off once more before the fade is over
  };
  for (const TCase& c : std::vector<TCase>{{"on again", false}, {"on and off again", true}}) {
    SCOPED_TRACE(c.Name);
    ASSERT_TRUE(Start("disk")) << SDL_GetError();
    ASSERT_EQ(Sdl.MidiDeviceCount(), 1);
    fs::create_directories(Empty);
    WriteFile(Empty / "chord.mid", OrganChord(40));
    HomeDir = Empty.string() + "/";
    MusicOn = 0;
    Form.ToggleMusic();
    ASSERT_TRUE(PumpUntil([&] { return Heard(1000); }, 3000));
    Form.ToggleMusic();
    Form.ToggleMusic();  // at once, while the piece still fades
    EXPECT_EQ(MusicOn, 1);
    EXPECT_EQ(Sdl.MediaMode(), mpPlaying);  // the poll must not start yet another piece
    if (c.OffAgain) Form.ToggleMusic();
    const size_t fadedBy = MixedSamples() + kFadeSamples;
    for (int repaint = 0; repaint < 12; ++repaint) {
      Form.PollMusic();
      Pump(60);
    }
    EXPECT_EQ(Sdl.MediaMode(), c.OffAgain ? mpStopped : mpPlaying);
    EXPECT_EQ(MusicOn, c.OffAgain ? 0 : 1);
    const std::vector<int16_t> out = Played();
    const std::vector<int16_t> after(out.begin() + long(std::min(fadedBy, out.size())), out.end());
    if (c.OffAgain) {
      EXPECT_EQ(Peak(after), 0) << "a piece started after the music was switched off";
    } else {
      EXPECT_GT(Peak(after), 1000) << "the new piece is not heard after the fade";
    }
    Sound.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_Quit();
  }
}

TEST(SdlOutputStage, LetsTheMixThroughAndHoldsAPileUpUnderTheCeiling) {
  // Stereo at 44100, mixed at half level; a sine on both channels.
  constexpr double kCeil = 0.95;
  struct TCase {
    const char* Name;
    double Amplitude;  // of the mix as it comes in, at half level
    bool Limited;
  };
  const std::vector<TCase> cases = {
      {"a sound with the music", 0.4, false},
      {"a pile-up that would reach past full scale", 0.8, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TSdlOutputStage stage(2, 44100, 2.0, kCeil);
    const int frames = 44100;
    std::vector<int16_t> in(size_t(frames) * 2);
    for (int f = 0; f < frames; ++f) {
      const double v = f < frames / 2 ? c.Amplitude * std::sin(2 * 3.14159265358979 * 220.0 * f / 44100) : 0.1;
      in[size_t(2 * f)] = in[size_t(2 * f + 1)] = int16_t(std::lround(v * 32767));
    }
    std::vector<int16_t> out = in;
    for (int at = 0; at < frames; at += 1024) stage.Process(out.data() + 2 * at, size_t(std::min(1024, frames - at)));
    const int ahead = 44100 / 500;
    EXPECT_LE(Peak(out), int(kCeil * 32768) + 1);
    if (!c.Limited) {
      // Unchanged but for the level and the look-ahead's delay.
      for (int f = ahead; f < frames; ++f) ASSERT_NEAR(out[size_t(2 * f)], 2 * in[size_t(2 * (f - ahead))], 2) << f;
    } else {
      EXPECT_GT(Peak(out), int(0.9 * kCeil * 32768));  // held down, not silenced
      // The gain has come back for the quiet part that follows.
      EXPECT_NEAR(out.back(), 2 * in.back(), 2 * in.back() / 100);
    }
  }
}

TEST_F(SdlSoundTest, TheMusicSitsUnderASingleShotAndWellUnderTheLoudestEffect) {
  ASSERT_TRUE(Start("disk")) << SDL_GetError();
  ASSERT_EQ(Sdl.MidiDeviceCount(), 1);
  const std::vector<std::string> pieces = MatchingFiles(HomeDir, "*.mid");
  ASSERT_GE(pieces.size(), 4u);
  std::vector<std::pair<size_t, size_t>> spans;  // each piece's samples in the output
  for (const std::string& piece : pieces) {
    const size_t from = MixedSamples();
    Sdl.MediaOpen(HomeDir + piece);
    Sdl.MediaPlay();
    ASSERT_EQ(Sdl.MediaError(), 0) << piece;
    ASSERT_TRUE(PumpUntil([&] { return Sdl.MediaMode() == mpStopped; }, 120000)) << piece;
    spans.push_back({from, MixedSamples()});
  }
  const std::vector<int16_t> out = Played();
  const double shot = loud::MonoLufs(WaveSamples(0), 11025), hit = loud::MonoLufs(WaveSamples(4), 11025);
  const double broadside = loud::Peak(WaveSamples(3));
  for (size_t k = 0; k < pieces.size(); ++k) {
    SCOPED_TRACE(pieces[k]);
    std::vector<std::vector<double>> channels(2);
    for (size_t i = spans[k].first & ~size_t(1); i + 1 < std::min(spans[k].second, out.size()); i += 2) {
      channels[0].push_back(out[i] / 32768.0);
      channels[1].push_back(out[i + 1] / 32768.0);
    }
    ASSERT_GT(channels[0].size(), 44100u * 30) << "the piece did not play";
    const double lufs = loud::Lufs(channels, 44100);
    const double peak = std::max(loud::Peak(channels[0]), loud::Peak(channels[1]));
    EXPECT_LE(lufs, shot - 3.0) << "the music is not under a single shot";
    EXPECT_GE(lufs, shot - 8.0) << "the music is too quiet to be heard under the battle";
    EXPECT_GE(hit, lufs + 6.0) << "a hit is not heard over the music";
    // What piles up on top of it, the output stage holds under full scale.
    EXPECT_LE(peak, broadside / 2) << "the music peaks near the effects";
  }
}

TEST_F(SdlSoundTest, ASinkingBroadsideOverTheMusicDoesNotClip) {
  ASSERT_TRUE(Start("disk")) << SDL_GetError();
  ASSERT_EQ(Sdl.MidiDeviceCount(), 1);
  Form.ToggleSound();
  Form.ToggleMusic();
  ASSERT_EQ(SoundOn + MusicOn, 2);
  ASSERT_TRUE(PumpUntil([&] { return Heard(500); }, 5000)) << "the music is not heard";
  // Four rounds into a cutter that sinks: the broadside, the hit and the
  // sinking, each after its pause and over the ones before.
  MakeSeaMap(20, 20);
  const int target = Put(10, 10, clsCutter, 1);
  ObjTable[target].Armor = 1;
  for (int d = 0; d < 4; ++d) Form.DoWhat(acSalvo, Put(10 + 2 * DirDX[d], 10 + 2 * DirDY[d], clsFrigate, 0), 0, 2);
  Form.DoWhat(acHit, 10, 10, 0);
  EXPECT_EQ(WaveBusy[wvSalvo4] + WaveBusy[wvSunk], 2);
  ASSERT_TRUE(PumpUntil([&] { return Idle(wvSalvo4) && Idle(wvHit) && Idle(wvSunk); }, 6000));
  const std::vector<int16_t> out = Played();
  size_t clipped = 0;
  for (int16_t v : out) clipped += (v >= 32767 || v <= -32767) ? 1 : 0;
  EXPECT_EQ(clipped, 0u);
  EXPECT_GT(Peak(out), 16000);  // the guns were heard
}

TEST_F(SdlSoundTest, QuittingAndLeavingTheFieldFadeTheEffectsOutWithoutAClick) {
  struct TCase {
    const char* Name;
    bool Quit;   // the release at the end, else leaving for the title
    int FadeMs;  // what the game fades them out in
    bool EndsTold;
  };
  const std::vector<TCase> cases = {
      {"leaving the field for the title", false, 100, true},
      {"a quit", true, 300, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_TRUE(Start("disk")) << SDL_GetError();
    SoundOn = 0;
    Form.ToggleSound();
    Form.SetREJIM(rjGame);
    Form.PlayNewWav(wvSalvo4);
    Pump(500);  // the broadside in its loudest stretch
    const size_t stoppedAt = MixedSamples() + kAheadSamples;
    if (c.Quit) {
      Form.ReleaseSound();
      EXPECT_EQ(WaveReady, 0);
      // The sound's end comes while it fades or after: it must not reach the
      // form, which may be gone by then.
      WaveBusy[wvSalvo4] = 1;
    } else {
      Form.SetREJIM(rjTitle);
    }
    Pump(c.FadeMs + 300);
    EXPECT_EQ(WaveBusy[wvSalvo4], c.EndsTold ? 0 : 1);
    Form.ReleaseSound();  // after leaving the field, nothing is left to fade
    const std::vector<int16_t> out = Played();
    ASSERT_GT(out.size(), stoppedAt + SamplesIn(c.FadeMs + 250));
    size_t last = out.size();
    while (last > stoppedAt && out[last - 1] == 0) --last;
    const double before = Rms(out, stoppedAt - SamplesIn(50), stoppedAt);
    ASSERT_GT(before, 0.02);
    // It dies away over the fade and a device buffer or two, and is quiet
    // at its very end: no click.
    const double took = double(last - stoppedAt) / (44100 * 2);
    EXPECT_GT(took, 0.7 * c.FadeMs / 1000.0);
    EXPECT_LT(took, c.FadeMs / 1000.0 + 0.1);
    EXPECT_LT(Rms(out, last - SamplesIn(10), last), before / 10) << "the effects stop at full level: a click";
    EXPECT_EQ(Peak(std::vector<int16_t>(out.begin() + long(last), out.end())), 0);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_Quit();
  }
}

// ---- Volumes -------------------------------------------------------------------

// The level in decibels of b against a, by their energies.
double Db(double a, double b) { return 10.0 * std::log10(b / a); }

TEST(VolumeStepGain, IsThreeDecibelsAStepAndOffAtTheBottom) {
  EXPECT_EQ(VolumeStepGain(100), 1.0);
  EXPECT_EQ(VolumeStepGain(0), 0.0);
  for (int p = 10; p <= 100; p += 10) EXPECT_NEAR(20 * std::log10(VolumeStepGain(p)), -0.3 * (100 - p), 1e-9) << p;
  EXPECT_EQ(VolumeStepGain(250), 1.0);  // out of range: clamped
  EXPECT_EQ(VolumeStepGain(-20), 0.0);
  // Whatever the two controls say, the music's level is exact: the lift at
  // the output makes up the mixer's whole-number volume, and the effects'
  // gain takes that lift back out.
  const TMixLevels full = MixLevels(100, 100, 2);
  for (int m = 0; m <= 100; m += 10) {
    for (int e = 0; e <= 100; e += 10) {
      SCOPED_TRACE(testing::Message() << "music " << m << " effects " << e);
      const TMixLevels l = MixLevels(m, e, 2);
      EXPECT_NEAR(l.MusicVolume * l.Lift, full.MusicVolume * full.Lift * VolumeStepGain(m), 1e-9);
      EXPECT_NEAR(l.EffectsGain * l.Lift / 2, VolumeStepGain(e), 1e-9);
      EXPECT_GE(l.Lift, 1.4);  // the mix keeps its room under full scale
      EXPECT_LE(l.Lift, 2.4);
    }
  }
}

TEST_F(SdlSoundTest, EachStepOfTheEffectsVolumeIsThreeDecibelsAndTheLastIsOff) {
  ASSERT_TRUE(Start("disk")) << SDL_GetError();
  // Set before the output opens: the first sound is heard at it.
  Sdl.SetVolumes(100, 100);
  Form.ToggleSound();
  std::vector<double> energy;  // at 100, 90, ... 0
  for (int p = 100; p >= 0; p -= 10) {
    Sdl.SetVolumes(30, p);  // the music's setting is not the effects'
    const size_t from = MixedSamples();
    Form.PlayNewWav(wvSalvo1);
    ASSERT_TRUE(PumpUntil([&] { return Idle(wvSalvo1); }, 4000));
    const std::vector<int16_t>& out = stepped_mixer::Output();
    energy.push_back(Energy(std::vector<int16_t>(out.begin() + long(from), out.end())));
  }
  ASSERT_NEAR(energy[0] / ExpectedEnergy(0), 1.0, 0.05);
  for (size_t k = 1; k + 1 < energy.size(); ++k)
    EXPECT_NEAR(Db(energy[0], energy[k]), -3.0 * double(k), 0.05) << "at " << 100 - 10 * k << " %";
  EXPECT_EQ(energy.back(), 0.0) << "0 % is off";
}

TEST_F(SdlSoundTest, EachStepOfTheMusicVolumeIsThreeDecibelsAndTheLastIsOff) {
  ASSERT_TRUE(Start("disk")) << SDL_GetError();
  ASSERT_EQ(Sdl.MidiDeviceCount(), 1);
  fs::create_directories(Empty);
  WriteFile(Empty / "chord.mid", OrganChord(4));
  // The chord afresh at each level, so that no reverberation of the last is heard.
  std::vector<double> energy;  // at 100, 90, ... 0
  for (int p = 100; p >= 0; p -= 10) {
    Sdl.SetVolumes(p, 100);
    Sdl.MediaOpen((Empty / "chord.mid").string());
    Sdl.MediaPlay();
    Pump(500);  // past its attack
    const size_t from = MixedSamples();
    Pump(300);
    const std::vector<int16_t>& out = stepped_mixer::Output();
    energy.push_back(Energy(std::vector<int16_t>(out.begin() + long(from), out.end())));
    Sdl.MediaStop();
    Pump(300);
  }
  for (size_t k = 1; k + 1 < energy.size(); ++k)
    EXPECT_NEAR(Db(energy[0], energy[k]), -3.0 * double(k), 0.2) << "at " << 100 - 10 * k << " %";
  // Off: more than 60 dB down, nothing left but the synthesizer's dither in
  // the lowest bit.
  EXPECT_LT(energy.back(), 1e-6 * energy[0]) << "0 % is off";
}

TEST_F(SdlSoundTest, TheEffectsVolumeKeptInTheGameIsHeardFromTheFirstSound) {
  struct TCase {
    uint8_t Percent;
    double Energy;  // of the full sound's
  };
  for (const TCase c : {TCase{50, 0.0316}, TCase{0, 0.0}}) {  // 5 steps of 3 dB under full, and off
    SCOPED_TRACE(testing::Message() << int(c.Percent) << " %");
    ASSERT_TRUE(Start("disk")) << SDL_GetError();
    EffectsVolume = c.Percent;
    SoundOn = 0;
    Form.ToggleSound();
    ASSERT_EQ(WaveReady, 1);
    Salvo(1);
    ASSERT_TRUE(PumpUntil([&] { return Idle(wvSalvo1); }, 4000)) << "a silent sound still ends";
    Form.ReleaseSound();
    EXPECT_NEAR(Energy(Played()) / ExpectedEnergy(0), c.Energy, 0.25 * c.Energy + 1e-9);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_Quit();
  }
}

// ---- No sound device -----------------------------------------------------------

TEST_F(SdlSoundTest, WithoutASoundDeviceTheOptionsStayOffAndTheGamePlaysOn) {
  for (const char* driver : {"dummy", "nonexistent"}) {
    SCOPED_TRACE(driver);
    Start(driver);
    EXPECT_EQ(Sdl.WaveDeviceCount(), 0);
    EXPECT_EQ(Sdl.MidiDeviceCount(), 0);
    Form.ToggleSound();
    Form.ToggleMusic();
    EXPECT_EQ(SoundOn, 0);
    EXPECT_EQ(MusicOn, 0);
    EXPECT_EQ(WaveReady, 0);
    EXPECT_EQ(Sound->MixersCreated(), 0);
    // The cues and the poll still run, and reach nothing.
    Salvo(2);
    Form.PollMusic();
    Sdl.ProcessMessages();
    Form.ReleaseSound();
    EXPECT_EQ(WaveBusy[wvSalvo2], 0);
    Sound.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_Quit();
  }
}

TEST_F(SdlSoundTest, AnAudioSubsystemNeverStartedMeansNoSound) {
  SetPlatform(&Sdl);
  Sound = std::make_unique<TSdlSound>(Sdl);
  Form.ToggleSound();
  Form.ToggleMusic();
  EXPECT_EQ(SoundOn, 0);
  EXPECT_EQ(MusicOn, 0);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);  // the sound layer does not start it behind the program's back
}

}  // namespace
