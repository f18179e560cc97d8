/*
 * Mixes short mono effects into one buffer. Each voice points at its clip's stored samples and
 * keeps its own read position, which every mix moves forward until the clip ends and the voice is
 * removed.
 */
#include "engine/audio/SoundMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

SoundMixer::SoundMixer(int sampleRate) : rate_(sampleRate > 0 ? sampleRate : 44100) {}

void SoundMixer::addClip(std::string name, std::vector<float> samples) {
  // A voice of the old clip would read freed samples: stop what plays before replacing.
  if (clips_.count(name)) stopAll();
  for (float& v : samples) v = std::isfinite(v) ? std::clamp(v, -1.f, 1.f) : 0.f;
  clips_[std::move(name)] = std::move(samples);
}

bool SoundMixer::hasClip(std::string_view name) const { return clips_.count(std::string(name)) > 0; }

// A value that is not finite keeps the previous volume, whereas in play it makes the voice silent.
void SoundMixer::setVolume(float v) { volume_ = std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : volume_; }

bool SoundMixer::play(std::string_view clip, float volume) {
  auto it = clips_.find(std::string(clip));
  if (it == clips_.end()) return false;
  // When all voices are taken, the one started earliest is cut off to make room.
  if (static_cast<int>(voices_.size()) >= kMaxVoices) voices_.erase(voices_.begin());
  voices_.push_back({&it->second, 0, std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 0.f});
  return true;
}

void SoundMixer::mix(float* out, int count) {
  std::fill(out, out + std::max(count, 0), 0.f);
  // Muting zeroes the gain only; voices still advance, so unmuting does not bring back old sounds.
  float master = muted_ ? 0 : volume_;
  for (Voice& v : voices_) {
    size_t n = std::min(static_cast<size_t>(std::max(count, 0)), v.samples->size() - v.at);
    for (size_t i = 0; i < n; ++i) out[i] += (*v.samples)[v.at + i] * v.gain * master;
    v.at += n;
  }
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.at >= v.samples->size(); }),
                voices_.end());
  // Voices add up past full scale, as 0.8 + 0.7 = 1.5, which is cut to 1.
  for (int i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

}  // namespace engine
