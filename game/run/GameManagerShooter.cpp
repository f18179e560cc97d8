/*
 * Prepares a run in Awake(): it settles the stored counters, makes sure the stored level has a
 * wave record, and lays start, road and finish tiles end to end along z. Start() then hides the
 * panels and reports the level start. From there the class only responds to events, showing the
 * banner for a limited time or one of the two end panels.
 */
#include "game/run/GameManagerShooter.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/economy/SaveKeys.h"
#include "game/publisher/VantiroIntegration.h"
#include "game/run/FinishLevelShooter.h"
#include "game/run/LevelData.h"
#include "game/run/PlayerController.h"
#include "game/zombies/ZombiLevel.h"

namespace game {

namespace {

// An unset or destroyed reference is skipped, so a scene may leave out any panel.
void setShown(const engine::Ref<engine::GameObject>& go, bool on) {
  if (engine::GameObject* g = go.get()) g->setActive(on);
}

}  // namespace

void GameManagerShooter::Awake() {
  engine::Preferences& prefs = scene().prefs();
  // A missing counter reads as 0 and becomes 1, so the level numbers reported later start at 1.
  if (prefs.getInt(keys::kLevelAnalyst, 0) == 0) prefs.setInt(keys::kLevelAnalyst, 1);
  // A missing value reads as 0 and is reset too; one that is already negative is left as it is.
  if (prefs.getInt(keys::kCheckpointsCaunt, 0) >= 0) prefs.setInt(keys::kCheckpointsCaunt, -1);
  level = prefs.getInt(keys::kLevelShooterGame, 0);
  // The counters above are settled even when there is no level data to build a track from.
  if (!_levelData) return;
  if (!_levelData->wave(level)) {
    // Everything of the run reads the stored level; record 1 stands in for one that does not exist.
    engine::log().warning("levelShooterGame holds " + std::to_string(level) +
                          ", which has no wave record; run level 1 is played");
    level = 1;
    prefs.setInt(keys::kLevelShooterGame, level);
    // Without record 1 there is no track, and the Spawn calls below would dereference null.
    if (!_levelData->wave(level)) return;
  }
  cauntTiles = static_cast<int32_t>(_levelData->wave(level)->roadTile.size());
  SpawnStart();
  for (int32_t i = 0; i < cauntTiles; ++i) SpawnTile(i);
  SpawnFinish();
}

void GameManagerShooter::spawn(const std::string& name) {
  if (engine::GameObject* tile = scene().templates().create(name, scene())) {
    // spawnPos is the near edge of the next tile, and tiles are placed by their centre. From -3
    // with length 18, the start tile sits at 6 and the first road tile at 24; with two road tiles
    // the finish is at 60.
    tile->transform().setPosition({0, 0, spawnPos + tileLengthZ * 0.5f});
    tile->transform().setRotation(engine::Quat::identity());
    road_.emplace_back(tile);
  }
  // Moves on even if the template could not be created, leaving a gap, so the later tiles keep
  // their places.
  spawnPos += tileLengthZ;
}

void GameManagerShooter::SpawnStart() { spawn(_levelData->wave(level)->startTile); }

void GameManagerShooter::SpawnTile(int32_t tileIndex) {
  // The index must be below cauntTiles, which Awake() took from this same list; there is no bounds
  // check.
  spawn(_levelData->wave(level)->roadTile[static_cast<size_t>(tileIndex)]);
}

void GameManagerShooter::SpawnFinish() { spawn(_levelData->wave(level)->startFinish); }

void GameManagerShooter::OnEnable() {
  // Each subscription here needs its match in OnDisable(): the events are static and can outlive
  // this object.
  FinishLevelShooter::OnGameOver.subscribe(this, &GameManagerShooter::LevelComplete);
  PlayerController::OnGameRestart.subscribe(this, &GameManagerShooter::LevelRestart);
  ZombiLevel::OnZombiLevel.subscribe(this, &GameManagerShooter::ZombiLevelStart);
}

void GameManagerShooter::OnDisable() {
  FinishLevelShooter::OnGameOver.unsubscribe(this, &GameManagerShooter::LevelComplete);
  PlayerController::OnGameRestart.unsubscribe(this, &GameManagerShooter::LevelRestart);
  ZombiLevel::OnZombiLevel.unsubscribe(this, &GameManagerShooter::ZombiLevelStart);
}

void GameManagerShooter::Start() {
  setShown(_levelComplete, false);
  setShown(_levelRestart, false);
  setShown(txtZombiLevel, false);
  // Relies on Awake() having settled the counter. Passing true starts a frame-rate measurement,
  // which runs until the level's end is reported or another level starts.
  VantiroIntegration::RaiseLevelStartEvent(std::to_string(scene().prefs().getInt(keys::kLevelAnalyst, 0)), true,
                                           "skinName", "runner");
}

void GameManagerShooter::ZombiLevelStart() {
  engine::GameObject* banner = txtZombiLevel.get();
  if (!banner) return;
  banner->setActive(true);
  engine::Tweens& tweens = scene().system<engine::Tweens>();
  // The handles are kept because ZombiLevelStop() needs them to pause just these two tweens.
  bannerTweens_.push_back(tweens.scale(banner, engine::Vec3::one() * 1.2f, 1,
                                       {.loops = -1, .loopType = engine::LoopType::PingPong}));
  bannerTweens_.push_back(tweens.fade(banner, 0, 1, {.delay = 1, .loops = -1, .loopType = engine::LoopType::PingPong}));
  invoke("ZombiLevelStop", kBannerSeconds, [this] { ZombiLevelStop(); });
}

void GameManagerShooter::ZombiLevelStop() {
  // Only the banner's own motion stops: pausing every tween would freeze the board's half way.
  engine::Tweens& tweens = scene().system<engine::Tweens>();
  for (engine::TweenHandle h : bannerTweens_) tweens.pause(h);
  // Emptied so that the next banner starts with its own handles only.
  bannerTweens_.clear();
  setShown(txtZombiLevel, false);
}

void GameManagerShooter::LevelComplete() {
  setShown(_levelComplete, true);
  // The panels used during play make way for the level-complete panel.
  for (const auto& p : activePanel) setShown(p, false);
}

void GameManagerShooter::LevelRestart() {
  setShown(_levelRestart, true);
  // Reads the same counter as Start(), so the loss carries the id its level start had, as long as
  // the counter was not changed in between. The empty texts are left out of the event.
  VantiroIntegration::RaiseLevelFinishedEvent(std::to_string(scene().prefs().getInt(keys::kLevelAnalyst, 0)),
                                              LevelFinishedResult::lose, "", "", "");
}

}  // namespace game
