/*
 * Sells two upgrades for coins and keeps their labels, prices and effects in step with their
 * levels. Start restores each level and derives the rest from it. A purchase goes through pay
 * first, then raises the level, recomputes the row and saves the level. Only levels are stored;
 * prices and values are worked out again from the curves.
 */
#include "game/economy/UpgradeShop.h"

#include <algorithm>
#include <limits>

#include "engine/core/Numbers.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/BoardLink.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/EconomyCurves.h"
#include "game/economy/MessageHandler.h"
#include "game/economy/Moments.h"
#include "game/economy/SaveKeys.h"

namespace game {

namespace {
void show(engine::Text* label, std::string text) {
  if (label) label->setText(std::move(text));
}
// Stays at the top int32_t level instead of overflowing.
int32_t nextLevel(int32_t level) { return level < std::numeric_limits<int32_t>::max() ? level + 1 : level; }
}  // namespace

void UpgradeShop::Awake() { _instance = this; }

void UpgradeShop::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

void UpgradeShop::Start() {
  engine::Preferences& prefs = scene().prefs();
  betterWeaponsLevel = prefs.getInt(keys::kUpgradeBetterWeapons, 0);
  SetBetterWeapons();
  fasterChestsLevel = prefs.getInt(keys::kUpgradeFasterChests, 0);
  SetFasterChests();
}

void UpgradeShop::SetBetterWeapons() {
  int32_t l = betterWeaponsLevel;
  show(betterWeaponsLevelText, "Lv " + engine::toDecimal(l));
  betterWeaponsPrice = curves::betterWeaponsPrice(l);
  show(betterWeaponsPriceText, CurrencyManager::GetSuffix(betterWeaponsPrice));
  betterWeaponsValue = l;
  // Widened to 64 bits before adding, so the largest level does not overflow in the label.
  show(betterWeapons1Text, "T " + engine::toDecimal(int64_t{l} + 1));
  show(betterWeapons2Text, "T " + engine::toDecimal(int64_t{l} + 2));
}

void UpgradeShop::SetFasterChests() {
  int32_t l = fasterChestsLevel;
  show(fasterChestsLevelText, "Lv " + engine::toDecimal(l));
  fasterChestsPrice = curves::fasterChestsPrice(l);
  show(fasterChestsPriceText, CurrencyManager::GetSuffix(fasterChestsPrice));
  // Must be set before fasterChestsComplete is asked, which compares the next level's time with
  // this value.
  fasterChestsValue = curves::fasterChestsSeconds(l);
  show(fasterChests1Text, curves::secondsText(fasterChestsValue));
  if (fasterChestsComplete()) {
    // Replaces the price written just above.
    show(fasterChestsPriceText, kCompleteText);
    show(fasterChests2Text, curves::secondsText(fasterChestsValue));
    if (fasterChestsButton) fasterChestsButton->setInteractable(false);
  } else {
    // Previews the next level as a tenth of a second less: at 15 the row shows "15s" and "14.9s".
    show(fasterChests2Text, curves::secondsText(fasterChestsValue - 0.1f));
  }
  if (BoardLink::setTimeToSpawnNewChest) BoardLink::setTimeToSpawnNewChest(fasterChestsValue);
}

// Without a wallet the purchase is refused silently; too few coins bring a message and an event. A
// balance equal to the price is enough.
bool UpgradeShop::pay(int64_t price) {
  CurrencyManager* wallet = CurrencyManager::_instance;
  if (!wallet) return false;
  if (wallet->coins < price) {
    if (MessageHandler::_instance)
      MessageHandler::_instance->ShowMessage("You do not have enough coins", 1.5f, {1, 0, 0, 1});
    Moments::OnRefusedPurchase.raise();
    return false;
  }
  wallet->AddCoins(-price);
  Moments::OnPurchase.raise();
  return true;
}

void UpgradeShop::BuyBetterWeapons() {
  if (!pay(betterWeaponsPrice)) return;
  betterWeaponsLevel = nextLevel(betterWeaponsLevel);
  SetBetterWeapons();
  scene().prefs().setInt(keys::kUpgradeBetterWeapons, betterWeaponsLevel);
}

bool UpgradeShop::fasterChestsComplete() const {
  // At the top level nextLevel returns the same level, so the times are equal and the upgrade
  // counts as complete.
  return curves::fasterChestsSeconds(nextLevel(fasterChestsLevel)) >= fasterChestsValue;
}

void UpgradeShop::BuyFasterChests() {
  // A level that shortens nothing is not sold.
  if (fasterChestsComplete() || !pay(fasterChestsPrice)) return;
  fasterChestsLevel = nextLevel(fasterChestsLevel);
  // Recomputes price and countdown for the new level, and may switch the button off.
  SetFasterChests();
  scene().prefs().setInt(keys::kUpgradeFasterChests, fasterChestsLevel);
}

}  // namespace game
