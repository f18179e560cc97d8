/*
 * Sets up the run: it registers templates for tiles, spawn points, zombies, bullets, effects and
 * chests, then creates the manager, the hero, the camera and the run's widgets. A template is a
 * function stored under a name, and other objects refer to it by that name, such as a gun to its
 * bullet or a checkpoint to its render point. The functions run after buildRun's locals may be
 * gone, so they capture shared handles or copies. Components get bare pointers to the level data,
 * which has to outlive them. Weapon ids, bullet types and chest kinds are plain indexes into lists
 * that must keep the same order.
 */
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
#include "engine/render/ModelLibrary.h"
#include "engine/render/ModelRenderer.h"
#include "game/layout/RunWidgets.h"
#include "game/run/Bullet.h"
#include "game/run/CameraControl.h"
#include "game/run/ChestSpawn.h"
#include "game/run/DestroyGO.h"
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

constexpr float kRoadTop = 0;  // the road's surface; everything of the run stands on it
constexpr float kRoadWidth = 6;
constexpr Color kBarBack{0.1f, 0.1f, 0.12f, 1};
constexpr Color kHealth{0.4f, 0.85f, 0.35f, 1};
constexpr Color kArmor{0.35f, 0.65f, 0.95f, 1};
constexpr Color kZombieHealth{0.9f, 0.3f, 0.25f, 1};

GameObject* shape(GameObject& parent, const char* name, PrimitiveType type, Color c, Vec3 at, Vec3 size) {
  GameObject* go = parent.scene().create(name, &parent);
  go->transform().setLocalPosition(at);
  go->transform().setLocalScale(size);
  auto* m = go->add<engine::MeshRenderer>();
  m->primitive = type;
  m->color = c;
  return go;
}

// A bar above a character: a dark strip with the fill in front.
template <class Bar>
Bar* floatingBar(GameObject& parent, const char* name, float height, Color fill, FillBar*& fillOut) {
  // The back is 1.2 by 0.24 and the fill 1 by 0.16, which leaves a dark rim of 0.1 at the sides
  // and 0.04 above and below. The fill is handed out through fillOut, because callers store it in
  // fields with different names.
  GameObject* bar = parent.scene().create(name, &parent);
  bar->transform().setLocalPosition({0, height, 0});
  auto* b = bar->add<Bar>();
  shape(*bar, "back", PrimitiveType::Box, kBarBack, {0, 0, 0.05f}, {1.2f, 0.24f, 0.02f});
  GameObject* f = shape(*bar, "fill", PrimitiveType::Box, fill, {0, 0, -0.05f}, {1, 0.16f, 0.02f});
  fillOut = f->add<FillBar>();
  // Matches the x scale of 1 given to the fill above; change both together.
  fillOut->width = 1;
  return b;
}

// The model each weapon id shows in the hero's hand.
constexpr const char* kWeaponModels[] = {
    "weapon_pistol",         "weapon_revolver_snub",   "weapon_revolver",        "weapon_shotgun_sawed",
    "weapon_submachine_gun", "weapon_rifle_assault_1", "weapon_shotgun",         "weapon_rifle_assault_2",
    "weapon_rifle_assault_3", "weapon_rifle_assault_4", "weapon_sniper_mil",     "weapon_sniper_lite",
    "weapon_machine_gun"};

// The chest model of each chest kind, in the kinds' order.
constexpr const char* kChestModels[] = {
    "chest_weapon_1", "chest_ammo_1",     "chest_medicine_1", "chest_armour_1", "chest_weapon_2",   "chest_weapon_3",
    "chest_ammo_2",   "chest_ammo_3",     "chest_medicine_2", "chest_medicine_3", "chest_armour_2", "chest_armour_3"};

// What a track piece shows: the road (or the start or the finish) and, for a checkpoint, its gate.
const char* tileModel(std::string_view tile) {
  // Names not listed here fall through to the plain city road, so a new kind of tile needs a line
  // only when it should look different.
  if (tile == rt::kStart || tile == rt::kStartZombiLevel) return "track_start";
  if (tile == rt::kFinish) return "track_finish";
  if (tile == rt::kRoadCheckpoint) return "road_works";
  if (tile == rt::kRoadCheckpointWaves) return "road_wreck";
  return "road_city";
}

// A held model hanging from a part of the nearest ancestor's model.
void hold(GameObject& go, const Models& models, const char* model, const char* part) {
  go.scene().beginBatch();
  auto* r = go.add<engine::ModelRenderer>();
  // The part is set before the model, and both inside one batch, so the renderer has its
  // attachment when the batch ends.
  r->attachPart = part;
  r->setModel(models->model(model));
  go.scene().endBatch();
}

// Effects: particles from data, a sound, gone after `life`.
void defineEffect(engine::Scene& scene, const Models& models, std::string_view name, const char* effect, float life,
                  std::string clip) {
  // The name is copied into a string the function owns, since a string_view could outlive its
  // text. The effect stays a bare pointer, so callers must pass text that lasts, such as a
  // literal.
  scene.templates().define(std::string(name), [name = std::string(name), models, effect, life, clip](engine::Scene& s,
                                                                                                     GameObject* parent) {
    GameObject* go = s.create(name, parent);
    engine::addEffect(*go, *models, effect);
    go->add<DestroyGO>()->destroyTime = life;
    // An empty clip means a silent effect, with no sound source added at all.
    if (!clip.empty()) {
      auto* sound = go->add<engine::SoundSource>();
      sound->clip = clip;
      sound->playOnAwake = true;
    }
    return go;
  });
}

void addCheckpoint(GameObject& tile, std::string_view renderPoint, const LevelDataShooter* levels, const Models& models) {
  GameObject* cp = tile.scene().create("CheckPoint", &tile);
  cp->transform().setLocalPosition({0, kRoadTop, 0});
  // The trigger spans the road's full width of 6. It is 3 high with its centre at 1.5, so it
  // stands on the road from 0 to 3, and it is 0.6 deep, from -0.3 to 0.3 around the line.
  auto* trigger = cp->add<engine::BoxCollider>(Vec3{kRoadWidth, 3, 0.6f}, Vec3{0, 1.5f, 0});
  trigger->setTrigger(true);
  auto* t = cp->add<TriggerCheckPoint>();
  // This is the name of a template from defineRenderPoints, and it decides whether the checkpoint
  // brings a single spawn point or waves.
  t->renderPointPrefabs = std::string(renderPoint);
  t->_levelData = levels;
  // The gate stays when the checkpoint is passed. It stands a little beyond the line, so its near post
  // is not between the running camera and the hero who stops at the line.
  GameObject* gate = tile.scene().create("gate", &tile);
  gate->transform().setLocalPosition({0, kRoadTop, 1});
  engine::showModel(*gate, *models, "checkpoint_gate");
}

void addFinish(GameObject& tile, const Models& models) {
  GameObject* line = tile.scene().create("FinishLine", &tile);
  line->setTag("FinishCube");
  line->transform().setLocalPosition({0, kRoadTop, 0});
  line->add<engine::BoxCollider>(Vec3{kRoadWidth, 3, 0.6f}, Vec3{0, 1.5f, 0})->setTrigger(true);
  auto* finish = line->add<FinishLevelShooter>();
  // The confetti hangs from the finish line at 3 up and 2 beyond it. Particles and sound share one
  // object, so the finish handles both through a single pointer.
  GameObject* confetti = tile.scene().create("confettiBlast", line);
  confetti->transform().setLocalPosition({0, 3, 2});
  engine::addEffect(*confetti, *models, "confetti");
  auto* sound = confetti->add<engine::SoundSource>();
  sound->clip = "finish";
  sound->playOnAwake = true;
  finish->confettiBlast = confetti;
}

void defineTiles(engine::Scene& scene, const Levels& levels, const Models& models) {
  for (const rt::TileKind& kind : rt::kTiles) {
    std::string name(kind.name);
    // The captured name picks both the model and the extras. Each extra is a child of the tile,
    // and a tile whose name matches none of the four tests is just its model.
    scene.templates().define(name, [name, levels, models](engine::Scene& s, GameObject* parent) {
      GameObject* tile = s.create(name, parent);
      engine::showModel(*tile, *models, tileModel(name));
      if (name == rt::kRoadCheckpoint) addCheckpoint(*tile, rt::kRenderPointSpawn, levels.get(), models);
      if (name == rt::kRoadCheckpointWaves) addCheckpoint(*tile, rt::kRenderPointWaves, levels.get(), models);
      if (name == rt::kStartZombiLevel) s.create("ZombiLevel", tile)->add<ZombiLevel>();
      if (name == rt::kFinish) addFinish(*tile, models);
      return tile;
    });
  }
}

void defineRenderPoints(engine::Scene& scene, const Tuning& tuning, const Levels& levels) {
  // The tuning is captured as a handle, so its values are read whenever a spawn point is created
  // and not when the template is defined.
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

GameObject* buildZombie(engine::Scene& s, GameObject* parent, const ZombieDef& def, const LevelDataShooter* levels,
                        const Models& models) {
  GameObject* go = s.create(def.name, parent);
  // Type 3 gets the boss tag, while both tags share the same layer. Code that filters by layer
  // meets bosses and ordinary zombies alike.
  const bool boss = def.zombiType == 3;
  go->setTag(boss ? "BossZombi" : "Zombi");
  go->setLayer(layers::kZombi);
  float k = def.size;
  // The size scales the capsule from the feet up. With a size of 1.5 the radius is 0.75, the
  // height 3 and the centre 1.5, so it spans 0 to 3, and the health bar below hangs at 3.4.
  go->add<engine::CapsuleCollider>(0.5f * k, 2 * k, engine::CapsuleCollider::Axis::Y, Vec3{0, k, 0})->setTrigger(true);
  engine::showModel(*go, *models, def.model);
  ZombiCommon* z = nullptr;
  // zombiId is set just for the tutorial kind. From here on both kinds are filled through their
  // common base, so a field shared by both belongs after this choice.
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
  FillBar* fill = nullptr;
  // The bar and the zombie keep the same fill, so either can change what is shown.
  auto* bar = floatingBar<HealthBarZombi>(*go, "HealthBarZombi", 2 * k + 0.4f, kZombieHealth, fill);
  bar->healthBarFilling = fill;
  z->healthBarFilling = fill;
  return go;
}

void defineZombies(engine::Scene& scene, const Tuning& tuning, const Levels& levels, const Models& models) {
  // Captures the index and the handle, not a reference to the entry. The definition is looked up
  // on creation, so the list must keep its order once the templates exist.
  for (size_t i = 0; i < tuning->zombies.size(); ++i)
    scene.templates().define(tuning->zombies[i].name, [i, tuning, levels, models](engine::Scene& s, GameObject* parent) {
      return buildZombie(s, parent, tuning->zombies[i], levels.get(), models);
    });
}

void defineShots(engine::Scene& scene, const RunData& run, const Levels& levels, const Models& models) {
  // The index is at once the weapon id, the bullet type and the number in the template's name.
  // buildHero uses the same index for the gun that fires it, so reordering the guns has to fit
  // BulletType too.
  for (size_t i = 0; i < run.guns.size(); ++i) {
    const GunDef& gun = run.guns[i];
    auto kind = static_cast<Bullet::BulletType>(i);
    // The gun is captured by value, because the run data comes in as a plain reference that this
    // function does not keep alive.
    scene.templates().define(rt::bullet(static_cast<int>(i)), [gun, kind, levels, models](engine::Scene& s,
                                                                                         GameObject* parent) {
      GameObject* go = s.create("Bullet", parent);
      auto* body = go->add<engine::Rigidbody>();
      // Without gravity the shot does not drop on its way.
      body->setUseGravity(false);
      body->setMass(0.05f);
      go->add<engine::SphereCollider>(0.2f)->setTrigger(true);
      auto* b = go->add<Bullet>();
      b->_levelData = levels.get();
      b->bulletType = kind;
      b->speedBullet = gun.speedBullet;
      b->destroyBullet = gun.destroyBullet;
      engine::showModel(*go, *models, "bullet");
      return go;
    });
  }
  // The flash lasts 0.2 seconds and has no clip, as the shot's sound comes from the source on the
  // gun itself. The other three effects last effectSeconds and bring their own sound.
  defineEffect(scene, models, rt::kMuzzleFlash, "muzzle_flash", 0.2f, {});
  defineEffect(scene, models, rt::kBulletHit, "bullet_hit", run.effectSeconds, "hit");
  defineEffect(scene, models, rt::kZombiDeath, "zombie_death", run.effectSeconds, "zombie-death");
  defineEffect(scene, models, rt::kChestBurst, "chest_burst", run.effectSeconds, "chest-burst");
}

void defineChests(engine::Scene& scene, const Models& models) {
  // One index picks the chest type, the kind's name and the model, so kKinds, ChestType and
  // kChestModels must list the kinds in the same order. kChestModels has 12 entries, and a new
  // kind needs one there as well.
  for (size_t i = 0; i < ChestSpawn::kKinds.size(); ++i) {
    auto type = static_cast<ChestSpawn::ChestType>(i);
    scene.templates().define(rt::chest(ChestSpawn::kKinds[i]), [type, i, models](engine::Scene& s, GameObject* parent) {
      GameObject* go = s.create("Chest", parent);
      auto* c = go->add<ChestSpawn>();
      c->chestType = type;
      c->_destroyEffect = std::string(rt::kChestBurst);
      engine::showModel(*go, *models, kChestModels[i]);
      return go;
    });
  }
}

// The hero: his model, 13 weapon models with their guns in his hand, bars, the plus effect.
PlayerController* buildHero(engine::Scene& scene, const RunData& run, const LevelDataShooter& levels,
                            const Models& models) {
  GameObject* go = scene.create("Player");
  go->setTag("Player");
  go->transform().setPosition({0, kRoadTop, 0});
  // At a height of 3.8 with the centre at 1.9, the capsule runs from the road to 3.8, below the
  // bars at 4.3 and 4.6.
  go->add<engine::CapsuleCollider>(0.6f, 3.8f, engine::CapsuleCollider::Axis::Y, Vec3{0, 1.9f, 0})->setTrigger(true);
  scene.beginBatch();
  engine::showModel(*go, *models, "hero");
  scene.endBatch();
  auto* hero = go->add<PlayerController>();
  hero->_levelData = &levels;
  hero->attackDist = run.attackDist;
  // Fetched after showModel, since nothing else here gives the hero an animator. Taken earlier,
  // the pointer would be missing.
  hero->animationPlay = go->get<engine::Animator>();
  GameObject* arsenal = scene.create("weaponArsenal", go);
  hero->weaponArsenal = arsenal;
  // The index also picks from kWeaponModels, which has 13 entries, so there may be no more than 13
  // guns.
  for (size_t i = 0; i < run.guns.size(); ++i) {
    GameObject* w = scene.create("weapon" + std::to_string(i), arsenal);
    hold(*w, models, kWeaponModels[i], "gunR");
    // The muzzle: before the hand, at the height the bullets fly to the zombies' chests.
    GameObject* muzzle = scene.create("shootPoint", w);
    muzzle->transform().setLocalPosition({0.35f, 2.4f, 1.2f});
    auto* gun = w->add<GunsShooter>();
    gun->_levelData = &levels;
    // Must be the name under which defineShots registered the bullet of this index; both build it
    // with rt::bullet.
    gun->shotPrefab = rt::bullet(static_cast<int>(i));
    gun->shootPoint = muzzle;
    gun->fireRate = run.guns[i].fireRate;
    gun->_shooterEffect = std::string(rt::kMuzzleFlash);
    gun->sound = w->add<engine::SoundSource>();
    gun->sound->clip = shotClip(static_cast<int>(i));
    // Added in index order, so position i in the hero's list is weapon id i.
    hero->weapon.emplace_back(w);
  }
  // One variable serves both bars: the second floatingBar call overwrites it, so the health bar
  // has to take its fill before the armour bar is made. The bars are 0.24 high and 0.3 apart,
  // which leaves a gap of 0.06.
  FillBar* fill = nullptr;
  auto* health = floatingBar<HealthBarPlayer>(*go, "barHealth", 4.3f, kHealth, fill);
  health->healthBarFilling = fill;
  hero->barHealth = &health->gameObject();
  auto* armor = floatingBar<ArmorBarPlayer>(*go, "barArmor", 4.6f, kArmor, fill);
  armor->armorBarFilling = fill;
  hero->barArmor = &armor->gameObject();
  GameObject* plus = scene.create("_plusEffect", go);
  plus->transform().setLocalPosition({0, 0.4f, 0});
  engine::addEffect(*plus, *models, "plus_effect");
  hero->_plusEffect = plus;
  return hero;
}

}  // namespace

RunWidgets buildRun(engine::Scene& scene, GameObject& canvas, const Tuning& tuning, const Levels& levelsData,
                    const Models& models) {
  RunWidgets w;
  const RunData& run = *tuning;
  const LevelDataShooter& levels = *levelsData;
  // The templates come before any object of the run, because the manager lays the track from them.
  defineTiles(scene, levelsData, models);
  defineRenderPoints(scene, tuning, levelsData);
  defineZombies(scene, tuning, levelsData, models);
  defineShots(scene, run, levelsData, models);
  defineChests(scene, models);

  // First, so the level is settled (and the track laid) before anyone else reads it.
  GameObject* manager = scene.create("Run");
  w.manager = manager->add<GameManagerShooter>();
  w.manager->_levelData = &levels;
  manager->add<RunFeedback>()->sound = manager->add<engine::SoundSource>();

  w.hero = buildHero(scene, run, levels, models);

  GameObject* cam = scene.create("Main Camera");
  cam->setTag("MainCamera");
  auto* camera = cam->add<engine::Camera>();
  // The camera draws from kRunBottom to the top of the window. If kRunBottom were 0.55, the
  // viewport would start at 0.55 and be 0.45 high.
  camera->viewport = {0, kRunBottom, 1, 1 - kRunBottom};
  camera->fieldOfView = 60;
  // Starts in the waiting pose that CameraControl defines, measured from the hero, so the hero
  // must exist by now. Without this the camera would begin at the scene's origin.
  cam->transform().setPosition(w.hero->transform().position() + CameraControl::kWaiting.offset);
  cam->transform().setEulerAngles(CameraControl::kWaiting.rotation);
  cam->add<CameraControl>()->camPositionSpeed = run.camPositionSpeed;

  // Comes last, so that the widgets receive w with the manager and the hero already set.
  buildRunWidgets(canvas, levels, w);
  return w;
}

}  // namespace game::layout
