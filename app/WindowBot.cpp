/*
 * Plays the bot's actions on a running window by turning object paths into mouse input. An action
 * first resolves its path to a screen point, then queues events there one at a time, running a
 * frame after each so the game handles it before the next. Actions return an empty string on
 * success, else the reason they failed. Waiting also runs the loop's frames, so it ends early once
 * the loop closes.
 */
#include "app/WindowBot.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace app {

namespace {
// Moves a drag takes between its press and its release, as the headless driver makes them.
constexpr int kDragMoves = 8;
}  // namespace

// Sets `screen` only on success; on failure the caller's point is left as it was.
std::string WindowBotHost::shownPoint(const std::string& path, engine::Vec2& screen) const {
  engine::GameObject* go = findAny(path);
  if (!go) return "no object at " + path;
  if (!go->activeInHierarchy()) return path + " is not shown";
  engine::Canvas* canvas = go->getInParent<engine::Canvas>();
  engine::RectTransform* rect = engine::RectTransform::find(*go);
  if (!canvas || !rect) return path + " has no rectangle on a canvas";
  // A frame lays the tree out before the press arrives; the aim takes the same layout.
  scene_.system<engine::UiSystem>().layout();
  screen = canvas->canvasToScreen(rect->rect().center());
  return {};
}

// Takes a bottom-left origin point and converts it to the window's units before casting to whole
// numbers.
void WindowBotHost::pointer(Uint32 type, engine::Vec2 screen) {
  const engine::Vec2 at = loop_.windowPoint(screen);
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.windowID = SDL_GetWindowID(loop_.window());
    e.motion.x = static_cast<Sint32>(at.x);
    e.motion.y = static_cast<Sint32>(at.y);
    // Motion is sent only between a drag's press and release, so the left button is reported as
    // held.
    e.motion.state = SDL_BUTTON_LMASK;
  } else {
    e.button.windowID = SDL_GetWindowID(loop_.window());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(at.x);
    e.button.y = static_cast<Sint32>(at.y);
  }
  SDL_PushEvent(&e);
  frames(1);
}

std::string WindowBotHost::tap(const std::string& path) {
  engine::Vec2 p;
  if (std::string why = shownPoint(path, p); !why.empty()) return why;
  pointer(SDL_MOUSEBUTTONDOWN, p);
  pointer(SDL_MOUSEBUTTONUP, p);
  return {};
}

std::string WindowBotHost::drag(const std::string& from, const std::string& to) {
  engine::Vec2 a, b;
  if (std::string why = shownPoint(from, a); !why.empty()) return why;
  // Both ends are resolved before the press, so a bad target never leaves the button held down.
  if (std::string why = shownPoint(to, b); !why.empty()) return why;
  pointer(SDL_MOUSEBUTTONDOWN, a);
  // Move i lands i/8 of the way: i = 2 is a quarter, i = 8 is exactly b. The cast keeps the
  // division from truncating to 0.
  for (int i = 1; i <= kDragMoves; ++i) pointer(SDL_MOUSEMOTION, a + (b - a) * (static_cast<float>(i) / kDragMoves));
  pointer(SDL_MOUSEBUTTONUP, b);
  return {};
}

std::string WindowBotHost::press(const std::string& path) {
  engine::Vec2 p;
  if (std::string why = shownPoint(path, p); !why.empty()) return why;
  engine::GameObject* go = findAny(path);
  engine::Button* button = go->get<engine::Button>();
  if (!button) return path + " is not a button";
  if (!button->canClick()) return "the button " + path + " cannot be pressed now";
  // The click goes to the nearest click handler above what the pointer hits.
  engine::GameObject* receiver = nullptr;
  // Found before the press, since the click itself may change what lies under the pointer.
  for (engine::GameObject* g = scene_.system<engine::UiSystem>().raycast(p); g && !receiver; g = g->parent())
    for (auto& c : g->components())
      if (c->isActiveAndEnabled() && dynamic_cast<engine::PointerClickHandler*>(c.get())) receiver = g;
  pointer(SDL_MOUSEBUTTONDOWN, p);
  pointer(SDL_MOUSEBUTTONUP, p);
  if (receiver != go) return "a tap on " + path + " did not reach the button (something covers it)";
  return {};
}

std::string WindowBotHost::dropOnHero(const std::string& slot) {
  if (!hooks_.pieceOnSlot) return "no hero to drop on";
  return drag(hooks_.pieceOnSlot(slot), hooks_.heroTarget);
}

std::string WindowBotHost::dump() { return hooks_.describe ? hooks_.describe(scene_) : std::string("{}"); }

void WindowBotHost::frames(int64_t n) {
  // Zero or a negative count runs no frame.
  for (int64_t i = 0; i < n && loop_.frame(); ++i) {
  }
}

void WindowBotHost::wait(double seconds) {
  // Game time: the window's frames take what the clock gives them, and none while it is away.
  const double until = scene_.time() + seconds;
  while (scene_.time() < until && loop_.frame()) {
  }
}

double WindowBotHost::playedSeconds() const { return scene_.time(); }

}  // namespace app
