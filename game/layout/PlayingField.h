#pragma once
// The playing field: one portrait 1080×1920 canvas with the board screen in its lower 55 % (board and
// economy) and room above for the run.
#include <functional>
#include <string>

#include "game/data/PlayingFieldData.h"
#include "game/layout/BoardLayout.h"
#include "game/layout/EconomyLayout.h"
#include "game/layout/RunLayout.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class SettingsPanel;
class TutorialManager;

struct PlayingField {
  engine::GameObject* canvas = nullptr;  // "Canvas"
  layout::BoardWidgets board;
  layout::EconomyWidgets economy;
  SettingsPanel* settings = nullptr;
  layout::RunWidgets run;
  TutorialManager* tutorial = nullptr;
};

struct PlayingFieldOptions {
  // The toolbar's button to the mode menu (built only when set), and its picture.
  std::function<void()> onOpenModes;
  std::string openModesPicture = "modes";
};

// Builds the whole field from `data`: the run above kRunBottomFraction of the height, the board below.
PlayingField buildPlayingField(engine::Scene& scene, const PlayingFieldData& data,
                               const PlayingFieldOptions& options = {});

inline constexpr float kRunBottomFraction = layout::kBoardHeightFraction;

}  // namespace game
