#pragma once
// What every toy scene shares: its options, the heads-up band with the Menu button and the scene's
// title, Esc back to the menu, end panels in the board's window colours, and the drawing helpers.
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Color.h"
#include "engine/ui/RectTransform.h"
#include "game/layout/WorldShapes.h"

namespace engine {
class Button;
class Camera;
class GameObject;
struct ModelLibrary;
class Scene;
class Text;
}  // namespace engine

namespace game::layout {

struct ToyOptions {
  // The Menu button and Esc; when empty they are not built.
  std::function<void()> onMenu;
  // A touch screen gets on-screen buttons for what keys do.
  bool touchScreen = false;
};

namespace toy {

inline constexpr float kBandHeight = 170;

// "Main Camera" at `pos` looking at `at`.
engine::Camera* camera(engine::Scene& scene, engine::Vec3 pos, engine::Vec3 at, float fieldOfView = 60);

// The canvas with its top band: the Menu button (and Esc) when the options give one, and the title.
// Returns the band ("Canvas/Hud").
engine::GameObject* hud(engine::Scene& scene, const char* title, const ToyOptions& options);

// A button with its picture at the left and a word beside it.
engine::Button* labelled(engine::GameObject& parent, const char* name, const engine::RectDef& r, engine::Color c,
                         std::function<void()> fn, const char* picture, const char* word);

// A hidden panel high on the screen with a picture, a title and a line ("line", a label to update);
// its buttons go in at the bottom.
engine::GameObject* panel(engine::GameObject& canvas, const char* name, const char* picture, const char* title,
                          const std::string& line);
// A hint at the bottom of the screen ("Canvas/hint").
engine::Text* hint(engine::GameObject& canvas, const std::string& line);

}  // namespace toy
}  // namespace game::layout

namespace game::layout::toy {
// A button that holds a key down while it is pressed (the keyboard's arrows and space on a touch screen).
engine::GameObject* holdKey(engine::GameObject& parent, const char* name, const engine::RectDef& r, const char* key,
                            const char* picture, const char* word);
}  // namespace game::layout::toy
