/*
 * Derives coin pack sizes from the player level, shows them as labels and credits the wallet;
 * SetTexts and BuyCoin share baseValue and coinPackGrant, so a pack's label and payout agree.
 */
#include "game/economy/CurrencyShop.h"

#include "engine/core/Numbers.h"
#include "engine/ui/Text.h"
#include "game/economy/EconomyCurves.h"
#include "game/economy/LevelProgress.h"
#include "game/economy/MessageHandler.h"
#include "game/economy/Moments.h"

namespace game {

void CurrencyShop::OnEnable() { SetTexts(); }

void CurrencyShop::Start() {
  int32_t level = LevelProgress::_instance ? LevelProgress::_instance->currentLevel : 1;
  // Level 12 gives 12000. The product is taken in 64 bits so that a huge level saturates instead
  // of overflowing.
  baseValue = engine::saturateToInt32(int64_t{level} * 1000);
  // Labels written by an earlier OnEnable used a base of 0.
  SetTexts();
}

void CurrencyShop::SetTexts() {
  for (size_t k = 0; k < currencyText.size(); ++k) {
    if (!currencyText[k]) continue;
    // A pack's label shows what its button pays.
    int64_t amount = k == 0 ? baseValue : curves::coinPackGrant(static_cast<int32_t>(k), baseValue);
    currencyText[k]->setText(CurrencyManager::GetSuffix(amount));
  }
}

void CurrencyShop::BuyCoin(int32_t id) {
  if (CurrencyManager::_instance) CurrencyManager::_instance->AddCoins(curves::coinPackGrant(id, baseValue));
  Moments::OnPurchase.raise();
  if (MessageHandler::_instance) MessageHandler::_instance->ShowMessage("Coins Collected", 1, {0, 1, 0, 1});
}

void CurrencyShop::BuyBlueGems(int32_t value) {
  if (CurrencyManager::_instance) CurrencyManager::_instance->AddBlueGem(value);
}

}  // namespace game
