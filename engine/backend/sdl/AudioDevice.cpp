#include "engine/backend/sdl/AudioDevice.h"

#include <SDL2/SDL.h>
#include <alsa/asoundlib.h>

#include <algorithm>

namespace eng {
namespace {

// The sound library prints a screenful of configuration errors on a machine without a sound card
// before SDL can answer; the one line the backend logs says all a player needs.
void DropSoundLibraryMessage(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

AudioDevice::AudioDevice(Mixer& mixer, int bufferFrames) : mixer_(mixer) {
  snd_lib_error_set_handler(&DropSoundLibraryMessage);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error_ = std::string("cannot start SDL audio: ") + SDL_GetError();
    return;
  }
  audioStarted_ = true;
  SDL_AudioSpec want{};
  want.freq = Mixer::kOutputRate;
  want.format = AUDIO_F32SYS;
  want.channels = Mixer::kOutputChannels;
  want.samples = static_cast<Uint16>(std::clamp(bufferFrames, kMinBufferFrames, kMaxBufferFrames));
  want.callback = &AudioDevice::Feed;
  want.userdata = this;
  SDL_AudioSpec got{};
  // No changes allowed: SDL converts to whatever the card takes, and the mixer always renders
  // 44.1 kHz stereo floats in buffers of the asked size.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
  if (device_ == 0) {
    error_ = std::string("cannot open the sound device: ") + SDL_GetError();
    return;
  }
  bufferFrames_ = got.samples;
  if (const char* name = SDL_GetCurrentAudioDriver()) driver_ = name;
}

AudioDevice::~AudioDevice() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::SetPaused(bool paused) {
  if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void AudioDevice::Lock() {
  if (device_ != 0) SDL_LockAudioDevice(device_);
}

void AudioDevice::Unlock() {
  if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

void AudioDevice::Feed(void* self, uint8_t* stream, int bytes) {
  auto* device = static_cast<AudioDevice*>(self);
  const int frames = bytes / static_cast<int>(sizeof(float) * Mixer::kOutputChannels);
  device->mixer_.Render(reinterpret_cast<float*>(stream), frames);
  device->framesConsumed_.fetch_add(frames, std::memory_order_acq_rel);
}

}  // namespace eng
