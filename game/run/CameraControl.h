#pragma once
// The run's camera: three poses (waiting, running, finish), each an offset from the hero and a
// fixed rotation; the position follows the hero smoothly every physics step.
#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace game {

class CameraControl : public engine::Component {
 public:
  struct Pose {
    engine::Vec3 offset;
    engine::Vec3 rotation;  // Euler degrees
  };
  static constexpr Pose kWaiting{{5, 4, 5}, {25, -130, 0}};
  static constexpr Pose kRunning{{13, 5.3f, -2.42f}, {25, -68, 0}};
  static constexpr Pose kFinish{{1.45f, 3.7f, 5.7f}, {25, -166, 0}};

  engine::Ref<engine::GameObject> loaderPlayer;
  engine::Vec3 offset{5, 4, 5};
  float camPositionSpeed = 8;
  engine::Vec3 loaderPlayerPosition{};
  bool finishCamera = false;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void FixedUpdate() override;

 private:
  void MoveCamera();
  void FinshCmera();
  void take(const Pose& pose);
};

}  // namespace game
