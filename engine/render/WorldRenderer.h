#pragma once
// Draws the scene's MeshRenderers, ModelRenderers and world-space particle effects through a view:
// flat shading from one directional light, triangles clipped to the view; ground first, then the
// soft shadows, then every other triangle sorted back to front by its centre (models split long
// triangles at load, so this holds for kerbs and walls too; see docs/render.md).
#include <SDL.h>

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Color.h"

namespace engine {

class Scene;
class Camera;

// Where the world is seen from and the rectangle of the target it is drawn into (pixels, top-left
// origin). Conventions follow the camera: left-handed, looking along the rotation's +z, y up.
struct WorldView {
  Vec3 position{};
  Quat rotation{};
  float fieldOfView = 60;  // vertical, degrees
  bool orthographic = false;
  float orthographicSize = 5;  // half the view's height
  float nearClip = 0.3f;
  float farClip = 1000;
  SDL_FRect viewport{0, 0, 1080, 1920};
};

struct DirectionalLight {
  Vec3 direction = Vec3{0.35f, -1.f, 0.55f}.normalized();  // the way the light travels
  float ambient = 0.42f;
  float diffuse = 0.62f;
};

class WorldRenderer {
 public:
  DirectionalLight light;
  // Colour behind the shapes inside the viewport; fully clear leaves what is there.
  Color background = Color::clear();

  // Projects, shades and sorts; the vertices are ready for drawing (three per triangle).
  const std::vector<SDL_Vertex>& build(Scene& scene, const WorldView& view);
  // How many of the built vertices, from the first, are drawn blended (shadows, fading sparks)
  // or opaque, in drawing order.
  struct Run {
    uint32_t first, count;
    bool blend;
  };
  const std::vector<Run>& runs() const { return runs_; }
  // build() and then draws into the renderer's current target. Returns the triangles drawn.
  size_t draw(SDL_Renderer* renderer, Scene& scene, const WorldView& view);
  // The surface a software renderer draws into: triangles are then written into it directly, several
  // times faster than through the renderer (null: through the renderer, as a window's GPU needs).
  void setSoftwareTarget(SDL_Surface* surface) { software_ = surface; }
  SDL_Surface* softwareTarget() const { return software_; }

 private:
  struct Tri {
    float depth;
    uint32_t first;  // index into scratch_
    uint32_t count;  // vertices, a multiple of 3
    bool blend;
  };
  class Builder;
  std::vector<Tri> ground_, decals_, shadows_, sorted_;
  std::vector<SDL_Vertex> scratch_, vertices_;
  std::vector<Run> runs_;
  uint64_t stamp_ = 0;
  SDL_Surface* software_ = nullptr;
};

}  // namespace engine
