#include "game/layout/ArenaLayout.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/ModelRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/fx/SoundSource.h"
#include "game/arena/ArenaLook.h"
#include "game/arena/FT_Cam.h"
#include "game/arena/FT_Enemy.h"
#include "game/arena/FT_Fallow.h"
#include "game/arena/FT_Manager.h"
#include "game/arena/FT_Player.h"
#include "game/arena/FT_Projectile.h"
#include "game/arena/FT_Sight.h"
#include "game/arena/LookAhead.h"
#include "game/arena/ShotLook.h"
#include "game/arena/TouchStick.h"
#include "game/layout/EscapeToMenu.h"
#include "game/layout/Palette.h"
#include "game/layout/Widgets.h"
#include "game/layout/WorldShapes.h"

namespace game::layout {

namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Scene;
using engine::Vec3;
using namespace widgets;

constexpr const char* kHeroShot = "Arena.HeroShot";
constexpr const char* kEnemyShot = "Arena.EnemyShot";
constexpr const char* kBlast = "Arena.Blast";

// The look: the models, in a dark surround; shots tinted by the side that fired them.
constexpr Color kSurround = engine::hexColor(0x1b2226);
constexpr Color kKnife = engine::hexColor(0xd9dde0);
constexpr Color kHeroShotColor = engine::hexColor(0xffe27a);
constexpr Color kEnemyShotColor = engine::hexColor(0xff5a3c);
constexpr Color kBarBack = engine::hexColor(0x202020);
constexpr Color kBarFill = engine::hexColor(0x6cc070);
constexpr Color kDim{0, 0, 0, 0.55f};
constexpr Color kGold = engine::hexColor(0xf6c445);
constexpr Color kGreen = engine::hexColor(0x6cc070);

// Shot box: thin, on the floor's plane.
constexpr float kShotWidth = 0.3f;

// A wall or crate: drawn, solid on the walls' layer, tagged "Finish", and an obstacle to the mesh.
void block(GameObject& parent, const engine::ModelLibrary& models, const char* name, float x, float z, float w,
           float d, float height, bool wall) {
  Scene& s = parent.scene();
  GameObject* go = s.create(name, &parent);
  go->setTag("Finish");
  go->setLayer(arenaLayer("Walls"));
  // Reaches below the floor so shots and rays on the floor's plane meet it squarely.
  const Vec3 size{w, height + 1, d};
  const float centreY = height / 2 - 0.5f;
  go->transform().setPosition({x, centreY, z});
  go->add<engine::BoxCollider>(size);
  go->add<engine::NavMeshSource>(engine::NavMeshSource::Kind::Obstacle, size);
  // The wall piece is 4 long, 0.5 thick and 2.4 high, the crate a 1.2 cube; both stand on their foot.
  if (wall) {
    const bool alongX = w >= d;
    model(*go, models, "arena_wall", {0, -centreY, 0},
          {(alongX ? w : d) / 4.f, height / 2.4f, (alongX ? d : w) / 0.5f}, alongX ? 0.f : 90.f);
  } else {
    model(*go, models, "arena_crate", {0, -centreY, 0}, {w / 1.2f, height / 1.2f, d / 1.2f});
  }
}

// `sounds` plays what outlives a shot: its strike comes as the shot goes.
void defineTemplates(Scene& scene, const ArenaData& data, const engine::ModelLibrary& models,
                     engine::Ref<engine::SoundSource> sounds) {
  auto shot = [&data, &models, sounds](const char* name, FT_Projectile::CollisionTarget target, Color c) {
    return [&data, &models, sounds, name, target, c](Scene& s, GameObject* parent) {
      GameObject* go = s.create(name, parent);
      go->setLayer(arenaLayer("Shots"));
      auto* body = go->add<engine::Rigidbody>();
      body->setMass(0.01f);
      body->setUseGravity(false);
      body->setConstraints(engine::kFreezeRotation | engine::kFreezePositionY);
      go->add<engine::BoxCollider>(Vec3{kShotWidth, kShotWidth, kShotWidth});
      auto* p = go->add<FT_Projectile>();
      p->collisionTarget = target;
      p->speed = data.shotSpeed;
      p->lifeTime = data.shotLifeTime;
      auto* look = go->add<ShotLook>();
      look->models = &models;
      look->sound = sounds;
      // Drawn at gun height, tinted by the side that fired it.
      GameObject* drawn = model(*go, models, "projectile", {0, 1.1f, 0}, {1.4f, 1.4f, 1.4f});
      if (auto* r = drawn->get<engine::ModelRenderer>()) r->tint = c;
      return go;
    };
  };
  scene.templates().define(kHeroShot, shot(kHeroShot, FT_Projectile::CollisionTarget::ENEMIES, kHeroShotColor));
  scene.templates().define(kEnemyShot, shot(kEnemyShot, FT_Projectile::CollisionTarget::PLAYER, kEnemyShotColor));
  // Where an enemy is downed: it falls, shards fly, and the body goes after a moment.
  scene.templates().define(kBlast, [&models, sounds](Scene& s, GameObject* parent) {
    GameObject* go = s.create(kBlast, parent);
    GameObject* body = model(*go, models, "arena_enemy", {}, Vec3::one());
    if (auto* a = body->get<engine::Animator>()) a->play("Death");
    if (engine::SoundSource* out = sounds.get()) out->playOneShot("zombie-death");
    engine::addEffect(*go, models, "arena_down");
    s.destroy(go, 1.6f);
    return go;
  });
}

void buildFloor(GameObject& root, const ArenaData& data, const engine::ModelLibrary& models) {
  Scene& s = root.scene();
  const float w = data.floorWidth, d = data.floorDepth, t = data.wallThickness, h = data.wallHeight;
  GameObject* surround = shape(root, "Surround", PrimitiveType::Plane, {0, -0.1f, 0}, {30, 1, 30}, kSurround);
  surround->get<engine::MeshRenderer>()->ground = true;
  GameObject* floor = s.create("Floor", &root);
  floor->transform().setPosition({0, -0.25f, 0});
  floor->add<engine::NavMeshSource>(engine::NavMeshSource::Kind::Walkable, Vec3{w, 0.5f, d});
  model(*floor, models, "arena_floor", {0, 0.25f, 0}, {w / 10, 1, d / 10});
  GameObject* walls = s.create("Walls", &root);
  block(*walls, models, "North", 0, d / 2 + t / 2, w + 2 * t, t, h, true);
  block(*walls, models, "South", 0, -d / 2 - t / 2, w + 2 * t, t, h, true);
  block(*walls, models, "East", w / 2 + t / 2, 0, t, d, h, true);
  block(*walls, models, "West", -w / 2 - t / 2, 0, t, d, h, true);
  GameObject* obstacles = s.create("Obstacles", &root);
  for (const ArenaData::Box& b : data.obstacles)
    block(*obstacles, models, "Crate", b.x, b.z, b.width, b.depth, h * 0.75f, false);
}

struct Hud {
  engine::Text* score = nullptr;
  GameObject* knife = nullptr;
  GameObject* gun = nullptr;
  GameObject* restart = nullptr;
  GameObject* end = nullptr;
  TouchStick* stick = nullptr;
};

// A button with its picture at the left and a word beside it.
engine::Button* labelled(GameObject& parent, const char* name, const engine::RectDef& r, Color c,
                         std::function<void()> fn, const char* picture, const char* word) {
  engine::Button* b = button(parent, name, r, c, std::move(fn));
  const float h = r.sizeDelta.y;
  image(*box(b->gameObject(), "icon", at(h * 0.15f, h * 0.15f, h * 0.7f, h * 0.7f)), palette::kDarkInk, picture);
  text(*box(b->gameObject(), "label", at(h * 0.95f, 0, r.sizeDelta.x - h * 1.05f, h)), h * 0.42f, word)
      ->setColor(palette::kDarkInk);
  return b;
}

GameObject* selector(GameObject& hud, const char* name, float x, const char* picture) {
  GameObject* frame = box(hud, name, at(x, 20, 130, 130));
  image(*frame, kGold)->setCornerRadius(24);
  image(*box(*frame, "icon", centred({104, 104})), Color::white(), picture);
  return frame;
}

// A panel with a picture, a title and a line under it; `scale` sizes it (the restart panel is shown at
// double size, so it is built at half). It sits high, so the hero stays in sight below it.
GameObject* panel(GameObject& canvas, const char* name, float height, const char* picture, const char* title,
                  const std::string& line, float scale) {
  const engine::Vec2 size{860, height};
  GameObject* p = box(canvas, name, centred(size * scale, {0, 330}));
  image(*p, kPanel, {}, true)->setCornerRadius(28 * scale);
  auto fromTop = [&](float y) { return engine::Vec2{0, size.y * 0.5f - y} * scale; };
  image(*box(*p, "icon", centred(engine::Vec2{150, 150} * scale, fromTop(105))), Color::white(), picture);
  text(*box(*p, "title", centred(engine::Vec2{size.x - 40, 90} * scale, fromTop(235))), 76 * scale, title)
      ->setBold(true);
  text(*box(*p, "line", centred(engine::Vec2{size.x - 40, 80} * scale, fromTop(320))), 60 * scale, line)
      ->setColor(palette::kTextDim);
  return p;
}

Hud buildHud(GameObject& canvasGo, const ArenaOptions& options) {
  Hud h;
  GameObject* hud = box(canvasGo, "Hud", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 170}});
  image(*stretch(*hud, "band"), kDim);
  if (options.onMenu)
    labelled(*hud, "Menu", at(20, 20, 260, 130), kButton, options.onMenu, "back", "Menu");
  text(*box(*hud, "scoreLabel", at(360, 85, 360, 70)), 44, "Enemies down")->setColor(palette::kTextDim);
  h.score = text(*box(*hud, "scoreText", at(360, 15, 360, 80)), 72, "0");
  h.score->setBold(true);
  h.knife = selector(*hud, "knifeSelector", 780, "knife");
  h.gun = selector(*hud, "gunSelector", 930, "pistol");

  h.restart = panel(canvasGo, "restartMessage", options.touchScreen ? 560 : 400, "lose", "You were hit down",
                    options.touchScreen ? "Tap Restart to try again" : "Press R to try again", 0.5f);
  if (options.touchScreen) {
    Scene* scene = &canvasGo.scene();
    labelled(*h.restart, "Restart", centred({300, 70}, {0, -95}), kButton, [scene] { scene->reload(); }, "restart",
             "Restart");
  }
  h.restart->setActive(false);

  h.end = panel(canvasGo, "endSection", 560, "win", "Arena cleared", "Every enemy is down", 1);
  Scene* scene = &canvasGo.scene();
  labelled(*h.end, "PlayAgain", centred({370, 130}, {options.onMenu ? -200.f : 0.f, -180}), kGreen,
           [scene] { scene->reload(); }, "restart", "Again");
  if (options.onMenu) labelled(*h.end, "Menu", centred({370, 130}, {200, -180}), kButton, options.onMenu, "back", "Menu");
  h.end->setActive(false);

  if (options.touchScreen) {
    GameObject* base = box(canvasGo, "TouchStick", at(60, 60, 380, 380));
    image(*base, Color{1, 1, 1, 0.16f}, {}, true)->setCornerRadius(190);
    GameObject* knob = box(*base, "knob", centred({170, 170}));
    image(*knob, Color{1, 1, 1, 0.45f})->setCornerRadius(85);
    h.stick = base->add<TouchStick>();
    h.stick->knob = knob;
    h.stick->radius = 160;
  }
  return h;
}

// Figures are drawn a little larger than life, so they read from the camera's height.
constexpr float kFigureScale = 1.4f;
// Guns are made at life size for the run's hero; in these hands they would reach across the floor.
constexpr float kGunScale = 0.6f;

// A figure model with its clips, picked each frame by ArenaLook, and a gun in its right hand.
GameObject* figure(GameObject& parent, const engine::ModelLibrary& models, const char* name, const char* gun) {
  GameObject* body = model(parent, models, name, {}, Vec3::one() * kFigureScale);
  auto* look = body->add<ArenaLook>();
  look->animator = body->get<engine::Animator>();
  if (gun) {
    GameObject* g = parent.scene().create("gun", body);
    g->transform().setLocalScale(Vec3::one() * kGunScale);
    auto* r = g->add<engine::ModelRenderer>();
    r->attachPart = "gunR";
    r->setModel(models.model(gun));
  }
  return body;
}

FT_Player* buildHero(GameObject& root, const ArenaData& data, const engine::ModelLibrary& models, TouchStick* stick) {
  Scene& s = root.scene();
  // Pinned pieces first: they follow the hero before he reads them in the same frame. The figure turns
  // with the turret, toward the aim.
  GameObject* turret = s.create("turretTr", &root);
  turret->add<FT_Fallow>();
  ArenaLook* look = figure(*turret, models, "arena_hero", "weapon_pistol")->get<ArenaLook>();
  if (engine::Transform* sounds = root.transform().find("Sounds")) look->sound = sounds->gameObject().get<engine::SoundSource>();
  GameObject* gunPivot = s.create("gunPivot", turret);
  gunPivot->transform().setLocalPosition({0.3f, 0, 1.0f});

  GameObject* bar = s.create("healthBar", &root);
  bar->add<FT_Fallow>();
  // Turned so its own x (the shrinking axis) runs left to right on the screen, its z up the screen.
  bar->transform().setRotation(engine::Quat::angleAxis(90, Vec3::up()));
  constexpr float kBarWidth = 2.f;
  // The image first: the hero scales the bar's first child. It shrinks along x from the left end.
  GameObject* fill = s.create("image", bar);
  shape(*fill, "Model", PrimitiveType::Box, {kBarWidth / 2, 0, 0}, {kBarWidth, 0.05f, 0.26f}, kBarFill);
  fill->transform().setLocalPosition({-kBarWidth / 2, 2.55f, 1.5f});
  shape(*bar, "back", PrimitiveType::Box, {0, 2.45f, 1.5f}, {kBarWidth + 0.12f, 0.05f, 0.36f}, kBarBack);

  GameObject* marker = s.create("mousePointer", &root);
  model(*marker, models, "aim_marker", {0, 0.03f, 0}, Vec3::one() * 1.6f);

  GameObject* hero = s.create("Player", &root);
  hero->setTag("Player");
  hero->setLayer(arenaLayer("Player"));
  hero->transform().setPosition(data.heroStart);
  auto* body = hero->add<engine::Rigidbody>();
  body->setUseGravity(false);
  body->setConstraints(engine::kFreezeRotation | engine::kFreezePositionY);
  // Reaches below the floor's plane, where shots and rays travel.
  hero->add<engine::CapsuleCollider>(0.5f, 2.f, engine::CapsuleCollider::Axis::Y, Vec3{0, 0.5f, 0});
  GameObject* pivot = s.create("hitTestPivot", hero);
  pivot->transform().setLocalPosition({0, 0, 0});

  turret->get<FT_Fallow>()->target = hero;
  bar->get<FT_Fallow>()->target = hero;
  auto* p = hero->add<FT_Player>();
  p->moveSpeed = data.moveSpeed;
  p->hitTestPivot = pivot;
  p->gunPivot = gunPivot;
  p->mousePointer = marker;
  p->proyectilePrefab = kHeroShot;
  p->playerHealth = data.playerHealth;
  p->healthBar = bar;
  p->turretTr = turret;
  p->touchStick = stick;
  look->hero = p;
  return p;
}

FT_Enemy* buildEnemy(GameObject& parent, const ArenaData& data, const engine::ModelLibrary& models,
                     const ArenaData::Enemy& e, engine::LayerMask seen, int index) {
  Scene& s = parent.scene();
  GameObject* go = s.create("Enemy" + std::to_string(index), &parent);
  go->setTag("Enemy");
  go->setLayer(arenaLayer("Enemies"));
  go->transform().setPosition({e.x, 0, e.z});
  go->transform().setRotation(engine::Quat::angleAxis(e.facing, Vec3::up()));
  // Round, as the crowd keeps them apart by radius; boxes turned against each other cost Bullet far more.
  go->add<engine::CapsuleCollider>(0.5f, 3.f, engine::CapsuleCollider::Axis::Y, Vec3{0, 0.5f, 0});
  // The figure faces where the enemy looks: its back is the blind sector.
  GameObject* body = figure(*go, models, "arena_enemy", nullptr);
  // A static guard wears a gold crest, so a player can tell who stays at his post.
  if (e.idle == FNPC_EnemyState::IDLE_STATIC)
    shape(*go, "Crest", PrimitiveType::Box, {0, 2.55f, -0.05f}, {0.16f, 0.16f, 0.6f}, kGold);
  GameObject* melee = shape(*go, "meleeWeapon", PrimitiveType::Box, {0.45f, 1.1f, 0.5f}, {0.08f, 0.06f, 0.6f}, kKnife);
  GameObject* ranged = s.create("rangedWeapon", body);
  ranged->transform().setLocalScale(Vec3::one() * kGunScale);
  auto* gun = ranged->add<engine::ModelRenderer>();
  gun->attachPart = "gunR";
  gun->setModel(models.model(e.weapon == FNPC_WeaponType::SHOTGUN ? "weapon_shotgun" : "weapon_rifle_assault_1"));
  GameObject* pivot = s.create("weaponPivot", go);
  pivot->transform().setLocalPosition({0, 0, 0.8f});

  auto* agent = go->add<engine::NavMeshAgent>();
  agent->speed = data.enemySpeed.y;
  agent->acceleration = 40;
  agent->angularSpeed = 540;
  agent->radius = 0.5f;
  auto* en = go->add<FT_Enemy>();
  en->navMeshAgent = agent;
  en->speed = data.enemySpeed;
  en->proyectilePrefab = kEnemyShot;
  en->weaponType = e.weapon;
  en->idleState = e.idle;
  en->hitTestLayer = seen;
  en->weaponPivot = pivot;
  en->meleeWeapon = melee;
  en->rangedWeapon = ranged;
  en->exp = kBlast;
  auto* sight = go->add<FT_Sight>();
  sight->height = data.sightHeight;
  sight->hitTestMask = seen;
  body->get<ArenaLook>()->enemy = en;
  return en;
}

}  // namespace

int arenaLayer(const char* name) { return engine::LayerMask::define(name); }

ArenaWorld buildArena(Scene& scene, const ArenaData& data, const engine::ModelLibrary& models,
                      const ArenaOptions& options) {
  ArenaWorld w;
  w.hitTestLayer = engine::LayerMask::layer(arenaLayer("Walls")) | engine::LayerMask::layer(arenaLayer("Player"));
  w.root = scene.create("Arena");
  auto* sounds = scene.create("Sounds", w.root)->add<engine::SoundSource>();
  defineTemplates(scene, data, models, sounds);
  buildFloor(*w.root, data, models);

  w.canvas = scene.create("Canvas");
  w.canvas->add<engine::Canvas>();
  Hud hud = buildHud(*w.canvas, options);
  if (options.onMenu) w.canvas->add<EscapeToMenu>(options.onMenu);
  w.stick = hud.stick;

  GameObject* managerGo = scene.create("FT_Manager", w.root);
  w.manager = managerGo->add<FT_Manager>();
  w.manager->scoreText = hud.score;
  w.manager->restartMessage = hud.restart;
  w.manager->knifeSelector = hud.knife;
  w.manager->gunSelector = hud.gun;
  w.manager->endSection = hud.end;

  w.hero = buildHero(*w.root, data, models, hud.stick);
  GameObject* enemies = scene.create("Enemies", w.root);
  for (size_t i = 0; i < data.enemies.size(); ++i)
    w.enemies.push_back(buildEnemy(*enemies, data, models, data.enemies[i], w.hitTestLayer, static_cast<int>(i)));

  GameObject* zoom = scene.create("zoomTarget", w.root);
  auto* ahead = zoom->add<LookAhead>();
  ahead->from = &w.hero->gameObject();
  ahead->to = w.hero->mousePointer;
  GameObject* camGo = scene.create("Main Camera", w.root);
  camGo->setTag("MainCamera");
  camGo->transform().setPosition(data.heroStart + data.cameraOffset * 20);
  // Screen up is +x, screen right −z: "Vertical" walks the hero up the screen, "Horizontal" across it.
  camGo->transform().setRotation(engine::Quat::lookRotation({0, -1, 0}, {1, 0, 0}));
  auto* camera = camGo->add<engine::Camera>();
  camera->fieldOfView = data.fieldOfView;
  camera->farClip = 500;
  w.cam = camGo->add<FT_Cam>();
  w.cam->trackedObject = &w.hero->gameObject();
  w.cam->trackedObjectZoom = zoom;
  w.cam->targetCamera = camGo;
  w.cam->offset = data.cameraOffset;
  return w;
}

}  // namespace game::layout
