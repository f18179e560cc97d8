#include "app/ModeMenu.h"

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
  constexpr float kRow = 170, kGap = 30;
  float y = 800 - 40 - kRow;
  for (const ModeMenuEntry& e : entries) {
    engine::Button* b = button(*w.root, e.name, at(48, y, 904, kRow), game::palette::kButton, e.open);
    engine::GameObject& row = b->gameObject();
    image(*box(row, "icon", at(30, 25, 120, 120)), game::palette::kDarkInk, e.picture);
    inkText(row, "label", at(190, 0, 690, kRow), 60, e.title, engine::Text::HAlign::Left);
    y -= kRow + kGap;
  }
  return w.root;
}

}  // namespace app
