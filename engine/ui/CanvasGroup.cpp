/*
 * Works out how groups affect an object by walking from it up through its parents. Both queries
 * run the same walk, skip switched-off groups and store no result, so changes count at the next
 * call.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// Written so that NaN fails the first comparison and becomes 0.
void CanvasGroup::setAlpha(float a) { alpha_ = a > 0 ? (a < 1 ? a : 1) : 0; }

void CanvasGroup::Awake() { scene().system<UiSystem>().refresh(gameObject()); }
void CanvasGroup::OnDestroy() { scene().system<UiSystem>().refresh(gameObject()); }

namespace {
// The renderer asks for every element each frame: use the interface system's bookkeeping.
const CanvasGroup* groupOn(const GameObject& g, const UiSystem* ui) { return ui ? ui->groupOf(g) : g.get<CanvasGroup>(); }
}  // namespace

// Nested groups multiply: 0.5 inside 0.5 gives 0.25, and no groups gives 1.
float CanvasGroup::effectiveAlpha(const GameObject& go) {
  const UiSystem* ui = go.scene().findSystem<UiSystem>();
  float a = 1;
  for (const GameObject* g = &go; g; g = g->parent())
    if (const CanvasGroup* c = groupOn(*g, ui); c && c->enabled()) a *= c->alpha_;
  return a;
}

bool CanvasGroup::allowsInteraction(const GameObject& go) {
  const UiSystem* ui = go.scene().findSystem<UiSystem>();
  // One locked group anywhere up the chain decides; an unlocked group nearer the object can't
  // override it.
  for (const GameObject* g = &go; g; g = g->parent())
    if (const CanvasGroup* c = groupOn(*g, ui); c && c->enabled() && !c->interactable_) return false;
  return true;
}

}  // namespace engine
