#pragma once
// Builds the shooter run: its templates (track pieces, zombies, bullets, chests, effects, render
// points), the hero and the camera in the world, and its widgets in the upper part of the canvas,
// above the board.
//
// Object names follow the component fields, so the script runner can address them by path:
//   Run                              the run manager (GameManagerShooter)
//   Player                           the hero (PlayerController), tag "Player"
//   Main Camera                      the camera (CameraControl)
//   Canvas/Run/LevelProgress         uiStartText, uiEndText and the fill uiFillImage
//   Canvas/Run/PatronBar/patronCauntTxt  the ammunition "N/M"
//   Canvas/Run/txtZombiLevel         the zombie-level banner
//   Canvas/Run/HeroTarget/ItemSlotPlayer        the hero's drop target
//   Canvas/Run/StartPanel/StratLevel          the start button
//   Canvas/Run/LevelComplete/NextLevel        the next-level button; .../levelText
//   Canvas/Run/LevelRestart/RestartLevels     the restart button
#include <memory>

#include "game/data/RunData.h"
#include "game/layout/BoardLayout.h"
#include "game/run/LevelData.h"

namespace engine {
class GameObject;
class Scene;
struct ModelLibrary;
}  // namespace engine

namespace game {

class GameManagerShooter;
class ItemSlotPlayer;
class PlayerController;

namespace layout {

using Tuning = std::shared_ptr<const RunData>;
using Levels = std::shared_ptr<const LevelDataShooter>;
using Models = std::shared_ptr<const engine::ModelLibrary>;

// The run's share of the screen, from the top: the board has the rest.
inline constexpr float kRunBottom = kBoardHeightFraction;

struct RunWidgets {
  GameManagerShooter* manager = nullptr;
  PlayerController* hero = nullptr;
  ItemSlotPlayer* heroSlot = nullptr;
  engine::GameObject* root = nullptr;  // "Canvas/Run"
};

// The world part first (before the board is built, so the run manager wakes first and the track
// stands before anything else has its first frame); the widgets go under `canvas`.
// Templates keep the data alive while the scene can still create from them.
RunWidgets buildRun(engine::Scene& scene, engine::GameObject& canvas, const Tuning& tuning, const Levels& levels,
                    const Models& models);

}  // namespace layout
}  // namespace game
