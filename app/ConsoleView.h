#pragma once
// The debug console in the window: the backquote key opens and closes it; while it is open the
// keyboard types into it (Enter runs the line, Backspace erases, Esc closes) and reaches nothing
// else, so typing "m" does not mute the game. A command that runs without an answer closes it, so
// the screen it opened is in view. It is drawn as a band across the top of the screen.
#include <SDL.h>

#include "engine/core/DebugConsole.h"
#include "engine/render/Renderer.h"

namespace app {

// True when the console took the event (the game must not see it).
bool feedConsole(const SDL_Event& e, engine::DebugConsole& console);

void drawConsole(engine::Renderer& r, const engine::DebugConsole& console, int width, int height);

}  // namespace app
