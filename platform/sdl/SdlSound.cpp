// SPDX-License-Identifier: GPL-3.0-or-later
// The wave mixer and the music player on SDL2_mixer.
#include "platform/sdl/SdlSound.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

#include "platform/sdl/MidiFileLength.h"
#include "platform/sdl/SdlOutputStage.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

// Output format: CD rate, so FluidSynth's music needs no resampling; the
// effects' 11025 samples a second are converted when they are loaded.
constexpr int kRate = 44100;
constexpr int kChunkFrames = 1024;  // about 23 ms a mixing step
// The player's error code for a file that would not open or play.
constexpr int kMediaFailed = 1;
// Everything is mixed at half its level, so that even a salvo, its hit and
// a sinking over the music do not add up to full scale inside SDL_mixer;
// the output stage brings the level back and limits what still piles up.
constexpr int kMixShare = 2;
constexpr double kCeiling = 0.95;
// The music at full volume, as SDL_mixer's music volume times the output
// stage's lift: heard under the battle, about 4 LU under a single shot and
// 13 under a broadside, and peaking under half the effects' loudest; what
// piles up on top of it the output stage holds under full scale.
// FluidSynth's gain is 1.2 x volume / 128, and our pieces peak at about
// 0.7 at a gain of 0.9.
const double kMusicFullLevel = 28.0 * std::pow(10.0, 5.0 / 20.0);

// The longest fades still running at the end may hold the program up: a
// quit's fade of the effects, the music switched off.
constexpr int kFadeWaitMs = 500;
// What may still sound once a piece's last event has played: its release and
// the reverberation, which the pieces keep short.
constexpr double kPieceTailSec = 0.25;

std::atomic<uint32_t> EventType{0};
// The effects' gain, applied to each channel's samples before they are mixed
// (finer than SDL_mixer's whole-number volumes).
std::atomic<float> EffectsGain{1.0f};
// Frames the output has played since it opened, and the size of one frame.
std::atomic<uint64_t> MixedFrames{0};
std::atomic<int> FrameBytes{4};
int OutputRate = kRate;
// Renewed whenever a mixer opens or closes, so that an end-of-sound still in
// the queue from a closed mixer cannot clear a channel of the next one.
std::atomic<uintptr_t> Generation{1};

constexpr int kFadeDoneCode = 0x3BF;  // a channel's fade is over: stop it

// On the audio thread (or inside a halt): only post, the main thread acts.
void PostChannelEvent(int code, int channel) {
  SDL_Event event{};
  event.type = EventType.load();
  event.user.code = code;
  event.user.data1 = reinterpret_cast<void*>(static_cast<intptr_t>(channel));
  event.user.data2 = reinterpret_cast<void*>(Generation.load());
  SDL_PushEvent(&event);
}

void ChannelFinished(int channel) { PostChannelEvent(kWaveDoneCode, channel); }

void MusicFinished() {
  SDL_Event event{};
  event.type = EventType.load();
  event.user.code = kMusicDoneCode;
  SDL_PushEvent(&event);
}

// A channel's fade-out, counted in the frames the output mixes (SDL_mixer's
// own fades go by the wall clock, which a test stepping the mixer does not
// keep). Set on the main thread, run down on the audio thread.
struct TChannelFade {
  std::atomic<int> Left{-1};  // frames still to fade; 0 once faded out; -1 no fade
  std::atomic<int> Length{1};
};
TChannelFade ChannelFades[TSdlSound::kChannels];

// On the audio thread, a channel's own samples (16-bit, as the output)
// before they are mixed: the effects' volume, and the channel's fade, which
// once over leaves silence and asks the main thread to stop the channel.
void ChannelEffect(int channel, void* stream, int len, void*) {
  const float gain = EffectsGain.load();
  auto* samples = static_cast<int16_t*>(stream);
  const int perFrame = std::max(1, FrameBytes.load() / 2), frames = len / 2 / perFrame;
  TChannelFade* fade = channel >= 0 && channel < TSdlSound::kChannels ? &ChannelFades[channel] : nullptr;
  const int before = fade ? fade->Left.load() : -1;
  const float length = fade ? float(std::max(1, fade->Length.load())) : 1.0f;
  int left = before;
  for (int f = 0; f < frames; ++f) {
    float g = gain;
    if (left >= 0) {
      const float x = float(left) / length;
      g *= x * x;  // falling ever faster in decibels to nothing
      if (left > 0) --left;
    }
    for (int k = 0; k < perFrame; ++k) {
      int16_t& v = samples[f * perFrame + k];
      v = int16_t(std::clamp(std::lround(float(v) * g), -32768l, 32767l));
    }
  }
  if (before > 0) {
    int expected = before;
    if (fade->Left.compare_exchange_strong(expected, left) && left == 0) PostChannelEvent(kFadeDoneCode, channel);
  }
}

// After every mixing step, on the audio thread: the output's clock, and the
// output stage where the output is ours.
void PostMix(void* stage, Uint8* stream, int len) {
  const int frames = len / FrameBytes.load();
  MixedFrames.fetch_add(uint64_t(frames));
  if (stage) static_cast<TSdlOutputStage*>(stage)->Process(reinterpret_cast<int16_t*>(stream), size_t(frames));
}

}  // namespace

double VolumeStepGain(int percent) {
  if (percent <= 0) return 0;
  return std::pow(10.0, -kVolumeStepDb * (100 - std::min(percent, 100)) / 10.0 / 20.0);
}

const char* BuiltSoundFont() { return TIDEREACH_SOUNDFONT; }

std::string ChooseSoundFont(const std::string& built, const std::string& fallback,
                            const std::function<bool(const std::string&)>& present) {
  if (present(built) || !present(fallback)) return built;
  return fallback;
}

std::string DefaultSoundFont() {
  return ChooseSoundFont(BuiltSoundFont(), kFallbackSoundFont,
                         [](const std::string& path) { return access(path.c_str(), R_OK) == 0; });
}

uint32_t TSdlSound::WaveDoneEventType() {
  uint32_t type = EventType.load();
  if (type == 0) {
    const uint32_t made = SDL_RegisterEvents(1);
    if (made != uint32_t(-1)) {
      uint32_t expected = 0;
      EventType.compare_exchange_strong(expected, made);
    }
    type = EventType.load();
  }
  return type;
}

TSdlSound::TSdlSound(TSdlPlatform& platform, std::string soundFont) : Plat(platform), SoundFont(std::move(soundFont)) {
  Plat.Sound = this;
}

TSdlSound::~TSdlSound() {
  if (Plat.Sound == this) Plat.Sound = nullptr;
  if (!Open) return;
  CloseWaveMixer();
  // Music switched off at the end, and the effects of a quit, fade out
  // rather than clicking off.
  for (int waited = 0; waited < kFadeWaitMs && (Mix_FadingMusic() == MIX_FADING_OUT || EffectsFading()); waited += 10)
    SDL_Delay(10);
  LetChannelsGo();
  Mix_HookMusicFinished(nullptr);
  Mix_SetPostMix(nullptr, nullptr);
  FreeMusic();
  for (Mix_Chunk*& chunk : Chunks) {
    if (chunk) Mix_FreeChunk(chunk);
    chunk = nullptr;
  }
  Mix_CloseAudio();
  Mix_Quit();
  // Our end-of-sound events die with us.
  if (EventType.load() != 0) SDL_FlushEvent(EventType.load());
  if (EventsStarted) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

bool TSdlSound::OpenAudio() {
  if (Tried) return Open;
  Tried = true;
  // Audio not started, and nobody to start it now: no sound device.
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && !(StartAudio && StartAudio())) return false;
  // SDL's dummy driver plays into nothing: a machine without sound.
  const char* driver = SDL_GetCurrentAudioDriver();
  if (driver == nullptr || std::strcmp(driver, "dummy") == 0) return false;
  if (WaveDoneEventType() == 0) return false;
  // The end-of-sound events need the event queue, even without a window.
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) return false;
  EventsStarted = true;
  // Named, not searched for: the search prefers another soundfont when one
  // is installed.
  Mix_SetSoundFonts(SoundFont.c_str());
  InitFlags = Mix_Init(MIX_INIT_MID);
  if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, kChunkFrames) != 0) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    EventsStarted = false;
    return false;
  }
  Mix_AllocateChannels(0);  // no channel plays until the mixer is created
  int frequency = kRate, channels = 2;
  Uint16 format = AUDIO_S16SYS;
  if (Mix_QuerySpec(&frequency, &format, &channels) != 0 && frequency > 0 && channels > 0) {
    OutputRate = frequency;
    FrameBytes = std::max(1, channels * int(SDL_AUDIO_BITSIZE(format) / 8));
  }
  // Only 16-bit output is ours to lift and limit; any other plays at full level.
  if (format == AUDIO_S16SYS) Stage = std::make_unique<TSdlOutputStage>(channels, frequency, kMixShare, kCeiling);
  Share = Stage ? kMixShare : 1;
  ApplyVolumes();
  Mix_SetPostMix(PostMix, Stage.get());
  Mix_HookMusicFinished(MusicFinished);
  Open = true;
  return true;
}

int TSdlSound::WaveDeviceCount() { return OpenAudio() ? 1 : 0; }

int TSdlSound::MidiDeviceCount() {
  if (!OpenAudio()) return 0;
  if ((InitFlags & MIX_INIT_MID) == 0 || !Mix_HasMusicDecoder("MIDI")) return 0;
  return access(SoundFont.c_str(), R_OK) == 0 ? 1 : 0;
}

void TSdlSound::OpenWaveMixer() {
  if (!OpenAudio() || MixerOpen) return;
  LetChannelsGo();  // a closed mixer's fade may still be running
  ++Created;
  Generation.fetch_add(1);
  Mix_AllocateChannels(kChannels);
  Mix_Volume(-1, MIX_MAX_VOLUME);  // the effects' volume is EffectsGain's
  Mix_ChannelFinished(ChannelFinished);
  Mix_Resume(-1);
  MixerOpen = true;
}

void TSdlSound::CloseWaveMixer() {
  if (!MixerOpen) return;
  MixerOpen = false;
  Generation.fetch_add(1);
  for (int c = 0; c < kChannels; ++c) {
    Listener[c] = nullptr;
    Waiting[c].clear();
  }
  ClosePending = true;
  // A fade under way (a quit's) plays on: the channels go when it is over.
  if (!EffectsFading()) LetChannelsGo();
}

bool TSdlSound::EffectsFading() const {
  if (!ClosePending && !MixerOpen) return false;
  for (int c = 0; c < kChannels; ++c)
    if (ChannelFades[c].Left.load() > 0 && Mix_Playing(c)) return true;
  return false;
}

void TSdlSound::LetChannelsGo() {
  if (ClosePending) {
    ClosePending = false;
    Mix_HaltChannel(-1);
    Mix_ChannelFinished(nullptr);
    Mix_AllocateChannels(0);
  }
  for (Mix_Chunk* chunk : Retired) Mix_FreeChunk(chunk);
  Retired.clear();
}

TMixLevels MixLevels(int musicPercent, int effectsPercent, int share) {
  // The music's level is SDL_mixer's whole-number volume times the output
  // stage's lift: the volume is the nearest to the lift the mix is set up
  // for, and the lift makes up the rest exactly. The effects' gain takes the
  // lift back out, so that it is theirs alone.
  TMixLevels l;
  const double music = kMusicFullLevel * VolumeStepGain(musicPercent);
  l.MusicVolume = std::clamp(int(std::lround(music / share)), music > 0 ? 1 : 0, MIX_MAX_VOLUME);
  l.Lift = share > 1 && l.MusicVolume > 0 ? music / l.MusicVolume : double(share);
  l.EffectsGain = VolumeStepGain(effectsPercent) * share / l.Lift;
  return l;
}

void TSdlSound::ApplyVolumes() {
  const TMixLevels l = MixLevels(MusicPercent, EffectsPercent, Share);
  EffectsGain.store(float(l.EffectsGain));
  if (Stage) Stage->SetMakeUp(l.Lift);
  Mix_VolumeMusic(l.MusicVolume);
}

void TSdlSound::SetVolumes(int musicPercent, int effectsPercent) {
  MusicPercent = std::clamp(musicPercent, 0, 100);
  EffectsPercent = std::clamp(effectsPercent, 0, 100);
  if (Open) ApplyVolumes();
}

Mix_Chunk* TSdlSound::Chunk(int wave) const {
  if (wave < 1 || wave > int(Chunks.size())) return nullptr;
  return Chunks[size_t(wave - 1)];
}

int TSdlSound::OpenWave(const uint8_t* data, size_t size) {
  if (!OpenAudio() || data == nullptr || size == 0 || size > size_t(INT32_MAX)) return 0;
  SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
  if (rw == nullptr) return 0;
  Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
  if (chunk == nullptr) return 0;
  Mix_VolumeChunk(chunk, MIX_MAX_VOLUME / Share);
  Chunks.push_back(chunk);
  return int(Chunks.size());
}

void TSdlSound::FreeWave(int wave) {
  Mix_Chunk* chunk = Chunk(wave);
  if (chunk == nullptr) return;
  Chunks[size_t(wave - 1)] = nullptr;
  // Fading out, it is freed when the fade is over; else it stops first where
  // it plays, and the halt posts its end-of-sound.
  if (EffectsFading()) {
    Retired.push_back(chunk);
    return;
  }
  Mix_FreeChunk(chunk);
}

void TSdlSound::WaveMixPlay(int channel, int wave, TWaveDone done) {
  if (!MixerOpen || channel < 0 || channel >= kChannels) return;
  if (Listener[channel] || Mix_Playing(channel)) {
    Waiting[channel].push_back({wave, std::move(done)});
    return;
  }
  StartOnChannel(channel, wave, std::move(done));
}

void TSdlSound::WaveMixFadeOut(int channel, int ms) {
  if (!MixerOpen || channel < -1 || channel >= kChannels) return;
  for (int c = 0; c < kChannels; ++c) {
    if (channel != -1 && c != channel) continue;
    std::deque<TQueued> dropped;
    dropped.swap(Waiting[c]);
    // A channel already fading keeps its fade.
    if (Mix_Playing(c) && ChannelFades[c].Left.load() < 0) {
      ChannelFades[c].Length.store(std::max(1, ms * OutputRate / 1000));
      ChannelFades[c].Left.store(ChannelFades[c].Length.load());
    }
    for (TQueued& q : dropped)
      if (q.Done) q.Done(c);
  }
}

void TSdlSound::StartOnChannel(int channel, int wave, TWaveDone done) {
  Listener[channel] = std::move(done);
  Mix_Chunk* chunk = Chunk(wave);
  // The effects' volume and any fade on this play's samples: SDL_mixer
  // drops a channel's effects whenever its sound ends.
  ChannelFades[channel].Left.store(-1);
  if (chunk != nullptr) Mix_RegisterEffect(channel, ChannelEffect, nullptr, nullptr);
  // A wave that cannot play has finished at once, so its sound is free again.
  if (chunk == nullptr || Mix_PlayChannel(channel, chunk, 0) < 0) ChannelFinished(channel);
}

bool TSdlSound::HandleEvent(const SDL_Event& event) {
  const uint32_t type = EventType.load();
  if (type == 0 || event.type != type) return false;
  if (event.user.code == kMusicDoneCode) {
    ServiceMusic();
    return true;
  }
  if (event.user.code != kWaveDoneCode && event.user.code != kFadeDoneCode) return false;
  const auto channel = int(reinterpret_cast<intptr_t>(event.user.data1));
  const auto generation = reinterpret_cast<uintptr_t>(event.user.data2);
  if (ClosePending && !EffectsFading()) LetChannelsGo();  // the fade after a close is over
  if (!MixerOpen || generation != Generation.load() || channel < 0 || channel >= kChannels) return true;
  if (event.user.code == kFadeDoneCode) {
    // Unless the faded sound has ended meanwhile and another begun there.
    if (ChannelFades[channel].Left.load() == 0) Mix_HaltChannel(channel);  // its end-of-sound follows
    return true;
  }
  TWaveDone done = std::move(Listener[channel]);
  Listener[channel] = nullptr;
  if (!Waiting[channel].empty()) {
    TQueued next = std::move(Waiting[channel].front());
    Waiting[channel].pop_front();
    StartOnChannel(channel, next.Wave, std::move(next.Done));
  }
  if (done) done(channel);
  return true;
}

void TSdlSound::FreeMusic() {
  if (Music == nullptr && Sounding == nullptr) return;
  Mix_HaltMusic();
  if (Sounding != nullptr && Sounding != Music) Mix_FreeMusic(Sounding);
  if (Music != nullptr) Mix_FreeMusic(Music);
  Music = Sounding = nullptr;
  Piece = psOpened;
  PieceSeconds = -1;
}

void TSdlSound::ServiceMusic() {
  if (Sounding == nullptr || Mix_PlayingMusic()) return;
  // It has stopped sounding, at its end or at the end of its fade.
  if (Sounding != Music) Mix_FreeMusic(Sounding);
  Sounding = nullptr;
  if (Piece == psWaiting) StartPiece();
}

void TSdlSound::StartPiece() {
  if (Mix_PlayMusic(Music, 0) != 0) {
    Piece = psStopped;
    LastError = kMediaFailed;
    return;
  }
  PieceStartFrame = MixedFrames.load();
  Sounding = Music;
  Piece = psPlaying;
  LastError = 0;
}

double TSdlSound::MusicPlayedSeconds() const {
  if (Piece != psPlaying && Piece != psStopped) return 0;
  return double(MixedFrames.load() - PieceStartFrame) / OutputRate;
}

bool TSdlSound::PlayedToItsEnd() const {
  return PieceSeconds >= 0 && MusicPlayedSeconds() >= PieceSeconds + kPieceTailSec;
}

void TSdlSound::MediaOpen(const std::string& fileName) {
  if (!OpenAudio()) {
    LastError = kMediaFailed;
    return;
  }
  ServiceMusic();
  // The piece open closes: at once, unless it is fading out, which it may
  // finish as Sounding and be freed then.
  if (Music != nullptr) {
    if (Music == Sounding && Mix_FadingMusic() != MIX_FADING_OUT) {
      Mix_HaltMusic();
      Sounding = nullptr;
    }
    if (Music != Sounding) Mix_FreeMusic(Music);
  }
  Music = Mix_LoadMUS(fileName.c_str());
  Piece = psOpened;
  PieceSeconds = -1;
  LastError = Music ? 0 : kMediaFailed;
  if (Music == nullptr) return;
  std::ifstream in(fileName, std::ios::binary);
  PieceSeconds = MidiFileSeconds(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
}

void TSdlSound::MediaPlay() {
  if (Music == nullptr) {
    LastError = kMediaFailed;
    return;
  }
  ServiceMusic();
  LastError = 0;
  if (Sounding != nullptr) {
    // The piece before still fades out: this one starts when it has.
    Piece = psWaiting;
    return;
  }
  StartPiece();
}

void TSdlSound::MediaStop() {
  LastError = 0;
  ServiceMusic();
  if (Music == nullptr) return;
  if (Piece == psPlaying && Sounding == Music) {
    // A short fade, so switching off does not click; a paused piece does not
    // fade and goes at once.
    if (Mix_PausedMusic() || Mix_FadeOutMusic(kMusicFadeMs) == 0) {
      Mix_HaltMusic();
      Sounding = nullptr;
    }
  }
  Piece = psStopped;
}

TMPModes TSdlSound::MediaMode() {
  ServiceMusic();
  if (Music == nullptr) return mpNotReady;
  if (Piece == psWaiting) return mpPlaying;
  if (Piece != psPlaying) return mpStopped;
  if (Sounding == Music && !PlayedToItsEnd()) return Mix_PausedMusic() ? mpPaused : mpPlaying;
  // At its end: what FluidSynth would still play is silence.
  if (Sounding == Music) {
    Mix_HaltMusic();
    Sounding = nullptr;
  }
  Piece = psStopped;
  return mpStopped;
}
