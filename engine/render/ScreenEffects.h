#pragma once
// Screen-space particle effects (EffectDef space "screen") drawn over the interface: each one at the
// centre of its object's RectTransform, its particles in canvas units scaled to pixels, y up.
#include <SDL.h>

#include <vector>

namespace engine {

class Scene;

// Draws every shown screen-space effect into a target `height` pixels tall. Returns the triangles.
size_t drawScreenEffects(SDL_Renderer* renderer, Scene& scene, int height, std::vector<SDL_Vertex>& scratch);

}  // namespace engine
