#pragma once
// The arena's following camera: blends toward the followed object with its offset added each tick,
// follows the zoom target while Left Shift is held, and jolts while a shake lasts.
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/arena/ArenaTicks.h"
#include "game/arena/FT_Timer.h"

namespace engine {
class GameObject;
}

namespace game {

class FT_Cam : public engine::Component {
 public:
  static constexpr float kBlend = 0.05f;
  static constexpr float kJolt = 0.5f;

  // Designer references and values.
  engine::GameObject* trackedObject = nullptr;
  engine::GameObject* trackedObjectZoom = nullptr;
  engine::GameObject* targetCamera = nullptr;
  engine::Vec3 offset{};

  FT_Timer shakeTimer;
  engine::GameObject* currentTrackedObject = nullptr;
  float shakeDelay = 0.03f;
  float lastShakeTime = std::numeric_limits<float>::lowest();

  static FT_Cam* myslf;

  static void ToggleShake(float shakeTime);

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Jolt();
  ArenaTicks ticks_;
};

}  // namespace game
