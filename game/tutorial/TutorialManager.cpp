/*
 * Plays timed tutorial steps when a checkpoint announces itself. The event calls NextTutorialPart,
 * which picks the steps from the saved checkpoint count and schedules a show and a hide for each.
 * Showing activates a part with its text and slides something into place; hiding only deactivates
 * the pair. The subscription lasts just while the component is enabled.
 */
#include "game/tutorial/TutorialManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "game/economy/SaveKeys.h"
#include "game/zombies/TriggerCheckPoint.h"

namespace game {

namespace {

// Either object may be null, so a step can lack its part or its text.
void show(engine::GameObject* a, engine::GameObject* b, bool on) {
  if (a) a->setActive(on);
  if (b) b->setActive(on);
}

}  // namespace

void TutorialManager::Awake() { _instance = this; }

void TutorialManager::OnEnable() { TriggerCheckPoint::OnTutorialStart.subscribe(this, &TutorialManager::NextTutorialPart); }

void TutorialManager::OnDisable() {
  TriggerCheckPoint::OnTutorialStart.unsubscribe(this, &TutorialManager::NextTutorialPart);
}

void TutorialManager::OnDestroy() {
  // Cleared only if it still points here, so a manager that has since taken over stays registered.
  if (_instance == this) _instance = nullptr;
}

// The fifth step keeps whatever the layout gave it.
void TutorialManager::Start() {
  show(part1, text1, false);
  show(part2, text2, false);
  show(part3, text3, false);
  show(part4, text4, false);
}

void TutorialManager::schedule(const char* name, float at, void (TutorialManager::*step)()) {
  // The step is a member pointer bound to this object; the name is passed along as the label of
  // the delayed call.
  invoke(name, at, [this, step] { (this->*step)(); });
}

void TutorialManager::NextTutorialPart() {
  engine::Preferences& prefs = scene().prefs();
  // Steps play only while this value is 0, which a missing entry also counts as. A missing
  // checkpoint count reads as -1 and schedules nothing.
  if (prefs.getInt(keys::kLevelShooterGame, 0) != 0) return;
  switch (prefs.getInt(keys::kCheckpointsCaunt, -1)) {
    case 0:
      // All delays count from the event, not from the previous step: this one is visible from 4.5
      // s to 6 s.
      schedule("PartActive1", 4.5f, &TutorialManager::PartActive1);
      schedule("PartActive1Stop", 6, &TutorialManager::PartActive1Stop);
      break;
    case 1:
      schedule("PartActive2", 5.5f, &TutorialManager::PartActive2);
      schedule("PartActive2Stop", 7, &TutorialManager::PartActive2Stop);
      // The third step starts a second after the second has gone, so the two never overlap.
      schedule("PartActive3", 8, &TutorialManager::PartActive3);
      schedule("PartActive3Stop", 10, &TutorialManager::PartActive3Stop);
      break;
    case 2:
      schedule("PartActive4", 6, &TutorialManager::PartActive4);
      schedule("PartActive4Stop", 8, &TutorialManager::PartActive4Stop);
      schedule("PartActive5", 11.5f, &TutorialManager::PartActive5);
      schedule("PartActive5Stop", 13, &TutorialManager::PartActive5Stop);
      break;
    default:
      break;
  }
}

void TutorialManager::PartActive1() {
  show(part1, text1, true);
  // This moves the manager's own object up by 43, not part1. Delay and motion take 1.2 s, within
  // the 1.5 s the step is shown.
  scene().system<engine::Tweens>().move(&gameObject(), transform().position() + engine::Vec3{0, 43, 0}, 0.7f,
                                        {.delay = 0.5f});
}

void TutorialManager::PartActive2() {
  show(part2, text2, true);
  scene().system<engine::Tweens>().moveAnchoredY(part2, -560, 0.7f, {.delay = 1});
}

void TutorialManager::PartActive3() {
  show(part3, text3, true);
  scene().system<engine::Tweens>().moveAnchoredX(part3, -175, 0.7f, {.delay = 1});
}

void TutorialManager::PartActive4() {
  // The swapped order makes no difference, as both get the same flag.
  show(text4, part4, true);
  scene().system<engine::Tweens>().moveAnchoredY(part4, -560, 0.7f, {.delay = 1});
}

void TutorialManager::PartActive5() {
  show(part5, text5, true);
  // The goal is measured from the manager's position at this moment, not from part5's, so moving
  // the manager shifts it too. It starts without a delay.
  scene().system<engine::Tweens>().move(part5, transform().position() + engine::Vec3{50, 150, 0}, 0.7f);
}

void TutorialManager::PartActive1Stop() { show(part1, text1, false); }
void TutorialManager::PartActive2Stop() { show(part2, text2, false); }
void TutorialManager::PartActive3Stop() { show(part3, text3, false); }
void TutorialManager::PartActive4Stop() { show(part4, text4, false); }
void TutorialManager::PartActive5Stop() { show(part5, text5, false); }

}  // namespace game
