#pragma once
// The economy's growth curves: single-precision powers truncated toward zero, as the designer
// tuned them, but carried in 64 bits where the 32-bit forms would wrap.
#include <cstdint>
#include <string>

namespace game::curves {

// Experience that completes `level`: 2^(level + 3).
int64_t xpToCompleteLevel(int32_t level);
// Experience a merge of two pieces of `weaponId` pays: 2^id.
int64_t xpForMerge(int32_t weaponId);
// The two payments on reaching `level`: 3^(level + 2) held to 32 bits, then 2^(level + 4) + 43.
int64_t levelUpFirstPayment(int32_t level);
int64_t levelUpSecondPayment(int32_t level);

// Upgrade shop. Levels below 0 (a damaged store) count as 0, so no price turns negative.
int64_t betterWeaponsPrice(int32_t level);
int64_t fasterChestsPrice(int32_t level);
float fasterChestsSeconds(int32_t level);

// Coin shop: pack id grants 3^(id - 1) x base x 6, and its button's label shows that amount.
int64_t coinPackGrant(int32_t id, int32_t baseValue);

// Offline reward for `minutesAway` (capped at 600) at the given better-weapons price.
float offlineReward(double minutesAway, int64_t betterWeaponsPrice);

// A countdown length with one decimal at most and no trailing zero, and "s": 15 -> "15s",
// 14.9f -> "14.9s", 9.799999f -> "9.8s".
std::string secondsText(float seconds);

}  // namespace game::curves
