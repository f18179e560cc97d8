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

// Coin shop: label k >= 1 is 4^(k - 1) x base x 6; pack id grants 3^(id - 1) x base x 6.
int64_t coinPackLabel(int32_t k, int32_t baseValue);
int64_t coinPackGrant(int32_t id, int32_t baseValue);

// Offline reward for `minutesAway` (capped at 600) at the given better-weapons price.
float offlineReward(double minutesAway, int64_t betterWeaponsPrice);

// Up to 7 significant digits, no trailing zeros: 15 -> "15", 14.9f -> "14.9".
std::string generalNumber(float v);

}  // namespace game::curves
