// Cost of reading designer data whose lists are far too long: refused in time that grows with the
// text (parsing), not with the square of the list.
#include <benchmark/benchmark.h>

#include <string>

#include "game/data/EconomyData.h"

namespace {

// economy.json with `count` prices.
std::string economyWithPrices(int64_t count) {
  std::string prices;
  prices.reserve(static_cast<size_t>(count) * 4);
  for (int64_t i = 0; i < count; ++i) prices.append(i ? ",199" : "199");
  return R"({"currencyShop": {"packLabels": 4, "coinPacks": [1, 2, 3], "gemPacks": [100, 500, 1200],
    "prices": [)" + prices + R"(]}, "weaponChoice": {"ids": [0, 1, 2]}, "pictures": {"coin": "coin",
    "gem": "gem", "close": "close", "selected": "ok", "shop": "shop", "upgrades": "level_up",
    "weapons": "damage"}})";
}

void BM_EconomyDataWithLongPrices(benchmark::State& state) {
  const std::string text = economyWithPrices(state.range(0));
  for (auto _ : state) {
    game::Loaded<game::EconomyData> r = game::parseEconomyData(text, "economy.json");
    if (r.ok() == (static_cast<size_t>(state.range(0)) > game::EconomyData::kMaxPacks)) state.SkipWithError("wrong verdict");
    benchmark::DoNotOptimize(r);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_EconomyDataWithLongPrices)
    ->Arg(4)
    ->Arg(1'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
