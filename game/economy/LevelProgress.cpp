/*
 * Keeps the player's level and experience, saves them and shows them. Start restores both from the
 * preferences; afterwards AddXP drives everything, calling LevelUp when the threshold in allXP is
 * reached. A level-up pays coins, sets the next threshold, refreshes the board slots and then
 * raises OnLevelUp.
 */
#include "game/economy/LevelProgress.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/BoardLink.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/EconomyCurves.h"
#include "game/economy/Moments.h"
#include "game/economy/SaveKeys.h"

namespace game {

void LevelProgress::Awake() { _instance = this; }

void LevelProgress::OnDestroy() {
  // A newer instance may have taken the pointer already; it must not be cleared then.
  if (_instance == this) _instance = nullptr;
}

void LevelProgress::Start() {
  engine::Preferences& prefs = scene().prefs();
  currentLevel = prefs.getInt(keys::kCurrentLevel, 1);
  if (currentLevel < 1) {
    engine::log().warning("preference \"CURRENT_LEVEL\" holds " + engine::toDecimal(currentLevel) +
                          ", below the first level; using 1");
    currentLevel = 1;
  }
  showLevel();
  // Must come before showFill, which divides by allXP.
  allXP = CalculateXpToNextLevel(currentLevel);
  currentXP = prefs.getInt64Text(keys::kCurrentXp, 0);
  showFill();
  SetUpBoard();
}

int64_t LevelProgress::CalculateXpToNextLevel(int32_t level) { return curves::xpToCompleteLevel(level); }

int64_t LevelProgress::AddXP(int32_t weaponId) {
  int64_t gained = curves::xpForMerge(weaponId);
  currentXP = engine::saturatingAdd(currentXP, gained);
  if (currentXP >= allXP) {
    // Experience beyond the threshold is dropped: at level 1, with 16 needed, a merge paying 32
    // leads to level 2 with 0.
    currentXP = 0;
    LevelUp();
    scene().prefs().setInt(keys::kCurrentLevel, currentLevel);
  }
  showFill();
  scene().prefs().setInt64Text(keys::kCurrentXp, currentXP);
  return gained;
}

void LevelProgress::LevelUp() {
  // A damaged store could hold the top level; it stays there instead of overflowing.
  if (currentLevel < std::numeric_limits<int32_t>::max()) ++currentLevel;
  int32_t level = currentLevel;
  showLevel();
  CurrencyManager* wallet = CurrencyManager::_instance;
  // Reaching level 2 pays 3^4 = 81 and 2^6 + 43 = 107, so listeners are told 188.
  int64_t first = curves::levelUpFirstPayment(level), second = curves::levelUpSecondPayment(level);
  if (wallet) wallet->AddCoins(first);
  allXP = CalculateXpToNextLevel(level);
  if (wallet) wallet->AddCoins(second);
  SetUpBoard();
  Moments::OnLevelUp.raise(level, engine::saturatingAdd(first, second));
}

void LevelProgress::SetUpBoard() {
  if (!BoardLink::itemSlots) return;
  // Also switches off slots above the current level, which Start relies on.
  for (const BoardLink::Slot& slot : BoardLink::itemSlots())
    if (slot.object) slot.object->setActive(currentLevel >= slot.levelToUnlock);
}

void LevelProgress::showLevel() {
  if (levelText) levelText->setText(engine::toDecimal(currentLevel));
}

void LevelProgress::showFill() {
  if (fillImage) fillImage->setFillAmount(static_cast<float>(currentXP) / static_cast<float>(allXP));
}

}  // namespace game
