#pragma once
// The small builders every screen's layout is written with: rectangles, images, labels, buttons.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/layout/Palette.h"

namespace game::layout::widgets {

// The colours and sizes every window of the board screen shares.
using palette::kButton;
using palette::kPanel;
inline constexpr engine::Vec2 kCloseSize{110, 110};

// A rectangle by its bottom-left corner in the parent's rectangle.
inline engine::RectDef at(float x, float y, float w, float h) { return {{0, 0}, {0, 0}, {0, 0}, {x, y}, {w, h}}; }
// A rectangle by its top-right corner, inset from the parent's top-right corner.
inline engine::RectDef topRight(float inset, engine::Vec2 size) {
  return {{1, 1}, {1, 1}, {1, 1}, {-inset, -inset}, size};
}
inline engine::RectDef centred(engine::Vec2 size, engine::Vec2 offset = {}) {
  return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, offset, size};
}

inline engine::GameObject* box(engine::GameObject& parent, std::string name, const engine::RectDef& r) {
  engine::GameObject* go = parent.scene().create(std::move(name), &parent);
  engine::RectTransform::of(*go).set(r);
  return go;
}

inline engine::GameObject* stretch(engine::GameObject& parent, std::string name) {
  engine::GameObject* go = parent.scene().create(std::move(name), &parent);
  engine::RectTransform::of(*go).fillParent();
  return go;
}

// `hit`: the image takes pointer hits (a slot taking drops, a panel shielding the board behind it).
inline engine::Image* image(engine::GameObject& go, engine::Color c, std::string sprite = {}, bool hit = false) {
  auto* img = go.add<engine::Image>();
  img->setColor(c);
  img->setSprite(std::move(sprite));
  img->setRaycastTarget(hit);
  img->setPreserveAspect(!img->sprite().empty());
  return img;
}

inline engine::Text* text(engine::GameObject& go, float size, std::string initial = {},
                          engine::Text::HAlign h = engine::Text::HAlign::Center) {
  auto* t = go.add<engine::Text>();
  t->setFontSize(size);
  t->setText(std::move(initial));
  t->setAlignment(h, engine::Text::VAlign::Middle);
  t->setWrap(false);
  return t;
}

// A rounded button in colour `c`, with an optional picture at 70 % of its height.
inline engine::Button* button(engine::GameObject& parent, std::string name, const engine::RectDef& r, engine::Color c,
                              std::function<void()> fn, std::string sprite = {}) {
  engine::GameObject* go = box(parent, std::move(name), r);
  image(*go, c, {}, true)->setCornerRadius(18);
  if (!sprite.empty())
    image(*box(*go, "icon", centred({r.sizeDelta.y * 0.7f, r.sizeDelta.y * 0.7f})), engine::Color::white(),
          std::move(sprite));
  auto* b = go->add<engine::Button>();
  b->onClick().addListener(std::move(fn));
  return b;
}

// A label in dark ink, bold, for a gold button (white on gold reads at 1.8 : 1).
inline engine::Text* inkText(engine::GameObject& parent, std::string name, const engine::RectDef& r, float size,
                             std::string initial = {}, engine::Text::HAlign h = engine::Text::HAlign::Center) {
  engine::Text* t = text(*box(parent, std::move(name), r), size, std::move(initial), h);
  t->setColor(palette::kDarkInk);
  t->setBold(true);
  return t;
}

}  // namespace game::layout::widgets
