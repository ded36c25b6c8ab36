// Sound effects and music: the wave mixer opened by the "Wave Effects"
// option, the six effects on channels of their own, the end-of-sound message,
// and the music player fed at random from the "*.mid" files of HomeDir.
#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "game/Form1.h"
#include "game/Random.h"
#include "platform/Platform.h"
#include "tools/make-assets/WaveResources.h"

namespace {

// The program's wave resource of that name; nullptr when it has none.
const TWaveResource* FindWaveResource(const std::string& name) {
  for (const TWaveResource& r : WaveResources)
    if (name == r.Name) return &r;
  return nullptr;
}

}  // namespace

void TForm1::OpenWaveMix() {
  TPlatform& platform = Platform();
  platform.OpenWaveMixer();
  WaveReady = 1;
  for (int n = 0; n < WaveCount; ++n) {
    const TWaveResource* wave = FindWaveResource("WAVE" + std::to_string(n));
    // A wave that does not load is not checked here: the mixer plays nothing for it.
    WaveSnd[n] = wave ? platform.OpenWave(wave->Data, wave->Size) : 0;
  }
}

void TForm1::PlayNewWav(int n) {
  TPlatform& platform = Platform();
  platform.PlayWave(n);  // the cue itself, heard or not
  if (n < 0 || n >= WaveCount) return;
  // A sound still playing is not started again, nor queued: the request is dropped.
  if (WaveReady == 0 || SoundOn != 1 || WaveBusy[n] != 0) return;
  WaveBusy[n] = 1;
  // Sound n has channel n, so the channel of the end-of-sound names the sound.
  platform.WaveMixPlay(n, WaveSnd[n], [this](int channel) { WaveDone(channel); });
}

void TForm1::WaveDone(int channel) {
  if (channel >= 0 && channel < int(sizeof WaveBusy)) WaveBusy[channel] = 0;
}

void TForm1::PlayNewMidi() {
  TPlatform& platform = Platform();
  const std::vector<std::string> names = platform.FileList(HomeDir, "*.mid");
  if (names.empty()) return;  // no music: the option stays on, silently
  try {
    const std::string& name = names[size_t(Random(int32_t(names.size())))];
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
  for (int n = WaveCount - 1; n >= 0; --n) {
    platform.FreeWave(WaveSnd[n]);
    WaveSnd[n] = 0;
  }
  // The mixer goes with the form: no end-of-sound may reach it afterwards,
  // and nothing plays any more.
  platform.CloseWaveMixer();
  WaveReady = 0;
  std::fill(std::begin(WaveBusy), std::end(WaveBusy), uint8_t(0));
}
