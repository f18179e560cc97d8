/*
 * Both builders create a child through the parent's own scene, place it in local coordinates and
 * then give it something to draw, so position, size and turn are all relative to the parent.
 */
#include "game/layout/WorldShapes.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/ModelRenderer.h"

namespace game::layout {

using engine::GameObject;
using engine::Vec3;

GameObject* shape(GameObject& parent, const char* name, engine::PrimitiveType type, Vec3 pos, Vec3 size,
                  engine::Color c) {
  GameObject* go = parent.scene().create(name, &parent);
  go->transform().setLocalPosition(pos);
  go->transform().setLocalScale(size);
  auto* m = go->add<engine::MeshRenderer>();
  m->primitive = type;
  m->color = c;
  return go;
}

GameObject* model(GameObject& parent, const engine::ModelLibrary& models, const char* name, Vec3 pos, Vec3 scale,
                  float turn) {
  // Only the object's name gets the prefix: "car" gives an object "Model.car", while showModel
  // below is still passed plain "car".
  GameObject* go = parent.scene().create(std::string("Model.") + name, &parent);
  go->transform().setLocalPosition(pos);
  go->transform().setLocalScale(scale);
  go->transform().setLocalRotation(engine::Quat::angleAxis(turn, Vec3::up()));
  engine::showModel(*go, models, name);
  return go;
}

}  // namespace game::layout
