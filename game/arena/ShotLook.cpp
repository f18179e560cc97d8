/*
 * Adds sound and effects to a shot, reading collisionTarget from the FT_Projectile on the same
 * object to tell whose shot it is. Start plays the gun's sound and spawns the muzzle flash; a
 * contact with the target side or a "Finish" obstacle spawns the hit effect.
 */
#include "game/arena/ShotLook.h"

#include "engine/core/GameObject.h"
#include "engine/fx/SoundSource.h"
#include "engine/physics/Collision.h"
#include "engine/render/ModelLibrary.h"
#include "game/arena/FT_Projectile.h"

namespace game {

namespace {
constexpr float kGunHeight = 1.1f;  // the shot flies on the floor's plane; its look at gun height
}

void ShotLook::Start() {
  const FT_Projectile* shot = gameObject().get<FT_Projectile>();
  if (engine::SoundSource* out = sound.get(); out && shot) {
    // The hero's own gun louder than the enemies'.
    const bool hero = shot->collisionTarget == FT_Projectile::CollisionTarget::ENEMIES;
    out->playOneShot(hero ? "shot-light" : "shot-heavy", hero ? 0.8f : 0.45f);
  }
  // Without models a shot can still be heard but shows no flash.
  if (!models) return;
  engine::Vec3 p = transform().position();
  engine::spawnEffect(scene(), *models, "muzzle_flash", {p.x, kGunHeight, p.z}, transform().rotation());
}

void ShotLook::OnCollisionEnter(const engine::Collision& c) {
  const FT_Projectile* shot = gameObject().get<FT_Projectile>();
  if (!models || !shot) return;
  const engine::GameObject& other = c.otherObject();
  const bool target = shot->collisionTarget == FT_Projectile::CollisionTarget::PLAYER ? other.compareTag("Player")
                                                                                       : other.compareTag("Enemy");
  if (!target && !other.compareTag("Finish")) return;
  // Only the target side sounds; a "Finish" obstacle gets the effect alone.
  if (engine::SoundSource* out = sound.get(); out && target) out->playOneShot("hit");
  // With no contact point reported, the shot's own position stands in.
  engine::Vec3 p = c.contacts.empty() ? transform().position() : c.contacts.front().point;
  engine::spawnEffect(scene(), *models, "arena_hit", {p.x, kGunHeight, p.z}, transform().rotation());
}

}  // namespace game
