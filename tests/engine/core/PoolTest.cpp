#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include "engine/core/Pool.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

struct Block {
  unsigned char* p;
  size_t bytes;
  unsigned char mark;
};

void fill(const Block& b) { std::memset(b.p, b.mark, b.bytes); }
bool intact(const Block& b) {
  for (size_t i = 0; i < b.bytes; ++i)
    if (b.p[i] != b.mark) return false;
  return true;
}

// Blocks of mixed sizes, pooled and not, never overlap, keep their contents while others come and go,
// and freed ones are given again: churn does not grow the pool.
TEST(BlockPool, MixedSizesStayApartAndFreedBlocksAreReused) {
  const std::array<size_t, 10> sizes{1, 15, 16, 17, 112, 240, 1000, 1024, 1025, 5000};
  BlockPool pool;
  std::vector<Block> live;
  unsigned char mark = 1;
  auto make = [&](size_t bytes) {
    Block b{static_cast<unsigned char*>(pool.allocate(bytes)), bytes, mark++};
    if (mark == 0) mark = 1;
    EXPECT_EQ(reinterpret_cast<uintptr_t>(b.p) % BlockPool::kGrain, 0u) << bytes << " bytes";
    fill(b);
    live.push_back(b);
  };
  for (int round = 0; round < 300; ++round)
    for (size_t s : sizes) make(s);
  const size_t reserved = pool.reservedBytes();
  EXPECT_EQ(pool.blocksInUse(), 300u * 8);  // the two above the largest class are not pooled

  for (int churn = 0; churn < 50; ++churn) {
    // Every other block goes, as many of the same sizes come back.
    std::vector<Block> kept;
    std::vector<size_t> gone;
    for (size_t i = 0; i < live.size(); ++i) {
      if ((i + churn) % 2) {
        kept.push_back(live[i]);
      } else {
        ASSERT_TRUE(intact(live[i])) << live[i].bytes << " bytes, block " << i << ", churn " << churn;
        pool.release(live[i].p, live[i].bytes);
        gone.push_back(live[i].bytes);
      }
    }
    live = kept;
    for (size_t bytes : gone) make(bytes);
  }
  for (const Block& b : live) EXPECT_TRUE(intact(b)) << b.bytes << " bytes";
  std::set<unsigned char*> starts;
  for (const Block& b : live) starts.insert(b.p);
  EXPECT_EQ(starts.size(), live.size());
  EXPECT_EQ(pool.reservedBytes(), reserved);

  for (const Block& b : live) pool.release(b.p, b.bytes);
  EXPECT_EQ(pool.blocksInUse(), 0u);
}

struct Small : Component {
  int value = 0;
};
template <size_t N>
struct Sized : Component {
  std::array<unsigned char, N> data;
  unsigned char mark;
  explicit Sized(unsigned char m) : mark(m) { data.fill(m); }
  bool intact() const {
    for (unsigned char c : data)
      if (c != mark) return false;
    return true;
  }
};

// Removed objects and components leave their places to new ones; references to the old ones must
// read as gone even when the new one sits where the old one was.
TEST(PooledObjects, RefsToRemovedObjectsExpireWhenNewOnesTakeTheirPlace) {
  Scene scene;
  std::vector<Ref<GameObject>> oldObjects;
  std::vector<Ref<Small>> oldComponents;
  std::set<const void*> oldPlaces;
  for (int i = 0; i < 50; ++i) {
    GameObject* go = scene.create("old");
    oldObjects.push_back(go);
    oldComponents.push_back(go->add<Small>());
    oldPlaces.insert(go);
    scene.destroy(go);
  }
  std::vector<Ref<GameObject>> copies = oldObjects;  // copies outlive their object too
  scene.step(0);

  std::vector<GameObject*> fresh;
  int reused = 0;
  for (int i = 0; i < 50; ++i) {
    GameObject* go = scene.create("new");
    go->add<Small>()->value = i;
    fresh.push_back(go);
    reused += oldPlaces.count(go) ? 1 : 0;
  }
  for (size_t i = 0; i < oldObjects.size(); ++i) {
    EXPECT_FALSE(oldObjects[i]) << i;
    EXPECT_FALSE(copies[i]) << i;
    EXPECT_FALSE(oldComponents[i]) << i;
  }
  for (size_t i = 0; i < fresh.size(); ++i) {
    Ref<GameObject> now = fresh[i];
    ASSERT_TRUE(now);
    EXPECT_EQ(now->name(), "new");
    EXPECT_EQ(now->get<Small>()->value, static_cast<int>(i));
  }
  // In pooled storage the new objects do land where the old ones were, so the checks above saw that.
  if (kPooledStorage) {
    EXPECT_EQ(reused, 50);
  }
}

// Components of many sizes on many objects keep their data while others on the same objects and on
// neighbours are removed and made again.
TEST(PooledObjects, ComponentsOfMixedSizesKeepTheirDataThroughChurn) {
  Scene scene;
  struct Made {
    Ref<GameObject> go;
    unsigned char mark;
  };
  std::vector<Made> made;
  unsigned char mark = 0;
  auto build = [&] {
    GameObject* go = scene.create("o");
    ++mark;
    go->add<Sized<1>>(mark);
    go->add<Sized<40>>(mark);
    go->add<Sized<200>>(mark);
    go->add<Sized<900>>(mark);
    go->add<Sized<3000>>(mark);  // beyond the pooled sizes
    made.push_back({go, mark});
  };
  auto check = [&](const Made& m) {
    GameObject* go = m.go.get();
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(go->get<Sized<1>>()->intact() && go->get<Sized<1>>()->mark == m.mark);
    EXPECT_TRUE(go->get<Sized<40>>()->intact() && go->get<Sized<40>>()->mark == m.mark);
    EXPECT_TRUE(go->get<Sized<200>>()->intact() && go->get<Sized<200>>()->mark == m.mark);
    EXPECT_TRUE(go->get<Sized<900>>()->intact() && go->get<Sized<900>>()->mark == m.mark);
    EXPECT_TRUE(go->get<Sized<3000>>()->intact() && go->get<Sized<3000>>()->mark == m.mark);
  };
  for (int i = 0; i < 200; ++i) build();
  for (int frame = 0; frame < 20; ++frame) {
    std::vector<Made> kept;
    for (size_t i = 0; i < made.size(); ++i) {
      if ((i + frame) % 3 == 0)
        scene.destroy(made[i].go.get());
      else
        kept.push_back(made[i]);
    }
    scene.step(0);
    made = kept;
    while (made.size() < 200) build();
    for (const Made& m : made) check(m);
  }
  EXPECT_EQ(scene.objectCount(), 200u);
}

// Scenes on two threads at once share the pool.
TEST(PooledObjects, ScenesOnTwoThreadsAtOnce) {
  auto run = [](int* left) {
    Scene scene;
    std::vector<GameObject*> objects;
    for (int frame = 0; frame < 200; ++frame) {
      for (int i = 0; i < 20; ++i) {
        GameObject* go = scene.create("t");
        go->add<Sized<64>>(static_cast<unsigned char>(frame));
        objects.push_back(go);
      }
      for (int i = 0; i < 20 && objects.size() > 100; ++i) {
        scene.destroy(objects.front());
        objects.erase(objects.begin());
      }
      scene.step(0);
    }
    for (GameObject* go : objects)
      if (!go->get<Sized<64>>()->intact()) return;
    *left = static_cast<int>(scene.objectCount());
  };
  int a = 0, b = 0;
  std::thread ta(run, &a), tb(run, &b);
  ta.join();
  tb.join();
  EXPECT_EQ(a, 100);
  EXPECT_EQ(b, 100);
}

}  // namespace
