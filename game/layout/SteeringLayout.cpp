/*
 * Builds the whole steering course in one call and returns a SteeringWorld with pointers to its
 * goal, car and end panel. The order matters: the skid template is registered before the car that
 * names it, the goal is looked up by path after the course exists, and the car gets its speed text
 * once the HUD is up. At run time two small components here do the rest: one stamps marks under a
 * wheel, the other watches the car's height, power and speed.
 */
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ModelLibrary.h"
#include "game/layout/ToysLayout.h"
#include "game/layout/Widgets.h"
#include "game/toys/FollowTarget.h"
#include "game/toys/SimpleSteering.h"

namespace game::layout {

namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Quat;
using engine::Scene;
using engine::Vec3;
using namespace widgets;

// The template is registered under this name and the car's skidTrail asks for it by the same name,
// so the two must stay equal.
constexpr const char* kSkid = "Toys.Skid";
constexpr Color kTarmac = engine::hexColor(0x4a5059);
constexpr Color kLine = engine::hexColor(0xf2f2ee);
constexpr Color kWall = engine::hexColor(0xe8483b);
constexpr Color kMark{0.08f, 0.08f, 0.1f, 0.8f};
constexpr Color kGrass = engine::hexColor(0x2f6b45);
constexpr Vec3 kStart{4, 0.6f, 0};
constexpr float kFallen = -10;
// One stamp each 0.04 s, each living 4 s, keeps at most about 100 marks alive for a trail that
// never stops.
constexpr float kStampEvery = 0.04f;
constexpr float kStampLife = 4;

// A skid trail: while it hangs under its wheel it leaves dark marks on the road behind it.
class SkidStamps : public engine::Component {
 public:
  void Update() override {
    since_ += scene().deltaTime();
    // A trail without a parent has been let go and stays silent. Its timer still runs, so it
    // stamps at once when hung under a wheel again.
    if (!gameObject().parent() || since_ < kStampEvery) return;
    // Starts from zero instead of subtracting the interval: a slow frame of 0.1 s leaves one mark,
    // with no catching up.
    since_ = 0;
    // The mark is made at the scene's root, not under the wheel, so it stays on the road while the
    // car drives on.
    GameObject* mark = scene().create("mark");
    const Vec3 p = transform().position();
    // The height is fixed whatever the wheel does: the road's top is at y 0, and 0.02 lifts the
    // mark above the painted lines too.
    mark->transform().setPosition({p.x, 0.02f, p.z});
    mark->transform().setRotation(transform().parent() ? transform().parent()->rotation() : Quat::identity());
    auto* m = mark->add<engine::MeshRenderer>();
    m->primitive = PrimitiveType::Box;
    m->color = kMark;
    mark->transform().setLocalScale({0.32f, 0.02f, 0.5f});
    scene().destroy(mark, kStampLife);
  }

 private:
  float since_ = 0;
};

// Shows the end panel once the car has coasted to a stop at the goal; brings a fallen car back.
class SteeringWatch : public engine::Component {
 public:
  SimpleSteering* car = nullptr;
  GameObject* panel = nullptr;
  void Update() override {
    if (!car) return;
    // A fall restarts the whole scene; the car is not put back by hand.
    if (car->transform().position().y < kFallen) scene().reload();
    // Both tests are needed: the car also stands still at the start, but with power, and after the
    // power is cut it still rolls for a while. The activeSelf test makes the panel open just once.
    if (panel && !panel->activeSelf() && car->power == 0 && car->rb && car->rb->velocity().length() < 0.5f)
      panel->setActive(true);
  }
};

// The collider carries the size and the object itself keeps its scale, so picture and collision
// box must get the same size here.
GameObject* block(GameObject& parent, const char* name, Vec3 centre, Vec3 size, Color c) {
  GameObject* go = parent.scene().create(name, &parent);
  go->transform().setPosition(centre);
  go->add<engine::BoxCollider>(size);
  shape(*go, "look", PrimitiveType::Box, {}, size, c);
  return go;
}

// The course runs along x from 0 to d.length, z goes across it with 0 in the middle, and the
// road's top face lies at y 0.
void course(GameObject& root, const ToysData::Steering& d, const engine::ModelLibrary& models) {
  block(root, "Road", {d.length / 2, -0.5f, 0}, {d.length, 1, d.width}, kTarmac);
  // The inner faces meet the road's edges: for a width of 12 the wall's centre is at 6.4 and it
  // spans 6 to 6.8.
  for (float side : {-1.f, 1.f})
    block(root, "Wall", {d.length / 2, 0.4f, side * (d.width / 2 + 0.4f)}, {d.length, 0.8f, 0.8f}, kWall);
  // Closes the far end only; there is no wall at x 0.
  block(root, "Wall", {d.length + 0.4f, 0.4f, 0}, {0.8f, 0.8f, d.width}, kWall);
  // Dashes 3 long every 8 units, so 5 units of bare road lie between them.
  for (float x = 6; x < d.length; x += 8)
    shape(root, "line", PrimitiveType::Box, {x, 0.01f, 0}, {3, 0.02f, 0.25f}, kLine);
  // Crates to weave between.
  for (float x = 40; x < d.goal - 10; x += 30)
    for (float z : {-d.width / 4, d.width / 4}) {
      // The crate on the positive side stands 12 further on: the first pair is at x 40 and 52, so
      // the gap swaps sides.
      GameObject* crate = root.scene().create("Crate", &root);
      crate->transform().setPosition({x + (z > 0 ? 12.f : 0.f), 0.6f, z});
      crate->add<engine::BoxCollider>(Vec3{1.2f, 1.2f, 1.2f});
      model(*crate, models, "arena_crate", {0, -0.6f, 0});
    }
  GameObject* goal = root.scene().create("Goal", &root);
  goal->transform().setPosition({d.goal, 1.5f, 0});
  goal->add<engine::BoxCollider>(Vec3{1, 3, d.width})->setTrigger(true);
  // The first child holds the effect the car starts.
  GameObject* fx = root.scene().create("confetti", goal);
  // Waits for the car to start it. The chequered squares are added afterwards, which keeps this
  // the first child.
  engine::addEffect(*fx, models, "confetti")->playOnAwake = false;
  // Eight squares fill the width: at 8 wide their centres run from -3.5 to 3.5. The goal's origin
  // is at 1.5, so -1.49 puts them just above the road.
  for (int i = 0; i < 8; ++i)
    shape(*goal, "check", PrimitiveType::Box, {0, -1.49f, -d.width / 2 + d.width / 8 * (static_cast<float>(i) + 0.5f)},
               {1.2f, 0.02f, d.width / 8}, i % 2 ? Color::black() : Color::white());
}

SimpleSteering* car(Scene& s, const ToysData::Steering& d, const engine::ModelLibrary& models) {
  GameObject* go = s.create("Car");
  go->setTag("Player");
  go->transform().setPosition(kStart);
  // Turns the car's forward axis, z, to point down the road along x.
  go->transform().setRotation(Quat::angleAxis(90, Vec3::up()));
  auto* body = go->add<engine::Rigidbody>();
  body->setMass(1);
  go->add<engine::BoxCollider>(Vec3{1.6f, 0.8f, 2.8f}, Vec3{0, 0.6f, 0});
  GameObject* roof = s.create("FlipDetector", go);
  roof->transform().setLocalPosition({0, 1.35f, 0});
  roof->add<engine::BoxCollider>(Vec3{1.1f, 0.25f, 1.3f});
  GameObject* sensor = s.create("Sensor", go);
  // A trigger a little larger than the solid body, 0.05 at each side and 0.1 at front and rear, so
  // it overlaps things the body merely touches.
  sensor->add<engine::BoxCollider>(Vec3{1.7f, 1.2f, 3}, Vec3{0, 0.8f, 0})->setTrigger(true);
  // The model hangs on its own child, so leaning it does not turn the colliders.
  GameObject* tilt = s.create("tiltBody", go);
  model(*tilt, models, "toy_car", {});
  GameObject* front = s.create("frontSkidPos", go);
  front->transform().setLocalPosition({0.85f, 0.05f, 0.9f});
  GameObject* rear = s.create("rearSkidPos", go);
  rear->transform().setLocalPosition({-0.85f, 0.05f, -0.9f});
  auto* c = go->add<SimpleSteering>();
  c->steeringAngle = d.steeringAngle;
  c->steeringSpeed = d.steeringSpeed;
  c->driftAngle = d.driftAngle;
  c->power = d.power;
  c->jumpPower = d.jumpPower;
  c->SetMaxVelocity(d.limitVelocity);
  c->bodyTilt = true;
  c->tiltBody = tilt;
  c->flipDetector = roof;
  c->skidTrail = kSkid;
  c->frontSkidPos = front;
  c->rearSkidPos = rear;
  return c;
}

}  // namespace

SteeringWorld buildSteering(Scene& scene, const ToysData::Steering& data, const engine::ModelLibrary& models,
                            const ToyOptions& options) {
  SteeringWorld w;
  scene.templates().define(kSkid, [](Scene& s, GameObject* parent) {
    GameObject* go = s.create(kSkid, parent);
    go->add<SkidStamps>();
    return go;
  });
  GameObject* root = scene.create("Steering");
  GameObject* grass = shape(*root, "Grass", PrimitiveType::Plane, {data.length / 2, -1.2f, 0},
                                 {data.length + 200, 1, 200}, kGrass);
  grass->get<engine::MeshRenderer>()->ground = true;
  course(*root, data, models);
  w.goal = scene.find("Steering/Goal");
  w.car = car(scene, data, models);

  engine::Camera* cam = toy::camera(scene, kStart + Vec3{-10, 5, 0}, kStart);
  auto* follow = cam->gameObject().add<FollowTarget>();
  follow->target = &w.car->gameObject();
  // In the car's frame. With the car turned 90 degrees this equals the {-10, 5, 0} the camera
  // starts from.
  follow->offsetPos = {0, 5, -10};
  follow->camRotation = true;
  follow->smoothSpeed = 3;

  GameObject* band = toy::hud(scene, "Steering course", options);
  GameObject& canvas = *band->parent();
  text(*box(*band, "speedLabel", at(800, 85, 260, 60)), 40, "Speed")->setColor(palette::kTextDim);
  w.car->speedometer = text(*box(*band, "speedometer", at(800, 20, 260, 70)), 60, "000.00");
  w.car->speedometer->setBold(true);
  toy::hint(canvas, options.touchScreen ? "Hold the arrows to steer - Jump to hop" : "Left and right steer - hold space, let go to hop");
  if (options.touchScreen) {
    // The hint ends 140 above the bottom edge, so the pad at 170 stays clear of it.
    GameObject* pad = box(canvas, "pad", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 170}, {0, 240}});
    toy::holdKey(*pad, "SteerLeft", at(40, 0, 240, 240), "left", "turn_left", nullptr);
    toy::holdKey(*pad, "Jump", centred({300, 200}), "space", nullptr, "Jump");
    toy::holdKey(*pad, "SteerRight", {{1, 0}, {1, 0}, {1, 0}, {-40, 0}, {240, 240}}, "right", "turn_right", nullptr);
  }
  w.endPanel = toy::panel(canvas, "endPanel", "finish", "Goal!", "The car coasted to a stop");
  Scene* s = &scene;
  // With a Menu button the two sit at -200 and 200, leaving 30 between them; alone, this one is
  // centred.
  toy::labelled(*w.endPanel, "Again", centred({370, 130}, {options.onMenu ? -200.f : 0.f, -180}), palette::kFill,
                [s] { s->reload(); }, "restart", "Again");
  if (options.onMenu)
    toy::labelled(*w.endPanel, "Menu", centred({370, 130}, {200, -180}), kButton, options.onMenu, "back", "Menu");
  // Sits on the root, since it has to run while the panel is still hidden.
  auto* watch = root->add<SteeringWatch>();
  watch->car = w.car;
  watch->panel = w.endPanel;
  return w;
}

}  // namespace game::layout
