#pragma once
// The game in a window: a portrait, resizable, high-DPI aware window with vsync, the event pump
// feeding the input model, the frame loop, drawing and sound.
//
// Pausing: Esc toggles it; losing focus or going to the background pauses until focus returns.
// While paused the scene is not stepped (time stops), the store is committed at once and sound
// pauses. M toggles mute. Quitting commits the store.
#include <SDL.h>

#include <functional>
#include <string>

#include "engine/core/Preferences.h"
#include "engine/core/Scene.h"

#ifndef CHESTFALL_PICTURES_DIR
#define CHESTFALL_PICTURES_DIR "pictures"
#endif

namespace app {

struct WindowConfig {
  int width = 540;
  int height = 960;
  std::string title = "Chestfall";
  bool vsync = true;
  int framesPerSecond = 60;  // 30 or 60; frames are held back to it when vsync runs faster
  std::string picturesFolder = CHESTFALL_PICTURES_DIR;
  // Stop after this many frames (0: until the player quits), for smoke tests.
  int maxFrames = 0;
  // Runs after each frame is drawn and before it is shown.
  std::function<void(SDL_Renderer*, int width, int height)> afterDraw;
};

// Plays `scene` in a window until the player closes it. Returns 0, or 1 (with a message on stderr)
// when no window can be opened.
int runWindowed(engine::Scene& scene, engine::Preferences& prefs, const WindowConfig& config = {});

}  // namespace app
