#include "game/toys/LevelProgressUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void LevelProgressUI::SetLevelTexts(int32_t level) {
  if (uiStartText) uiStartText->setText(std::to_string(level));
  if (uiEndText) uiEndText->setText(std::to_string(static_cast<int64_t>(level) + 1));
}

void LevelProgressUI::Start() {
  if (!playerTransform || !endLineTransform) return;
  endLinePosition_ = endLineTransform->transform().position();
  startPosition_ = playerTransform->transform().position();
  fullDistance_ = (endLinePosition_ - startPosition_).sqrLength();
}

void LevelProgressUI::Update() {
  if (!playerTransform || !endLineTransform || !uiFillImage) return;
  const engine::Vec3 p = playerTransform->transform().position();
  // Past the end line along the course's own direction (along z for a course that runs along z; the
  // stunt course runs along x, where a test of z alone would never stop the bar).
  if (dot(p - endLinePosition_, endLinePosition_ - startPosition_) > 0) return;
  const float d = (endLinePosition_ - p).sqrLength();
  uiFillImage->setFillAmount(fullDistance_ == 0 ? 0.f : engine::clamp01((d - fullDistance_) / (0 - fullDistance_)));
}

}  // namespace game
