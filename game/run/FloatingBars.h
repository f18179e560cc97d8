#pragma once
// The bars that float above the hero and each zombie, turned to face the camera after every frame's
// updates. A bar's fill is a world-space strip that shrinks toward its left end.
#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"

namespace engine {
class Camera;
}

namespace game {

// The filled part of a floating bar: its own object is scaled along x, keeping its left end.
class FillBar : public engine::Component {
 public:
  float width = 1;  // the full strip, in its parent's units

  float fillAmount() const { return fill_; }
  // 0 to 1; values outside are clamped.
  void setFillAmount(float f);

 private:
  float fill_ = 1;
};

// Turns its object toward the main camera, face first.
class FacingBar : public engine::Component {
 public:
  engine::Ref<engine::Camera> _camera;

  void Awake() override;
  void LateUpdate() override;
};

class HealthBarPlayer : public FacingBar {
 public:
  FillBar* healthBarFilling = nullptr;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnHealthChanged(float valueAsPercantage);
};

class ArmorBarPlayer : public FacingBar {
 public:
  FillBar* armorBarFilling = nullptr;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnArmorChanged(float valueAsPercantage);
};

// Filled by its zombie.
class HealthBarZombi : public FacingBar {
 public:
  FillBar* healthBarFilling = nullptr;
};

}  // namespace game
