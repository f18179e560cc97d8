#pragma once
// The coin and gem wallet, kept in the preference store, and the one formatter of coin amounts.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace game {

class CurrencyManager : public engine::Component {
 public:
  enum class CurrencyType { BlueGem = 0, Coin = 1 };

  static inline CurrencyManager* _instance = nullptr;

  int64_t coins = 0;
  int64_t blueGems = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Negative to spend; callers compare with the balance first. Saturates at the 64-bit range.
  void AddCoins(int64_t n);
  // The saved gem entry is 32 bits wide, so the balance is held to that range.
  void AddBlueGem(int64_t n);

  // 1234567 -> "1.23M": three digits cut (not rounded) and a magnitude suffix; 999 and below as is.
  static std::string GetSuffix(int64_t num);

 private:
  void load();
  bool loaded_ = false;
};

}  // namespace game
