#pragma once
// Shows a model on its object: the model's frame is the object's transform (feet at the origin for a
// character), or a part of the model of an ancestor (`attachPart`: a gun in the hero's hand).
// An Animator on the same object writes `pose`; the renderer reads it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Scene.h"
#include "engine/render/Model.h"

namespace engine {

class ModelRenderer : public Component {
 public:
  // Designer data.
  Color tint = Color::white();  // multiplies every part's colour (a hit flash, a fade)
  bool shadow = true;           // the model's soft shadow, when it has one
  std::string attachPart;       // empty: follows the object's transform

  // Set the model (null: nothing drawn). The pose starts at rest.
  void setModel(std::shared_ptr<const ModelDef> model);
  const ModelDef* model() const { return model_.get(); }
  Pose pose;

  // A part's frame in the world as posed now; the model's own frame when it has no such part.
  Frame partInWorld(std::string_view part);

  // The model's frame in the world, and each part's, as of this call (computed once per `stamp`).
  const Frame& worldFrame(uint64_t stamp);
  const std::vector<Frame>& partFrames(uint64_t stamp);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void compute(uint64_t stamp);
  void findHost();

  std::shared_ptr<const ModelDef> model_;
  Ref<ModelRenderer> host_;  // the ancestor whose part this one hangs from
  int hostPart_ = -1;
  std::string hostName_;  // the attachPart the host was found for
  uint64_t stamp_ = ~0ull;
  Frame frame_;
  std::vector<Frame> parts_;
};

// Keeps its object's transform on a part of the nearest ancestor's model (at `offset`, turned by
// `turn` in the part's frame), each late update: a shoot point, a gun holder or an effect in the hand
// then is where the hand is, for the rules as well as for drawing. It reads the pose the Animator left,
// so it may be a frame behind the drawn pose.
class FollowPart : public Component {
 public:
  std::string part;
  Vec3 offset{};
  Quat turn{};

  void LateUpdate() override;

 private:
  Ref<ModelRenderer> host_;
};

// Every shown ModelRenderer of a scene, in the order they were switched on.
class ModelRegistry : public SceneSystem {
 public:
  explicit ModelRegistry(Scene&) {}
  const std::vector<ModelRenderer*>& models() const { return models_; }
  void add(ModelRenderer* m) { models_.push_back(m); }
  void remove(ModelRenderer* m);

 private:
  std::vector<ModelRenderer*> models_;
};

}  // namespace engine
