#pragma once
// The run alone on a harness: the real run builders (templates, hero, camera, widgets) over level
// data a test writes, with the shipped run tuning. Physics, triggers and contacts are the real ones.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/harness/Harness.h"
#include "game/data/RunData.h"
#include "game/layout/RunLayout.h"
#include "game/run/LevelData.h"

namespace testing_support {

// A wave of `roads` road tiles where checkpoint tiles are given by `checkpoints` (zombie lists),
// each with a chest per zombie; every damage field `damage` and every full load `fullLoad`.
game::Wave makeWave(const std::vector<std::vector<std::string>>& checkpoints, int plainRoadsBefore = 1,
                    int damage = 10, int fullLoad = 40);

class RunWorld;
// Where a zombie touches the hero at once: a little off his axis, as one walking up to him arrives.
engine::Vec3 besideHero(RunWorld& world);

// The shipped data/run.json.
const game::RunData& shippedRunData();

class RunWorld {
 public:
  // `waves` fills records 0.. of the level data; missing records up to 15 copy the last one.
  explicit RunWorld(std::vector<game::Wave> waves, int runLevel = 1, uint64_t seed = 1);

  engine::Harness& harness() { return harness_; }
  engine::Scene& scene() { return harness_.scene(); }
  engine::Preferences& prefs() { return harness_.prefs(); }
  game::LevelDataShooter& levels() { return *levels_; }
  const game::layout::RunWidgets& run() const { return widgets_; }
  game::PlayerController& hero() { return *widgets_.hero; }

  // Builds (or builds again) the run and runs its first frame.
  void load();
  // Runs fixed-step frames: one frame of exactly one physics step.
  void steps(int n);
  // Creates a template at a world position.
  engine::GameObject* spawn(const std::string& name, engine::Vec3 at);
  // Live objects named `name` (created from a template of that name, or built so).
  std::vector<engine::GameObject*> named(const std::string& name);
  size_t countNamed(const std::string& name) { return named(name).size(); }
  // Stops the hero where he stands (as a checkpoint does), so tests can bring zombies to him.
  void standStill();

 private:
  engine::Harness harness_;
  std::shared_ptr<game::RunData> tuning_;
  std::shared_ptr<game::LevelDataShooter> levels_;
  game::layout::RunWidgets widgets_;
};

}  // namespace testing_support
