#pragma once
// What the renderer paints where neither the interface nor the world does. The game chooses the
// colours; these defaults are plain.
#include "engine/ui/Color.h"

namespace engine {

struct Backdrop {
  Color letterbox = Color::black();  // beside the main canvas when the target's shape differs from it
  Color canvas = Color::black();     // under the main canvas
  // The main camera's viewport, top to bottom, before the world (when the renderer's `sky` is on).
  Color skyTop = Color::black();
  Color skyBottom = Color::black();
};

}  // namespace engine
