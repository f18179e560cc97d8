#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void CanvasGroup::setAlpha(float a) { alpha_ = a > 0 ? (a < 1 ? a : 1) : 0; }

void CanvasGroup::Awake() { scene().system<UiSystem>().refresh(gameObject()); }
void CanvasGroup::OnDestroy() { scene().system<UiSystem>().refresh(gameObject()); }

float CanvasGroup::effectiveAlpha(const GameObject& go) {
  float a = 1;
  for (const GameObject* g = &go; g; g = g->parent())
    for (CanvasGroup* c : g->getAll<CanvasGroup>())
      if (c->enabled()) a *= c->alpha_;
  return a;
}

bool CanvasGroup::allowsInteraction(const GameObject& go) {
  for (const GameObject* g = &go; g; g = g->parent())
    for (CanvasGroup* c : g->getAll<CanvasGroup>())
      if (c->enabled() && !c->interactable_) return false;
  return true;
}

}  // namespace engine
