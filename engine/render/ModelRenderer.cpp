/*
 * Places models in the world, at most once per stamp: a request with a new stamp runs compute,
 * which takes the object's own transform or a part of an ancestor's model as the base frame and
 * poses the parts from it. Asking the host with the same stamp resolves a chain of attached models
 * from the outermost inwards. Enabling a renderer also enters it in the scene's registry, and
 * disabling takes it out.
 */
#include "engine/render/ModelRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

void ModelRenderer::setModel(std::shared_ptr<const ModelDef> model) {
  model_ = std::move(model);
  pose.assign(model_ ? model_->parts.size() : 0, PartPose{});
  // Marks the cached frames stale; otherwise a request repeating the last stamp would still return
  // the old model's parts.
  stamp_ = ~0ull;
}

void ModelRenderer::findHost() {
  host_.reset();
  hostPart_ = -1;
  hostName_ = attachPart;
  if (attachPart.empty()) return;
  // The nearest ancestor with a model wins even if it lacks the part; hostPart_ is then -1 and
  // compute uses the object's own transform.
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (ModelRenderer* m = t->gameObject().get<ModelRenderer>(); m && m->model()) {
      host_ = m;
      hostPart_ = m->model()->findPart(attachPart);
      return;
    }
}

void ModelRenderer::compute(uint64_t stamp) {
  stamp_ = stamp;
  // Found when first drawn, so the part may be named after the component was added.
  if (hostName_ != attachPart || (!attachPart.empty() && !host_)) findHost();
  const Transform& tr = transform();
  ModelRenderer* host = host_.get();
  // The size is checked as well because the host may have been given a model with fewer parts
  // since the index was found.
  if (host && host->model() && hostPart_ >= 0 && hostPart_ < static_cast<int>(host->partFrames(stamp).size())) {
    const Frame& hand = host->partFrames(stamp)[static_cast<size_t>(hostPart_)];
    // The local transform acts as the offset from the part, so objects between this one and the
    // host have no influence.
    frame_ = hand * Frame{tr.localPosition(), tr.localRotation(), tr.localScale()};
  } else {
    frame_ = Frame{tr.position(), tr.rotation(), tr.lossyScale()};
  }
  if (model_) model_->partFrames(pose, frame_, parts_);
}

const Frame& ModelRenderer::worldFrame(uint64_t stamp) {
  if (stamp != stamp_) compute(stamp);
  return frame_;
}

const std::vector<Frame>& ModelRenderer::partFrames(uint64_t stamp) {
  if (stamp != stamp_) compute(stamp);
  return parts_;
}

Frame ModelRenderer::partInWorld(std::string_view part) {
  // A stamp no drawing uses, so this model and the ones it hangs from are posed afresh.
  static uint64_t fresh = 1ull << 62;
  compute(++fresh);
  const int i = model_ ? model_->findPart(part) : -1;
  return i >= 0 ? parts_[static_cast<size_t>(i)] : frame_;
}

void FollowPart::LateUpdate() {
  if (!host_)
    for (Transform* t = transform().parent(); t && !host_; t = t->parent())
      if (ModelRenderer* m = t->gameObject().get<ModelRenderer>(); m && m->model()) host_ = m;
  ModelRenderer* host = host_.get();
  if (!host) return;
  // The object's scale is left as it was.
  const Frame f = host->partInWorld(part) * Frame{offset, turn, Vec3::one()};
  transform().setPosition(f.position);
  transform().setRotation(f.rotation);
}

void ModelRenderer::OnEnable() {
  findHost();
  scene().system<ModelRegistry>().add(this);
}

void ModelRenderer::OnDisable() { scene().system<ModelRegistry>().remove(this); }

void ModelRegistry::remove(ModelRenderer* m) {
  auto it = std::find(models_.begin(), models_.end(), m);
  if (it != models_.end()) models_.erase(it);
}

}  // namespace engine
