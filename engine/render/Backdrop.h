#pragma once
// The colours the renderer paints around and behind what the scene draws; the game gives its own.
#include "engine/ui/Color.h"

namespace engine {

struct Backdrop {
  Color letterbox{0, 0, 0, 1};            // the bars where the canvas leaves some of the target
  Color background{0.1f, 0.1f, 0.1f, 1};  // the canvas's area, under the world and the interface
  Color skyTop{0.2f, 0.2f, 0.3f, 1}, skyBottom{0.5f, 0.5f, 0.6f, 1};  // the camera's viewport
};

}  // namespace engine
