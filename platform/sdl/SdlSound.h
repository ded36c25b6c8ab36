// SPDX-License-Identifier: GPL-3.0-or-later
// The wave mixer and the music player on SDL2_mixer. Each sound effect plays
// on a mixer channel of its own; the end of a sound comes back from the audio
// thread as an SDL event (code 0x3BD, the channel in data1) that the
// platform's message pump turns into the listener's call on the main thread.
// Music is MIDI through FluidSynth with a soundfont named explicitly. A piece
// ends when the output has played its file's length: FluidSynth itself
// reports "playing" for seconds after the last event. Stopping fades out
// briefly instead of cutting; a piece started meanwhile waits for the fade.
// Effects and music are mixed at half level and lifted again by a limiter at
// the output (SdlOutputStage.h), so that cues piled up over the music never
// clip. Each step of a volume control is 3 dB; the music's level is made
// exact by the lift at the output, the effects' by a gain on each channel.
//
// The audio output is opened the first time a device count is asked for, so
// a game that never switches sound on never touches the audio device. SDL's
// audio subsystem is started then too, through StartAudio, which the program
// hands in (apart from video, so that a broken audio driver does not cost the
// window, and not before, so that the first frame does not wait for it);
// without it, or on SDL's dummy driver, there is no sound device and the
// options stay off.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/sdl/SdlTypes.h"

struct Mix_Chunk;
class TSdlOutputStage;
typedef struct _Mix_Music Mix_Music;
class TSdlPlatform;

// Debian's name for the General MIDI soundfont of its choice among those
// installed (the alternatives system keeps it), for a machine without the
// one the build names.
inline constexpr const char* kFallbackSoundFont = "/usr/share/sounds/sf2/default-GM.sf2";
// The soundfont the build names (TIDEREACH_SOUNDFONT; by default the one of
// Debian's timgm6mb-soundfont package).
const char* BuiltSoundFont();
// The soundfont to play the music with: built where present() says it is,
// else fallback where it is, else built, which the player then lacks.
std::string ChooseSoundFont(const std::string& built, const std::string& fallback,
                            const std::function<bool(const std::string&)>& present);
// That choice on this machine, between BuiltSoundFont() and kFallbackSoundFont
// among the files that can be read.
std::string DefaultSoundFont();
// The end-of-sound message's number, as the game's mixer has always posted it.
inline constexpr int kWaveDoneCode = 0x3BD;
// Our own event code for "the music has stopped sounding".
inline constexpr int kMusicDoneCode = 0x3BE;
// How long switching the music off fades it out, in milliseconds.
inline constexpr int kMusicFadeMs = 100;
// Each step of 10 of a volume control (0..100) is this much, in decibels.
inline constexpr double kVolumeStepDb = 3.0;
// The gain of a volume control at percent: 1 at 100, kVolumeStepDb less
// for each step of 10 below, and 0 (off) at 0.
double VolumeStepGain(int percent);

// How SDL_mixer and the output stage are set for the volumes: the music's
// whole-number volume, the stage's lift and the gain on the effects' samples.
struct TMixLevels {
  int MusicVolume = 0;
  double Lift = 1, EffectsGain = 1;
};
// Those for the control's percentages, where the mix is made at 1/share of
// its level (1: no output stage, nothing lifted).
TMixLevels MixLevels(int musicPercent, int effectsPercent, int share);

class TSdlSound {
public:
  // Serves platform's sound while it lives.
  explicit TSdlSound(TSdlPlatform& platform, std::string soundFont = DefaultSoundFont());
  ~TSdlSound();
  TSdlSound(const TSdlSound&) = delete;
  TSdlSound& operator=(const TSdlSound&) = delete;

  // Starts SDL's audio subsystem when the output is first opened and it is
  // not running yet; false when it cannot. Without it the sound layer never
  // starts audio itself.
  std::function<bool()> StartAudio;

  // 1 when the audio output is open (opening it on the first call), else 0.
  int WaveDeviceCount();
  // 1 when, besides, a MIDI decoder and the soundfont are there.
  int MidiDeviceCount();

  void OpenWaveMixer();
  int OpenWave(const uint8_t* data, size_t size);
  void WaveMixPlay(int channel, int wave, TWaveDone done);
  void WaveMixFadeOut(int channel, int ms);
  void FreeWave(int wave);
  void CloseWaveMixer();

  void MediaOpen(const std::string& fileName);
  void MediaPlay();
  void MediaStop();
  TMPModes MediaMode();
  int MediaError() const { return LastError; }

  // The music's and the effects' levels in percent (clamped to 0..100) of
  // the levels the mix is set up for. Kept, so that an output or a mixer
  // opened later starts at them.
  void SetVolumes(int musicPercent, int effectsPercent);

  // Takes an end-of-sound event of this mixer: tells the finished wave's
  // listener and starts what waits on that channel; or the music's end: a
  // piece waiting for a fade starts. False for other events.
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
  // Frees a piece that has stopped sounding and starts the one waiting for it.
  void ServiceMusic();
  void StartPiece();
  // How far the output has played the open piece, in seconds, and whether
  // that is its whole length.
  double MusicPlayedSeconds() const;
  bool PlayedToItsEnd() const;
  Mix_Chunk* Chunk(int wave) const;
  // Sets the mixer and the output stage for the percentages set.
  void ApplyVolumes();
  // Whether an effect still fades out, with the mixer open or just closed.
  bool EffectsFading() const;
  // Lets a closed mixer's channels go, and frees the waves freed during its fade.
  void LetChannelsGo();

  struct TQueued {
    int Wave;
    TWaveDone Done;
  };
  TSdlPlatform& Plat;
  const std::string SoundFont;
  bool Tried = false, Open = false, EventsStarted = false;
  int InitFlags = 0;
  bool MixerOpen = false;
  bool ClosePending = false;  // closed, its channels still fading out
  int Created = 0;
  std::vector<Mix_Chunk*> Chunks;   // wave handle k is Chunks[k - 1]
  std::vector<Mix_Chunk*> Retired;  // freed while they still fade out
  TWaveDone Listener[kChannels];    // of the wave playing on each channel
  std::deque<TQueued> Waiting[kChannels];
  // The open piece and where it stands; Sounding is what the mixer still
  // plays or fades out, the open piece or the one before it.
  enum TPieceState { psOpened, psWaiting, psPlaying, psStopped };
  Mix_Music* Music = nullptr;
  Mix_Music* Sounding = nullptr;
  TPieceState Piece = psOpened;
  double PieceSeconds = -1;      // its length from its file; negative when unknown
  uint64_t PieceStartFrame = 0;  // the output's frame count when it began
  int LastError = 0;
  int MusicPercent = 100, EffectsPercent = 100;
  // The output's last stage, where the output is 16-bit, and the share of
  // their level at which the sounds are mixed before it.
  std::unique_ptr<TSdlOutputStage> Stage;
  int Share = 1;
};
