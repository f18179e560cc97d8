#pragma once
// What the run's zombie and its tutorial twin share: health from the level data by type, the chase,
// bullet hits, the kill with its effect and chest, and vanishing when the hero dies. The two differ
// in their kill event and in how the chest is chosen.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace game {

struct LevelDataShooter;
struct ChestsPrefab;
class FillBar;

class ZombiCommon : public engine::Component {
 public:
  static constexpr float kDeathEffectHeight = 3.54f;
  static constexpr float kHitEffectHeight = 4.2f;
  static constexpr float kChestHeight = 2.54f;

  const LevelDataShooter* _levelData = nullptr;
  int32_t zombiType = 0;  // the enumeration of the component's own class
  std::string _destroyEffect;        // template
  std::string _destroyBulletEffect;  // template
  float speedZombi = 1.5f;
  float moveDistanceZombi = 14;
  FillBar* healthBarFilling = nullptr;
  float healthZombi = 0;
  float currentZombiHealth = 0;
  engine::Ref<engine::GameObject> playerSoldier;
  engine::Animator* animationZombi = nullptr;
  std::string currentAnimation;
  int32_t level = 0;
  bool deathPlayer = false;
  bool deathZombi = false;
  const ChestsPrefab* chestsPrefab = nullptr;

  // Kills it at once: death effect, chest, kill event, removal. A zombie dies once, however many
  // bullets or contacts reach it in one step.
  void HitZombi();
  // Bound to an animation event; the game's code does not call it.
  void AnimationDeath() { ChangeAnimation("Death_01"); }
  bool dying() const { return dying_; }

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  // The index into the chest list of the current checkpoint.
  virtual int32_t chestIndex() const = 0;
  virtual void raiseKill() = 0;
  // Runs first on the first frame.
  virtual void startCounting() {}

 private:
  void PlayerDeath() { deathPlayer = true; }
  void ChangeAnimation(const std::string& animation);
  void effect(const std::string& name, float height);
  void dropChest();

  bool dying_ = false;
};

}  // namespace game
