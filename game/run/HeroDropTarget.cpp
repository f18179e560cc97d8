/*
 * Once a frame it projects a point above the hero's feet onto the canvas and moves there, then
 * sets the glow from the piece being dragged. It asks the slot's accepts, the same test the drop
 * applies, so both follow one rule.
 */
#include "game/run/HeroDropTarget.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/board/DragHandler.h"
#include "game/board/MergeWeapon.h"
#include "game/run/ItemSlotPlayer.h"

namespace game {

void HeroDropTarget::LateUpdate() {
  engine::GameObject* h = hero.get();
  engine::Camera* cam = engine::Camera::main(scene());
  engine::Canvas* canvas = gameObject().getInParent<engine::Canvas>();
  if (h && cam && canvas) {
    engine::Vec3 s = cam->worldToScreenPoint(h->transform().position() + engine::Vec3{0, kAboveFeet, 0});
    // A depth of zero or less is not in front of the camera, so the last position is kept.
    if (s.z > 0) {
      engine::Vec2 c = canvas->screenToCanvas({s.x, s.y});
      engine::Vec3 p = transform().position();
      transform().setPosition({c.x, c.y, p.z});
    }
  }
  engine::GameObject* held = DragHandler::itemBeingDragged.get();
  MergeWeapon* piece = held ? held->get<MergeWeapon>() : nullptr;
  bool on = piece && piece->isUnpacked && slot && slot->accepts(piece->id);
  // Switched only on a change, not every frame.
  if (engine::GameObject* g = glow.get(); g && g->activeSelf() != on) g->setActive(on);
}

}  // namespace game
