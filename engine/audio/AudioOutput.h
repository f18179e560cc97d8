#pragma once
// The program's sound: the effects mixer fed to an SDL audio device. Single-threaded: the frame loop
// tops the device's queue up once a frame (no audio callback). Silent, with no device opened, when
// headless or when SDL audio cannot start; everything still accepts calls.
#include <SDL.h>

#include <functional>
#include <string_view>

#include "engine/audio/SoundMixer.h"
#include "engine/fx/SoundSource.h"

namespace engine {

class AudioOutput {
 public:
  // About this much sound waits in the device queue: enough to cover a slow frame.
  static constexpr float kQueueSeconds = 0.06f;

  explicit AudioOutput(bool headless);
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  bool silent() const { return device_ == 0; }
  // Starts an effect by name; unknown names are reported once. Nothing while silent or paused.
  void play(std::string_view clip, float volume = 1);
  // Call once a frame.
  void update();

  float volume() const { return mixer_.volume(); }
  void setVolume(float v) { mixer_.setVolume(v); }
  bool muted() const { return mixer_.muted(); }
  void setMuted(bool on) { mixer_.setMuted(on); }
  bool paused() const { return paused_; }
  // Pausing stops what plays and drops what waits in the queue.
  void setPaused(bool on);

  // For engine/fx/SoundSource::setOutput: plays and one-shots start the named effect.
  SoundSource::Output soundSourceOutput();
  // The plain hook: a function taking a clip name.
  std::function<void(std::string_view)> hook();

  SoundMixer& mixer() { return mixer_; }

 private:
  SoundMixer mixer_;
  SDL_AudioDeviceID device_ = 0;
  bool ownsSubsystem_ = false;
  bool paused_ = false;
  std::vector<float> block_;
};

}  // namespace engine
