#include "game/layout/PlayingField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/board/BoardFeedback.h"
#include "game/board/MergeManager.h"
#include "game/economy/ChooseWeapon.h"
#include "game/layout/PublisherLayout.h"
#include "game/layout/SettingsLayout.h"
#include "game/layout/TutorialLayout.h"
#include "game/run/RunLayers.h"

namespace game {

PlayingField buildPlayingField(engine::Scene& scene, const PlayingFieldData& data, const PlayingFieldOptions& fieldOptions) {
  layers::define();
  PlayingField f;
  f.canvas = scene.create("Canvas");
  f.canvas->add<engine::Canvas>();
  // The run first: its manager settles the level and lays the track before the board has its first frame.
  if (data.run && data.levels && data.models)
    f.run = layout::buildRun(scene, *f.canvas, data.run, data.levels, data.models);
  // First the gear, so every window of the board and the economy covers it; its panel rises when it
  // opens. Then the board, and the economy's panels and toast above it.
  f.settings = buildSettings(scene, f.canvas);
  f.board = layout::buildBoard(*f.canvas, data.designer, data.board);
  MergeManager* board = f.board.manager;
  layout::EconomyOptions options;
  options.onClickChooseWeapon = [board] { board->OnClickChooseWeapon(); };
  options.onOpenModes = fieldOptions.onOpenModes;
  options.openModesPicture = fieldOptions.openModesPicture;
  f.economy = layout::buildEconomy(*f.canvas, data.economy, std::move(options));
  if (f.board.manager) f.board.manager->chooseWeapons.assign(f.economy.chooseWeapons.begin(), f.economy.chooseWeapons.end());
  // Transient pictures and labels of the board's moments: above the board and the economy, under
  // any open window (a window rises above it when it opens).
  engine::GameObject* effects = scene.create("Effects", f.canvas);
  engine::RectTransform::of(*effects).fillParent();
  if (BoardFeedback* feedback = f.board.feedback) {
    feedback->effects = effects;
    feedback->wallet = f.economy.coinIcon;
    feedback->coinPicture = data.economy.pictures.coin;
  }
  layout::buildPublisher(*f.canvas);
  f.tutorial = layout::buildTutorial(*f.canvas);  // last: its hints lie over everything
  return f;
}

}  // namespace game
