/*
 * Moves a shot along its own stored position in whole ticks and stretches its collider over the
 * way flown. Update advances position_ and travelled_; FixedUpdate compares position_ with
 * lastStep_ to size the box; contacts then deal the damage.
 */
#include "game/arena/FT_Projectile.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/arena/FT_Enemy.h"
#include "game/arena/FT_Player.h"

namespace game {

void FT_Projectile::Start() {
  moving = true;
  scene().destroy(&gameObject(), lifeTime);
  position_ = lastStep_ = transform().position();
  box_ = gameObject().get<engine::BoxCollider>();
  body_ = gameObject().get<engine::Rigidbody>();
}

void FT_Projectile::Update() {
  if (!moving) return;
  const int n = ticks_.advance(scene().deltaTime());
  if (n == 0) return;
  const float step = speed * static_cast<float>(n);
  position_ += transform().forward() * step;
  travelled_ += step;
  // Overwrites any shift that physics gave the transform.
  transform().setPosition(position_);
}

void FT_Projectile::FixedUpdate() {
  // Contacts push a shot like any light body; it keeps its own line.
  if (body_) body_->setVelocity({});
  if (!box_) return;
  // Normally two ticks' way; longer after a stall, never back past where the shot started.
  const float since = distance(position_, lastStep_);
  // At speed 1.5 the usual reach is 3; after a single tick travelled_ limits it to 1.5, and 6
  // units flown since the last step raise it to 6.
  const float reach = std::min(travelled_, std::max(since, 2 * speed));
  lastStep_ = position_;
  if (std::fabs(reach - reach_) < 0.01f) return;
  reach_ = reach;
  const float w = box_->size().x;
  box_->setSize({w, box_->size().y, w + reach});
  // Keeps the front at w / 2 while the back moves: w = 0.5 and reach = 3 span z from 0.25 to
  // -3.25.
  box_->setCentre({0, box_->centre().y, -reach * 0.5f});
}

void FT_Projectile::OnCollisionEnter(const engine::Collision& c) {
  engine::GameObject& other = c.otherObject();
  if (collisionTarget == CollisionTarget::PLAYER && other.compareTag("Player")) {
    if (auto* p = other.get<FT_Player>()) p->HitDamage();
  } else if (collisionTarget == CollisionTarget::ENEMIES && other.compareTag("Enemy")) {
    if (auto* e = other.get<FT_Enemy>()) e->Damage();
  } else if (other.compareTag("Finish")) {
    DestroyProyectile();
  }
}

void FT_Projectile::DestroyProyectile() { scene().destroy(&gameObject()); }

}  // namespace game
