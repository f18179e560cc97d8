#pragma once
// The publisher's part of the playing field: the SDK's launcher, the interstitial timer, the
// mediation debugger screen (hidden until the console opens it) and the console's commands.
namespace engine {
class GameObject;
}

namespace game {
class MediationDebugger;
}

namespace game::layout {

MediationDebugger* buildPublisher(engine::GameObject& canvas);

}  // namespace game::layout
