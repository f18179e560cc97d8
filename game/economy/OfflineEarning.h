#pragma once
// Pays coins for time away (at least 5 minutes, at most 10 hours counted) each time the field loads.
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class Text;
class GameObject;
}  // namespace engine

namespace game {

class OfflineEarning : public engine::Component {
 public:
  static inline OfflineEarning* _instance = nullptr;

  engine::Text* offlineIncomeText = nullptr;
  engine::GameObject* window = nullptr;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  float reward() const { return coinsToAdd; }
  int64_t secondsSinceFirstTime() const { return allTimeSinceFirstTime; }

 private:
  engine::Sequence GetDay();

  float coinsToAdd = 0;
  int64_t allTimeSinceFirstTime = 0;  // seconds
};

}  // namespace game
