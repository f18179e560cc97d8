#pragma once
// The currency shop: coin packs that grow with the player level, and gem packs of fixed sizes.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "game/economy/CurrencyManager.h"

namespace engine {
class Text;
}

namespace game {

class CurrencyShop : public engine::Component {
 public:
  CurrencyManager::CurrencyType shopType = CurrencyManager::CurrencyType::Coin;
  // Element 0 shows the base amount, element k the size of coin pack k.
  std::vector<engine::Text*> currencyText;
  std::vector<int32_t> prices;

  void OnEnable() override;
  void Start() override;

  void BuyCoin(int32_t id);
  void BuyBlueGems(int32_t value);

  int32_t base() const { return baseValue; }

 private:
  void SetTexts();
  int32_t baseValue = 0;
};

}  // namespace game
