#pragma once
// Turns the run's chests into packed pieces on the first free slot, and drives the chest countdown
// and the chest button on the board screen.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class WeaponSpawner : public engine::Component {
 public:
  static inline WeaponSpawner* _instance = nullptr;
  // The countdown on the spawner's first frame.
  static constexpr float kFirstCountdown = 8.f;

  // The countdown's restart value; the faster-chests upgrade overwrites it.
  float timeToSpawnNewChest = 15.f;
  engine::Text* timerText = nullptr;
  // The chest button's graphic, pulsed by a tap.
  engine::GameObject* chest = nullptr;

  // The chest kind texts the spawner understands, in its order ("Weapon" ... "ArmorChest3").
  static std::vector<std::string_view> chestKinds();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Takes a second off the countdown and pulses the chest.
  void OnClickChest();

  float countdown() const { return timer; }

 private:
  void SpawnNewWeapon(std::string typeSpawn);
  engine::Sequence ChestAnim();

  float timer = kFirstCountdown;
  // Chest kinds that arrived while the only free slot was a dragged piece's own, in arrival order.
  std::vector<std::string> waiting_;
};

}  // namespace game
