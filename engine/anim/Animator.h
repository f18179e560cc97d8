#pragma once
// The animation controller: named states started by name or by designer-set trigger transitions.
//
// The controller keeps the state, its normalised time and a history of what played. On an object
// that shows a model (ModelRenderer), the state of the same name among the model's clips poses the
// parts each frame, blended from the previous pose over `blendSeconds`. A controller with no designer
// states takes any name, so a layout can name its states before the art exists.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Clip.h"
#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"

namespace engine {

class ModelRenderer;
struct ModelDef;

struct AnimatorState {
  std::string name;
  float length = 1;   // seconds at speed 1; 0 leaves normalised time at 0
  bool loop = true;   // a looping state's normalised time counts on past 1
  std::string next;   // a state that does not loop goes on to this one when it ends, if set
};

struct AnimatorTransition {
  std::string trigger;
  std::string to;
  std::string from;  // empty: from any state
};

class Animator : public Component {
 public:
  struct Played {
    std::string state;
    double time;  // scene time when it started
  };
  static constexpr size_t kHistoryLimit = 64;  // oldest entries go first

  // Designer data.
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::string defaultState;  // started on the first frame unless something played before
  float blendSeconds = 0.15f;  // from the old pose into a new state's clip

  // One state per clip of the model, with the clip's length and looping (replaces `states`).
  void useClips(const ModelDef& model);

  // Starts the state at once, from its beginning even when it is already playing.
  // An unknown name (when states are declared) is reported in the log and ignored.
  void play(std::string_view state);
  const std::string& currentState() const { return current_; }
  bool isPlaying(std::string_view state) const { return !current_.empty() && current_ == state; }
  // Fraction of the current state played: 0 at its start, 1 at its end (past 1 while looping).
  float normalizedTime() const { return normalizedTime_; }
  // The current state's length in seconds at speed 1 (0 when it has none).
  float currentLength() const;

  float speed() const { return speed_; }
  void setSpeed(float s) { speed_ = s; }

  // Parameters. A trigger stays set until a transition takes it or it is reset.
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  bool trigger(std::string_view name) const;
  void setBool(std::string_view name, bool v) { bools_.insert_or_assign(std::string(name), v); }
  bool getBool(std::string_view name) const { return lookup(bools_, name); }
  void setFloat(std::string_view name, float v) { floats_.insert_or_assign(std::string(name), v); }
  float getFloat(std::string_view name) const { return lookup(floats_, name); }
  void setInteger(std::string_view name, int v) { ints_.insert_or_assign(std::string(name), v); }
  int getInteger(std::string_view name) const { return lookup(ints_, name); }

  // What happened, newest last.
  const std::vector<Played>& history() const { return history_; }
  const std::vector<std::string>& firedTriggers() const { return firedTriggers_; }

  void Start() override;
  void LateUpdate() override;

 private:
  template <class T>
  using Params = std::map<std::string, T, std::less<>>;
  template <class T>
  static T lookup(const Params<T>& m, std::string_view name) {
    auto it = m.find(name);
    return it == m.end() ? T{} : it->second;
  }
  const AnimatorState* findState(std::string_view name) const;
  void enter(std::string_view state);
  void applyPose();

  std::string current_;
  float normalizedTime_ = 0;
  float speed_ = 1;
  std::vector<std::string> triggers_;
  std::vector<std::string> reportedUnknown_;
  Params<bool> bools_;
  Params<float> floats_;
  Params<int> ints_;
  std::vector<Played> history_;
  std::vector<std::string> firedTriggers_;
  Ref<ModelRenderer> model_;
  const Clip* clip_ = nullptr;
  const ModelDef* clipModel_ = nullptr;
  Pose from_, target_;
  float blend_ = 1;  // 0 at a state's start, 1 once the old pose is gone
};

}  // namespace engine
