#pragma once
// The runner hero: waits at the start, runs down the track, stops at checkpoints and aims at the
// nearest zombie while one is within reach, counts kills to run on, takes armour then health from
// zombie contacts, dies, or dances at the finish. Items dropped on him restore health and armour.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Lifetime.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
}  // namespace engine

namespace game {

struct LevelDataShooter;
struct ZombiPrefab;

class PlayerController : public engine::Component {
 public:
  static constexpr int32_t kZombiArmorHit = -33;
  static constexpr int32_t kZombiHealthHit = -10;
  static constexpr int32_t kBossHealthHit = -60;
  static constexpr float kPlusEffectSeconds = 2;
  static constexpr float kRunSpeed = 3;
  static constexpr float kRunAnimationSpeed = 1.2f;

  // Health and armour as fractions of full; OnGameRestart when he dies.
  static inline engine::Event<float> HealthChanqed;
  static inline engine::Event<float> ArmorChanqed;
  static inline engine::Event<> OnGameRestart;

  const LevelDataShooter* _levelData = nullptr;
  engine::Ref<engine::GameObject> currentTarget;
  float attackDist = 7;
  engine::Ref<engine::GameObject> weaponArsenal;
  std::vector<engine::Ref<engine::GameObject>> weapon;  // by weapon id 0 to 12
  engine::Ref<engine::GameObject> barArmor;
  engine::Ref<engine::GameObject> barHealth;
  int32_t maxHealth = 100;
  int32_t _currentHealth = 0;
  int32_t maxArmor = 100;
  int32_t _currentArmor = 0;
  engine::Ref<engine::GameObject> _plusEffect;
  float speedPlayer = 0;
  bool movePlayer = false;
  bool deathPlayer = false;
  bool finishPlayer = false;
  engine::Animator* animationPlay = nullptr;
  std::string currentAnimation;
  int32_t startCountZombi = 0;
  int32_t killCountZombi = 0;
  const ZombiPrefab* zombiPrefab = nullptr;
  int32_t level = 0;

  // A checkpoint stops him; the finish line ends his run.
  void StopMovement();
  void FinishMovement();
  // Sends him on from a checkpoint: its kills are counted, or it has no zombies to wait for.
  void RunOn();

  // Kills counted since the load, for the dump and the tests.
  int32_t killsThisRun() const { return killsThisRun_; }
  // "Waiting", "Running", "Stopped", "Dead" or "Finished".
  const char* stateName() const;

  // The animation state that aims weapon `id`; empty outside 0 to 12.
  static const char* aimState(int32_t id);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void MoveStart();
  void BestWeapon();
  void ChangeArmor(int32_t value);
  void ChangeHealth(int32_t value);
  void Death();
  void ActivePlusEffect();
  void ShotAnimation(int32_t weaponId);
  void Movement();
  void ChangeAnimation(const std::string& animation);
  engine::GameObject* SearchTarget();
  void CountKillZombi();
  void OnHealthPlus(int32_t healthPlus);
  void OnArmorPlus(int32_t armorPlus);
  void OnPatronPlus(int32_t plus);
  void showPlusEffect();
  void zombiContact(int32_t healthHit);
  static void show(const engine::Ref<engine::GameObject>& go, bool on);

  bool restartRaised_ = false;  // the death is reported once per run
  int32_t killsThisRun_ = 0;
};

}  // namespace game
