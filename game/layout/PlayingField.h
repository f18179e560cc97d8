#pragma once
// The playing field: one portrait 1080×1920 canvas with the board screen in its lower 55 % (board and
// economy) and room above for the run.
#include <filesystem>
#include <string>

#include "game/board/BoardData.h"
#include "game/board/DesignerData.h"
#include "game/economy/EconomyData.h"
#include "game/layout/BoardLayout.h"
#include "game/layout/EconomyLayout.h"
#include "game/layout/RunLayout.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class SettingsPanel;

struct PlayingFieldData {
  DesignerData designer;  // pictures.json, catalogue.json
  BoardData board;        // board.json
  EconomyData economy;    // economy.json
  layout::Tuning run;     // run.json
  layout::Levels levels;  // levels.json
};

struct PlayingFieldDataResult {
  PlayingFieldData data;
  std::string error;  // the first fault, naming the file; empty when everything loaded
  bool ok() const { return error.empty(); }
};

// Never throws.
PlayingFieldDataResult loadPlayingFieldData(const std::filesystem::path& dataDir);

struct PlayingField {
  engine::GameObject* canvas = nullptr;  // "Canvas"
  layout::BoardWidgets board;
  layout::EconomyWidgets economy;
  SettingsPanel* settings = nullptr;
  layout::RunWidgets run;
};

// Builds the whole field from `data`: the run above kRunBottomFraction of the height, the board below.
PlayingField buildPlayingField(engine::Scene& scene, const PlayingFieldData& data);

// The data the plain builder uses: set by the app after it loaded and checked the data folder.
void usePlayingFieldData(PlayingFieldData data);
// Builds with the data set by usePlayingFieldData, or, when none was set, with the source tree's data/
// (loaded once); when that does not load, logs the fault and builds nothing.
void buildPlayingField(engine::Scene& scene);

inline constexpr float kRunBottomFraction = layout::kBoardHeightFraction;

}  // namespace game
