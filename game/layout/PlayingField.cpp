#include "game/layout/PlayingField.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Palette.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/board/MergeManager.h"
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
  out.data.designer = std::move(designer.data);
  out.data.board = std::move(board.data);
  out.data.economy = std::move(economy.data);
  return out;
}

PlayingField buildPlayingField(engine::Scene& scene, const PlayingFieldData& data) {
  PlayingField f;
  f.canvas = scene.create("Canvas");
  f.canvas->add<engine::Canvas>();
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

engine::Backdrop backdrop() {
  namespace palette = engine::palette;
  return {palette::kLetterbox, palette::kBoardBottom, palette::kSkyTop, palette::kSkyBottom};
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
