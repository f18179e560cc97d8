/*
 * Gathers the particles of the screen-space effects into one triangle list and submits it as a
 * single blended draw. The caller's scratch vector is emptied first, so its memory can serve call
 * after call. An effect is skipped when its object has no RectTransform or when canvasOf() finds
 * no Canvas.
 */
#include "engine/render/ScreenEffects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/render/Painter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Asks only the topmost ancestor, so a Canvas on an object in between is not found.
const Canvas* canvasOf(const GameObject& go) {
  const Transform* t = &go.transform();
  while (t->parent()) t = t->parent();
  return t->gameObject().get<Canvas>();
}

}  // namespace

size_t drawScreenEffects(SDL_Renderer* renderer, Scene& scene, int height, std::vector<SDL_Vertex>& scratch) {
  scratch.clear();
  ParticleRegistry* fx = scene.findSystem<ParticleRegistry>();
  if (!fx) return 0;
  constexpr float kStreakSeconds = 0.045f;
  for (ParticleEffect* e : fx->effects()) {
    const EffectDef* d = e->effect();
    if (!d || d->space != EffectDef::Space::Screen || e->particles().empty()) continue;
    const RectTransform* rt = RectTransform::find(e->gameObject());
    const Canvas* canvas = rt ? canvasOf(e->gameObject()) : nullptr;
    if (!canvas) continue;
    const float k = canvas->scaleFactor();
    const Vec2 centre = canvas->canvasToScreen(rt->rect().center());
    for (const ParticleEffect::Particle& p : e->particles()) {
      Vec3 v[3];
      Color c;
      // The streak points back along the flight: 200 units a second leaves a tail of 9 units.
      if (!particleTriangle(*d, p, p.position, p.velocity * -kStreakSeconds, v, c)) continue;
      SDL_Color sc = toSdl(c);
      // SDL counts rows downward, hence the flip: with height 1920, a point 100 pixels up lands at
      // y 1820.
      for (const Vec3& q : v)
        scratch.push_back(SDL_Vertex{{centre.x + q.x * k, static_cast<float>(height) - (centre.y + q.y * k)}, sc, {0, 0}});
    }
  }
  if (scratch.empty()) return 0;
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer, nullptr, scratch.data(), static_cast<int>(scratch.size()), nullptr, 0);
  return scratch.size() / 3;
}

}  // namespace engine
