#pragma once
// The publisher's part of the playing field: the SDK's launcher and the interstitial timer.
namespace engine {
class GameObject;
}

namespace game::layout {

void buildPublisher(engine::GameObject& canvas);

}  // namespace game::layout
