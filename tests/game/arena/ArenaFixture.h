#pragma once
// The arena built by its layout builder, driven through the harness with real input: keys for the
// axes, the pointer for the aim and the shots. Small arenas are described as data, as the designer
// would: an open walled floor with the hero and the enemies where a case needs them.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/harness/Harness.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ModelLibrary.h"
#include "game/arena/FT_Enemy.h"
#include "game/arena/FT_Manager.h"
#include "game/arena/FT_Player.h"
#include "game/arena/FT_Projectile.h"
#include "game/layout/ArenaLayout.h"

namespace game::test {

inline const ArenaData& shippedArena() {
  static Loaded<ArenaData> loaded = loadArenaData(CHESTFALL_SOURCE_DATA_DIR "/arena.json");
  EXPECT_TRUE(loaded.ok()) << loaded.error;
  return loaded.data;
}

inline const engine::ModelLibrary& shippedModels() {
  static engine::ModelLibraryResult loaded = engine::loadModelLibrary(CHESTFALL_SOURCE_DATA_DIR);
  EXPECT_TRUE(loaded.ok());
  return loaded.library;
}

// A walled 24 × 40 floor with no obstacles, the hero at `hero` and the given enemies.
inline ArenaData openArena(engine::Vec3 hero, std::vector<ArenaData::Enemy> enemies) {
  ArenaData d = shippedArena();
  d.floorWidth = 24;
  d.floorDepth = 40;
  d.obstacles.clear();
  d.heroStart = hero;
  d.enemies = std::move(enemies);
  return d;
}

inline ArenaData::Enemy enemyAt(float x, float z, float facing, FNPC_WeaponType w, FNPC_EnemyState idle) {
  ArenaData::Enemy e;
  e.x = x;
  e.z = z;
  e.facing = facing;
  e.weapon = w;
  e.idle = idle;
  return e;
}

class ArenaFixture : public ::testing::Test {
 protected:
  void load(const ArenaData& d, layout::ArenaOptions options = {}) {
    data = d;
    h.load([this, options](engine::Scene& s) { w = layout::buildArena(s, data, shippedModels(), options); });
    h.frames(1);
  }
  engine::Input& input() { return h.scene().system<engine::Input>(); }
  engine::Scene& scene() { return h.scene(); }
  FT_Player& hero() { return *w.hero; }
  engine::Vec3 heroPos() { return w.hero->transform().position(); }
  FT_Enemy& enemy(size_t i) { return *w.enemies.at(i); }

  // The screen point under which a floor point lies.
  engine::Vec2 screenOf(engine::Vec3 world) {
    engine::Vec3 p = engine::Camera::main(scene())->worldToScreenPoint(world);
    return {p.x, p.y};
  }
  void pointAt(engine::Vec3 world) { input().pointerMove(screenOf(world)); }
  // A click of the left button aimed at a floor point: moved there a frame before, as a hand does.
  void clickAt(engine::Vec3 world) {
    pointAt(world);
    h.frames(1);
    input().pointerDown(0, screenOf(world));
    h.frames(1);
    input().pointerUp(0, screenOf(world));
    h.frames(1);
  }
  void hold(const char* key, int frames) {
    input().keyDown(key);
    h.frames(frames);
    input().keyUp(key);
    h.frames(1);
  }
  size_t shots(FT_Projectile::CollisionTarget target) {
    size_t n = 0;
    for (FT_Projectile* p : scene().findObjectsOfType<FT_Projectile>())
      if (p->collisionTarget == target && !p->gameObject().isDestroyed()) ++n;
    return n;
  }
  bool shown(engine::GameObject* go) { return go && go->activeInHierarchy(); }

  engine::Harness h;
  ArenaData data;
  layout::ArenaWorld w;
};

}  // namespace game::test
