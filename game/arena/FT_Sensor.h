#pragma once
// The base of an enemy's senses: finds the enemy it serves, then runs its overridable start and
// per-frame work.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class FT_Enemy;

class FT_Sensor : public engine::Component {
 public:
  FT_Enemy* npcBase = nullptr;  // designer-set, or the FT_Enemy on the sensor's own object

  void Start() override;
  void Update() override;

 protected:
  virtual void StartSensor() {}
  virtual void UpdateSensor() {}
  std::vector<engine::GameObject*>& GetSensedObjects() { return sensedObjects; }

 private:
  std::vector<engine::GameObject*> sensedObjects;
};

}  // namespace game
