#pragma once
// The tutorial's hints over the whole canvas: five steps of a picture and a text each, and the
// pointing hand. Nothing in it takes a pointer hit, so the hints never stand in a finger's way.
//
//   Canvas/Tutorial                     the manager (TutorialManager)
//   Canvas/Tutorial/partN, textN        step N's picture and text (N = 1..5), all hidden at first
//   Canvas/Tutorial/part2/hand          the pointing hand over the first board slot (HandMove1)
namespace engine {
class GameObject;
}

namespace game {
class TutorialManager;
}

namespace game::layout {

TutorialManager* buildTutorial(engine::GameObject& canvas);

}  // namespace game::layout
