/*
 * Copies a wallet balance into the Text on the same object, coins shortened with a suffix and gems
 * in full.
 */
#include "game/economy/CurrencyText.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"
#include "engine/ui/Text.h"

namespace game {

void CurrencyText::Start() { text = gameObject().get<engine::Text>(); }

void CurrencyText::Update() {
  // Wraps instead of overflowing after a very long session.
  frameCounter = frameCounter == std::numeric_limits<int32_t>::max() ? 0 : frameCounter + 1;
  // The counter is raised before this test, so the first rewrite falls on the third Update.
  if (frameCounter % 3 != 0) return;
  CurrencyManager* wallet = CurrencyManager::_instance;
  if (!text || !wallet) return;
  if (currencyType == CurrencyManager::CurrencyType::Coin)
    text->setText(CurrencyManager::GetSuffix(wallet->coins));
  else
    text->setText(engine::toDecimal(wallet->blueGems));
}

}  // namespace game
