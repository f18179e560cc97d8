/*
 * Ties the SDK to a scene: waking attaches the scene's preferences and starts it, each update
 * passes on the frame time, and destruction takes the preferences back.
 */
#include "game/publisher/VantiroLauncher.h"

#include "engine/core/Scene.h"
#include "game/publisher/Vantiro.h"

namespace game {

void VantiroLauncher::Awake() {
  _instance = this;
  Launch();
}

void VantiroLauncher::Update() {
  if (Vantiro* sdk = Vantiro::current()) sdk->frame(scene().deltaTime());
}

void VantiroLauncher::OnDestroy() {
  if (Vantiro* sdk = Vantiro::current()) sdk->detach(&scene().prefs());
  // A launcher that woke later may have taken this place already; its entry stays.
  if (_instance == this) _instance = nullptr;
}

void VantiroLauncher::Launch(const std::string& uuid) {
  Vantiro* sdk = Vantiro::current();
  if (!sdk) return;
  sdk->attach(&scene().prefs());
  sdk->start(uuid);
}

}  // namespace game
