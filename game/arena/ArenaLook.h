#pragma once
// Presentation of an arena figure: picks its clip from what the rules left this frame (moving,
// inspecting, attacking, down, the arena cleared), and for the hero the sound of going down or of the
// arena cleared. It reads the rules and never changes them.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"

namespace engine {
class Animator;
class SoundSource;
}

namespace game {

class FT_Enemy;
class FT_Player;

class ArenaLook : public engine::Component {
 public:
  engine::Animator* animator = nullptr;
  FT_Player* hero = nullptr;   // one of the two
  FT_Enemy* enemy = nullptr;
  engine::Ref<engine::SoundSource> sound;

  void LateUpdate() override;

 private:
  const char* heroClip() const;
  const char* enemyClip() const;
  std::string_view last_;
};

}  // namespace game
