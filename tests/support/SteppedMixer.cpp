// SPDX-License-Identifier: GPL-3.0-or-later
// SDL_mixer's output pulled by the test (SteppedMixer.h). This program's own
// SDL_OpenAudioDevice and SDL_CloseAudioDevice come before SDL's for
// SDL_mixer, which opens and closes its output through them: the real device
// is opened with a silent callback, and SDL_mixer's callback is kept for
// MixBuffer.
#include "support/SteppedMixer.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstring>

namespace {

struct TCapturedOutput {
  SDL_AudioDeviceID Device = 0;
  SDL_AudioCallback Mix = nullptr;
  void* User = nullptr;
  SDL_AudioSpec Format{};  // the output as the device took it
  std::vector<int16_t> Mixed;
};

TCapturedOutput Captured;
double MixedSoFarMs = 0;

void PlaySilence(void*, Uint8* stream, int len) { std::memset(stream, 0, size_t(len)); }

using TOpenAudioDevice = SDL_AudioDeviceID(SDLCALL*)(const char*, int, const SDL_AudioSpec*, SDL_AudioSpec*, int);

using TCloseAudioDevice = void(SDLCALL*)(SDL_AudioDeviceID);

// SDL's own function of that name, in the library after this program.
template <typename TFunction>
TFunction SdlsOwn(const char* name) {
  return reinterpret_cast<TFunction>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" SDL_AudioDeviceID SDLCALL SDL_OpenAudioDevice(const char* device, int iscapture,
                                                         const SDL_AudioSpec* desired, SDL_AudioSpec* obtained,
                                                         int allowed_changes) {
  static const auto open = SdlsOwn<TOpenAudioDevice>("SDL_OpenAudioDevice");
  if (open == nullptr) {
    SDL_SetError("SDL's own SDL_OpenAudioDevice was not found");
    return 0;
  }
  if (iscapture != 0 || desired == nullptr || desired->callback == nullptr)
    return open(device, iscapture, desired, obtained, allowed_changes);
  // The device takes the mix in the very format asked for, so that the
  // mixer's callback writes what the game would play.
  SDL_AudioSpec silent = *desired;
  silent.callback = PlaySilence;
  silent.userdata = nullptr;
  SDL_AudioSpec got{};
  const SDL_AudioDeviceID id = open(device, 0, &silent, &got, 0);
  if (id == 0) return 0;
  Captured = TCapturedOutput{id, desired->callback, desired->userdata, got, {}};
  if (obtained != nullptr) {
    *obtained = got;
    obtained->callback = desired->callback;
    obtained->userdata = desired->userdata;
  }
  return id;
}

extern "C" void SDLCALL SDL_CloseAudioDevice(SDL_AudioDeviceID device) {
  static const auto close = SdlsOwn<TCloseAudioDevice>("SDL_CloseAudioDevice");
  if (device == Captured.Device) Captured.Device = 0;  // what it mixed stays for the test to read
  if (close != nullptr) close(device);
}

namespace stepped_mixer {

bool Open() { return Captured.Device != 0; }

void MixBuffer() {
  if (!Open()) return;
  const SDL_AudioSpec& format = Captured.Format;
  std::vector<Uint8> buffer(format.size);
  // Under the device's lock, as SDL's audio thread calls it.
  SDL_LockAudioDevice(Captured.Device);
  Captured.Mix(Captured.User, buffer.data(), int(buffer.size()));
  SDL_UnlockAudioDevice(Captured.Device);
  const size_t samples = buffer.size() / sizeof(int16_t);
  const size_t at = Captured.Mixed.size();
  Captured.Mixed.resize(at + samples);
  std::memcpy(Captured.Mixed.data() + at, buffer.data(), samples * sizeof(int16_t));
  MixedSoFarMs += 1000.0 * format.samples / format.freq;
}

const std::vector<int16_t>& Output() { return Captured.Mixed; }
int Rate() { return Captured.Format.freq; }
int Channels() { return Captured.Format.channels; }
double MixedMs() { return MixedSoFarMs; }

}  // namespace stepped_mixer
