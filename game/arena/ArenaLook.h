#pragma once
// Presentation of an arena figure: picks its clip from what the rules left this frame (moving,
// inspecting, attacking, down, the arena cleared). It reads the rules and never changes them.
#include "engine/core/Component.h"

namespace engine {
class Animator;
}

namespace game {

class FT_Enemy;
class FT_Player;

class ArenaLook : public engine::Component {
 public:
  engine::Animator* animator = nullptr;
  FT_Player* hero = nullptr;   // one of the two
  FT_Enemy* enemy = nullptr;

  void LateUpdate() override;

 private:
  const char* heroClip() const;
  const char* enemyClip() const;
};

}  // namespace game
