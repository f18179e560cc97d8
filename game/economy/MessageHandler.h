#pragma once
// The one-line message toast: fades in over a dark band, holds, fades out.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Color.h"

namespace engine {
class Text;
class Image;
}  // namespace engine

namespace game {

class MessageHandler : public engine::Component {
 public:
  static inline MessageHandler* _instance = nullptr;

  engine::Text* messageText = nullptr;
  engine::Image* backgroundImage = nullptr;
  std::string prevText;

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The caller's alpha is not used: the text's alpha follows the fade.
  void ShowMessage(std::string text, float duration, engine::Color c);

 private:
  engine::Sequence Display(float duration, engine::Color c);
  void setColors(engine::Color c, float t);
  void hide();
};

}  // namespace game
