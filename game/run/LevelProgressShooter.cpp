/*
 * Start records the finish position and the hero's squared distance to it; each update measures
 * again and turns the part already covered into a fill from 0 to 1. The level texts are set from
 * the stored display level.
 */
#include "game/run/LevelProgressShooter.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/SaveKeys.h"

namespace game {

void LevelProgressShooter::Start() {
  endLineTransform = scene().findWithTag("FinishCube");
  playerTransform = scene().findWithTag("Player");
  // Must come before GetDistance, which measures to this point. It is copied once, so a finish
  // that moved later would not be followed.
  if (engine::GameObject* end = endLineTransform.get()) endLinePosition = end->transform().position();
  fullDistance = GetDistance();
  SetLevelTexts();
}

float LevelProgressShooter::GetDistance() const {
  engine::GameObject* hero = playerTransform.get();
  return hero ? (hero->transform().position() - endLinePosition).sqrLength() : 0;
}

void LevelProgressShooter::SetLevelTexts() {
  int32_t shown = scene().prefs().getInt(keys::kLevelAnalyst, 0);
  if (uiStartText) uiStartText->setText(std::to_string(shown));
  if (uiEndText) uiEndText->setText(std::to_string(shown + 1));
}

void LevelProgressShooter::Update() {
  engine::GameObject* hero = playerTransform.get();
  // Beyond the finish the distance grows again and would drain the bar, so the fill is left alone.
  if (!hero || hero->transform().position().z > endLinePosition.z) return;
  float d = GetDistance();
  // From 100 away the full value is 10000; with 50 left it is 2500, and the fill is 0.75. A zero
  // start distance would divide by zero.
  UpdateProgressFill(fullDistance == 0 ? 0 : engine::clamp01((d - fullDistance) / (0 - fullDistance)));
}

void LevelProgressShooter::UpdateProgressFill(float value) {
  if (uiFillImage) uiFillImage->setFillAmount(value);
}

}  // namespace game
