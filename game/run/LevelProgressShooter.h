#pragma once
// The progress bar along the track, with the current and the next displayed level at its ends.
// It fills on squared distances, so it fills faster toward the end.
#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class LevelProgressShooter : public engine::Component {
 public:
  engine::Image* uiFillImage = nullptr;
  engine::Text* uiStartText = nullptr;
  engine::Text* uiEndText = nullptr;
  engine::Ref<engine::GameObject> playerTransform;
  engine::Ref<engine::GameObject> endLineTransform;
  engine::Vec3 endLinePosition{};
  float fullDistance = 0;

  void SetLevelTexts();

  void Start() override;
  void Update() override;

 private:
  float GetDistance() const;
  void UpdateProgressFill(float value);
};

}  // namespace game
