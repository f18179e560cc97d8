#pragma once
// The game in a window: a portrait, resizable, high-DPI aware window with vsync, the event pump
// feeding the input model, the frame loop, drawing and sound.
//
// Pausing: the game's own pause (Esc, the settings panel) stops game time while the interface still
// answers; losing focus or going to the background stops the scene until focus returns. Either way
// the store is saved at once and sound pauses. Quitting saves the store.
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Preferences.h"
#include "engine/core/Scene.h"

#ifndef CHESTFALL_PICTURES_DIR
#define CHESTFALL_PICTURES_DIR "pictures"
#endif

namespace engine {
class Renderer;
class SoundMixer;
}

namespace app {

// What the loop asks of the game each frame; unset hooks leave the loop's defaults.
struct WindowHooks {
  std::function<bool(const engine::Scene&)> paused;
  std::function<void(engine::Scene&)> pause;  // the window went away
  std::function<int(engine::Scene&)> framesPerSecond;
  // Saves the store now (pause, quit); false when nothing could be saved, so the loop commits instead.
  std::function<bool()> flush;
  // Hands the game's sound clips to the mixer, once before the first frame.
  std::function<void(engine::SoundMixer&)> sounds;
};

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
  // Runs at the end of every frame, drawn or not (a frame equal to the screen is not drawn), with
  // the window's drawing size.
  std::function<void(SDL_Renderer*, int width, int height, bool drawn)> afterFrame;
  // Runs once, after the first frame is shown: drawing that readies the renderer for later frames.
  std::function<void(engine::Renderer&, engine::Scene&, int width, int height)> warmUp;
  WindowHooks hooks;
};

// The window's loop a frame at a time, for a caller that plays in between (the bot). The store is
// saved at the end, as quitting does.
class WindowLoop {
 public:
  WindowLoop(engine::Scene& scene, engine::Preferences& prefs, const WindowConfig& config);
  ~WindowLoop();
  WindowLoop(const WindowLoop&) = delete;
  WindowLoop& operator=(const WindowLoop&) = delete;
  // As runWindowed returns: 0 when the window is up.
  int status() const { return status_; }
  // One frame: events, a step of the scene, drawing when something changed. False once the player
  // has quit or the frame cap is reached.
  bool frame();
  bool open() const;
  SDL_Window* window() const;
  // A screen pixel (bottom-left origin, as the interface has it) in the window's own units, where
  // mouse events say they are.
  engine::Vec2 windowPoint(engine::Vec2 screen) const;

 private:
  struct State;
  std::unique_ptr<State> s_;
  int status_ = 0;
};

// Plays `scene` in a window until the player closes it. Returns 0; 2 (with a message on stderr that
// points to --headless) when there is no display to show a window on; 1 when the window or its
// renderer cannot be made.
int runWindowed(engine::Scene& scene, engine::Preferences& prefs, const WindowConfig& config = {});

// The check runWindowed makes first, for callers that would rather not touch anything before it: 0
// when a window can be shown (SDL's video stays started for it), else 2 after saying why on stderr.
int checkDisplay();

// SDL falls back to its "offscreen" or "dummy" video driver when there is no display, and a window
// then opens nowhere. Such a driver is used only when `requested` (SDL_VIDEODRIVER, a name or a
// comma-separated list) names it.
bool videoDriverShowsWindows(std::string_view driver, const char* requested);

}  // namespace app
