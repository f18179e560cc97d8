/*
 * Turns play, stop and volume calls on sound sources into commands for the one installed audio
 * output, and keeps a short record of what was played. A source's own volume and mute are combined
 * with the program-wide master in heard, and master changes reach playing sources through the live
 * list that OnEnable and OnDisable maintain. Update times the clip itself, as nothing comes back
 * from the output.
 */
#include "engine/fx/SoundSource.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

SoundSource::Output& outputSlot() {
  static SoundSource::Output out;
  return out;
}

// A NaN or infinite volume becomes 0 instead of spreading through later products.
float unit(float v) { return std::isfinite(v) ? clamp01(v) : 0.f; }

struct Master {
  float volume = 1;
  bool mute = false;
  std::vector<const SoundSource*> live;  // switched-on sources, to pass a master change on
};

Master& master() {
  static Master m;
  return m;
}

void forget(const SoundSource* s) {
  auto& live = master().live;
  std::erase(live, s);
}

}  // namespace

void SoundSource::setOutput(Output output) { outputSlot() = std::move(output); }
bool SoundSource::hasOutput() { return static_cast<bool>(outputSlot()); }

float SoundSource::masterVolume() { return master().volume; }
bool SoundSource::masterMute() { return master().mute; }

void SoundSource::setMasterVolume(float v) {
  master().volume = unit(v);
  for (const SoundSource* s : master().live) s->resendVolume();
}

void SoundSource::setMasterMute(bool on) {
  master().mute = on;
  for (const SoundSource* s : master().live) s->resendVolume();
}

float SoundSource::heard(float scale) const {
  // The source's part is clamped before the master applies: volume 0.5 at scale 3 gives 1, and a
  // master of 0.5 then gives 0.5.
  return mute_ || master().mute ? 0.f : unit(volume_ * scale) * master().volume;
}

void SoundSource::resendVolume() const {
  if (playing_) send(SoundCommand::Kind::Volume, clip, heard());
}

void SoundSource::send(SoundCommand::Kind kind, std::string_view what, float vol) const {
  if (auto& out = outputSlot()) out({kind, what, vol, loop, this});
}

void SoundSource::record(std::string_view what, float vol, bool oneShot) {
  if (plays_.size() >= kRecordLimit) plays_.erase(plays_.begin());
  plays_.push_back({std::string(what), vol, oneShot, scene().time()});
  ++playCount_;
}

void SoundSource::setVolume(float v) {
  volume_ = unit(v);
  resendVolume();
}

void SoundSource::setMute(bool on) {
  mute_ = on;
  resendVolume();
}

void SoundSource::play() {
  if (clip.empty() || !isActiveAndEnabled()) return;
  playing_ = true;
  time_ = 0;
  record(clip, heard(), false);
  send(SoundCommand::Kind::Play, clip, heard());
}

void SoundSource::play(std::string_view clipName) {
  // The copy is made before the assignment, so clipName may view clip itself; clip changes even
  // when the object is hidden and nothing starts.
  clip = std::string(clipName);
  play();
}

void SoundSource::playOneShot(std::string_view oneShotClip, float volumeScale) {
  if (oneShotClip.empty() || !isActiveAndEnabled()) return;
  float v = heard(volumeScale);
  record(oneShotClip, v, true);
  send(SoundCommand::Kind::PlayOneShot, oneShotClip, v);
}

void SoundSource::stop() {
  if (!playing_) return;
  playing_ = false;
  send(SoundCommand::Kind::Stop, clip, heard());
}

void SoundSource::OnEnable() {
  master().live.push_back(this);
  if (playOnAwake) play();
}

// A hidden or removed source falls silent, its one-shots too.
void SoundSource::OnDisable() {
  forget(this);
  playing_ = false;
  // Sent even when isPlaying() is false, because one-shots do not set it and may still sound.
  send(SoundCommand::Kind::Stop, clip, 0);
}

void SoundSource::Update() {
  if (!playing_ || loop) return;
  time_ += scene().deltaTime();
  // The small tolerance absorbs rounding in the summed frame times, which could otherwise cost an
  // extra frame.
  if (time_ + 1e-6f >= length) playing_ = false;
}

}  // namespace engine
