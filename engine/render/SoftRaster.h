#pragma once
// Flat triangles written straight into a 32-bit surface, a span per row: the software renderer's own
// triangle fill tests every pixel of each triangle's bounding box, several times the work for the
// long, slanted triangles of a road seen at an angle. Pixel centres decide coverage (top-left rule),
// so triangles that share an edge leave neither gaps nor double-blended seams.
#include <SDL.h>

#include <cstddef>

namespace engine {

// Whether rasterise() can write into this surface (32 bits a pixel).
bool canRasterise(const SDL_Surface* target);
// Three vertices a triangle, each triangle one colour (its first vertex's); blended by alpha or copied.
void rasterise(SDL_Surface* target, const SDL_Rect& clip, const SDL_Vertex* vertices, size_t count, bool blend);

}  // namespace engine
