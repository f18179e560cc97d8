#pragma once
// The toy scenes of the mode menu, one builder each: the stunt course, the steering course, the lane
// runner, the free roam and the target. Each builds its world, its camera and its canvas with the
// Menu button (and Esc), a hint saying what to do and, where a round ends, a panel in the board's
// window colours.
//
// The stunt car is the root object "DummyCar" (the traps look for it by that name); the runner's
// track pieces hang under "TracksPool"; obstacles are children of objects named "Obstacle".
#include <vector>

#include "game/data/ToysData.h"
#include "game/layout/ToyScene.h"
#include "game/toys/TargetObject.h"

namespace engine {
class GameObject;
struct ModelLibrary;
class Scene;
}  // namespace engine

namespace game {

class DownhillGem;
class EightDirectionMovement;
class FollowTarget;
class LevelProgressUI;
class Player;
class SimpleRunner;
class SimpleSteering;
class StuntTrap;
class Target;
class TouchHoldAccelerate;

namespace layout {

struct StuntWorld {
  TouchHoldAccelerate* car = nullptr;
  std::vector<StuntTrap*> traps;  // in data order
  std::vector<engine::GameObject*> gems;
  LevelProgressUI* progress = nullptr;
  engine::GameObject* endPanel = nullptr;  // "Canvas/endPanel", shown once the car passes the end line
};
StuntWorld buildStunt(engine::Scene& scene, const ToysData::Stunt& data, const engine::ModelLibrary& models,
                      const ToyOptions& options = {});

struct SteeringWorld {
  SimpleSteering* car = nullptr;
  engine::GameObject* goal = nullptr;
  engine::GameObject* endPanel = nullptr;  // shown once the car has stopped at the goal
};
SteeringWorld buildSteering(engine::Scene& scene, const ToysData::Steering& data, const engine::ModelLibrary& models,
                            const ToyOptions& options = {});

struct RunnerWorld {
  SimpleRunner* runner = nullptr;
  engine::GameObject* pool = nullptr;  // "TracksPool"
};
// The track templates the runner draws from, by name.
const std::vector<std::string>& runnerTracks();
RunnerWorld buildRunner(engine::Scene& scene, const ToysData::Runner& data, const engine::ModelLibrary& models,
                        const ToyOptions& options = {});

struct FreeRoamWorld {
  EightDirectionMovement* walker = nullptr;
  Player* mover = nullptr;  // switched off until the Switch button picks it
  FollowTarget* camera = nullptr;
};
FreeRoamWorld buildFreeRoam(engine::Scene& scene, const ToysData::FreeRoam& data, const engine::ModelLibrary& models,
                            const ToyOptions& options = {});

struct TargetWorld {
  Target* target = nullptr;
  std::vector<TargetObject> levels;
};
TargetWorld buildTarget(engine::Scene& scene, const ToysData::Target& data, const engine::ModelLibrary& models,
                        const ToyOptions& options = {});

}  // namespace layout
}  // namespace game
