#pragma once
// The world of a busy run, for screenshots and the drawing benchmark: the start, 12 road pieces and
// the finish, the hero stopped at a checkpoint with a rifle, 30 zombies walking at him, 40 bullets in
// flight and 6 effects, seen through the run camera in the top 45 % of a portrait screen.
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/ModelLibrary.h"

namespace support {

struct BusyRun {
  static constexpr int kTiles = 12, kZombies = 30, kBullets = 40, kEffects = 6;

  BusyRun(engine::Scene& scene, const engine::ModelLibrary& library);
  // Moves the bullets and plays effects again once they end, so every frame stays as busy.
  void step(float dt);

  engine::Scene& scene;
  std::vector<engine::GameObject*> zombies, bullets;
  std::vector<engine::ParticleEffect*> effects;
};

// The game's models, clips and effects from the source data folder, loaded once.
const engine::ModelLibrary& gameModels();

}  // namespace support
