/*
 * Computes the economy's prices, rewards and XP needs from their arguments alone, mostly as powers
 * of a level or id cut to whole numbers.
 */
#include "game/economy/EconomyCurves.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Numbers.h"

namespace game::curves {

namespace {
float f(int32_t v) { return static_cast<float>(v); }
}  // namespace

int64_t xpToCompleteLevel(int32_t level) { return engine::truncToInt64(engine::pow32(2.f, f(level) + 3.f)); }

int64_t xpForMerge(int32_t weaponId) { return engine::truncToInt64(engine::pow32(2.f, f(weaponId))); }

int64_t levelUpFirstPayment(int32_t level) { return engine::truncToInt32(engine::pow32(3.f, f(level) + 2.f)); }

int64_t levelUpSecondPayment(int32_t level) {
  return engine::saturatingAdd(engine::truncToInt64(engine::pow32(2.f, f(level) + 4.f)), 43);
}

int64_t betterWeaponsPrice(int32_t level) {
  // Negative levels count as 0, which costs 5^4 + 400 = 1025; level 3 costs 5^6 + 400 + 3000 =
  // 19025.
  int32_t l = std::max(level, 0);
  // The 32-bit sum wraps from level 15 on; in 64 bits the price keeps rising and then holds at the top.
  int64_t power = engine::truncToInt64(engine::pow32(5.f, f(l) / 1.5f + 4.f));
  return engine::saturatingAdd(engine::saturatingAdd(power, 400), static_cast<int64_t>(l) * 1000);
}

int64_t fasterChestsPrice(int32_t level) {
  int32_t l = std::max(level, 0);
  return engine::saturatingAdd(engine::truncToInt64(engine::pow32(3.f, f(l) / 5.f + 3.f)), 115);
}

// Drops 0.1 s a level from 15 s and holds at 8 s from level 70 on.
float fasterChestsSeconds(int32_t level) { return 15.f - std::min(f(std::max(level, 0)) * 0.1f, 7.f); }

int64_t coinPackGrant(int32_t id, int32_t baseValue) {
  // Each step in id triples the amount: with a base of 1000, pack 1 gives 6000 and pack 2 gives
  // 18000.
  float v = static_cast<float>(engine::pow32(3.f, f(id) - 1.f)) * f(baseValue) * 6.f;
  return engine::truncToInt32(v);
}

float offlineReward(double minutesAway, int64_t betterWeaponsPrice) {
  // Time counts up to 600 minutes, which pays half the price; 60 minutes at a price of 1025 pay
  // 51.25.
  float minutes = std::min(static_cast<float>(minutesAway), 600.f);
  return minutes * static_cast<float>(betterWeaponsPrice) * 0.5f / 600.f;
}

std::string secondsText(float seconds) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(seconds));
  std::string out = buf;
  // "15.0" becomes "15"; a tiny negative such as -0.04 prints as "-0.0" and ends as "0s".
  if (out.size() > 2 && out.compare(out.size() - 2, 2, ".0") == 0) out.resize(out.size() - 2);
  if (out == "-0") out = "0";
  return out + "s";
}

}  // namespace game::curves
