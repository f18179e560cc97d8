#pragma once
// The two builders every 3D scene of the game lays its world out with.
#include "engine/core/Math.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Color.h"

namespace engine {
class GameObject;
struct ModelLibrary;
}  // namespace engine

namespace game::layout {

// A primitive child of `parent`, drawn in colour `c`.
engine::GameObject* shape(engine::GameObject& parent, const char* name, engine::PrimitiveType type, engine::Vec3 pos,
                          engine::Vec3 size, engine::Color c);
// A model on a child of `parent` named "Model.NAME", stretched from the model's own size to `scale`
// times it and turned `turn` degrees about the vertical.
engine::GameObject* model(engine::GameObject& parent, const engine::ModelLibrary& models, const char* name,
                          engine::Vec3 pos, engine::Vec3 scale = engine::Vec3::one(), float turn = 0);

}  // namespace game::layout
