/*
 * Plays named states and turns the current one into a model pose once a frame. Both direct calls
 * to play and fired transitions end in enter, which resets the time, records the history and looks
 * up the model's clip of the same name. LateUpdate then advances time, takes at most one
 * transition and writes the pose, in that order. Without a matching clip the state and its time
 * still run, but the pose is left alone.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/ModelRenderer.h"

namespace engine {

namespace {

template <class T>
void remember(std::vector<T>& list, T entry) {
  // At the limit the oldest entry goes first, so the 65th push drops the first and the size stays
  // at 64.
  if (list.size() >= Animator::kHistoryLimit) list.erase(list.begin());
  list.push_back(std::move(entry));
}

}  // namespace

const AnimatorState* Animator::findState(std::string_view name) const {
  for (const AnimatorState& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

float Animator::currentLength() const {
  const AnimatorState* s = findState(current_);
  return s ? std::max(0.f, s->length) : 0.f;
}

void Animator::play(std::string_view state) {
  if (state.empty()) return;
  if (!states.empty() && !findState(state)) {
    // Reported once per name: a game calls this every frame it wants the state.
    if (std::find(reportedUnknown_.begin(), reportedUnknown_.end(), state) == reportedUnknown_.end()) {
      reportedUnknown_.emplace_back(state);
      log().warning("Animator on \"" + gameObject().path() + "\": no state named \"" + std::string(state) +
                    "\"");
    }
    return;
  }
  enter(state);
}

void Animator::useClips(const ModelDef& model) {
  states.clear();
  // The empty next state means a clip that does not loop stays at its end, holding its last pose,
  // until something else is played.
  for (const Clip& c : model.clips) states.push_back({c.name, c.length, c.loop, ""});
}

void Animator::enter(std::string_view state) {
  current_ = std::string(state);
  normalizedTime_ = 0;
  // Recorded before the blend is chosen below, which relies on the history already counting this
  // state.
  remember(history_, Played{current_, scene().time()});
  if (!model_) model_ = gameObject().get<ModelRenderer>();
  ModelRenderer* m = model_.get();
  const ModelDef* def = m ? m->model() : nullptr;
  clip_ = def ? def->findClip(current_) : nullptr;
  clipModel_ = def;
  if (!clip_) return;
  // A copy of whatever is shown now, even a half-finished blend, so interrupting one state with
  // another does not make the parts jump.
  from_ = m->pose;
  // The first state ever entered has nothing to blend from and shows its clip at once; later ones
  // start at 0 if blending is on.
  blend_ = blendSeconds > 0 && history_.size() > 1 ? 0.f : 1.f;
}

void Animator::applyPose() {
  ModelRenderer* m = model_.get();
  // A model swapped since the state began has other clips.
  if (!clip_ || !m || m->model() != clipModel_ || m->pose.size() != m->model()->parts.size()) return;
  // Starts from the rest pose, so channels this clip does not track return to rest instead of
  // keeping the last clip's values.
  target_.assign(m->pose.size(), PartPose{});
  // Scaled by the clip's own length, not the state's: a 2 s state over a 1 s clip plays it at half
  // speed.
  clip_->sample(normalizedTime_ * clip_->length, target_);
  if (blend_ >= 1 || from_.size() != target_.size()) {
    m->pose.swap(target_);
    return;
  }
  // With 0.15 s and 1/60 s frames each step adds about 0.11, so the old pose is gone after some
  // nine frames.
  blend_ = std::min(1.f, blend_ + scene().deltaTime() / blendSeconds);
  blendPoses(from_, target_, blend_, m->pose);
}

void Animator::setTrigger(std::string_view name) {
  if (name.empty()) return;
  remember(firedTriggers_, std::string(name));
  // The history notes every firing, but a trigger already set is not added twice.
  if (!trigger(name)) triggers_.emplace_back(name);
}

void Animator::resetTrigger(std::string_view name) {
  triggers_.erase(std::remove(triggers_.begin(), triggers_.end(), name), triggers_.end());
}

bool Animator::trigger(std::string_view name) const {
  return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

void Animator::Start() {
  if (current_.empty() && !defaultState.empty()) play(defaultState);
}

void Animator::LateUpdate() {
  // Time first, so a state entered below starts at 0 in the next frame.
  if (const AnimatorState* s = findState(current_); s && s->length > 0) {
    normalizedTime_ = std::max(0.f, normalizedTime_ + speed_ * scene().deltaTime() / s->length);
    if (!s->loop && normalizedTime_ >= 1.f) {
      normalizedTime_ = 1.f;
      // Time left over past the end is dropped, and a next state that is not declared leaves this
      // one held at 1 without a warning.
      if (!s->next.empty() && findState(s->next)) enter(s->next);
    }
  }
  // One transition a frame, the first whose trigger is set, as a designer orders them.
  for (const AnimatorTransition& t : transitions) {
    if (!trigger(t.trigger) || (!t.from.empty() && t.from != current_)) continue;
    // Consumed before playing, so the trigger is used up even when the target state turns out to
    // be unknown.
    resetTrigger(t.trigger);
    play(t.to);
    break;
  }
  applyPose();
}

}  // namespace engine
