#pragma once
// A mixer of short clips the game registers by name. No device here: the audio output feeds the
// mixed samples to SDL, tests read them directly.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class SoundMixer {
 public:
  static constexpr int kMaxVoices = 16;

  explicit SoundMixer(int sampleRate = 44100);

  // Mono samples at sampleRate(), kept within −1..1. A name given again replaces its clip (and stops
  // whatever plays).
  void addClip(std::string name, std::vector<float> samples);
  bool hasClip(std::string_view name) const;

  // Starts a clip; false (nothing starts) for an unknown name. With every voice busy the oldest stops.
  bool play(std::string_view clip, float volume = 1);
  void stopAll() { voices_.clear(); }
  // Adds the next `count` samples of every voice into `out` (cleared first), at the master gain.
  void mix(float* out, int count);

  float volume() const { return volume_; }
  void setVolume(float v);
  bool muted() const { return muted_; }
  void setMuted(bool on) { muted_ = on; }
  int voiceCount() const { return static_cast<int>(voices_.size()); }
  int sampleRate() const { return rate_; }

 private:
  struct Voice {
    const std::vector<float>* samples;
    size_t at;
    float gain;
  };
  int rate_;
  std::unordered_map<std::string, std::vector<float>> clips_;
  std::vector<Voice> voices_;
  float volume_ = 0.8f;
  bool muted_ = false;
};

}  // namespace engine
