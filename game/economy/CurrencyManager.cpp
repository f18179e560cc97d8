#include "game/economy/CurrencyManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"
#include "engine/core/Scene.h"
#include "game/economy/SaveKeys.h"

namespace game {

namespace {
constexpr int64_t kGemMax = std::numeric_limits<int32_t>::max();
constexpr int64_t kGemMin = std::numeric_limits<int32_t>::min();
}  // namespace

void CurrencyManager::Awake() {
  _instance = this;
  // Loaded at once rather than on the first frame: a payment made before the first frame would
  // otherwise be written over the saved balance and then read back as the whole balance.
  load();
}

void CurrencyManager::Start() { load(); }

void CurrencyManager::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

void CurrencyManager::load() {
  if (loaded_) return;
  loaded_ = true;
  engine::Preferences& prefs = scene().prefs();
  blueGems = prefs.getInt(keys::kBlueGems, 0);
  coins = prefs.getInt64Text(keys::kCoins, 0);
}

void CurrencyManager::AddCoins(int64_t n) {
  load();
  coins = engine::saturatingAdd(coins, n);
  scene().prefs().setInt64Text(keys::kCoins, coins);
}

void CurrencyManager::AddBlueGem(int64_t n) {
  load();
  blueGems = std::clamp(engine::saturatingAdd(blueGems, n), kGemMin, kGemMax);
  scene().prefs().setInt(keys::kBlueGems, static_cast<int32_t>(blueGems));
}

std::string CurrencyManager::GetSuffix(int64_t num) {
  if (num <= 999) return engine::toDecimal(num);
  static constexpr const char* kSuffixes[] = {"", "K", "M", "B", "T", "Qa", "Qi"};
  std::string digits = engine::toDecimal(num);
  size_t len = digits.size();  // 4 to 19
  std::string out;
  switch (len % 3) {
    case 1: out = digits.substr(0, 1) + "." + digits.substr(1, 2); break;
    case 2: out = digits.substr(0, 2) + "." + digits.substr(2, 1); break;
    default: out = digits.substr(0, 3); break;
  }
  return out + kSuffixes[(len - 1) / 3];
}

}  // namespace game
