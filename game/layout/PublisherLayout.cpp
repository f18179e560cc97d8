#include "game/layout/PublisherLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/publisher/Ads.h"
#include "game/publisher/VantiroLauncher.h"

namespace game::layout {

void buildPublisher(engine::GameObject& canvas) {
  engine::Scene& scene = canvas.scene();
  engine::GameObject* sdk = scene.create("Vantiro");
  sdk->add<VantiroLauncher>();
  sdk->add<Ads>();
}

}  // namespace game::layout
