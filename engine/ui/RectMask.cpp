/*
 * Gives the mask's object a RectTransform before refreshing its UiSystem node, and refreshes the
 * node again on destruction.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void RectMask::Awake() {
  RectTransform::of(gameObject());
  scene().system<UiSystem>().refresh(gameObject());
}

void RectMask::OnDestroy() { scene().system<UiSystem>().refresh(gameObject()); }

}  // namespace engine
