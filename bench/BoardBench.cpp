// Cost of a frame of a full board: 20 unpacked pieces producing, every label polling, the slots'
// and the wallet's writes of a frame committed together to a store on disk.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/harness/Harness.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/UiSystem.h"
#include "game/economy/BoardLink.h"
#include "game/layout/PlayingField.h"

namespace {

namespace fs = std::filesystem;

void BM_BoardFullFrame(benchmark::State& state) {
  game::Loaded<game::PlayingFieldData> loaded = game::loadPlayingFieldData(CHESTFALL_SOURCE_DATA_DIR);
  if (!loaded.ok()) {
    state.SkipWithError(loaded.error.c_str());
    return;
  }
  std::string pattern = (fs::temp_directory_path() / "chestfall-board-bench-XXXXXX").string();
  fs::path dir = mkdtemp(pattern.data());
  {
    engine::PrefStore store(dir / "prefs.db");
    store.setInt("CURRENT_LEVEL", 20);  // every slot open
    for (size_t k = 0; k < loaded.data.board.slots.size(); ++k)
      store.setInt(loaded.data.board.slots[k].name, static_cast<int32_t>(k % 13));
    store.flush();
    engine::Harness h(&store);
    h.load([&](engine::Scene& s) { game::buildPlayingField(s, loaded.data); });
    h.frames(120);  // past the first frames and the unpack tweens
    for (auto _ : state) h.frames(1);
    state.counters["objects"] = static_cast<double>(h.scene().objectCount());
  }
  game::BoardLink::clear();
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_BoardFullFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
