// The wave mixer and the music player on SDL2_mixer. Each sound effect plays
// on a mixer channel of its own; the end of a sound comes back from the audio
// thread as an SDL event (code 0x3BD, the channel in data1) that the
// platform's message pump turns into the listener's call on the main thread.
// Music is MIDI through FluidSynth with a soundfont named explicitly.
//
// The audio output is opened the first time a device count is asked for, so
// a game that never switches sound on never touches the audio device. The
// program initialises SDL's audio subsystem (apart from video, so that a
// broken audio driver does not cost the window); without it, or on SDL's
// dummy driver, there is no sound device and the options stay off.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/Platform.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;
class TSdlPlatform;

// Where Debian's timgm6mb-soundfont package puts its General MIDI soundfont.
inline constexpr const char* kDefaultSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
// The end-of-sound message's number, as the game's mixer has always posted it.
inline constexpr int kWaveDoneCode = 0x3BD;

class TSdlSound {
public:
  // Serves platform's sound while it lives.
  explicit TSdlSound(TSdlPlatform& platform, std::string soundFont = kDefaultSoundFont);
  ~TSdlSound();
  TSdlSound(const TSdlSound&) = delete;
  TSdlSound& operator=(const TSdlSound&) = delete;

  // 1 when the audio output is open (opening it on the first call), else 0.
  int WaveDeviceCount();
  // 1 when, besides, a MIDI decoder and the soundfont are there.
  int MidiDeviceCount();

  void OpenWaveMixer();
  int OpenWave(const uint8_t* data, size_t size);
  void WaveMixPlay(int channel, int wave, TWaveDone done);
  void FreeWave(int wave);
  void CloseWaveMixer();

  void MediaOpen(const std::string& fileName);
  void MediaPlay();
  void MediaStop();
  TMPModes MediaMode();
  int MediaError() const { return LastError; }

  // Takes an end-of-sound event of this mixer: tells the finished wave's
  // listener and starts what waits on that channel. False for other events.
  bool HandleEvent(const SDL_Event& event);

  // How often a mixer was created, for the options' "only once".
  int MixersCreated() const { return Created; }
  bool AudioOpen() const { return Open; }
  // The SDL event type of the end-of-sound events.
  static uint32_t WaveDoneEventType();

  static constexpr int kChannels = 16;

private:
  bool OpenAudio();
  void StartOnChannel(int channel, int wave, TWaveDone done);
  void FreeMusic();
  Mix_Chunk* Chunk(int wave) const;

  struct TQueued {
    int Wave;
    TWaveDone Done;
  };
  TSdlPlatform& Plat;
  const std::string SoundFont;
  bool Tried = false, Open = false, EventsStarted = false;
  int InitFlags = 0;
  bool MixerOpen = false;
  int Created = 0;
  std::vector<Mix_Chunk*> Chunks;  // wave handle k is Chunks[k - 1]
  TWaveDone Listener[kChannels];   // of the wave playing on each channel
  std::deque<TQueued> Waiting[kChannels];
  Mix_Music* Music = nullptr;
  int LastError = 0;
};
