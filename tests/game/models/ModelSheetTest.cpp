// The model viewer: a contact sheet per model in test-output/models/, drawn on the software renderer
// as the run shows it. A character gets a row per clip at three moments; a prop three views. The
// checks: every cell shows its model, and every looping clip moves it.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenEffects.h"
#include "engine/render/WorldRenderer.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/render/SoftwareTarget.h"
#include "tests/support/BusyRun.h"

using namespace engine;

namespace {

// The size of one cell in pixels. The viewport, the counted area and the comparison of cells all
// work from it, so a sheet of three columns is 720 wide.
constexpr int kCellW = 240, kCellH = 300;
// Both the background that is drawn and the colour that drawCell leaves out of its count, so the
// two cannot drift apart.
const Color kSky{0.2f, 0.25f, 0.34f, 1};

std::filesystem::path outDir() {
  auto dir = std::filesystem::path(CHESTFALL_TEST_OUTPUT_DIR) / "models";
  std::filesystem::create_directories(dir);
  return dir;
}

// What one cell shows. The defaults give the rest pose with an empty hand, from the angle of the
// run's camera.
struct Cell {
  std::string state;  // empty: at rest
  float moment = 0;   // seconds into the state
  Vec3 euler{25, -68, 0};
  std::string held;   // a gun in the hand
};

// Draws one cell; returns how many of its pixels are not the sky.
int drawCell(SoftwareTarget& t, int col, int row, const std::string& model, const Cell& c) {
  const ModelLibrary& lib = support::gameModels();
  Scene scene;
  GameObject* floor = scene.create("floor");
  floor->transform().setLocalScale({3, 1, 3});
  MeshRenderer* m = floor->add<MeshRenderer>();
  m->primitive = PrimitiveType::Plane;
  m->color = {0.42f, 0.5f, 0.36f, 1};
  m->ground = true;
  GameObject* go = scene.create(model);
  ModelRenderer* r = showModel(*go, lib, model);
  if (!c.held.empty()) {
    // The gun is a child object with a renderer of its own, tied to the character's part gunR, so
    // it follows the hand through the clip.
    GameObject* gun = scene.create("gun", go);
    ModelRenderer* g = gun->add<ModelRenderer>();
    g->attachPart = "gunR";
    g->setModel(lib.model(c.held));
  }
  if (!c.state.empty()) {
    go->get<Animator>()->play(c.state);
    // Steps by at most 1/30 s and shortens the last step to land on the moment: 0.05 s takes one
    // step of 0.033 and one of 0.017. The 1e-4 keeps a rounding remainder from adding a tiny extra
    // step.
    for (float t0 = 0; t0 + 1e-4f < c.moment; t0 += 1.f / 30) scene.step(std::min(1.f / 30, c.moment - t0));
  }
  const ModelDef& def = *r->model();
  WorldView view;
  view.rotation = Quat::euler(c.euler);
  view.fieldOfView = 40;
  // Bounds leave room for clips to swing limbs out; a prop needs none.
  const float radius = def.boundsRadius / (def.clips.empty() ? 1.5f : 1.f);
  // The 20 is half of the field of view above, so the two change together. For bounds of 1.5, a
  // prop counts as radius 1 and is seen from 1 / tan 20° * 1.05 = 2.9 away; a character keeps 1.5
  // and is seen from 1.5 / tan 20° * 0.85 = 3.5.
  float dist = radius / std::tan(20 * kDegToRad) * (def.clips.empty() ? 1.05f : 0.85f);
  // Backs away from the middle of the bounds along the view's own forward direction, so the model
  // stays centred whatever angle the cell asks for.
  view.position = def.boundsCentre - view.rotation * Vec3::forward() * dist;
  view.viewport = {static_cast<float>(col * kCellW), static_cast<float>(row * kCellH), kCellW, kCellH};
  WorldRenderer world;
  world.setSoftwareTarget(t.surface);  // as screenshots draw
  world.background = kSky;
  world.draw(t.renderer, scene, view);
  return t.count(col * kCellW, row * kCellH, (col + 1) * kCellW, (row + 1) * kCellH,
                 [](SDL_Color p) { return !near(p, kSky, 2); });
}

// Pixels that differ between two cells of a row.
int changed(const SoftwareTarget& t, int row, int a, int b) {
  int n = 0;
  for (int y = row * kCellH; y < (row + 1) * kCellH; ++y)
    for (int x = 0; x < kCellW; ++x) {
      SDL_Color p = t.pixel(a * kCellW + x, y), q = t.pixel(b * kCellW + x, y);
      // Adds one when the three channels together differ by more than 30: differences of 10, 10
      // and 10 do not count, 11, 10 and 10 do. Small shifts in shading are left out this way.
      n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30;
    }
  return n;
}

void save(const SoftwareTarget& t, const std::string& name) {
  EXPECT_EQ(IMG_SavePNG(t.surface, (outDir() / (name + ".png")).string().c_str()), 0) << name;
}

}  // namespace

// A model with clips is treated as a character and gets a row per clip; one without gets a single
// row. The checks only record failures, so the sheet is still saved for looking at when one of
// them fails.
TEST(ModelSheets, EveryModelShowsInEachStateAndItsLoopsMove) {
  const ModelLibrary& lib = support::gameModels();
  for (const auto& [name, model] : lib.models) {
    const bool character = !model->clips.empty();
    const int rows = character ? static_cast<int>(model->clips.size()) : 1;
    SoftwareTarget t(3 * kCellW, rows * kCellH);
    for (int row = 0; row < rows; ++row) {
      for (int col = 0; col < 3; ++col) {
        Cell c;
        if (character) {
          const Clip& clip = model->clips[static_cast<size_t>(row)];
          c.state = clip.name;
          // A loop is shown at 15, 45 and 75 % of its length, inside one cycle. A clip played once
          // is shown at 35, 70 and 105 %, so its last cell lies past the end and shows the pose it
          // holds.
          c.moment = clip.length * (clip.loop ? 0.15f + 0.3f * static_cast<float>(col) : 0.35f * static_cast<float>(col + 1));
          // Zombies walk at the hero: the run's camera sees their fronts.
          if (name.rfind("zombie_", 0) == 0) c.euler = {25, 112, 0};
        } else {
          const Vec3 views[] = {{25, -68, 0}, {20, 180, 0}, {70, -30, 0}};  // the run's camera, the front, above
          c.euler = views[col];
        }
        EXPECT_GT(drawCell(t, col, row, name, c), 300) << name << " " << c.state << " cell " << col;
      }
      // Compares the cells at 15 % and 45 % of the cycle. Clips that play once are not held to
      // this.
      if (character && model->clips[static_cast<size_t>(row)].loop) {
        EXPECT_GT(changed(t, row, 0, 1), 100) << name << " " << model->clips[static_cast<size_t>(row)].name
                                              << " does not move";
      }
    }
    save(t, name);
  }
}

// A row per effect at three moments of its life, seen from the run's camera 6 m away; the screen-space
// ones over a canvas. Every effect shows at its start, and a burst goes once its particles have.
TEST(ModelSheets, EveryEffectShowsAndABurstGoesWithItsLastParticle) {
  const ModelLibrary& lib = support::gameModels();
  const int rows = static_cast<int>(lib.effects.size());
  SoftwareTarget t(3 * kCellW, rows * kCellH);
  int row = 0;
  for (const auto& [name, def] : lib.effects) {
    // The latest moment a particle can still be alive: one emitted at the very end that lives
    // longest. With a duration of 1 s and lifetimes up to 0.5 s this is 1.5 s, and the three cells
    // show 0.12, 0.495 and 0.87 s.
    const float life = def->duration + def->lifetime.max;
    for (int col = 0; col < 3; ++col) {
      Scene scene;
      const float moment = life * (0.08f + 0.25f * static_cast<float>(col));
      SDL_Rect cell{col * kCellW, row * kCellH, kCellW, kCellH};
      // These are kSky's channels times 255. The cell is filled by hand because the screen-space
      // branch draws no world background.
      SDL_SetRenderDrawColor(t.renderer, 51, 64, 87, 255);
      SDL_RenderFillRect(t.renderer, &cell);
      int shown = 0;
      if (def->space == EffectDef::Space::World) {
        spawnEffect(scene, lib, name, {0, 0, 0}, Quat::euler(-60, 0, 0));  // up and a little ahead
        for (float t0 = 0; t0 < moment; t0 += 1.f / 60) scene.step(1.f / 60);
        WorldView view;
        view.rotation = Quat::euler(25, -68, 0);
        view.position = Vec3{0, 1.5f, 0} - view.rotation * Vec3::forward() * 9.f;
        view.viewport = {static_cast<float>(cell.x), static_cast<float>(cell.y), kCellW, kCellH};
        WorldRenderer world;
        world.setSoftwareTarget(t.surface);
        // The scene holds nothing but the effect, so the number that draw returns comes from it
        // alone.
        shown = static_cast<int>(world.draw(t.renderer, scene, view));
        // Carries the last column's scene on from its moment to just past the end of life. By then
        // the effect must have removed its own object, which leaves the scene without roots. A
        // looping effect has no such end and is left out.
        if (col == 2 && !def->loop) {
          for (float t0 = moment; t0 < life + 0.1f; t0 += 1.f / 60) scene.step(1.f / 60);
          EXPECT_TRUE(scene.roots().empty()) << name << " outlived its particles";
        }
      } else {
        scene.system<UiSystem>().setScreenSize(kCellW, kCellH);
        GameObject* canvas = scene.create("Canvas");
        canvas->add<Canvas>()->setReferenceResolution({1080, 1920});
        GameObject* spot = scene.create("spot", canvas);
        RectTransform::of(*spot).fillParent();
        addEffect(*spot, lib, name);
        scene.system<UiSystem>().layout();
        for (float t0 = 0; t0 < moment; t0 += 1.f / 60) scene.step(1.f / 60);
        SDL_Rect vp = cell;
        // Screen effects are drawn from the canvas's own origin, so the viewport moves that origin
        // to the cell. It is reset afterwards, or the next cell's fill would be shifted and
        // clipped by it.
        SDL_RenderSetViewport(t.renderer, &vp);
        std::vector<SDL_Vertex> scratch;
        shown = static_cast<int>(drawScreenEffects(t.renderer, scene, kCellH, scratch));
        SDL_RenderSetViewport(t.renderer, nullptr);
      }
      // Only the first column must show something; at the later moments a short burst may already
      // have thinned out.
      if (col == 0) {
        EXPECT_GT(shown, 3) << name << " shows nothing at its start";
      }
    }
    ++row;
  }
  // SDL may still be holding queued draws, while save reads the surface directly, so they have to
  // be carried out first.
  SDL_RenderFlush(t.renderer);
  save(t, "effects");
}

TEST(ModelSheets, TheHeroHoldsEachGunInHisHand) {
  const char* guns[] = {"weapon_pistol", "weapon_revolver_snub", "weapon_revolver", "weapon_shotgun_sawed",
                        "weapon_submachine_gun", "weapon_rifle_assault_1", "weapon_shotgun",
                        "weapon_rifle_assault_2", "weapon_rifle_assault_3", "weapon_rifle_assault_4",
                        "weapon_sniper_mil", "weapon_sniper_lite", "weapon_machine_gun"};
  SoftwareTarget t(3 * kCellW, 5 * kCellH);
  SoftwareTarget bare(kCellW, kCellH);
  // The baseline: the same hero, clip, moment, camera and floor with an empty hand, so that any
  // extra pixels in a later cell come from the gun.
  const int without = drawCell(bare, 0, 0, "hero", {"Gunplay", 0.5f, {10, -90, 0}, ""});
  for (int i = 0; i < 13; ++i) {
    const char* state = i < 5 ? "Shooting" : i == 6 || i == 3 ? "Shotgun" : "Gunplay";
    int shown = drawCell(t, i % 3, i / 3, "hero", {state, 0.5f, {10, -90, 0}, guns[i]});
    // Guns 5 and 7 to 12 are shown in Gunplay, the pose of the baseline, and only these can be
    // compared with it. The others are drawn for the sheet alone.
    if (std::string(state) == "Gunplay") {
      EXPECT_GT(shown, without + 40) << guns[i] << " is not seen in the hand";
    }
  }
  save(t, "hero_weapons");
}

TEST(ModelSheets, ABusyRunAsThePlayerSeesIt) {
  Scene scene;
  support::BusyRun run(scene, support::gameModels());
  // Lets the run move for 12 / 60 = 0.2 s before its picture is taken.
  for (int i = 0; i < 12; ++i) run.step(1.f / 60);
  SoftwareTarget t(1080, 1920);
  Renderer renderer(t.renderer);
  renderer.world().setSoftwareTarget(t.surface);
  Camera::setScreenSize(scene, 1080, 1920);
  renderer.drawFrame(scene, 1080, 1920);
  EXPECT_GT(renderer.stats().triangles, 3000u);
  save(t, "busy_run");
}
