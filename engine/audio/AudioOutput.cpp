/*
 * Connects the mixer to an SDL device by pushing samples into its queue from the frame loop.
 * Playing only adds a voice to the mixer; the sound reaches the device when update next mixes
 * blocks to refill the queue. A zero device id stands for silence, and playing and updating then
 * return early.
 */
#include "engine/audio/AudioOutput.h"

#include <set>
#include <string>

#include "engine/core/Log.h"

namespace engine {

AudioOutput::AudioOutput(bool headless) : mixer_(44100), block_(512) {
  if (headless) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log().warning(std::string("audio: SDL audio did not start (") + SDL_GetError() + "); playing silently");
    return;
  }
  // Set before the device is opened, so the destructor shuts the subsystem down even if opening
  // fails.
  ownsSubsystem_ = true;
  SDL_AudioSpec want{};
  want.freq = mixer_.sampleRate();
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 512;
  // No callback selects SDL's queueing mode, and allowing no changes makes SDL convert from this
  // format if the hardware differs.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device_ == 0) {
    log().warning(std::string("audio: no audio device (") + SDL_GetError() + "); playing silently");
    return;
  }
  // SDL opens devices paused; nothing would be heard without this.
  SDL_PauseAudioDevice(device_, 0);
}

AudioOutput::~AudioOutput() {
  if (device_) SDL_CloseAudioDevice(device_);
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::play(std::string_view clip, float volume) {
  if (silent() || paused_) return;
  if (!mixer_.play(clip, volume)) {
    static std::set<std::string, std::less<>> reported;
    if (reported.insert(std::string(clip)).second) log().warning("audio: no sound effect \"" + std::string(clip) + "\"");
  }
}

void AudioOutput::update() {
  if (silent() || paused_) return;
  // In bytes: about 2,646 samples of 4 bytes make 10,584, so an empty queue takes six blocks of
  // 2,048.
  const Uint32 target = static_cast<Uint32>(kQueueSeconds * mixer_.sampleRate()) * sizeof(float);
  while (SDL_GetQueuedAudioSize(device_) < target) {
    mixer_.mix(block_.data(), static_cast<int>(block_.size()));
    // A failed push does not grow the queue, so carrying on could loop forever.
    if (SDL_QueueAudio(device_, block_.data(), static_cast<Uint32>(block_.size() * sizeof(float))) != 0) break;
  }
}

void AudioOutput::setPaused(bool on) {
  if (on == paused_) return;
  paused_ = on;
  if (silent()) return;
  SDL_PauseAudioDevice(device_, on ? 1 : 0);
  if (on) {
    // Queued sound and active voices both go, so resuming does not play the tail of old effects.
    SDL_ClearQueuedAudio(device_);
    mixer_.stopAll();
  }
}

SoundSource::Output AudioOutput::soundSourceOutput() {
  // Captures this object, which must outlive the returned function. Other command kinds are
  // ignored.
  return [this](const SoundCommand& c) {
    if (c.kind == SoundCommand::Kind::Play || c.kind == SoundCommand::Kind::PlayOneShot) play(c.clip, c.volume);
  };
}

std::function<void(std::string_view)> AudioOutput::hook() {
  return [this](std::string_view clip) { play(clip); };
}

}  // namespace engine
