#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/ModelRenderer.h"
#include "game/layout/ToysLayout.h"
#include "game/layout/Widgets.h"
#include "game/toys/DownhillGem.h"
#include "game/toys/SimpleRunner.h"

namespace game::layout {

namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Quat;
using engine::Scene;
using engine::Vec3;
using namespace widgets;

constexpr const char* kGemBurst = "Toys.RunnerGem";
constexpr const char* kCrash = "Toys.Crash";
constexpr Color kLane = engine::hexColor(0x4a5059);
constexpr Color kLine = engine::hexColor(0xf2f2ee);
constexpr Color kSide = engine::hexColor(0x2f6b45);
constexpr Color kBarrier = engine::hexColor(0xe8483b);
constexpr Color kBar = engine::hexColor(0xf6c445);
constexpr Vec3 kRunnerBox{0.8f, 1, 0.8f};
constexpr float kSlideLength = 1.1f;  // seconds the slide state plays

// What stands on a piece: in which lane (−1, 0, 1) and how far along it, from its near end.
struct Thing {
  enum Kind { Gem, Low, High } kind;
  int lane;
  float along;
};
struct Track {
  const char* name;
  std::vector<Thing> things;
};
// Every piece keeps its obstacles in its far half, so the piece under the runner at the start is clear
// of them for the first moments.
const std::vector<Track>& tracks() {
  static const std::vector<Track> list = {
      {"Track.Gems", {{Thing::Gem, 0, 4}, {Thing::Gem, 0, 7}, {Thing::Gem, 0, 10}, {Thing::Gem, 1, 13}}},
      {"Track.Jump", {{Thing::Low, -1, 11}, {Thing::Low, 0, 11}, {Thing::Gem, 1, 11}, {Thing::Gem, 0, 14}}},
      {"Track.Slide", {{Thing::High, 0, 11}, {Thing::High, 1, 11}, {Thing::Gem, -1, 9}, {Thing::Gem, -1, 12}}},
      {"Track.Weave", {{Thing::Low, 1, 10}, {Thing::High, -1, 13}, {Thing::Gem, 0, 10}, {Thing::Gem, 0, 13}}},
  };
  return list;
}
// The pieces laid before the run starts: clear, so the player has a moment to take in the lanes.
const Track kStart{"Track.Start", {{Thing::Gem, 0, 8}, {Thing::Gem, 0, 11}, {Thing::Gem, 0, 14}}};
constexpr int kStartPieces = 2;

// Crouches the figure while the runner slides and hides its shadow with it after a crash.
class RunnerLook : public engine::Component {
 public:
  SimpleRunner* runner = nullptr;
  GameObject* figure = nullptr;
  void Update() override {
    if (!runner || !figure) return;
    const bool low = runner->isSliding;
    figure->transform().setLocalRotation(Quat::angleAxis(low ? -60.f : 0.f, Vec3::right()));
    figure->transform().setLocalPosition({0, low ? 0.25f : 0.f, low ? -0.3f : 0.f});
  }
};

void defineTrack(Scene& scene, const Track& t, const ToysData::Runner& d, const engine::ModelLibrary& models) {
  const Track* track = &t;
  const ToysData::Runner* data = &d;
  const engine::ModelLibrary* lib = &models;
  scene.templates().define(t.name, [track, data, lib](Scene& s, GameObject* parent) {
    GameObject* go = s.create(track->name, parent);
    const float len = data->tileSizeZ, w = data->laneGap * 3 + 1;
    // The piece's origin at its near end's centre line: the runner stands on the first piece's start.
    shape(*go, "road", PrimitiveType::Box, {0, -0.25f, len / 2}, {w, 0.5f, len}, kLane);
    for (float x : {-data->laneGap / 2, data->laneGap / 2})
      shape(*go, "line", PrimitiveType::Box, {x, 0.01f, len / 2}, {0.08f, 0.02f, len}, kLine);
    for (float x : {-w / 2 - 1.5f, w / 2 + 1.5f})
      shape(*go, "verge", PrimitiveType::Box, {x, -0.3f, len / 2}, {3, 0.5f, len}, kSide);
    for (const Thing& th : track->things) {
      const Vec3 at{data->laneGap * static_cast<float>(th.lane), 0, th.along * len / 16};
      if (th.kind == Thing::Gem) {
        GameObject* gem = s.create("gem", go);
        gem->transform().setLocalPosition(at);
        gem->add<engine::SphereCollider>(0.5f, Vec3{0, 0.9f, 0})->setTrigger(true);
        model(*gem, *lib, "toy_gem", {});
        gem->add<DownhillGem>()->effPrefab = kGemBurst;
        continue;
      }
      // The runner crashes into the child of an "Obstacle".
      GameObject* ob = s.create("Obstacle", go);
      ob->transform().setLocalPosition(at);
      GameObject* part = s.create(th.kind == Thing::Low ? "barrier" : "bar", ob);
      const bool low = th.kind == Thing::Low;
      // A low barrier to jump; a bar overhead, cleared only by sliding under it.
      // The bar hangs between the runner's standing height and its sliding height, with open air
      // under it, so a player can read it as one to duck.
      const Vec3 size = low ? Vec3{data->laneGap * 0.9f, 0.7f, 0.4f} : Vec3{data->laneGap * 0.9f, 0.5f, 0.3f};
      const Vec3 centre = low ? Vec3{0, 0.35f, 0} : Vec3{0, 1.05f, 0};
      part->add<engine::BoxCollider>(size, centre);
      shape(*part, "look", PrimitiveType::Box, centre, size, low ? kBarrier : kBar);
      if (!low)
        for (float x : {-data->laneGap * 0.42f, data->laneGap * 0.42f})
          shape(*ob, "post", PrimitiveType::Box, {x, 0.65f, 0}, {0.12f, 1.3f, 0.12f}, kLine);
    }
    return go;
  });
}

}  // namespace

const std::vector<std::string>& runnerTracks() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (const Track& t : tracks()) v.emplace_back(t.name);
    return v;
  }();
  return names;
}

RunnerWorld buildRunner(Scene& scene, const ToysData::Runner& data, const engine::ModelLibrary& models,
                        const ToyOptions& options) {
  RunnerWorld w;
  for (const Track& t : tracks()) defineTrack(scene, t, data, models);
  defineTrack(scene, kStart, data, models);
  scene.templates().define(kGemBurst, [&models](Scene& s, GameObject* parent) {
    GameObject* go = s.create(kGemBurst, parent);
    engine::addEffect(*go, models, "toy_gem");
    s.destroy(go, 1.5f);
    return go;
  });
  scene.templates().define(kCrash, [&models](Scene& s, GameObject* parent) {
    GameObject* go = s.create(kCrash, parent);
    engine::addEffect(*go, models, "toy_crash");
    s.destroy(go, 2.f);
    return go;
  });
  w.pool = scene.create("TracksPool");
  std::vector<GameObject*> laid;
  for (int i = 0; i < std::min(kStartPieces, data.trackPiece); ++i) {
    GameObject* piece = scene.templates().create(kStart.name, scene, w.pool);
    piece->transform().setLocalPosition({0, 0, data.tileSizeZ * static_cast<float>(i)});
    laid.push_back(piece);
  }

  GameObject* go = scene.create("Runner");
  auto* body = go->add<engine::Rigidbody>();
  body->setKinematic(true);
  go->add<engine::BoxCollider>(kRunnerBox, SimpleRunner::kStandCentre)->setTrigger(true);
  GameObject* figure = model(*go, models, "hero", {});
  auto* anim = figure->get<engine::Animator>();
  if (anim) {
    anim->states.push_back({"Sliding", kSlideLength, false, "Run"});
    anim->states.push_back({"Jump", 0.5f, false, "Run"});
    for (const char* t : {"Sliding", "Jump"}) anim->transitions.push_back({t, t, {}});
    anim->defaultState = "Run";
  }
  auto* r = go->add<SimpleRunner>();
  r->speed = data.speed;
  r->jumpHeight = data.jumpHeight;
  r->laneGap = data.laneGap;
  r->scrollSpeed = data.scrollSpeed;
  r->tileSizeZ = data.tileSizeZ;
  r->trackPiece = data.trackPiece;
  r->gemCost = data.gemCost;
  r->tracks = runnerTracks();
  r->trackPieces = laid;
  r->bikeBody = figure->get<engine::ModelRenderer>();
  r->anim = anim;
  r->explosion = kCrash;
  auto* look = go->add<RunnerLook>();
  look->runner = r;
  look->figure = figure;
  w.runner = r;

  toy::camera(scene, {0, 6, -9}, {0, 1, 7}, 60);

  GameObject* band = toy::hud(scene, "Lane runner", options);
  GameObject& canvas = *band->parent();
  image(*box(*band, "gemIcon", at(800, 30, 110, 110)), engine::Color::white(), "gem");
  r->gemCountTex = text(*box(*band, "gemCountTex", at(920, 20, 150, 130)), 72, "0", engine::Text::HAlign::Left);
  r->gemCountTex->setBold(true);
  toy::hint(canvas, options.touchScreen ? "Swipe: left, right, up jumps, down slides"
                                        : "Swipe or arrows: lanes, up jumps, down slides");
  GameObject* end = toy::panel(canvas, "endGamePannel", "lose", "You crashed", "Gems are kept - run again");
  toy::labelled(*end, "Restart", centred({370, 130}, {options.onMenu ? -200.f : 0.f, -180}), palette::kFill,
                [r] { r->GameRestart(); }, "restart", "Restart");
  if (options.onMenu) toy::labelled(*end, "Menu", centred({370, 130}, {200, -180}), kButton, options.onMenu, "back", "Menu");
  r->endGamePannel = end;
  return w;
}

}  // namespace game::layout
