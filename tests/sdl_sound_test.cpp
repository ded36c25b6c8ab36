// The sound of the game on SDL2_mixer, heard through SDL's disk audio
// driver, which writes what the mixer plays into a file (16-bit stereo here)
// at the pace of a real device: salvoes, sounds together and twice, the
// switches, music on and off, an empty music folder. On the dummy driver and
// without any usable driver the game goes on silently with the options off.
//
// Each case starts SDL's audio afresh with its own driver settings, so the
// cases may run in one process or apart.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlSound.h"
#include "support/DataFolder.h"
#include "support/GameFixture.h"
#include "tools/make-assets/WaveResources.h"

namespace {

namespace fs = std::filesystem;

std::vector<int16_t> ReadSamples(const fs::path& path, size_t fromByte = 0) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes(std::istreambuf_iterator<char>(in), {});
  std::vector<int16_t> s;
  for (size_t i = fromByte & ~size_t(1); i + 1 < bytes.size(); i += 2)
    s.push_back(int16_t(uint16_t(uint8_t(bytes[i])) | uint16_t(uint8_t(bytes[i + 1])) << 8));
  return s;
}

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

class SdlSoundTest : public GameTest {
protected:
  SdlSoundTest() {
    Output = fs::temp_directory_path() / ("tidereach-sound-" + std::to_string(getpid()) + ".raw");
    Empty = fs::temp_directory_path() / ("tidereach-nomusic-" + std::to_string(getpid()));
  }

  ~SdlSoundTest() override {
    Sound.reset();
    SetPlatform(&Plat);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_Quit();
    std::error_code ec;
    fs::remove(Output, ec);
    fs::remove_all(Empty, ec);
  }

  // Starts SDL's audio on driver (the disk driver writes into Output) and the
  // game's sound layer on it; the audio may fail to start.
  bool Start(const char* driver) {
    setenv("SDL_AUDIODRIVER", driver, 1);
    setenv("SDL_DISKAUDIOFILE", Output.c_str(), 1);
    unsetenv("SDL_DISKAUDIODELAY");  // the pace of a real device
    EXPECT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    const bool audio = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    SetPlatform(&Sdl);
    Sound = std::make_unique<TSdlSound>(Sdl);
    HomeDir = DataFolder().string() + "/";
    return audio;
  }

  // Pumps the platform's messages, as the game's loop does, until done says
  // so or ms have passed; whether done said so.
  bool PumpUntil(const std::function<bool()>& done, int ms) {
    const uint32_t end = SDL_GetTicks() + uint32_t(ms);
    while (!done()) {
      if (SDL_TICKS_PASSED(SDL_GetTicks(), end)) return false;
      Sdl.ProcessMessages();
      SDL_Delay(5);
    }
    return true;
  }
  void Pump(int ms) {
    PumpUntil([] { return false; }, ms);
  }

  // Closes the audio output and reads everything it played.
  std::vector<int16_t> Played() {
    Sound.reset();
    return ReadSamples(Output);
  }

  size_t OutputBytes() const {
    std::error_code ec;
    const auto n = fs::file_size(Output, ec);
    return ec ? 0 : size_t(n);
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

  fs::path Output, Empty;
  TSdlPlatform Sdl;
  std::unique_ptr<TSdlSound> Sound;
};

// ---- The disk driver ---------------------------------------------------------

TEST_F(SdlSoundTest, ASalvoPlaysItsSoundOnceAndTellsTheEnd) {
  ASSERT_TRUE(Start("disk")) << SDL_GetError();
  Form.ToggleSound();
  ASSERT_EQ(SoundOn, 1);
  ASSERT_EQ(WaveReady, 1);
  const uint32_t start = SDL_GetTicks();
  Salvo(1);
  EXPECT_EQ(WaveBusy[0], 1);
  ASSERT_TRUE(PumpUntil([&] { return Idle(0); }, 4000)) << "no end-of-sound for the salvo";
  // The end comes when the sound has played: 13248 samples, 1.2 s.
  EXPECT_GE(SDL_GetTicks() - start, 1100u);

  const std::vector<int16_t> out = Played();
  EXPECT_GT(Peak(out), 10000);
  EXPECT_NEAR(Energy(out) / ExpectedEnergy(0), 1.0, 0.25);
  EXPECT_NEAR(SoundingSpan(out, 44100, 2), 1.2, 0.2);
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
  Form.PlayNewWav(0);
  Form.PlayNewWav(5);  // the sinking, as long as the single shot
  EXPECT_EQ(WaveBusy[0] + WaveBusy[5], 2);
  ASSERT_TRUE(PumpUntil([&] { return Idle(0) && Idle(5); }, 4000));
  const std::vector<int16_t> out = Played();
  // Both in full, mixed: their energies add up, and the whole lasts one sound.
  const double e0 = ExpectedEnergy(0), e5 = ExpectedEnergy(5);
  EXPECT_NEAR(Energy(out) / (e0 + e5), 1.0, 0.25);
  EXPECT_GT(Energy(out), 1.4 * std::max(e0, e5));
  EXPECT_LT(SoundingSpan(out, 44100, 2), 1.4);
}

TEST_F(SdlSoundTest, TheSameSoundTwiceBeforeItEndsPlaysOnce) {
  ASSERT_TRUE(Start("disk")) << SDL_GetError();
  Form.ToggleSound();
  Form.PlayNewWav(0);
  Pump(300);
  Form.PlayNewWav(0);  // still playing: dropped
  ASSERT_TRUE(PumpUntil([&] { return Idle(0); }, 4000));
  Pump(300);  // a second start would show now
  EXPECT_EQ(WaveBusy[0], 0);
  const std::vector<int16_t> out = Played();
  // Not twice one after the other, nor started over, nor doubled.
  EXPECT_NEAR(Energy(out) / ExpectedEnergy(0), 1.0, 0.25);
  EXPECT_NEAR(SoundingSpan(out, 44100, 2), 1.2, 0.2);
}

TEST_F(SdlSoundTest, WaveEffectsOffAndOnCreatesNoSecondMixer) {
  ASSERT_TRUE(Start("disk")) << SDL_GetError();
  for (int click = 0; click < 3; ++click) Form.ToggleSound();
  EXPECT_EQ(SoundOn, 1);
  EXPECT_EQ(Sound->MixersCreated(), 1);
  Form.PlayNewWav(5);
  ASSERT_TRUE(PumpUntil([&] { return Idle(5); }, 4000));
  EXPECT_GT(Peak(Played()), 10000);
}

TEST_F(SdlSoundTest, MidiMusicOnPlaysAndOffStopsAtOnce) {
  ASSERT_TRUE(Start("disk")) << SDL_GetError();
  ASSERT_EQ(Sdl.MidiDeviceCount(), 1) << "no MIDI decoder or no soundfont at " << kDefaultSoundFont;
  Form.ToggleMusic();
  ASSERT_EQ(MusicOn, 1);
  EXPECT_EQ(Sdl.MediaMode(), mpPlaying);
  ASSERT_TRUE(PumpUntil([&] { return Peak(ReadSamples(Output)) > 2000; }, 5000)) << "the music is not heard";

  Form.ToggleMusic();
  EXPECT_EQ(MusicOn, 0);
  EXPECT_EQ(Sdl.MediaMode(), mpStopped);
  // What the device had played by now, give or take what the file still buffers.
  const size_t stoppedAt = OutputBytes() + 4 * 4096;
  Pump(500);
  Sound.reset();
  const std::vector<int16_t> tail = ReadSamples(Output, stoppedAt);
  EXPECT_GT(tail.size(), 44100u * 2 / 4);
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
  // The player tells the end a few seconds after the last note.
  ASSERT_TRUE(PumpUntil([&] { return Sdl.MediaMode() == mpStopped; }, 8000));
  Form.PollMusic();
  EXPECT_EQ(Sdl.MediaMode(), mpPlaying);
  EXPECT_EQ(MusicOn, 1);
}

TEST_F(SdlSoundTest, ReleasingTheSoundSilencesItAndNoEndReachesTheFormLater) {
  ASSERT_TRUE(Start("disk")) << SDL_GetError();
  Form.ToggleSound();
  Form.PlayNewWav(3);
  Pump(100);
  Form.ReleaseSound();
  EXPECT_EQ(WaveReady, 0);
  const size_t releasedAt = OutputBytes() + 4 * 4096;
  // The halted sound's end-of-sound is still in the queue: it must not reach
  // the form, which may be gone by then.
  WaveBusy[3] = 1;
  Pump(300);
  EXPECT_EQ(WaveBusy[3], 1);
  Sound.reset();
  const std::vector<int16_t> tail = ReadSamples(Output, releasedAt);
  EXPECT_GT(tail.size(), 44100u * 2 / 10);
  EXPECT_EQ(Peak(tail), 0);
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
    EXPECT_EQ(WaveBusy[1], 0);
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
