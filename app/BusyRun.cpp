/*
 * Builds a fixed, crowded scene and uses it to exercise the renderer. The constructor places
 * everything around one point on the road and starts the walking and shooting animations; step
 * then keeps bullets and effects going without end. warmUpDrawing builds such a scene for a single
 * frame, draws it into a temporary texture and puts the renderer's targets back as they were.
 */
#include "app/BusyRun.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/ModelRenderer.h"
#include "engine/render/Renderer.h"

namespace app {

using namespace engine;

namespace {

// The gate, zombies, bullets, effects and camera are placed relative to this, so the group moves
// as one. The road does not follow: its tiles stand at 24 + 18 * i, from 24 to 222, with the
// finish at 240.
constexpr float kHeroZ = 96;
const char* kRoads[] = {"road_city", "road_works", "road_wreck"};
const char* kZombieModels[] = {"zombie_medium", "zombie_small", "zombie_medium", "zombie_big", "zombie_medium"};

GameObject* showing(Scene& scene, const ModelLibrary& lib, const std::string& model, Vec3 at, float yaw = 0) {
  GameObject* go = scene.create(model);
  go->transform().setPosition(at);
  go->transform().setEulerAngles({0, yaw, 0});
  showModel(*go, lib, model);
  return go;
}

}  // namespace

BusyRun::BusyRun(Scene& s, const ModelLibrary& lib) : scene(s) {
  scene.beginBatch();
  showing(scene, lib, "track_start", {0, 0, 6});
  for (int i = 0; i < kTiles; ++i) showing(scene, lib, kRoads[i % 3], {0, 0, 24.f + 18.f * static_cast<float>(i)});
  showing(scene, lib, "track_finish", {0, 0, 24.f + 18.f * kTiles});
  showing(scene, lib, "checkpoint_gate", {0, 0, kHeroZ + 1});

  GameObject* hero = showing(scene, lib, "hero", {0, 0, kHeroZ});
  hero->setTag("Player");
  GameObject* gun = scene.create("weapon_rifle_assault_1", hero);
  ModelRenderer* held = gun->add<ModelRenderer>();
  held->attachPart = "gunR";
  held->setModel(lib.model("weapon_rifle_assault_1"));

  // Six columns and five rows, with odd indexes 0.8 further back to break up the lines. Index 7 is
  // column 1, row 1: x = -4 + 1.6 = -2.4 and z = 96 + 7 + 2.6 + 0.8 = 106.4. The last index is the
  // boss.
  for (int i = 0; i < kZombies; ++i) {
    float x = -4.f + static_cast<float>(i % 6) * 1.6f;
    float z = kHeroZ + 7.f + static_cast<float>(i / 6) * 2.6f + static_cast<float>(i % 2) * 0.8f;
    const char* model = i == kZombies - 1 ? "zombie_boss" : kZombieModels[i % 5];
    GameObject* z0 = showing(scene, lib, model, {x, 0, z}, 180);
    z0->setTag("Zombi");
    zombies.push_back(z0);
  }
  for (int i = 0; i < kBullets; ++i) {
    float x = -3.f + static_cast<float>(i % 8) * 0.8f;
    float z = kHeroZ + 1.2f + static_cast<float>(i / 8) * 1.2f;
    bullets.push_back(showing(scene, lib, "bullet", {x, 2.2f, z}));
  }
  // fx and at are read by the same index, so an effect and its position must be added together,
  // along with kEffects.
  const char* fx[kEffects] = {"muzzle_flash", "bullet_hit", "bullet_hit", "zombie_death", "chest_burst", "plus_effect"};
  const Vec3 at[kEffects] = {{0.6f, 2.4f, kHeroZ + 1.4f}, {-1.5f, 4.2f, kHeroZ + 7}, {2.f, 4.2f, kHeroZ + 8},
                             {0.5f, 3.54f, kHeroZ + 10}, {-2.5f, 2.54f, kHeroZ + 9}, {0, 0.4f, kHeroZ}};
  for (int i = 0; i < kEffects; ++i) {
    GameObject* go = scene.create(fx[i]);
    go->transform().setPosition(at[i]);
    effects.push_back(addEffect(*go, lib, fx[i]));
  }

  GameObject* cam = scene.create("Main Camera");
  cam->setTag("MainCamera");
  cam->transform().setPosition(Vec3{0, 0, kHeroZ} + Vec3{13, 5.3f, -2.42f});
  cam->transform().setEulerAngles({25, -68, 0});
  cam->add<Camera>()->viewport = {0, 0.55f, 1, 0.45f};
  scene.endBatch();

  // The animators are used without a null check, so the hero's model and the zombie models, the
  // boss included, must come with one.
  hero->get<Animator>()->play("Gunplay");
  for (GameObject* z : zombies) z->get<Animator>()->play("Zombie_Walk");
}

void BusyRun::step(float dt) {
  for (GameObject* b : bullets) {
    Vec3 p = b->transform().position();
    p.z += 30 * dt;
    // Five rows 1.2 apart fill exactly the 6 units of the loop, so the spacing survives the wrap:
    // a bullet reaching 103.3 returns to 97.3. One subtraction is enough while 30 * dt is at most
    // 6, that is, for steps up to 0.2 s.
    if (p.z > kHeroZ + 7) p.z -= 6;  // from the gun to the front row, again and again
    b->transform().setPosition(p);
  }
  for (ParticleEffect* e : effects)
    if (!e->isPlaying()) e->play();
  scene.step(dt);
}

void warmUpDrawing(Renderer& renderer, Scene& shown, const ModelLibrary& models, int width, int height) {
  SDL_Renderer* sdl = renderer.sdl();
  SDL_Texture* target = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!target) return;  // the first busy frames size the buffers instead
  // Null here means the window itself, and passing null back later selects it again.
  SDL_Texture* before = SDL_GetRenderTarget(sdl);
  // Triangles written straight into the screen's surface would show: these go through the texture.
  SDL_Surface* direct = renderer.world().softwareTarget();
  renderer.world().setSoftwareTarget(nullptr);
  if (SDL_SetRenderTarget(sdl, target) == 0) {
    // Declared before run, which keeps a reference to it, and closed with this block before the
    // texture is destroyed.
    Scene scene;
    BusyRun run(scene, models);
    Camera::setScreenSize(scene, width, height);
    run.step(1.f / 60);
    renderer.drawWorld(scene, width, height);
    renderer.drawInterface(shown, width, height);
    // One batch, as a frame is: the driver meets the whole of it at once.
    SDL_RenderFlush(sdl);
    SDL_SetRenderTarget(sdl, before);
  }
  // Outside the test, so the surface is put back even when the texture could not be made the
  // target.
  renderer.world().setSoftwareTarget(direct);
  SDL_DestroyTexture(target);
}

}  // namespace app
