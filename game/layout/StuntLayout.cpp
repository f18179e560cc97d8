/*
 * Builds the stunt course from its data: ground pieces, traps, gems and an end line, then the car,
 * a trailing camera, a progress bar and an end panel, all handed back in a StuntWorld. The course
 * lies along x and the car is held to that line, so progress and finish can be judged by x alone.
 * The end line must exist before the progress bar looks it up by path, and the finish watch comes
 * last because it joins the car to the panel. Traps and gems are only set up here; their own
 * components run them.
 */
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ModelLibrary.h"
#include "engine/ui/Image.h"
#include "game/layout/ToysLayout.h"
#include "game/layout/Widgets.h"
#include "game/toys/DownhillGem.h"
#include "game/toys/FollowTarget.h"
#include "game/toys/LevelProgressUI.h"
#include "game/toys/StuntTrap.h"
#include "game/toys/TouchHoldAccelerate.h"

namespace game::layout {

namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Quat;
using engine::Scene;
using engine::Vec3;
using Kind = StuntTrap::TrapType;
using namespace widgets;

constexpr const char* kGemBurst = "Toys.GemBurst";
constexpr Color kRoad = engine::hexColor(0x4a5059);
constexpr Color kKerb = engine::hexColor(0xf2f2ee);
constexpr Color kRamp = engine::hexColor(0xf6c445);
constexpr Color kTrap = engine::hexColor(0xe8483b);
constexpr Color kTrapDark = engine::hexColor(0x8e2a22);
constexpr Color kPost = engine::hexColor(0x2b2f36);
constexpr Color kGrass = engine::hexColor(0x2f6b45);

// The car's body and the roof that counts a landing upside down.
constexpr Vec3 kCarBox{1.6f, 0.8f, 2.8f};
// The body spans 0.2 to 1.0 above the car's origin. The roof box starts at 1.225, clear of it, so
// it meets the ground first when the car lands on its back.
constexpr Vec3 kCarCentre{0, 0.6f, 0};
constexpr Vec3 kRoofBox{1.1f, 0.25f, 1.3f};
constexpr float kRoofHeight = 1.35f;
// The camera trails the car from behind, above and to the left.
constexpr Vec3 kCameraOffset{-13, 7, -7};

// Shows the end panel once the car passes the end line.
class FinishWatch : public engine::Component {
 public:
  GameObject* car = nullptr;
  GameObject* panel = nullptr;
  // World x of the end line.
  float endX = 0;
  void Update() override {
    // The activeSelf test also makes this run once: after the panel opens, nothing below is
    // repeated.
    if (!car || !panel || panel->activeSelf() || car->transform().position().x < endX) return;
    panel->setActive(true);
    // The run is over: the car stays at the line rather than driving off the course's end.
    if (auto* body = car->get<engine::Rigidbody>()) {
      // The motion is cleared while the body is still dynamic; going kinematic then keeps gravity
      // and forces from moving it again.
      body->stop();
      body->setKinematic(true);
    }
  }
};

void ground(GameObject& root, const ToysData::Stunt& d, const ToysData::Ground& g, int index) {
  Scene& s = root.scene();
  GameObject* go = s.create("Ground" + std::to_string(index), &root);
  // The top face's centre at (x, y); a tilted piece turns about it.
  go->transform().setPosition({g.x, g.y, 0});
  go->transform().setRotation(Quat::angleAxis(g.tilt, Vec3::forward()));
  // Half a unit down puts the 1 thick slab's top face through the object's origin, which is what
  // lets g.x and g.y describe the driving surface. The visible top below uses the same numbers.
  go->add<engine::BoxCollider>(Vec3{g.length, 1, d.width}, Vec3{0, -0.5f, 0});
  // An exact test: even a tilt of 0.1 is painted as a ramp.
  const Color top = g.tilt == 0 ? kRoad : kRamp;
  shape(*go, "top", PrimitiveType::Box, {0, -0.5f, 0}, {g.length, 1, d.width}, top);
  // The kerbs lie inside the road's edge: at a width of 10 one spans 4.675 to 4.925.
  for (float side : {-1.f, 1.f})
    shape(*go, "kerb", PrimitiveType::Box, {0, 0.01f, side * (d.width / 2 - 0.2f)}, {g.length, 0.04f, 0.25f}, kKerb);
}

// A trap's body: held in place (kinematic) and moved by its transform, its box in the trap's own frame.
StuntTrap* trap(GameObject& root, const ToysData::Stunt& d, const ToysData::Trap& t, int index) {
  Scene& s = root.scene();
  GameObject* go = s.create("Trap" + std::to_string(index), &root);
  auto* body = go->add<engine::Rigidbody>();
  body->setKinematic(true);
  // The object's origin is the point a trap turns about, so centre decides where the hinge is.
  // Collider and look both use this pair and cannot drift apart.
  Vec3 size{1, 1, 1}, centre{};
  float turn = 0;
  switch (t.kind) {
    // 4 long with its centre at 2, so it spans 0 to 4 and the hinge is at x 0. The gate below does
    // the same over 0 to 5.
    case Kind::Switch: size = {4, 0.25f, d.width - 1}; centre = {2, 0.12f, 0}; break;           // a flap hinged at its back
    case Kind::Fan: size = {7, 0.5f, 1.2f}; break;                                           // a blade turning over the road
    case Kind::Revolving: size = {5, 0.2f, d.width - 1}; centre = {2.5f, 0.1f, 0}; break;  // a gate lying on the road
    // 3 tall with its centre at 1.5: it stands on its origin and tips about its foot.
    case Kind::Domino: size = {0.6f, 3, 2.4f}; centre = {0, 1.5f, 0}; break;
    // The weight hangs 4.4 below the origin, so t.y is the height of the pivot, not of the weight.
    // It starts at one end of its swing: an angle of 90 starts at -45.
    case Kind::Swing: size = {1.4f, 1.4f, 2.4f}; centre = {0, -4.4f, 0}; turn = -t.angle / 2; break;  // a pendulum
    // The top face is level with the origin, as on the ground pieces, so equal y values join
    // without a step.
    case Kind::Fall: size = {12, 1, d.width}; centre = {0, -0.5f, 0}; break;                  // a bridge over a gap
    // Starts off to one side, spanning z -2.8 to -1.2.
    case Kind::Slide: size = {1.6f, 1.6f, 1.6f}; centre = {0, 0.8f, -2}; break;
    case Kind::None: size = {2, 0.35f, d.width - 1}; centre = {0, 0.17f, 0}; break;          // a bump
  }
  go->transform().setPosition({t.x, t.y, 0});
  go->transform().setRotation(Quat::angleAxis(turn, Vec3::forward()));
  go->add<engine::BoxCollider>(size, centre);
  // The dark colour wins over the kind. Otherwise a falling bridge is painted like road and does
  // not stand out.
  const Color c = t.doNotTouch ? kTrapDark : (t.kind == Kind::Fall ? kRoad : kTrap);
  shape(*go, "look", PrimitiveType::Box, centre, size, c);
  // The rope runs from the pivot down to -3.8, and the weight's top is at -3.7, so they overlap by
  // 0.1 and show no gap.
  if (t.kind == Kind::Swing)
    shape(*go, "rope", PrimitiveType::Box, {0, -1.9f, 0}, {0.15f, 3.8f, 0.15f}, kPost);
  if (t.kind == Kind::Fan) shape(*go, "hub", PrimitiveType::Cylinder, {}, {0.8f, 0.8f, 0.8f}, kPost);
  auto* trap = go->add<StuntTrap>();
  trap->trapType = t.kind;
  trap->speed = t.speed;
  trap->angle = t.angle;
  trap->interval = t.interval;
  trap->slideOffset = t.slideOffset;
  trap->doNotTouch = t.doNotTouch;
  // Curve and play time come from the course, so its traps share them; the values above are set
  // for each trap.
  trap->curve.keys = d.fallCurve;
  trap->curvePlayTime = d.curvePlayTime;
  return trap;
}

TouchHoldAccelerate* car(Scene& s, const ToysData::Stunt& d, const engine::ModelLibrary& models) {
  GameObject* go = s.create("DummyCar");
  go->setTag("Player");
  go->transform().setPosition(d.start);
  // Facing along x makes world Z the car's pitch axis, the one rotation the constraints below
  // leave free.
  go->transform().setRotation(Quat::angleAxis(90, Vec3::up()));
  // The flip detector first: the car takes its first child.
  GameObject* roof = s.create("FlipDetector", go);
  roof->transform().setLocalPosition({0, kRoofHeight, 0});
  roof->add<engine::BoxCollider>(kRoofBox);
  auto* body = go->add<engine::Rigidbody>();
  body->setMass(1);
  // It stays on the course's line: it pitches, but neither yaws, rolls nor leaves its depth.
  body->setConstraints(engine::kFreezeRotationX | engine::kFreezeRotationY | engine::kFreezePositionZ);
  go->add<engine::BoxCollider>(kCarBox, kCarCentre);
  model(*go, models, "toy_car", {});
  auto* c = go->add<TouchHoldAccelerate>();
  c->deadHeight = d.deadHeight;
  c->speed = d.speed;
  c->rotationSpeed = d.rotationSpeed;
  return c;
}

GameObject* gem(GameObject& root, const engine::ModelLibrary& models, Vec3 at, int index) {
  GameObject* go = root.scene().create("Gem" + std::to_string(index), &root);
  go->transform().setPosition(at);
  // The sphere's centre is one radius up, so it rests on the given point: a gem's position is its
  // foot, not its middle.
  auto* trigger = go->add<engine::SphereCollider>(0.9f, Vec3{0, 0.9f, 0});
  trigger->setTrigger(true);
  model(*go, models, "toy_gem", {});
  // Names the template defined in buildStunt; an unequal name would find no burst.
  go->add<DownhillGem>()->effPrefab = kGemBurst;
  return go;
}

// Scenery only: no collider is added here, and FinishWatch tells the crossing from the car's x.
void finishLine(GameObject& root, const ToysData::Stunt& d) {
  GameObject* go = root.scene().create("EndLine", &root);
  go->transform().setPosition({d.endLine, 0, 0});
  // The posts stand just off the road, their inner faces 0.1 beyond its edge.
  for (float side : {-1.f, 1.f})
    shape(*go, "post", PrimitiveType::Box, {0, 2.5f, side * (d.width / 2 + 0.3f)}, {0.4f, 5, 0.4f}, kPost);
  // A chequered banner across the road.
  for (int i = 0; i < 8; ++i)
    shape(*go, "check", PrimitiveType::Box, {0, 4.6f, -d.width / 2 + d.width / 8 * (static_cast<float>(i) + 0.5f)},
               {0.2f, 0.8f, d.width / 8}, i % 2 ? Color::black() : Color::white());
}

LevelProgressUI* progressBar(GameObject& canvas) {
  // Anchored to the top centre and hung 24 below the HUD band, so it follows kBandHeight if that
  // changes.
  GameObject* bar = box(canvas, "progress", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -toy::kBandHeight - 24}, {900, 90}});
  auto* ui = bar->add<LevelProgressUI>();
  GameObject* well = box(*bar, "well", centred({660, 40}));
  image(*well, palette::kDark)->setCornerRadius(20);
  engine::Image* fill = image(*stretch(*well, "fill"), palette::kFill);
  fill->setCornerRadius(20);
  fill->setFillMethod(engine::Image::FillMethod::Horizontal);
  fill->setFillAmount(0);
  ui->uiFillImage = fill;
  // Makes a disc and returns its text. At 395 from the centre a disc reaches in to 350, and the
  // well ends at 330, so 20 stays free.
  auto disc = [&](const char* name, float x) {
    GameObject* d = box(*bar, name, centred({90, 90}, {x, 0}));
    image(*d, palette::kLevelDisc)->setCornerRadius(45);
    return inkText(*d, "level", centred({90, 90}), 48);
  };
  ui->uiStartText = disc("start", -395);
  ui->uiEndText = disc("end", 395);
  return ui;
}

}  // namespace

StuntWorld buildStunt(Scene& scene, const ToysData::Stunt& data, const engine::ModelLibrary& models,
                      const ToyOptions& options) {
  StuntWorld w;
  // Runs later, whenever a burst is made, and holds models by reference: the library must outlive
  // the scene's use of this template.
  scene.templates().define(kGemBurst, [&models](Scene& s, GameObject* parent) {
    GameObject* go = s.create(kGemBurst, parent);
    engine::addEffect(*go, models, "toy_gem");
    // Each burst removes itself after 1.5 s, so whoever makes it need not keep track of it.
    s.destroy(go, 1.5f);
    return go;
  });
  GameObject* root = scene.create("Stunt");
  // The grass lies 2 above the dead height: with -12 it is at -10, so a falling car drops past it
  // before the run counts as lost.
  GameObject* grass = shape(*root, "Grass", PrimitiveType::Plane, {data.endLine / 2, data.deadHeight + 2, 0},
                                 {data.endLine + 200, 1, 200}, kGrass);
  grass->get<engine::MeshRenderer>()->ground = true;
  for (size_t i = 0; i < data.ground.size(); ++i) ground(*root, data, data.ground[i], static_cast<int>(i));
  w.car = car(scene, data, models);
  for (size_t i = 0; i < data.traps.size(); ++i) w.traps.push_back(trap(*root, data, data.traps[i], static_cast<int>(i)));
  GameObject* gems = scene.create("Gems", root);
  for (size_t i = 0; i < data.gems.size(); ++i) w.gems.push_back(gem(*gems, models, data.gems[i], static_cast<int>(i)));
  finishLine(*root, data);

  // Starts at the offset the follower keeps, so the view does not jump on the first frames.
  engine::Camera* cam = toy::camera(scene, data.start + kCameraOffset, data.start);
  auto* follow = cam->gameObject().add<FollowTarget>();
  follow->target = &w.car->gameObject();
  follow->offsetPos = kCameraOffset;
  follow->moveSpeed = 8;  // keeps up with the car on the long jumps

  GameObject* band = toy::hud(scene, "Stunt course", options);
  GameObject& canvas = *band->parent();
  w.progress = progressBar(canvas);
  w.progress->playerTransform = &w.car->gameObject();
  // Found by path, so finishLine has to run first and the names Stunt and EndLine must match it.
  w.progress->endLineTransform = scene.find("Stunt/EndLine");
  w.progress->SetLevelTexts(1);
  toy::hint(canvas, "Hold to drive - hold in the air to flip");
  w.endPanel = toy::panel(canvas, "endPanel", "finish", "Course complete", "The car crossed the end line");
  Scene* s = &scene;
  toy::labelled(*w.endPanel, "Again", centred({370, 130}, {options.onMenu ? -200.f : 0.f, -180}), palette::kFill,
                [s] { s->reload(); }, "restart", "Again");
  if (options.onMenu)
    toy::labelled(*w.endPanel, "Menu", centred({370, 130}, {200, -180}), kButton, options.onMenu, "back", "Menu");
  auto* watch = root->add<FinishWatch>();
  watch->car = &w.car->gameObject();
  watch->panel = w.endPanel;
  watch->endX = data.endLine;
  return w;
}

}  // namespace game::layout
