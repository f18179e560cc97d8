// Cost of the preference store: a frame's commit against one transaction per write, and writes
// to memory.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/PrefStore.h"

namespace {

namespace fs = std::filesystem;

// Also the number of keys a BenchStore prepares, so write() takes i from 0 to 199.
constexpr int kWritesPerFrame = 200;

// A fresh store in a temporary folder, removed afterwards.
struct BenchStore {
  fs::path dir;
  std::unique_ptr<engine::PrefStore> store;
  std::vector<std::string> keys;
  BenchStore() {
    std::string pattern = (fs::temp_directory_path() / "chestfall-prefs-bench-XXXXXX").string();
    // mkdtemp overwrites the X's in place, hence the mutable string rather than a literal.
    dir = mkdtemp(pattern.data());
    store = engine::PrefStore::open(dir).store;
    for (int i = 0; i < kWritesPerFrame; ++i) keys.push_back("slot" + std::to_string(i));
  }
  // The store is closed before its folder goes, and the error_code overload keeps a failed removal
  // from throwing out of the destructor.
  ~BenchStore() {
    store.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // A frame's worth of writes: slots as integers, a quarter as 64-bit counter texts.
  void write(int i, int64_t value) {
    // The slot number alone picks the kind, so a key never changes type between frames. From value
    // 2148 on, the product (2,148,006,444) no longer fits 32 bits.
    if (i % 4 == 0)
      store->setInt64Text(keys[i], value * 1000003);
    else
      store->setInt(keys[i], static_cast<int32_t>(value));
  }
};

void BM_PrefsFrameCommit200Writes(benchmark::State& state) {
  BenchStore b;
  int64_t v = 0;
  for (auto _ : state) {
    // A new value each frame, so no write merely repeats what its key already holds.
    ++v;
    for (int i = 0; i < kWritesPerFrame; ++i) b.write(i, v);
    b.store->commit();
  }
  // A store that failed to save would give a meaningless time, so the run is reported as an error
  // instead.
  if (b.store->saveFailing()) state.SkipWithError("the store could not save");
}
BENCHMARK(BM_PrefsFrameCommit200Writes)->Unit(benchmark::kMicrosecond);

void BM_PrefsAutocommit200Writes(benchmark::State& state) {
  BenchStore b;
  int64_t v = 0;
  for (auto _ : state) {
    ++v;
    for (int i = 0; i < kWritesPerFrame; ++i) {
      b.write(i, v);
      // The same 200 writes as in the frame benchmark, but 200 commits per iteration instead of
      // one.
      b.store->commit();
    }
  }
  if (b.store->saveFailing()) state.SkipWithError("the store could not save");
}
BENCHMARK(BM_PrefsAutocommit200Writes)->Unit(benchmark::kMicrosecond);

void BM_PrefsMemoryWrites(benchmark::State& state) {
  BenchStore b;
  int32_t v = 0;
  for (auto _ : state) {
    // There is no commit in this loop, so only the setters are timed.
    for (int i = 0; i < kWritesPerFrame; ++i) b.store->setInt(b.keys[i], ++v);
  }
  state.SetItemsProcessed(state.iterations() * kWritesPerFrame);
}
BENCHMARK(BM_PrefsMemoryWrites);

void BM_PrefsMemoryCounterTextWrites(benchmark::State& state) {
  BenchStore b;
  // Starts beyond the 32-bit range, so each value needs 64 bits.
  int64_t v = 5'000'000'000;
  for (auto _ : state) b.store->setInt64Text("COINS", ++v);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefsMemoryCounterTextWrites);

}  // namespace
