#pragma once
// A primitive shape drawn in the object's place with one colour: a simple 3D world is built from
// these.
//
// Unit shapes, as a level designer expects them: box 1×1×1, sphere of diameter 1, capsule and
// cylinder of radius 0.5 and height 2 (along y), plane 10×10 in x and z facing up, wedge 1×1×1 (a box
// whose top front edge is cut away: a ramp rising toward +z). All are centred on
// the object; the transform's scale stretches them.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/ui/Color.h"

namespace engine {

enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane, Wedge };

struct MeshTriangle {
  Vec3 a, b, c;  // counter-clockwise seen from outside: cross(b - a, c - a) points outwards
};

// The shape's triangles in its own space, built once.
const std::vector<MeshTriangle>& primitiveMesh(PrimitiveType type);
// The same shape with `segments` around its round sides (3 to 48; boxes, wedges and planes ignore it).
std::vector<MeshTriangle> buildPrimitive(PrimitiveType type, int segments);

class MeshRenderer : public Component {
 public:
  PrimitiveType primitive = PrimitiveType::Box;
  Color color = Color::white();
  // Drawn before all depth-sorted shapes: floor tiles that smaller things stand on.
  bool ground = false;

  void OnEnable() override;
  void OnDisable() override;
};

// Every shown MeshRenderer of a scene, in the order they were switched on.
class MeshRegistry : public SceneSystem {
 public:
  explicit MeshRegistry(Scene&) {}
  const std::vector<MeshRenderer*>& meshes() const { return meshes_; }
  void add(MeshRenderer* m) { meshes_.push_back(m); }
  void remove(MeshRenderer* m);

 private:
  std::vector<MeshRenderer*> meshes_;
};

}  // namespace engine
