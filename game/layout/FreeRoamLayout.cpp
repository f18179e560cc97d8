/*
 * Builds the free roam toy: a meadow with crossing paths and landmarks, a walking figure, a small
 * drone, a camera that follows one of them, and the on-screen controls. The walker and the drone
 * each carry their own movement component, and the walker's enabled flag is the record of which
 * one the keys drive. The Switch button flips both components, moves the camera's target and
 * changes its own label together. The walker also holds the camera's object, so it is wired after
 * the camera has been made.
 */
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ModelLibrary.h"
#include "engine/ui/Text.h"
#include "game/layout/ToysLayout.h"
#include "game/layout/Widgets.h"
#include "game/toys/EightDirectionMovement.h"
#include "game/toys/FollowTarget.h"
#include "game/toys/Player.h"

namespace game::layout {

namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Quat;
using engine::Scene;
using engine::Vec3;
using namespace widgets;

constexpr Color kMeadow = engine::hexColor(0x3f7d4e);
constexpr Color kPath = engine::hexColor(0xc9a66b);
constexpr Color kDrone = engine::hexColor(0x4fc3f7);
constexpr Color kDroneDark = engine::hexColor(0x263238);

// Plays the walk while the figure moves.
class WalkLook : public engine::Component {
 public:
  engine::Animator* animator = nullptr;
  GameObject* mover = nullptr;
  void Update() override {
    if (!animator || !mover) return;
    const Vec3 p = mover->transform().position();
    // Compares squared lengths, so 1e-6 stands for a step of 0.001 units since the last frame. A
    // move of 0.001 or less counts as standing.
    const bool moving = (p - last_).sqrLength() > 1e-6f;
    last_ = p;
    const char* want = moving ? "Run" : "Idle";
    // Asks for a clip only on a change; otherwise play would be called anew on every frame of a
    // walk.
    if (!animator->isPlaying(want)) animator->play(want);
  }

 private:
  Vec3 last_{};
};

}  // namespace

FreeRoamWorld buildFreeRoam(Scene& scene, const ToysData::FreeRoam& data, const engine::ModelLibrary& models,
                            const ToyOptions& options) {
  FreeRoamWorld w;
  GameObject* root = scene.create("FreeRoam");
  GameObject* meadow = shape(*root, "Meadow", PrimitiveType::Plane, {}, {data.size, 1, data.size}, kMeadow);
  meadow->get<engine::MeshRenderer>()->ground = true;
  shape(*root, "path", PrimitiveType::Box, {0, 0.01f, 0}, {2.5f, 0.02f, data.size}, kPath);
  shape(*root, "path", PrimitiveType::Box, {0, 0.01f, 0}, {data.size, 0.02f, 2.5f}, kPath);
  // Landmarks, so a turn of the camera reads.
  const float q = data.size / 4;
  // q is a quarter of the field, so 2 * q reaches its edge. With a size of 40, four marks stand at
  // 10 units along both axes and the last two at 2 * 10 * 0.8 = 16, short of the edge at 20.
  const struct {
    const char* model;
    float x, z;
  } marks[] = {{"arena_crate", q, q}, {"arena_pillar", -q, q}, {"arena_barrel", q, -q}, {"arena_sandbags", -q, -q},
               {"arena_crate", 2 * q * 0.8f, 0}, {"arena_pillar", 0, 2 * q * 0.8f}};
  for (const auto& m : marks) model(*root, models, m.model, {m.x, 0, m.z}, Vec3::one() * 1.5f);

  GameObject* walker = scene.create("Walker");
  GameObject* figure = model(*walker, models, "arena_hero", {}, Vec3::one() * 1.2f);
  w.walker = walker->add<EightDirectionMovement>();
  w.walker->velocity = data.velocity;
  w.walker->turnSpeed = data.turnSpeed;
  auto* look = walker->add<WalkLook>();
  look->animator = figure->get<engine::Animator>();
  look->mover = walker;

  // The free mover: a little drone beside the walker, driven by the same keys once chosen.
  GameObject* drone = scene.create("Drone");
  drone->transform().setPosition({3, 0, 0});
  shape(*drone, "body", PrimitiveType::Sphere, {0, 1.4f, 0}, {0.9f, 0.6f, 0.9f}, kDrone);
  shape(*drone, "rotor", PrimitiveType::Box, {0, 1.8f, 0}, {1.6f, 0.06f, 0.2f}, kDroneDark);
  w.mover = drone->add<Player>();
  // The drone starts switched off, so the keys move one figure at a time. The Switch button relies
  // on this start, as it reads just the walker's flag.
  w.mover->setEnabled(false);

  engine::Camera* cam = toy::camera(scene, data.offset, {});
  auto* ft = cam->gameObject().add<FollowTarget>();
  ft->target = walker;
  ft->offsetPos = data.offset;
  ft->moveSpeed = data.moveSpeed;
  ft->turnSpeed = data.cameraTurnSpeed;
  ft->smoothSpeed = data.smoothSpeed;
  w.camera = ft;
  w.walker->cam = &cam->gameObject();

  GameObject* band = toy::hud(scene, "Free roam", options);
  GameObject& canvas = *band->parent();
  // Who the keys drive: the walker (relative to the camera) or the drone (along the world's axes).
  engine::Button* pick = toy::labelled(*band, "Switch", at(800, 20, 260, 130), kButton, {}, "roam", "Drone");
  engine::Text* pickLabel = pick->gameObject().transform().find("label")->gameObject().get<engine::Text>();
  EightDirectionMovement* walk = w.walker;
  Player* mover = w.mover;
  // The label names the figure the next press would choose. On the first press the walker is
  // enabled, so toDrone is true: the walker stops, the drone takes the keys and the camera, and
  // the label turns to "Walker".
  pick->onClick().addListener([walk, mover, ft, walker, drone, pickLabel] {
    const bool toDrone = walk->enabled();
    walk->setEnabled(!toDrone);
    mover->setEnabled(toDrone);
    ft->target = toDrone ? drone : walker;
    pickLabel->setText(toDrone ? "Walker" : "Drone");
  });
  toy::hint(canvas, options.touchScreen ? "Arrows walk - the round buttons swing the camera"
                                        : "WASD or arrows walk - G, H swing the camera");
  GameObject* pad = box(canvas, "pad", {{0, 0}, {0, 0}, {0, 0}, {30, 170}, {540, 360}});
  if (options.touchScreen) {
    // The keys are 160 wide in columns at 20, 190 and 360, which leaves gaps of 10 and ends at 520
    // inside the 540 wide pad.
    toy::holdKey(*pad, "Up", at(190, 190, 160, 160), "up", nullptr, "^");
    toy::holdKey(*pad, "Left", at(20, 10, 160, 160), "left", nullptr, "<");
    toy::holdKey(*pad, "Down", at(190, 10, 160, 160), "down", nullptr, "v");
    toy::holdKey(*pad, "Right", at(360, 10, 160, 160), "right", nullptr, ">");
  }
  GameObject* swing = box(canvas, "swing", {{1, 0}, {1, 0}, {1, 0}, {-30, 190}, {340, 160}});
  // Both buttons use the same angle with opposite signs, so one press of each cancels out in the
  // sum.
  button(*swing, "SwingLeft", at(0, 0, 160, 160), kButton, [ft] { ft->swing(FollowTarget::kSwingAngle); }, "turn_left");
  button(*swing, "SwingRight", at(180, 0, 160, 160), kButton, [ft] { ft->swing(-FollowTarget::kSwingAngle); },
         "turn_right");
  return w;
}

}  // namespace game::layout
