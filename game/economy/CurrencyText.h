#pragma once
// A balance label that polls the wallet and rewrites itself on every third frame.
#include <cstdint>

#include "engine/core/Component.h"
#include "game/economy/CurrencyManager.h"

namespace engine {
class Text;
}

namespace game {

class CurrencyText : public engine::Component {
 public:
  int32_t frameCounter = 0;
  engine::Text* text = nullptr;  // found on the first frame
  CurrencyManager::CurrencyType currencyType = CurrencyManager::CurrencyType::Coin;

  void Start() override;
  void Update() override;
};

}  // namespace game
