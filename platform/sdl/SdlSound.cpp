// The wave mixer and the music player on SDL2_mixer.
#include "platform/sdl/SdlSound.h"

#include <SDL_mixer.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <utility>

#include "platform/sdl/SdlPlatform.h"

namespace {

// Output format: CD rate, so FluidSynth's music needs no resampling; the
// effects' 11025 samples a second are converted when they are loaded.
constexpr int kRate = 44100;
constexpr int kChunkFrames = 1024;  // about 23 ms a mixing step
// The player's error code for a file that would not open or play.
constexpr int kMediaFailed = 1;
// The music a little under the effects, so the guns stand out.
constexpr int kMusicVolume = MIX_MAX_VOLUME * 3 / 4;

std::atomic<uint32_t> EventType{0};
// Renewed whenever a mixer opens or closes, so that an end-of-sound still in
// the queue from a closed mixer cannot clear a channel of the next one.
std::atomic<uintptr_t> Generation{1};

// On the audio thread (or inside a halt): only post, the main thread acts.
void ChannelFinished(int channel) {
  SDL_Event event{};
  event.type = EventType.load();
  event.user.code = kWaveDoneCode;
  event.user.data1 = reinterpret_cast<void*>(static_cast<intptr_t>(channel));
  event.user.data2 = reinterpret_cast<void*>(Generation.load());
  SDL_PushEvent(&event);
}

}  // namespace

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
  // The program could not start audio: no sound device.
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) return false;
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
  Mix_VolumeMusic(kMusicVolume);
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
  ++Created;
  Generation.fetch_add(1);
  Mix_AllocateChannels(kChannels);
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
  Mix_HaltChannel(-1);
  Mix_ChannelFinished(nullptr);
  Mix_AllocateChannels(0);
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
  Chunks.push_back(chunk);
  return int(Chunks.size());
}

void TSdlSound::FreeWave(int wave) {
  Mix_Chunk* chunk = Chunk(wave);
  if (chunk == nullptr) return;
  // Stops it first where it plays; the halt posts its end-of-sound.
  Mix_FreeChunk(chunk);
  Chunks[size_t(wave - 1)] = nullptr;
}

void TSdlSound::WaveMixPlay(int channel, int wave, TWaveDone done) {
  if (!MixerOpen || channel < 0 || channel >= kChannels) return;
  if (Listener[channel] || Mix_Playing(channel)) {
    Waiting[channel].push_back({wave, std::move(done)});
    return;
  }
  StartOnChannel(channel, wave, std::move(done));
}

void TSdlSound::StartOnChannel(int channel, int wave, TWaveDone done) {
  Listener[channel] = std::move(done);
  Mix_Chunk* chunk = Chunk(wave);
  // A wave that cannot play has finished at once, so its sound is free again.
  if (chunk == nullptr || Mix_PlayChannel(channel, chunk, 0) < 0) ChannelFinished(channel);
}

bool TSdlSound::HandleEvent(const SDL_Event& event) {
  const uint32_t type = EventType.load();
  if (type == 0 || event.type != type || event.user.code != kWaveDoneCode) return false;
  const auto channel = int(reinterpret_cast<intptr_t>(event.user.data1));
  const auto generation = reinterpret_cast<uintptr_t>(event.user.data2);
  if (!MixerOpen || generation != Generation.load() || channel < 0 || channel >= kChannels) return true;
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
  if (Music == nullptr) return;
  Mix_HaltMusic();
  Mix_FreeMusic(Music);
  Music = nullptr;
}

void TSdlSound::MediaOpen(const std::string& fileName) {
  FreeMusic();
  if (!OpenAudio()) {
    LastError = kMediaFailed;
    return;
  }
  Music = Mix_LoadMUS(fileName.c_str());
  LastError = Music ? 0 : kMediaFailed;
}

void TSdlSound::MediaPlay() {
  if (Music == nullptr || Mix_PlayMusic(Music, 0) != 0) {
    LastError = kMediaFailed;
    return;
  }
  LastError = 0;
}

void TSdlSound::MediaStop() {
  if (Music) Mix_HaltMusic();
  LastError = 0;
}

TMPModes TSdlSound::MediaMode() {
  if (Music == nullptr) return mpNotReady;
  if (!Mix_PlayingMusic()) return mpStopped;
  return Mix_PausedMusic() ? mpPaused : mpPlaying;
}
