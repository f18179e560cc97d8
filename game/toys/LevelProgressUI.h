#pragma once
// The distance bar of a course: empty at the start, full at the end line. It reads squared
// distances, so halfway along shows three quarters.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class LevelProgressUI : public engine::Component {
 public:
  engine::Image* uiFillImage = nullptr;
  engine::Text* uiStartText = nullptr;
  engine::Text* uiEndText = nullptr;
  engine::GameObject* playerTransform = nullptr;
  engine::GameObject* endLineTransform = nullptr;

  void SetLevelTexts(int32_t level);
  float fullDistance() const { return fullDistance_; }

  void Start() override;
  void Update() override;

 private:
  engine::Vec3 endLinePosition_{};
  engine::Vec3 startPosition_{};
  float fullDistance_ = 0;
};

}  // namespace game
