#pragma once
// The SDK's presence on the playing field: it starts the SDK when it wakes, lends it the scene's
// preference store and hands it every frame's time, so the play timers and frame-rate figures follow
// real play.
#include <string>

#include "engine/core/Component.h"

namespace game {

class VantiroLauncher : public engine::Component {
 public:
  static inline VantiroLauncher* _instance = nullptr;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Starts the SDK (again), with the player's id when one is given.
  void Launch(const std::string& uuid = {});
};

}  // namespace game
