#include "game/toys/Target.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void Target::Update() { transform().rotate({0, 0, rotationSpeed * scene().deltaTime()}); }

void Target::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& go = other.gameObject();
  if (!go.compareTag("Weapon")) return;
  // A flying body would fly on out of its new parent: held, it sticks where it hit.
  if (auto* body = other.attachedRigidbody()) {
    body->stop();
    body->setKinematic(true);
  }
  go.setParent(&gameObject(), true);
}

}  // namespace game
