/*
 * Gives a drawable's object a RectTransform when it wakes, then refreshes its UiSystem node, which
 * is refreshed again on destruction.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

RectTransform& Graphic::rectTransform() const { return RectTransform::of(gameObject()); }

void Graphic::Awake() {
  RectTransform::of(gameObject());
  scene().system<UiSystem>().refresh(gameObject());
}

void Graphic::OnDestroy() { scene().system<UiSystem>().refresh(gameObject()); }

// NaN fails the first comparison, which sends it to 0.
void Image::setFillAmount(float f) { fillAmount_ = f > 0 ? (f < 1 ? f : 1) : 0; }

}  // namespace engine
