/*
 * Builds the knife throwing game: a target with a round trigger, a template for knives, the HUD
 * and an end panel, tied together by a Thrower. A tap makes a knife that flies straight up; one
 * that sticks becomes a child of the target, and the number of those children is the score. When
 * enough stick the panel opens, and its button clears the target and loads the next level.
 */
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/ModelRenderer.h"
#include "engine/ui/Text.h"
#include "game/layout/ToysLayout.h"
#include "game/layout/Widgets.h"
#include "game/toys/Target.h"
#include "game/toys/TargetObject.h"

namespace game::layout {

namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Quat;
using engine::Scene;
using engine::Vec3;
using namespace widgets;

constexpr const char* kKnife = "Toys.Knife";
constexpr Vec3 kTargetAt{0, 3.5f, 0};
constexpr float kTargetRadius = 1.6f;
constexpr Vec3 kThrowFrom{0, -4.5f, 0};
constexpr float kGone = 14;  // a knife that flies this high has missed
constexpr Color kBoss = engine::hexColor(0xff8a80);

// Throws a knife at each tap or click, counts the ones that stick, and moves through the levels.
class Thrower : public engine::Component {
 public:
  // Borrowed, so the data must outlive this component. level_ indexes both data->levels and
  // levels, which therefore need the same length and order.
  const ToysData::Target* data = nullptr;
  std::vector<TargetObject> levels;  // the designer's list, one entry a level
  Target* target = nullptr;
  engine::Text* levelText = nullptr;
  engine::Text* countText = nullptr;
  GameObject* panel = nullptr;
  engine::Text* panelTitle = nullptr;

  size_t level() const { return level_; }
  // Counts children instead of keeping a tally: the model and three knives make 4 - 1 = 3. A
  // further child added to the target would count as a knife unless kOwnChildren grows too.
  int stuck() const { return target ? static_cast<int>(target->transform().childCount()) - kOwnChildren : 0; }

  // The first level is shown here because the fields are still empty when the component is added.
  void Start() override { show(); }
  // The count follows the knives as they land.
  void LateUpdate() override {
    if (countText && level_ < levels.size())
      countText->setText(std::to_string(stuck()) + " / " + std::to_string(data->levels[level_].throws));
  }
  void Update() override {
    const engine::Input& input = scene().system<engine::Input>();
    // Just a single finger counts, so a second one put down beside it throws nothing.
    const bool tap = input.getMouseButtonDown(0) ||
                     (input.touchCount() == 1 && input.getTouch(0).phase == engine::Input::TouchPhase::Began);
    // A stuck knife has a parent and is spared, however high it sits.
    for (GameObject* k : flying_)
      if (k && !k->isDestroyed() && !k->parent() && k->transform().position().y > kGone) scene().destroy(k);
    // Leaves only knives in flight in the list. It stands before the panel test, so clearing up
    // goes on while the panel is open.
    std::erase_if(flying_, [](GameObject* k) { return !k || k->isDestroyed() || k->parent(); });
    // With the panel open, taps belong to its buttons and throw nothing.
    if (panel && panel->activeSelf()) return;
    if (tap) throwOne();
    // The number of knives that must stick, not a limit on throws: a miss costs nothing here.
    const int need = level_ < levels.size() ? data->levels[level_].throws : 0;
    if (stuck() >= need && panel) {
      // With three levels, level_ 2 gives 3 >= 3, the last.
      const bool last = level_ + 1 >= levels.size();
      panelTitle->setText(last ? "Every target cleared" : "Level cleared");
      panel->setActive(true);
    }
  }
  // The panel's button: the next level (or the first again after the last).
  void next() {
    level_ = level_ + 1 < levels.size() ? level_ + 1 : 0;
    // Goes from the back and stops above the model: with 4 children it removes 3, 2 and 1. This
    // order holds even if a removal shortens the list at once.
    for (size_t i = target->transform().childCount(); i-- > static_cast<size_t>(kOwnChildren);)
      scene().destroy(&target->transform().child(i)->gameObject());
    panel->setActive(false);
    show();
  }

  static constexpr int kOwnChildren = 1;  // the model

 private:
  void show() {
    if (levels.empty()) return;
    const ToysData::TargetLevel& l = data->levels[level_];
    target->rotationSpeed = l.rotationSpeed;
    // White is set as well, or the boss colour would stay on for the level after it.
    if (auto* r = target->gameObject().getInChildren<engine::ModelRenderer>())
      r->tint = levels[level_].isBoss ? kBoss : Color::white();
    if (levelText)
      levelText->setText(levels[level_].isBoss ? "Boss" : "Level " + std::to_string(level_ + 1));
  }
  void throwOne() {
    GameObject* k = scene().templates().create(kKnife, scene());
    if (!k) return;
    k->transform().setPosition(kThrowFrom);
    // The template turns gravity off, so the knife keeps this speed all the way up.
    if (auto* body = k->get<engine::Rigidbody>()) body->setVelocity({0, data->throwSpeed, 0});
    flying_.push_back(k);
  }

  size_t level_ = 0;
  std::vector<GameObject*> flying_;
};

}  // namespace

TargetWorld buildTarget(Scene& scene, const ToysData::Target& data, const engine::ModelLibrary& models,
                        const ToyOptions& options) {
  TargetWorld w;
  // Called for each throw, long after this function returns, so models must still exist then.
  scene.templates().define(kKnife, [&models](Scene& s, GameObject* parent) {
    GameObject* go = s.create(kKnife, parent);
    go->setTag("Weapon");
    auto* body = go->add<engine::Rigidbody>();
    body->setUseGravity(false);
    body->setMass(0.2f);
    // Keeps the knife upright and in the target's plane, so it arrives tip first.
    body->setConstraints(engine::kFreezeRotation | engine::kFreezePositionZ);
    // The blade's tip: the knife sticks where the tip meets the target.
    go->add<engine::BoxCollider>(Vec3{0.2f, 0.4f, 0.2f}, Vec3{0, 0.75f, 0});
    model(*go, models, "toy_knife", {}, Vec3::one() * 1.3f);
    return go;
  });
  for (size_t i = 0; i < data.levels.size(); ++i)
    w.levels.push_back({"Toys.Target" + std::to_string(i), data.levels[i].bg, data.levels[i].isBoss});

  GameObject* go = scene.create("Target");
  go->transform().setPosition(kTargetAt);
  model(*go, models, "toy_target", {});
  // A trigger, so the knife enters instead of bouncing off.
  go->add<engine::SphereCollider>(kTargetRadius)->setTrigger(true);
  w.target = go->add<Target>();
  shape(*scene.create("Backdrop"), "wall", PrimitiveType::Box, {0, 2, 3}, {30, 30, 0.2f}, engine::hexColor(0x24445a));
  toy::camera(scene, {0, 1, -16}, {0, 1, 0}, 50);
  // The knife in hand, where each throw starts.
  model(*scene.create("Ready"), models, "toy_knife", kThrowFrom, Vec3::one() * 1.3f);

  GameObject* band = toy::hud(scene, "Target", options);
  GameObject& canvas = *band->parent();
  auto* thrower = scene.create("Thrower")->add<Thrower>();
  thrower->data = &data;
  thrower->levels = w.levels;
  thrower->target = w.target;
  // Stays empty until the Thrower's Start fills it.
  thrower->levelText = text(*box(*band, "levelText", at(800, 85, 260, 60)), 44, "");
  thrower->levelText->setColor(palette::kTextDim);
  thrower->countText = text(*box(*band, "countText", at(800, 15, 260, 80)), 64, "");
  thrower->countText->setBold(true);
  toy::hint(canvas, "Tap to throw - make every knife stick");
  GameObject* panel = toy::panel(canvas, "endPanel", "win", "Level cleared", "Every throw stuck");
  thrower->panel = panel;
  // Relies on toy::panel naming its heading "title"; the result is used unchecked, so a rename
  // there breaks this.
  thrower->panelTitle = panel->transform().find("title")->gameObject().get<engine::Text>();
  toy::labelled(*panel, "Next", centred({370, 130}, {options.onMenu ? -200.f : 0.f, -180}), palette::kFill,
                [thrower] { thrower->next(); }, "next", "Next");
  if (options.onMenu) toy::labelled(*panel, "Menu", centred({370, 130}, {200, -180}), kButton, options.onMenu, "back", "Menu");
  return w;
}

}  // namespace game::layout
