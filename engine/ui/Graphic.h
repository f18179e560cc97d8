#pragma once
// Something the renderer draws in an interface object's rectangle: the base of Image and Text.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/ui/Color.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }
  // Hit-testable: the pointer finds this element (and through it the handlers above it).
  bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool on) {
    raycastTarget_ = on;
    noteSceneEdit();
  }

  RectTransform& rectTransform() const;

  void Awake() override;
  void OnDestroy() override;

 protected:
  explicit Graphic(bool raycastTarget) : raycastTarget_(raycastTarget) {}

 private:
  Color color_ = Color::white();
  bool raycastTarget_;
};

}  // namespace engine
