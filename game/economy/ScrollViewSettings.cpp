#include "game/economy/ScrollViewSettings.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/ChooseWeapon.h"

namespace game {

void ScrollViewSettings::OnEnable() { startSequence(Resize()); }

engine::Sequence ScrollViewSettings::Resize() {
  // Waits for the entries' own visibility to settle after the panel opens.
  co_await engine::wait_seconds(0.15f);
  std::vector<ChooseWeapon*> shown;
  gameObject().getAllInChildren<ChooseWeapon>(shown);
  size_t count = 0;
  for (ChooseWeapon* entry : shown)
    if (entry->isActiveAndEnabled()) ++count;
  engine::RectTransform::of(gameObject()).setHeight(kRowHeight * static_cast<float>(count) + kRowHeight);
}

}  // namespace game
