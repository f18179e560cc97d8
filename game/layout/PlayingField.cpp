#include "game/layout/PlayingField.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/board/MergeManager.h"
#include "game/data/LevelsData.h"
#include "game/data/RunData.h"
#include "game/economy/ChooseWeapon.h"
#include "game/layout/SettingsLayout.h"

namespace game {

namespace {

std::unique_ptr<PlayingFieldData>& current() {
  static std::unique_ptr<PlayingFieldData> data;
  return data;
}

}  // namespace

PlayingFieldDataResult loadPlayingFieldData(const std::filesystem::path& dataDir) {
  PlayingFieldDataResult out;
  DesignerDataResult designer = loadDesignerData(dataDir);
  if (!designer.ok()) {
    out.error = designer.error;
    return out;
  }
  BoardDataResult board = loadBoardData(dataDir / "board.json");
  if (!board.ok()) {
    out.error = board.error;
    return out;
  }
  EconomyDataResult economy = loadEconomyData(dataDir / "economy.json");
  if (!economy.ok()) {
    out.error = economy.error;
    return out;
  }
  RunDataResult run = loadRunData(dataDir / "run.json");
  if (!run.ok()) {
    out.error = run.error;
    return out;
  }
  LevelsDataResult levels = loadLevelsData(dataDir / "levels.json", run.data);
  if (!levels.ok()) {
    out.error = levels.error;
    return out;
  }
  out.data.designer = std::move(designer.data);
  out.data.run = std::make_shared<const RunData>(std::move(run.data));
  out.data.levels = std::make_shared<const LevelDataShooter>(std::move(levels.data));
  out.data.board = std::move(board.data);
  out.data.economy = std::move(economy.data);
  return out;
}

PlayingField buildPlayingField(engine::Scene& scene, const PlayingFieldData& data) {
  PlayingField f;
  f.canvas = scene.create("Canvas");
  f.canvas->add<engine::Canvas>();
  // The run first: its manager settles the level and lays the track before the board has its first frame.
  if (data.run && data.levels) f.run = layout::buildRun(scene, *f.canvas, data.run, data.levels);
  // First the gear, so every window of the board and the economy covers it; its panel rises when it
  // opens. Then the board, and the economy's panels and toast above it.
  f.settings = buildSettings(scene, f.canvas);
  f.board = layout::buildBoard(*f.canvas, data.designer, data.board);
  MergeManager* board = f.board.manager;
  layout::EconomyOptions options;
  options.onClickChooseWeapon = [board] { board->OnClickChooseWeapon(); };
  f.economy = layout::buildEconomy(*f.canvas, data.economy, std::move(options));
  if (f.board.manager) f.board.manager->chooseWeapons.assign(f.economy.chooseWeapons.begin(), f.economy.chooseWeapons.end());
  return f;
}

void usePlayingFieldData(PlayingFieldData data) { current() = std::make_unique<PlayingFieldData>(std::move(data)); }

void buildPlayingField(engine::Scene& scene) {
  if (!current()) {
    PlayingFieldDataResult loaded = loadPlayingFieldData(CHESTFALL_SOURCE_DATA_DIR);
    if (!loaded.ok()) {
      engine::log().error(loaded.error);
      return;
    }
    usePlayingFieldData(std::move(loaded.data));
  }
  buildPlayingField(scene, *current());
}

}  // namespace game
