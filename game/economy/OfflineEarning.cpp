#include "game/economy/OfflineEarning.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/EconomyCurves.h"
#include "game/economy/SaveKeys.h"
#include "game/economy/UpgradeShop.h"

namespace game {

void OfflineEarning::Awake() { _instance = this; }

void OfflineEarning::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

void OfflineEarning::Start() { startSequence(GetDay()); }

engine::Sequence OfflineEarning::GetDay() {
  co_await engine::next_frame();
  engine::Preferences& prefs = scene().prefs();
  int64_t now = scene().clock().now();
  if (!prefs.hasKey(keys::kFirstLoginTime)) prefs.setDateText(keys::kFirstLoginTime, now);
  // A time that does not parse is logged by the store and counts as absent: the time is recorded
  // anew rather than paid or left broken.
  if (std::optional<int64_t> old = prefs.getDateText(keys::kOldLoginTime)) {
    int64_t first = prefs.getDateText(keys::kFirstLoginTime).value_or(now);
    int64_t away = now - *old;
    allTimeSinceFirstTime = now - first;
    double minutes = static_cast<double>(away) / 60.0;
    if (minutes < 5) co_return;
    if (window) window->setActive(true);
    int64_t price = UpgradeShop::_instance ? UpgradeShop::_instance->betterWeaponsPrice : 0;
    coinsToAdd = curves::offlineReward(minutes, price);
    int64_t paid = engine::truncToInt64(coinsToAdd);
    if (CurrencyManager::_instance) CurrencyManager::_instance->AddCoins(paid);
    // The text shows what was paid, also when a high price takes it past 32 bits.
    if (offlineIncomeText) offlineIncomeText->setText(CurrencyManager::GetSuffix(paid));
    engine::log().info("OFFLINE REWARD " + engine::toDecimal(away / 60));
  }
  prefs.setDateText(keys::kOldLoginTime, now);
}

}  // namespace game
