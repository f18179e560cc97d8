#include "game/economy/MessageHandler.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void MessageHandler::Awake() { _instance = this; }

void MessageHandler::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

void MessageHandler::OnDisable() {
  // Switching the toast off stops its sequences; without this the message would stay blocked.
  hide();
}

void MessageHandler::ShowMessage(std::string text, float duration, engine::Color c) {
  // A switched-off toast could not run the display that releases the message again.
  if (text == prevText || !isActiveAndEnabled()) return;
  prevText = text;
  if (messageText) messageText->setText(std::move(text));
  if (!(duration >= 0)) duration = 0;  // negative or NaN
  startSequence(Display(duration, c));
}

engine::Sequence MessageHandler::Display(float duration, engine::Color c) {
  float t = 0;
  do {
    t += 3 * scene().deltaTime();
    setColors(c, t);
    co_await engine::next_frame();
  } while (t < 1);
  co_await engine::wait_seconds(duration);
  while (t > 0) {
    t -= 3 * scene().deltaTime();
    setColors(c, t);
    co_await engine::next_frame();
  }
  hide();
}

void MessageHandler::setColors(engine::Color c, float t) {
  if (messageText) messageText->setColor({c.r, c.g, c.b, t});
  if (backgroundImage) backgroundImage->setColor({0, 0, 0, t / 1.2f});
}

void MessageHandler::hide() {
  if (messageText) messageText->setColor({1, 1, 1, 0});
  if (backgroundImage) backgroundImage->setColor({0, 0, 0, 0});
  prevText.clear();
}

}  // namespace game
