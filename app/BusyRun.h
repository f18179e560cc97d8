#pragma once
// The world of a busy run, busier than any level's: the start, 12 road pieces and the finish, the
// hero stopped at a checkpoint with a rifle, 30 zombies walking at him, 40 bullets in flight and 6
// effects, seen through the run camera in the top 45 % of a portrait screen. The window draws it once
// off-screen at start (see warmUpDrawing); screenshots and the drawing benchmark draw it too.
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/ModelLibrary.h"

namespace engine {
class Renderer;
}

namespace app {

struct BusyRun {
  static constexpr int kTiles = 12, kZombies = 30, kBullets = 40, kEffects = 6;

  BusyRun(engine::Scene& scene, const engine::ModelLibrary& library);
  // Moves the bullets and plays effects again once they end, so every frame stays as busy.
  void step(float dt);

  engine::Scene& scene;
  std::vector<engine::GameObject*> zombies, bullets;
  std::vector<engine::ParticleEffect*> effects;
};

// Draws the busy run's world under the interface of `shown` once, into a texture of width × height
// that is then dropped, so the drawing's buffers (ours, SDL's and the GL driver's) and the heap
// around them grow at start to what the busiest frame needs, not a step at a time as later levels
// first show more. Nothing of it reaches the screen.
void warmUpDrawing(engine::Renderer& renderer, engine::Scene& shown, const engine::ModelLibrary& models, int width,
                   int height);

}  // namespace app
