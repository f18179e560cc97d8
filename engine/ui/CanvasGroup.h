#pragma once
// Fades, locks or lets pointer hits through a whole subtree (one group per object).
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
 public:
  // Multiplies the alpha of everything drawn in this subtree (and of nested groups).
  float alpha() const { return alpha_; }
  void setAlpha(float a);
  // Off: buttons in the subtree do not click.
  bool interactable() const { return interactable_; }
  void setInteractable(bool on) { interactable_ = on; }
  // Off: pointer hits pass through this object and everything below it to what lies behind.
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void setBlocksRaycasts(bool on) {
    blocksRaycasts_ = on;
    noteSceneEdit();
  }

  // The product of the alphas of the switched-on groups on the object and its parents.
  static float effectiveAlpha(const GameObject& go);
  // False when a switched-on group on the object or a parent is not interactable.
  static bool allowsInteraction(const GameObject& go);

  void Awake() override;
  void OnDestroy() override;

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
};

}  // namespace engine
