#pragma once
// The toys' scenes built by their layout builders and played through the harness: the pointer, touches
// and keys as a player gives them, Bullet stepping the bodies. Small courses are described as data, as
// the designer would.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/harness/Harness.h"
#include "engine/input/Input.h"
#include "engine/render/ModelLibrary.h"
#include "game/data/ToysData.h"
#include "game/layout/ToysLayout.h"

namespace game::test {

inline const ToysData& shippedToys() {
  static Loaded<ToysData> loaded = loadToysData(CHESTFALL_SOURCE_DATA_DIR "/toys.json");
  EXPECT_TRUE(loaded.ok()) << loaded.error;
  return loaded.data;
}

inline const engine::ModelLibrary& shippedModels() {
  static engine::ModelLibraryResult loaded = engine::loadModelLibrary(CHESTFALL_SOURCE_DATA_DIR);
  EXPECT_TRUE(loaded.ok()) << loaded.errors.front();
  return loaded.library;
}

class ToysFixture : public ::testing::Test {
 protected:
  void SetUp() override { engine::log().clear(); }
  void load(std::function<void(engine::Scene&)> build) {
    h.load(std::move(build));
    h.frames(1);
  }
  engine::Input& input() { return h.scene().system<engine::Input>(); }
  engine::Scene& scene() { return h.scene(); }
  // Runs frames until `done` holds, at most `seconds` of game time; whether it came.
  bool until(const std::function<bool()>& done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      h.frames(1);
    }
    return done();
  }
  // Frames of `dt` seconds each, covering `seconds`.
  void stepAt(float dt, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / dt + 0.5f); ++i) scene().step(dt);
  }

  engine::Harness h;
};

}  // namespace game::test
