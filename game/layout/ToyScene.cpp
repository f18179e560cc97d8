/*
 * Supplies the parts the toy scenes share: the main camera, a HUD band with title and optional
 * menu button, a hidden end panel, a hint bar, labelled buttons and on-screen keys. hud comes
 * first among the interface parts, because it makes the canvas; callers reach that as the parent
 * of the band it returns and pass it to panel and hint.
 */
#include "game/layout/ToyScene.h"

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ModelLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"
#include "game/layout/EscapeToMenu.h"
#include "game/layout/Widgets.h"

namespace game::layout::toy {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
using namespace widgets;

namespace {

constexpr Color kBand{0, 0, 0, 0.55f};

// Holds a key down in Input from pointer down to pointer up, so code that reads keys needs no
// touch handling of its own.
class HoldKey : public engine::Component, public engine::PointerDownHandler, public engine::PointerUpHandler {
 public:
  explicit HoldKey(std::string key) : key_(std::move(key)) {}
  void onPointerDown(const engine::PointerEvent&) override { scene().system<engine::Input>().keyDown(key_); }
  void onPointerUp(const engine::PointerEvent&) override { scene().system<engine::Input>().keyUp(key_); }

 private:
  std::string key_;
};

}  // namespace

// picture and word may each be null and are then left out. Their sizes come from r.sizeDelta, so r
// needs a real size, not a stretched one: at 240 square the icon is 144.
GameObject* holdKey(GameObject& parent, const char* name, const engine::RectDef& r, const char* key,
                    const char* picture, const char* word) {
  GameObject* go = box(parent, name, r);
  image(*go, Color{1, 1, 1, 0.22f}, {}, true)->setCornerRadius(30);
  if (picture) image(*box(*go, "icon", centred(r.sizeDelta * 0.6f)), Color::white(), picture);
  if (word) text(*box(*go, "label", centred(r.sizeDelta)), r.sizeDelta.y * 0.36f, word)->setBold(true);
  go->add<HoldKey>(key);
  return go;
}

engine::Camera* camera(engine::Scene& scene, Vec3 pos, Vec3 at, float fieldOfView) {
  GameObject* go = scene.create("Main Camera");
  go->setTag("MainCamera");
  go->transform().setPosition(pos);
  // Comes after the position is set, as the direction depends on it.
  go->transform().lookAt(at);
  auto* c = go->add<engine::Camera>();
  c->fieldOfView = fieldOfView;
  c->farClip = 600;
  return c;
}

engine::Button* labelled(GameObject& parent, const char* name, const engine::RectDef& r, Color c,
                         std::function<void()> fn, const char* picture, const char* word) {
  engine::Button* b = button(parent, name, r, c, std::move(fn));
  // Everything is scaled from the height. For 370 by 130 the icon is 91 square at 19.5, and the
  // label runs from 123.5 to 357, leaving 13 at the right.
  const float h = r.sizeDelta.y;
  image(*box(b->gameObject(), "icon", at(h * 0.15f, h * 0.15f, h * 0.7f, h * 0.7f)), Color::white(), picture);
  text(*box(b->gameObject(), "label", at(h * 0.95f, 0, r.sizeDelta.x - h * 1.05f, h)), h * 0.42f, word)
      ->setColor(palette::kDarkInk);
  return b;
}

GameObject* hud(engine::Scene& scene, const char* title, const ToyOptions& options) {
  GameObject* canvas = scene.create("Canvas");
  canvas->add<engine::Canvas>();
  GameObject* band = box(*canvas, "Hud", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kBandHeight}});
  image(*stretch(*band, "band"), kBand);
  // Without a callback there is neither a button nor an EscapeToMenu; with one, both get the same
  // callback.
  if (options.onMenu) {
    labelled(*band, "Menu", at(20, 20, 260, 130), kButton, options.onMenu, "back", "Menu");
    canvas->add<EscapeToMenu>(options.onMenu);
  }
  text(*box(*band, "title", at(300, 20, 480, 130)), 60, title)->setBold(true);
  return band;
}

GameObject* panel(GameObject& canvas, const char* name, const char* picture, const char* title, const std::string& line) {
  const engine::Vec2 size{860, 560};
  GameObject* p = box(canvas, name, centred(size, {0, 330}));
  image(*p, kPanel, {}, true)->setCornerRadius(28);
  // Turns a distance from the panel's top into an offset from its centre: 105 gives 175 and 320
  // gives -40. The lower part stays free for the callers' buttons at -180.
  auto fromTop = [&](float y) { return engine::Vec2{0, size.y * 0.5f - y}; };
  image(*box(*p, "icon", centred({150, 150}, fromTop(105))), Color::white(), picture);
  text(*box(*p, "title", centred({size.x - 40, 90}, fromTop(235))), 76, title)->setBold(true);
  text(*box(*p, "line", centred({size.x - 40, 80}, fromTop(320))), 60, line)->setColor(palette::kTextDim);
  // Hidden from the start: callers add their buttons to it now and show it when the run ends.
  p->setActive(false);
  return p;
}

engine::Text* hint(GameObject& canvas, const std::string& line) {
  // Stretched across the canvas less 60, which leaves 30 at each side, and 30 above the bottom
  // edge.
  GameObject* b = box(canvas, "hint", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {-60, 110}});
  image(*b, kBand)->setCornerRadius(24);
  engine::Text* t = text(*stretch(*b, "line"), 46, line);
  t->setColor(palette::kText);
  return t;
}

}  // namespace game::layout::toy
