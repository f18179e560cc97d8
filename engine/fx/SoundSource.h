#pragma once
// A sound source: a clip with volume, mute and loop flag, played through the audio output the app
// installs. Without one (headless, tests) it stays silent and only records what it played.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class SoundSource;

// What the audio output is asked to do. `clip` is only valid during the call; `source` tells
// sources apart and must not be read through (it may be gone after its Stop).
struct SoundCommand {
  enum class Kind { Play, PlayOneShot, Stop, Volume };
  Kind kind;
  std::string_view clip;
  float volume;  // what is heard: 0 while muted
  bool loop;
  const SoundSource* source;
};

class SoundSource : public Component {
 public:
  struct Played {
    std::string clip;
    float volume;  // what was heard: 0 while muted
    bool oneShot;
    double time;  // scene time
  };
  static constexpr size_t kRecordLimit = 64;  // oldest records go first; playCount() counts all

  // Designer data.
  std::string clip;
  bool loop = false;
  bool playOnAwake = false;
  float length = 0;  // seconds of `clip`; 0 means it ends in the next frame

  // 0..1; a change is passed on to a sound that is playing.
  float volume() const { return volume_; }
  void setVolume(float v);
  bool mute() const { return mute_; }
  void setMute(bool on);

  // Starts `clip` (or the clip named) from the beginning; isPlaying() until it ends, for ever while
  // looping. Nothing while the object is hidden.
  void play();
  void play(std::string_view clipName);
  // Mixes a clip in beside whatever plays, at volume × volumeScale; isPlaying() is not changed.
  void playOneShot(std::string_view oneShotClip, float volumeScale = 1);
  void stop();
  bool isPlaying() const { return playing_; }

  const std::vector<Played>& plays() const { return plays_; }
  uint32_t playCount() const { return playCount_; }

  // The audio output, one for the whole program; an empty function removes it.
  using Output = std::function<void(const SoundCommand&)>;
  static void setOutput(Output output);
  static bool hasOutput();

  // The player's volume and mute, over every source: what is heard is volume × master, 0 while
  // either mute is on. A change is passed on to every sound that is playing.
  static float masterVolume();
  static void setMasterVolume(float v);
  static bool masterMute();
  static void setMasterMute(bool on);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  float heard(float scale = 1) const;
  void resendVolume() const;
  void record(std::string_view what, float vol, bool oneShot);
  void send(SoundCommand::Kind kind, std::string_view what, float vol) const;

  float volume_ = 1;
  bool mute_ = false;
  bool playing_ = false;
  float time_ = 0;
  std::vector<Played> plays_;
  uint32_t playCount_ = 0;
};

}  // namespace engine
