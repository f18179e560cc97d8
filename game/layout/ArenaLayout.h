#pragma once
// Builds the top-down arena: a walled floor with obstacles (tagged "Finish", on the walls' layer), the
// navigation mesh's sources, the hero with his turret, gun, aim marker and health bar, the enemies
// with their sight, the manager with its panels, and the following camera looking straight down.
//
// Everything plays on the floor's plane, height 0: the hero's origin, his gun and the aim marker,
// every shot and the enemies' rays. The camera looks straight down from above the hero (it settles at
// the hero plus 20 offsets, and starts there), so the pointer's world point at the hero's depth lies
// on the floor, the height folded into x is 0, and the aim marker lies exactly under the pointer.
//
// Object names follow the components' fields ("scoreText", "restartMessage", "endSection"); the
// script runner reaches the buttons as "Canvas/Hud/Menu", "Canvas/endSection/PlayAgain".
#include <functional>
#include <vector>

#include "engine/physics/Layers.h"
#include "game/data/ArenaData.h"

namespace engine {
struct ModelLibrary;
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class FT_Cam;
class FT_Enemy;
class FT_Manager;
class FT_Player;
class TouchStick;

namespace layout {

struct ArenaOptions {
  // The Menu button, Esc and the end panel's Menu button; when empty they are not built.
  std::function<void()> onMenu;
  // A touch screen gets the on-screen stick and a restart button in place of the R hint.
  bool touchScreen = false;
};

struct ArenaWorld {
  engine::GameObject* root = nullptr;    // "Arena"
  engine::GameObject* canvas = nullptr;  // "Canvas"
  FT_Manager* manager = nullptr;
  FT_Cam* cam = nullptr;
  FT_Player* hero = nullptr;
  TouchStick* stick = nullptr;
  std::vector<FT_Enemy*> enemies;  // in data order; each goes when it is downed
  // The layers the enemies' rays and sight see: walls and obstacles, and the hero.
  engine::LayerMask hitTestLayer{};
};

// The layers of the arena by name (defined on first use).
int arenaLayer(const char* name);

// `models` holds the figures, walls, crates and effects (data/models, data/effects); it must outlive the
// scene's templates.
ArenaWorld buildArena(engine::Scene& scene, const ArenaData& data, const engine::ModelLibrary& models,
                      const ArenaOptions& options = {});

}  // namespace layout
}  // namespace game
