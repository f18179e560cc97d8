#include "app/ModeMenu.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/layout/Palette.h"
#include "game/layout/Widgets.h"
#include "game/layout/WindowStyle.h"

namespace app {

using namespace game::layout::widgets;

engine::GameObject* buildModeMenu(engine::GameObject& canvas, const std::vector<ModeMenuEntry>& entries) {
  // One of the board screen's windows: over the canvas's full height, so it is moved down to the
  // board screen's centre as the style says.
  game::layout::WindowDef def;
  def.name = "ModeMenu";
  def.title = "Play";
  def.line = "Choose where to play; the board keeps what is on it";
  def.closePicture = "close";
  def.offset = game::layout::kWindowCentre - engine::Vec2{540, 960};
  game::layout::WindowParts w = game::layout::buildWindow(canvas, def);
  // Rows share the window's content height: fewer rows stand taller, up to 170 each.
  constexpr float kTop = game::layout::kContentTop, kBottom = 30, kLargest = 170;
  const float n = static_cast<float>(std::max<size_t>(entries.size(), 1));
  const float gap = n > 4 ? 14.f : 30.f;
  const float rowH = std::min(kLargest, (kTop - kBottom - gap * (n - 1)) / n);
  float y = kTop - rowH;
  for (const ModeMenuEntry& e : entries) {
    engine::Button* b = button(*w.root, e.name, at(48, y, 904, rowH), game::palette::kButton, e.open);
    engine::GameObject& row = b->gameObject();
    image(*box(row, "icon", at(rowH * 0.18f, rowH * 0.15f, rowH * 0.7f, rowH * 0.7f)), game::palette::kDarkInk,
          e.picture);
    inkText(row, "label", at(rowH * 1.1f, 0, 880 - rowH * 1.1f, rowH), rowH * 0.5f, e.title,
            engine::Text::HAlign::Left);
    y -= rowH + gap;
  }
  return w.root;
}

}  // namespace app
