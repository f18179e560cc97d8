#pragma once
// The gun on one weapon model: fires a bullet at its rate from its muzzle while its model is
// shown, one unit of the stored ammunition a shot, and stops when it runs dry.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Lifetime.h"

namespace engine {
class GameObject;
class SoundSource;
}  // namespace engine

namespace game {

struct LevelDataShooter;

class GunsShooter : public engine::Component {
 public:
  // A counted shot.
  static inline engine::Event<> OnCauntPatron;

  const LevelDataShooter* _levelData = nullptr;
  std::string shotPrefab;  // template
  engine::Ref<engine::GameObject> shootPoint;
  float fireRate = 0.5f;
  std::string _shooterEffect;  // template
  int32_t cauntPatronMax = 0;
  int32_t cauntPatron = 0;
  int32_t level = 0;
  float nextFire = 0;
  bool shootFire = false;
  engine::SoundSource* sound = nullptr;  // the shot

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void FixedUpdate() override;

 private:
  void ChangePatron(int32_t value);
  void OnPatronPlus(int32_t patronPlus);
  void readStoredCount();
};

}  // namespace game
