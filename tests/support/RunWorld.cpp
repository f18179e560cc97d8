/*
 * Builds a real run for tests out of short lists of zombie names. makeWave turns the lists into
 * level data; the constructor pads that data, stores the run level and defines the layers; load
 * passes it with the tuning to the run builder and runs one frame. The hero and the templates come
 * from that build, so load must precede hero() and spawn. After it, steps drives the physics and
 * named searches the live object tree.
 */
#include "support/RunWorld.h"

#include "support/BusyRun.h"

#include <functional>
#include <stdexcept>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/data/RunData.h"
#include "game/economy/SaveKeys.h"
#include "game/run/PlayerController.h"
#include "game/run/RunLayers.h"

namespace testing_support {

game::Wave makeWave(const std::vector<std::vector<std::string>>& checkpoints, int plainRoadsBefore, int damage,
                    int fullLoad) {
  game::Wave w;
  w.startTile = "Tile.Start";
  // Plain roads come once, ahead of all checkpoints, and not between them.
  for (int i = 0; i < plainRoadsBefore; ++i) w.roadTile.push_back("Tile.Road");
  for (const auto& zombies : checkpoints) {
    w.roadTile.push_back("Tile.RoadCheckpoint");
    w.Checkpoints.push_back({zombies});
    game::ChestsPrefab chests;
    // Chests alternate by index: three zombies get Weapon, Patron, Weapon. Both lists grow
    // together, so one checkpoint index fits zombies and chests alike.
    for (size_t i = 0; i < zombies.size(); ++i) chests.сhestPref.push_back(i % 2 ? "Chest.Patron" : "Chest.Weapon");
    w.CountChestsCheckpoints.push_back(chests);
  }
  w.startFinish = "Tile.Finish";
  w.HealthZombiSmall = 20;
  w.HealthZombiMedium = 40;
  w.HealthZombiBig = 80;
  w.HealthZombiBoss = 200;
  for (int32_t* d : {&w.damagePistol, &w.damageRevolverSnub, &w.damageRevolver, &w.damageShotgunSawed, &w.damageSubMGun,
                     &w.damageRifleAssault01, &w.damageShotgun, &w.damageRifleAssault02, &w.damageRifleAssault03,
                     &w.damageRifleAssault04, &w.damageSniperMil, &w.damageSniperLite, &w.damageMachineGun})
    *d = damage;
  // Thirteen entries, as many as the damage fields above.
  w.maxCauntPatron.assign(13, fullLoad);
  return w;
}

const game::RunData& shippedRunData() {
  // If loading throws, the static stays uninitialised and the next call tries again.
  static const game::RunData data = [] {
    game::Loaded<game::RunData> r = game::loadRunData(std::filesystem::path(CHESTFALL_SOURCE_DATA_DIR) / "run.json");
    if (!r.ok()) throw std::runtime_error(r.error);
    return r.data;
  }();
  return data;
}

// `waves` must hold at least one wave, as the padding copies the last. The tuning is a copy, so no
// world alters the shared shipped data.
RunWorld::RunWorld(std::vector<game::Wave> waves, int runLevel, uint64_t seed)
    : harness_(nullptr, seed),
      tuning_(std::make_shared<game::RunData>(shippedRunData())),
      levels_(std::make_shared<game::LevelDataShooter>()) {
  while (waves.size() < game::LevelDataShooter::kLeastWaves) waves.push_back(waves.back());
  levels_->Waves = std::move(waves);
  prefs().setInt(game::keys::kLevelShooterGame, runLevel);
  game::layers::define();
}

void RunWorld::load() {
  harness_.load([this](engine::Scene& s) {
    engine::GameObject* canvas = s.create("Canvas");
    canvas->add<engine::Canvas>();
    // The library lives for the whole test program.
    std::shared_ptr<const engine::ModelLibrary> models(std::shared_ptr<void>(), &support::gameModels());
    // Replaces the widgets of an earlier build; object pointers taken before a second load must be
    // fetched again.
    widgets_ = game::layout::buildRun(s, *canvas, tuning_, levels_, models);
  });
  harness_.frames(1);
}

void RunWorld::steps(int n) {
  for (int i = 0; i < n; ++i) scene().step(engine::Scene::kFixedDeltaTime);
}

engine::GameObject* RunWorld::spawn(const std::string& name, engine::Vec3 at) {
  engine::GameObject* go = scene().templates().create(name, scene());
  // An unknown template name gives null, which is passed on to the caller.
  if (go) go->transform().setPosition(at);
  return go;
}

std::vector<engine::GameObject*> RunWorld::named(const std::string& name) {
  std::vector<engine::GameObject*> out;
  std::function<void(engine::GameObject&)> walk = [&](engine::GameObject& go) {
    // A destroyed object hides its whole subtree, so its children are not counted either.
    if (go.isDestroyed()) return;
    if (go.name() == name) out.push_back(&go);
    for (engine::Transform* c : go.transform().children()) walk(c->gameObject());
  };
  for (engine::GameObject* root : harness_.scene().roots()) walk(*root);
  return out;
}

engine::Vec3 besideHero(RunWorld& world) { return world.hero().transform().position() + engine::Vec3{0.4f, 0, 0.4f}; }

void RunWorld::standStill() { hero().StopMovement(); }

}  // namespace testing_support
