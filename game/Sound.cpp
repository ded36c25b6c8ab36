// SPDX-License-Identifier: GPL-3.0-or-later
// Sound effects and music: the wave mixer opened by the "Wave Effects"
// option, the six effects on two channels each of their own, the
// end-of-sound message, and the music player fed at random from the "*.mid"
// files of HomeDir, never the same piece twice in a row.
#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "game/Form1.h"
#include "platform/Platform.h"

namespace {

// The program's wave resource of that name; nullptr when it has none.
const TWaveFile* FindWaveResource(const TResources& resources, const std::string& name) {
  for (const TWaveFile& r : resources.Waves)
    if (name == r.Name) return &r;
  return nullptr;
}

// A uniform piece number 0 <= r < n from the music's own dice (splitmix64),
// seeded from the clock at its first use. The game's dice are not touched:
// the music differs from run to run, and never shifts the draws of a game.
int32_t MusicDraw(uint64_t& dice, int32_t n) {
  if (dice == 0) dice = Platform().ClockSeed() ^ 0x6D75736963446963ull;  // apart from the game's seed of the same clock
  dice += 0x9E3779B97F4A7C15ull;
  uint64_t z = dice;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return int32_t(((z >> 32) * uint64_t(n)) >> 32);
}

// Sound n plays on channel n, and on channel n + WaveCount while channel n
// is still busy with it: every salvo, hit and sinking is an event of its own
// and is heard, over the roll of the one before. With both busy, the one
// begun first gives way: it fades out in kGiveWayFadeMs, too short to make
// the new sound late, long enough not to click, and the sound starts again
// on its channel.
constexpr int kGiveWayFadeMs = 20;
// Leaving the field for the title takes the battle's sounds away quickly; a
// quit lets them die away rather than cutting them off.
constexpr int kLeaveFieldFadeMs = 100;
constexpr int kQuitFadeMs = 300;

}  // namespace

void TForm1::OpenWaveMix() {
  TPlatform& platform = Platform();
  // The volumes go first, so that levels kept from an earlier run hold
  // from the first sound on.
  platform.SetVolumes(MusicVolume, EffectsVolume);
  platform.OpenWaveMixer();
  WaveReady = 1;
  for (int n = 0; n < WaveCount; ++n) {
    const TWaveFile* wave = FindWaveResource(Resources, "WAVE" + std::to_string(n));
    // A wave that does not load is not checked here: the mixer plays nothing for it.
    WaveSnd[n] = wave ? platform.OpenWave(wave->Data, wave->Size) : 0;
  }
}

void TForm1::PlayNewWav(int n) {
  TPlatform& platform = Platform();
  platform.PlayWave(n);  // the cue itself, heard or not
  if (n < 0 || n >= WaveCount) return;
  if (WaveReady == 0 || SoundOn != 1) return;
  const int own = n, second = n + WaveCount;
  int channel = own;
  if (WaveBusy[own] != 0) channel = second;
  if (WaveBusy[own] != 0 && WaveBusy[second] != 0) {
    channel = WaveLatest[n] == own ? second : own;
    platform.WaveMixFadeOut(channel, kGiveWayFadeMs);  // the new one waits on the channel for the fade
  }
  WaveLatest[n] = channel;
  // Counted, not flagged: a channel that gives way ends twice, its old sound
  // and then the new one.
  ++WaveBusy[channel];
  platform.WaveMixPlay(channel, WaveSnd[n], [this](int c) { WaveDone(c); });
}

void TForm1::WaveDone(int channel) {
  if (channel >= 0 && channel < int(sizeof WaveBusy) && WaveBusy[channel] > 0) --WaveBusy[channel];
}

void TForm1::StopEffects() {
  if (WaveReady == 1) Platform().WaveMixFadeOut(-1, kLeaveFieldFadeMs);  // each channel is free once its fade ends
}

void TForm1::PlayNewMidi() {
  TPlatform& platform = Platform();
  const std::vector<std::string> names = platform.FileList(HomeDir, "*.mid");
  if (names.empty()) return;  // no music: the option stays on, silently
  try {
    // Dealt from the pieces other than the one before, where there are others.
    const auto last = std::find(names.begin(), names.end(), MusicLast);
    const bool skipLast = last != names.end() && names.size() > 1;
    size_t k = size_t(MusicDraw(MusicDice, int32_t(names.size() - (skipLast ? 1 : 0))));
    if (skipLast && k >= size_t(last - names.begin())) ++k;
    const std::string& name = names[k];
    MusicLast = name;
    platform.SetVolumes(MusicVolume, EffectsVolume);
    platform.MediaOpen(HomeDir + name);
    if (platform.MediaError() > 0) {
      MusicOn = 0;
      return;
    }
    platform.MediaPlay();
    if (platform.MediaError() > 0) MusicOn = 0;
  } catch (const std::exception&) {
    MusicOn = 0;
  }
}

void TForm1::PollMusic() {
  // The screen is repainted all the time, so a finished piece is followed
  // within one repaint by the next one.
  if (MusicOn == 1 && Platform().MediaMode() == mpStopped) PlayNewMidi();
}

void TForm1::ToggleMusic() {
  MusicOn = 1 - MusicOn;
  TPlatform& platform = Platform();
  if (platform.MidiDeviceCount() == 0) {
    MusicOn = 0;
    return;
  }
  if (MusicOn == 0) {
    if (platform.MediaMode() == mpPlaying) platform.MediaStop();
  } else {
    PlayNewMidi();
  }
}

void TForm1::ToggleSound() {
  SoundOn = 1 - SoundOn;
  if (Platform().WaveDeviceCount() == 0) SoundOn = 0;
  if (SoundOn == 1 && WaveReady == 0) OpenWaveMix();  // switching off keeps the mixer
}

void TForm1::ReleaseSound() {
  TPlatform& platform = Platform();
  const TMPModes mode = platform.MediaMode();
  if (mode == mpPlaying || mode == mpPaused) platform.MediaStop();
  if (WaveReady != 1) return;
  // What still sounds dies away while the program ends; the mixer lets the
  // fade finish, and the waves it plays, before it lets them go.
  platform.WaveMixFadeOut(-1, kQuitFadeMs);
  for (int n = WaveCount - 1; n >= 0; --n) {
    platform.FreeWave(WaveSnd[n]);
    WaveSnd[n] = 0;
  }
  // The mixer goes with the form: no end-of-sound may reach it afterwards.
  platform.CloseWaveMixer();
  WaveReady = 0;
  std::fill(std::begin(WaveBusy), std::end(WaveBusy), uint8_t(0));
}
