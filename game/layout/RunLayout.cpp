#include "game/layout/RunLayout.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/fx/SoundSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "game/run/RunLayers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/layout/RunWidgets.h"
#include "game/run/Bullet.h"
#include "game/run/CameraControl.h"
#include "game/run/ChestSpawn.h"
#include "game/run/DestroyGO.h"
#include "game/run/EffectPulse.h"
#include "game/run/FinishLevelShooter.h"
#include "game/run/FloatingBars.h"
#include "game/run/GameManagerShooter.h"
#include "game/run/GunsShooter.h"
#include "game/run/PlayerController.h"
#include "game/run/RunFeedback.h"
#include "game/run/RunSounds.h"
#include "game/run/RunTemplates.h"
#include "game/zombies/SpawnPoinZombi.h"
#include "game/zombies/TriggerCheckPoint.h"
#include "game/zombies/ZombiEnemies.h"
#include "game/zombies/ZombiEnemiesTutorial.h"
#include "game/zombies/ZombiLevel.h"
#include "game/zombies/ZombiWaves.h"

namespace game::layout {

namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vec3;
namespace rt = run_templates;

constexpr float kRoadTop = 2;  // the road's surface; everything of the run stands on it
constexpr float kRoadWidth = 6;
constexpr Color kRoad{0.36f, 0.37f, 0.40f, 1};
constexpr Color kRoadAlt{0.32f, 0.33f, 0.36f, 1};
constexpr Color kVerge{0.42f, 0.55f, 0.3f, 1};
constexpr Color kStripe{0.93f, 0.9f, 0.8f, 1};
constexpr Color kGate{0.93f, 0.72f, 0.2f, 1};
constexpr Color kGateBanner{0.85f, 0.3f, 0.25f, 1};
constexpr Color kHero{0.25f, 0.5f, 0.85f, 1};
constexpr Color kSkin{0.95f, 0.78f, 0.6f, 1};
constexpr Color kGun{0.2f, 0.2f, 0.24f, 1};
constexpr Color kGunTop{0.85f, 0.68f, 0.2f, 1};
constexpr Color kZombie{0.45f, 0.65f, 0.35f, 1};
constexpr Color kBoss{0.6f, 0.3f, 0.55f, 1};
constexpr Color kZombieShirt{0.45f, 0.35f, 0.3f, 1};
constexpr Color kBullet{1, 0.85f, 0.3f, 1};
constexpr Color kChest{0.6f, 0.4f, 0.2f, 1};
constexpr Color kChestBand{0.95f, 0.78f, 0.25f, 1};
constexpr Color kBarBack{0.1f, 0.1f, 0.12f, 1};
constexpr Color kHealth{0.4f, 0.85f, 0.35f, 1};
constexpr Color kArmor{0.35f, 0.65f, 0.95f, 1};
constexpr Color kZombieHealth{0.9f, 0.3f, 0.25f, 1};
constexpr Color kFlash{1, 0.9f, 0.5f, 1};
constexpr Color kHit{1, 0.6f, 0.3f, 1};
constexpr Color kDeath{0.55f, 0.75f, 0.4f, 1};
constexpr Color kBurst{1, 0.85f, 0.35f, 1};
constexpr Color kPlus{0.45f, 1, 0.5f, 1};
constexpr Color kConfetti[] = {{0.95f, 0.3f, 0.3f, 1}, {0.3f, 0.8f, 0.95f, 1}, {1, 0.85f, 0.3f, 1}, {0.5f, 0.9f, 0.4f, 1}};

GameObject* shape(GameObject& parent, const char* name, PrimitiveType type, Color c, Vec3 at, Vec3 size,
                  bool ground = false) {
  GameObject* go = parent.scene().create(name, &parent);
  go->transform().setLocalPosition(at);
  go->transform().setLocalScale(size);
  auto* m = go->add<engine::MeshRenderer>();
  m->primitive = type;
  m->color = c;
  m->ground = ground;
  return go;
}

// A bar above a character: a dark strip with the fill in front.
template <class Bar>
Bar* floatingBar(GameObject& parent, const char* name, float height, Color fill, FillBar*& fillOut) {
  GameObject* bar = parent.scene().create(name, &parent);
  bar->transform().setLocalPosition({0, height, 0});
  auto* b = bar->add<Bar>();
  shape(*bar, "back", PrimitiveType::Box, kBarBack, {0, 0, 0.05f}, {1.2f, 0.24f, 0.02f});
  GameObject* f = shape(*bar, "fill", PrimitiveType::Box, fill, {0, 0, -0.05f}, {1, 0.16f, 0.02f});
  fillOut = f->add<FillBar>();
  fillOut->width = 1;
  return b;
}

// Effects: a swelling shape, a burst, a sound, gone after `life`.
void defineEffect(engine::Scene& scene, std::string_view name, Color c, float size, float life, std::string clip) {
  scene.templates().define(std::string(name), [name = std::string(name), c, size, life, clip](engine::Scene& s,
                                                                                               GameObject* parent) {
    GameObject* go = s.create(name, parent);
    auto* fx = go->add<engine::ParticleEffect>();
    fx->duration = life;
    go->add<DestroyGO>()->destroyTime = life;
    if (!clip.empty()) {
      auto* sound = go->add<engine::SoundSource>();
      sound->clip = clip;
      sound->playOnAwake = true;
    }
    GameObject* ball = shape(*go, "flash", PrimitiveType::Sphere, c, {}, Vec3::one() * size);
    auto* pulse = ball->add<EffectPulse>();
    pulse->life = life;
    pulse->size = size;
    return go;
  });
}

void addCheckpoint(GameObject& tile, std::string_view renderPoint, const LevelDataShooter* levels) {
  GameObject* cp = tile.scene().create("CheckPoint", &tile);
  cp->transform().setLocalPosition({0, kRoadTop, 0});
  auto* trigger = cp->add<engine::BoxCollider>(Vec3{kRoadWidth, 3, 0.6f}, Vec3{0, 1.5f, 0});
  trigger->setTrigger(true);
  auto* t = cp->add<TriggerCheckPoint>();
  t->renderPointPrefabs = std::string(renderPoint);
  t->_levelData = levels;
  // The gate stays when the checkpoint is passed.
  for (float x : {-kRoadWidth / 2, kRoadWidth / 2})
    shape(tile, "gatePost", PrimitiveType::Cylinder, kGate, {x, kRoadTop + 1.5f, 0}, {0.3f, 1.5f, 0.3f});
  shape(tile, "gateBanner", PrimitiveType::Box, kGateBanner, {0, kRoadTop + 3.1f, 0}, {kRoadWidth + 0.3f, 0.5f, 0.2f});
}

void addFinish(GameObject& tile) {
  GameObject* line = tile.scene().create("FinishLine", &tile);
  line->setTag("FinishCube");
  line->transform().setLocalPosition({0, kRoadTop, 0});
  line->add<engine::BoxCollider>(Vec3{kRoadWidth, 3, 0.6f}, Vec3{0, 1.5f, 0})->setTrigger(true);
  auto* finish = line->add<FinishLevelShooter>();
  for (int i = 0; i < 8; ++i)
    shape(tile, "chequer", PrimitiveType::Box, i % 2 ? kStripe : kBarBack,
          {-kRoadWidth / 2 + kRoadWidth / 16 + i * kRoadWidth / 8, kRoadTop + 0.01f, 0}, {kRoadWidth / 8, 0.02f, 0.8f}, true);
  for (float x : {-kRoadWidth / 2, kRoadWidth / 2})
    shape(tile, "finishPost", PrimitiveType::Cylinder, kStripe, {x, kRoadTop + 2, 0}, {0.3f, 2, 0.3f});
  shape(tile, "finishBanner", PrimitiveType::Box, kGate, {0, kRoadTop + 4, 0}, {kRoadWidth + 0.3f, 0.7f, 0.2f});
  GameObject* confetti = tile.scene().create("confettiBlast", line);
  auto* fx = confetti->add<engine::ParticleEffect>();
  fx->loop = true;
  auto* sound = confetti->add<engine::SoundSource>();
  sound->clip = "finish";
  sound->playOnAwake = true;
  for (int i = 0; i < 16; ++i) {
    float a = static_cast<float>(i) * 0.39f;
    GameObject* bit = shape(*confetti, "bit", PrimitiveType::Box, kConfetti[i % 4],
                            {std::sin(a * 3) * 2.5f, 2.5f + std::fmod(a * 1.7f, 2.f), std::cos(a * 5) * 1.5f},
                            {0.18f, 0.18f, 0.05f});
    auto* pulse = bit->add<EffectPulse>();
    pulse->life = 3 + 0.1f * static_cast<float>(i);
    pulse->size = 0.25f;
  }
  finish->confettiBlast = confetti;
}

void defineTiles(engine::Scene& scene, const Levels& levels) {
  for (const rt::TileKind& kind : rt::kTiles) {
    std::string name(kind.name);
    scene.templates().define(name, [name, levels](engine::Scene& s, GameObject* parent) {
      GameObject* tile = s.create(name, parent);
      shape(*tile, "road", PrimitiveType::Box, name == rt::kRoad ? kRoadAlt : kRoad, {0, kRoadTop / 2, 0},
            {kRoadWidth, kRoadTop, 18}, true);
      for (float x : {-kRoadWidth / 2 - 2, kRoadWidth / 2 + 2})
        shape(*tile, "verge", PrimitiveType::Box, kVerge, {x, kRoadTop / 2 - 0.1f, 0}, {4, kRoadTop, 18}, true);
      for (float z : {-6.f, 0.f, 6.f})
        shape(*tile, "stripe", PrimitiveType::Box, kStripe, {0, kRoadTop + 0.01f, z}, {0.25f, 0.02f, 2.5f}, true);
      if (name == rt::kRoadCheckpoint) addCheckpoint(*tile, rt::kRenderPointSpawn, levels.get());
      if (name == rt::kRoadCheckpointWaves) addCheckpoint(*tile, rt::kRenderPointWaves, levels.get());
      if (name == rt::kStartZombiLevel) s.create("ZombiLevel", tile)->add<ZombiLevel>();
      if (name == rt::kFinish) addFinish(*tile);
      return tile;
    });
  }
}

void defineRenderPoints(engine::Scene& scene, const Tuning& tuning, const Levels& levels) {
  scene.templates().define(std::string(rt::kRenderPointSpawn), [tuning, levels](engine::Scene& s, GameObject* parent) {
    GameObject* go = s.create("SpawnPoinZombi", parent);
    auto* sp = go->add<SpawnPoinZombi>();
    sp->_levelData = levels.get();
    sp->spawnRadius = tuning->spawnRadius;
    sp->agentRadius = tuning->agentRadius;
    return go;
  });
  scene.templates().define(std::string(rt::kRenderPointWaves), [tuning, levels](engine::Scene& s, GameObject* parent) {
    GameObject* go = s.create("ZombiWaves", parent);
    auto* w = go->add<ZombiWaves>();
    w->_levelData = levels.get();
    w->timeSpawnZombi = tuning->timeSpawnZombi;
    w->startWave = tuning->startWave;
    w->waitWave = tuning->waitWave;
    w->radiusSpawn = tuning->radiusSpawn;
    return go;
  });
}

GameObject* buildZombie(engine::Scene& s, GameObject* parent, const ZombieDef& def, const LevelDataShooter* levels) {
  GameObject* go = s.create(def.name, parent);
  const bool boss = def.zombiType == 3;
  go->setTag(boss ? "BossZombi" : "Zombi");
  go->setLayer(layers::kZombi);
  float k = def.size;
  go->add<engine::CapsuleCollider>(0.5f * k, 2 * k, engine::CapsuleCollider::Axis::Y, Vec3{0, k, 0})->setTrigger(true);
  auto* anim = go->add<engine::Animator>();
  anim->states = {{"Zombie_Walk", 1, true, {}}, {"Death_01", 1, false, {}}};
  ZombiCommon* z = nullptr;
  if (def.tutorial) {
    auto* t = go->add<ZombiEnemiesTutorial>();
    t->zombiId = def.zombiId;
    z = t;
  } else {
    z = go->add<ZombiEnemies>();
  }
  z->_levelData = levels;
  z->zombiType = def.zombiType;
  z->speedZombi = def.speedZombi;
  z->moveDistanceZombi = def.moveDistanceZombi;
  z->_destroyEffect = std::string(rt::kZombiDeath);
  z->_destroyBulletEffect = std::string(rt::kBulletHit);
  z->animationZombi = anim;
  GameObject* body = s.create("model", go);
  body->transform().setLocalScale(Vec3::one() * k);
  shape(*body, "legs", PrimitiveType::Box, kZombieShirt, {0, 0.45f, 0}, {0.6f, 0.9f, 0.4f});
  shape(*body, "torso", PrimitiveType::Box, boss ? kBoss : kZombieShirt, {0, 1.25f, 0}, {0.8f, 0.8f, 0.5f});
  shape(*body, "head", PrimitiveType::Box, boss ? kBoss : kZombie, {0, 1.9f, 0}, {0.5f, 0.5f, 0.5f});
  for (float x : {-0.5f, 0.5f})
    shape(*body, "arm", PrimitiveType::Box, boss ? kBoss : kZombie, {x, 1.45f, 0.35f}, {0.2f, 0.2f, 0.8f});
  FillBar* fill = nullptr;
  auto* bar = floatingBar<HealthBarZombi>(*go, "HealthBarZombi", 2.5f * k + 0.2f, kZombieHealth, fill);
  bar->healthBarFilling = fill;
  z->healthBarFilling = fill;
  return go;
}

void defineZombies(engine::Scene& scene, const Tuning& tuning, const Levels& levels) {
  for (size_t i = 0; i < tuning->zombies.size(); ++i)
    scene.templates().define(tuning->zombies[i].name, [i, tuning, levels](engine::Scene& s, GameObject* parent) {
      return buildZombie(s, parent, tuning->zombies[i], levels.get());
    });
}

void defineShots(engine::Scene& scene, const RunData& run, const Levels& levels) {
  for (size_t i = 0; i < run.guns.size(); ++i) {
    const GunDef& gun = run.guns[i];
    auto kind = static_cast<Bullet::BulletType>(i);
    scene.templates().define(rt::bullet(static_cast<int>(i)), [gun, kind, levels](engine::Scene& s, GameObject* parent) {
      GameObject* go = s.create("Bullet", parent);
      auto* body = go->add<engine::Rigidbody>();
      body->setUseGravity(false);
      body->setMass(0.05f);
      go->add<engine::SphereCollider>(0.15f)->setTrigger(true);
      auto* b = go->add<Bullet>();
      b->_levelData = levels.get();
      b->bulletType = kind;
      b->speedBullet = gun.speedBullet;
      b->destroyBullet = gun.destroyBullet;
      shape(*go, "model", PrimitiveType::Sphere, kBullet, {}, {0.22f, 0.22f, 0.5f});
      return go;
    });
  }
  defineEffect(scene, rt::kMuzzleFlash, kFlash, 0.45f, 0.12f, {});
  defineEffect(scene, rt::kBulletHit, kHit, 0.6f, 0.3f, "hit");
  defineEffect(scene, rt::kZombiDeath, kDeath, 1.6f, run.effectSeconds, "zombie-death");
  defineEffect(scene, rt::kChestBurst, kBurst, 1.3f, run.effectSeconds, "chest-burst");
}

void defineChests(engine::Scene& scene) {
  for (size_t i = 0; i < ChestSpawn::kKinds.size(); ++i) {
    auto type = static_cast<ChestSpawn::ChestType>(i);
    scene.templates().define(rt::chest(ChestSpawn::kKinds[i]), [type](engine::Scene& s, GameObject* parent) {
      GameObject* go = s.create("Chest", parent);
      auto* c = go->add<ChestSpawn>();
      c->chestType = type;
      c->_destroyEffect = std::string(rt::kChestBurst);
      shape(*go, "box", PrimitiveType::Box, kChest, {0, 0, 0}, {0.9f, 0.7f, 0.7f});
      shape(*go, "band", PrimitiveType::Box, kChestBand, {0, 0.05f, 0}, {0.95f, 0.15f, 0.75f});
      return go;
    });
  }
}

// The hero: body, 13 weapon models with their guns, bars, the plus effect.
PlayerController* buildHero(engine::Scene& scene, const RunData& run, const LevelDataShooter& levels) {
  GameObject* go = scene.create("Player");
  go->setTag("Player");
  go->transform().setPosition({0, kRoadTop, 0});
  go->add<engine::CapsuleCollider>(0.5f, 2.f, engine::CapsuleCollider::Axis::Y, Vec3{0, 1, 0})->setTrigger(true);
  auto* anim = go->add<engine::Animator>();
  for (const char* state : {"Idle", "Run", "Death", "Dancing", "Shooting", "Gunplay", "Shotgun"})
    anim->states.push_back({state, 1, std::string(state) != "Death", {}});
  auto* hero = go->add<PlayerController>();
  hero->_levelData = &levels;
  hero->attackDist = run.attackDist;
  hero->animationPlay = anim;
  GameObject* body = scene.create("model", go);
  shape(*body, "legs", PrimitiveType::Box, kGun, {0, 0.45f, 0}, {0.55f, 0.9f, 0.35f});
  shape(*body, "torso", PrimitiveType::Box, kHero, {0, 1.25f, 0}, {0.75f, 0.8f, 0.45f});
  shape(*body, "head", PrimitiveType::Sphere, kSkin, {0, 1.9f, 0}, {0.5f, 0.5f, 0.5f});
  GameObject* arsenal = scene.create("weaponArsenal", go);
  arsenal->transform().setLocalPosition({0.3f, 1.3f, 0.35f});
  hero->weaponArsenal = arsenal;
  for (size_t i = 0; i < run.guns.size(); ++i) {
    float length = 0.35f + 0.05f * static_cast<float>(i);
    GameObject* w = scene.create("weapon" + std::to_string(i), arsenal);
    shape(*w, "barrel", PrimitiveType::Box, kGun, {0, 0, length / 2}, {0.12f, 0.14f, length});
    shape(*w, "grip", PrimitiveType::Box, i >= 8 ? kGunTop : kGun, {0, -0.1f, 0.05f}, {0.1f, 0.2f, 0.12f});
    GameObject* muzzle = scene.create("shootPoint", w);
    muzzle->transform().setLocalPosition({0, 0, length + 0.1f});
    auto* gun = w->add<GunsShooter>();
    gun->_levelData = &levels;
    gun->shotPrefab = rt::bullet(static_cast<int>(i));
    gun->shootPoint = muzzle;
    gun->fireRate = run.guns[i].fireRate;
    gun->_shooterEffect = std::string(rt::kMuzzleFlash);
    gun->sound = w->add<engine::SoundSource>();
    gun->sound->clip = shotClip(static_cast<int>(i));
    hero->weapon.emplace_back(w);
  }
  FillBar* fill = nullptr;
  auto* health = floatingBar<HealthBarPlayer>(*go, "barHealth", 2.55f, kHealth, fill);
  health->healthBarFilling = fill;
  hero->barHealth = &health->gameObject();
  auto* armor = floatingBar<ArmorBarPlayer>(*go, "barArmor", 2.8f, kArmor, fill);
  armor->armorBarFilling = fill;
  hero->barArmor = &armor->gameObject();
  GameObject* plus = scene.create("_plusEffect", go);
  for (int i = 0; i < 6; ++i) {
    float a = static_cast<float>(i) * 1.047f;
    shape(*plus, "spark", PrimitiveType::Box, kPlus, {std::cos(a) * 0.8f, 1 + 0.2f * static_cast<float>(i % 3), std::sin(a) * 0.8f},
          {0.15f, 0.4f, 0.15f});
  }
  hero->_plusEffect = plus;
  return hero;
}

}  // namespace

RunWidgets buildRun(engine::Scene& scene, GameObject& canvas, const Tuning& tuning, const Levels& levelsData) {
  RunWidgets w;
  const RunData& run = *tuning;
  const LevelDataShooter& levels = *levelsData;
  defineTiles(scene, levelsData);
  defineRenderPoints(scene, tuning, levelsData);
  defineZombies(scene, tuning, levelsData);
  defineShots(scene, run, levelsData);
  defineChests(scene);

  // First, so the level is settled (and the track laid) before anyone else reads it.
  GameObject* manager = scene.create("Run");
  w.manager = manager->add<GameManagerShooter>();
  w.manager->_levelData = &levels;
  manager->add<RunFeedback>()->sound = manager->add<engine::SoundSource>();

  w.hero = buildHero(scene, run, levels);

  GameObject* cam = scene.create("Main Camera");
  cam->setTag("MainCamera");
  auto* camera = cam->add<engine::Camera>();
  camera->viewport = {0, kRunBottom, 1, 1 - kRunBottom};
  camera->fieldOfView = 50;
  cam->transform().setPosition(w.hero->transform().position() + CameraControl::kWaiting.offset);
  cam->transform().setEulerAngles(CameraControl::kWaiting.rotation);
  cam->add<CameraControl>()->camPositionSpeed = run.camPositionSpeed;

  buildRunWidgets(canvas, levels, w);
  return w;
}

}  // namespace game::layout
