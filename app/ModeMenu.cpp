#include "app/ModeMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Palette.h"
#include "game/layout/Widgets.h"

namespace app {

using namespace game::layout::widgets;

engine::GameObject* buildModeMenu(engine::GameObject& canvas, const std::vector<ModeMenuEntry>& entries) {
  // The dimmed backdrop takes every tap, so the board behind does not react while the menu is open.
  engine::GameObject* menu = stretch(canvas, "ModeMenu");
  image(*menu, {0, 0, 0, 0.6f}, {}, true);
  constexpr float kRow = 170, kGap = 30;
  const float height = 230 + (kRow + kGap) * static_cast<float>(entries.size());
  engine::GameObject* win = box(*menu, "window", centred({860, height}));
  image(*win, kPanel, {}, true)->setCornerRadius(28);
  text(*box(*win, "title", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {-200, 110}}), 80, "Play")->setBold(true);
  button(*win, "close", topRight(16, kCloseSize), kButton, [menu] { menu->setActive(false); }, "close");
  float y = height - 180 - kRow;
  for (const ModeMenuEntry& e : entries) {
    engine::Button* b = button(*win, e.name, at(60, y, 740, kRow), engine::palette::kPanelLight, e.open);
    engine::GameObject& row = b->gameObject();
    image(*box(row, "icon", at(30, 20, 130, 130)), engine::Color::white(), e.picture);
    text(*box(row, "label", at(200, 20, 520, 130)), 64, e.title, engine::Text::HAlign::Left);
    y -= kRow + kGap;
  }
  menu->setActive(false);
  return menu;
}

}  // namespace app
