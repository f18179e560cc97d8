// Cost of the economy's share of a board-screen frame: balance labels polling the wallet, coin ticks.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/harness/Harness.h"
#include "game/economy/CurrencyManager.h"
#include "game/layout/EconomyLayout.h"

namespace {

void BM_GetSuffix(benchmark::State& state) {
  int64_t v = 1'234'567'890;
  for (auto _ : state) {
    benchmark::DoNotOptimize(game::CurrencyManager::GetSuffix(v));
    v += 7919;
  }
}
BENCHMARK(BM_GetSuffix);

// The board screen's economy widgets, with 20 coin payments a frame (a full board producing).
void BM_EconomyFrameWith20CoinTicks(benchmark::State& state) {
  engine::Harness h;
  game::layout::EconomyWidgets w;
  h.load([&](engine::Scene& s) { w = game::layout::buildEconomy(*s.create("Canvas"), game::EconomyData{}); });
  h.frames(3);
  for (auto _ : state) {
    for (int i = 0; i < 20; ++i) w.wallet->AddCoins(1'234);
    h.frames(1);
  }
}
BENCHMARK(BM_EconomyFrameWith20CoinTicks)->Unit(benchmark::kMicrosecond);

}  // namespace
