#pragma once
// A flying shot of the arena, the hero's or an enemy's: flies straight ahead a fixed distance per
// 60 Hz tick, hurts the side it is aimed at on contact and flies on, and goes on a "Finish" obstacle
// or when its lifetime runs out.
//
// Physics steps 50 times a second and has no continuous detection, while a shot covers 1.5 units a
// tick: its box collider reaches back over the way flown since the last physics step, so it cannot
// skip over an enemy or a thin wall between two steps.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/arena/ArenaTicks.h"

namespace engine {
class BoxCollider;
class Rigidbody;
}  // namespace engine

namespace game {

class FT_Projectile : public engine::Component {
 public:
  enum class CollisionTarget { PLAYER = 0, ENEMIES = 1 };

  CollisionTarget collisionTarget = CollisionTarget::PLAYER;
  float lifeTime = 3;
  float speed = 1.5f;  // per tick
  bool moving = false;

  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& c) override;

 private:
  void DestroyProyectile();

  ArenaTicks ticks_;
  engine::Vec3 position_{};
  engine::Vec3 lastStep_{};
  float travelled_ = 0;
  float reach_ = 0;  // length of the box behind the shot's front, as last built
  engine::BoxCollider* box_ = nullptr;
  engine::Rigidbody* body_ = nullptr;
};

}  // namespace game
