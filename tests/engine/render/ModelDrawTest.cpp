/*
 * Pixel tests of how models, their shadows and particles appear in a software-drawn frame. The
 * fixture holds one scene with a camera and a floor; a test loads its models from JSON text,
 * places them, draws into a 400 by 400 target and reads back the pixel where a world point should
 * show. Models have to be loaded before they are placed, because placing looks them up in the
 * fixture's library. The colour checks are loose, since lighting changes a face's brightness but
 * should leave its hue recognisable.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/ModelRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/render/SoftwareTarget.h"

using namespace engine;

namespace {

constexpr int kW = 400, kH = 400;

// A camera behind and above the origin, as the run sees its hero; a grey floor under everything.
struct ModelDraw : ::testing::Test {
  Scene scene;
  Camera* cam = nullptr;
  ModelLibrary library;

  void SetUp() override {
    GameObject* c = scene.create("Camera");
    c->transform().setPosition({0, 6, -8});
    c->transform().setEulerAngles({30, 0, 0});
    cam = c->add<Camera>();
    Camera::setScreenSize(scene, kW, kH);
    GameObject* floor = scene.create("Floor");
    floor->transform().setLocalScale({4, 1, 4});
    MeshRenderer* m = floor->add<MeshRenderer>();
    m->primitive = PrimitiveType::Plane;
    m->color = {0.5f, 0.5f, 0.5f, 1};
    m->ground = true;
  }
  // Replaces the fixture's library with the one built from src. ASSERT_TRUE returns from this
  // helper only, so after a load error the test goes on with the library it had, the failure
  // already recorded with the first message.
  void use(ModelSources src) {
    ModelLibraryResult r = loadModelLibrary(src);
    ASSERT_TRUE(r.ok()) << r.errors.front();
    library = r.library;
  }
  GameObject* place(const char* model, Vec3 at) {
    GameObject* go = scene.create(model);
    go->transform().setPosition(at);
    showModel(*go, library, model);
    return go;
  }
  // The pixel (top-left origin) where a world point appears, through the camera's own mapping.
  SDL_Color seen(const SoftwareTarget& t, Vec3 world) const {
    Vec3 s = cam->worldToScreenPoint(world);
    // Screen points count up from the bottom and pixel rows down from the top: a point at height 0
    // is row 399. Nothing here clamps the result, so the world point must lie in view.
    return t.pixel(static_cast<int>(std::lround(s.x)), kH - 1 - static_cast<int>(std::lround(s.y)));
  }
  void draw(SoftwareTarget& t) {
    WorldRenderer world;
    world.draw(t.renderer, scene, viewOf(*cam, kW, kH));
  }
};

int brightness(SDL_Color c) { return c.r + c.g + c.b; }
bool redish(SDL_Color c) { return c.r > 80 && c.g < 40 && c.b < 40; }
bool greenish(SDL_Color c) { return c.g > 80 && c.r < 40 && c.b < 40; }

}  // namespace

TEST_F(ModelDraw, AModelShowsItsColoursOverItsSoftShadow) {
  use({{{"post", R"({"shadow": 0.8, "parts": [{"name": "p", "size": [0.6, 1.8, 0.6], "offset": [0, 0.9, 0], "color": "#ff0000"}]})"}}, {}, {}});
  GameObject* post = place("post", {0, 0, 0});
  SoftwareTarget t(kW, kH);
  draw(t);
  EXPECT_TRUE(redish(seen(t, {0, 0.9f, 0})));
  // The post reaches to x = 0.3 and the shadow to 0.8, so 0.38 lies just outside the post, 0.7
  // near the shadow's rim, and 1.2 and 2.5 on bare floor.
  int open = brightness(seen(t, {2.5f, 0, 0}));
  int outer = brightness(seen(t, {0.7f, 0, 0}));   // under the outer ring only
  int inner = brightness(seen(t, {0.38f, 0, 0}));  // under the inner ring, darker
  EXPECT_LT(outer, open - 20);
  EXPECT_LT(inner, outer - 20);
  EXPECT_EQ(brightness(seen(t, {1.2f, 0, 0})), open);  // the shadow ends at its radius

  post->get<ModelRenderer>()->tint = Color::clear();  // a tint of no alpha hides the model, not its shadow
  SoftwareTarget again(kW, kH);
  draw(again);
  EXPECT_FALSE(redish(seen(again, {0, 0.9f, 0})));
}

TEST_F(ModelDraw, ASmallThingStandingOnALongWallIsNotHiddenByIt) {
  use({{{"wall", R"({"parts": [{"name": "w", "size": [1, 1, 16], "offset": [0, 0.5, 0], "color": "#4060a0"}]})"},
        {"crate", R"({"parts": [{"name": "c", "size": [0.5, 0.5, 0.5], "offset": [0, 0.25, 0], "color": "#00ff00"}]})"}},
       {},
       {}});
  place("wall", {0, 0, 4});
  // The wall runs from z = -4 to 12 with its centre at 4. Two crates stand nearer than that centre
  // and two beyond it; ordering the wall by one centre depth would let it paint over the far two.
  for (float z : {-2.f, 1.f, 6.f, 9.f}) place("crate", {0, 1, z});
  SoftwareTarget t(kW, kH);
  draw(t);
  for (float z : {-2.f, 1.f, 6.f, 9.f}) EXPECT_TRUE(greenish(seen(t, {0, 1.3f, z}))) << "crate at z " << z;
}

TEST_F(ModelDraw, ParticlesDrawInTheWorldAndOverTheInterface) {
  // No speed and a lifetime of 5 keep both bursts on their spot and alive through the single step
  // of 0.02 below.
  use({{},
       {},
       {{"glow", R"({"burst": 6, "speed": 0, "lifetime": 5, "size": 0.6, "colors": ["#ffff00"]})"},
        {"sparkle", R"({"space": "screen", "burst": 6, "speed": 0, "lifetime": 5, "size": 50, "colors": ["#00ffff"]})"}}});
  ASSERT_TRUE(spawnEffect(scene, library, "glow", {1, 1, 2}));
  UiSystem& ui = scene.system<UiSystem>();
  ui.setScreenSize(kW, kH);
  GameObject* canvas = scene.create("Canvas");
  canvas->add<Canvas>()->setReferenceResolution({kW, kH});
  GameObject* spot = scene.create("Spot", canvas);
  RectTransform::of(*spot).set({.anchorMin = {0, 0}, .anchorMax = {0, 0}, .anchoredPosition = {100, 300}, .sizeDelta = {40, 40}});
  addEffect(*spot, library, "sparkle");
  ui.layout();
  scene.step(0.02f);

  SoftwareTarget t(kW, kH);
  Renderer renderer(t.renderer);
  renderer.sky = false;
  renderer.drawFrame(scene, kW, kH);
  SDL_Color world = seen(t, {1, 1, 2});
  EXPECT_TRUE(world.r > 200 && world.g > 200 && world.b < 60);
  SDL_Color over = t.pixel(100, kH - 300);  // canvas units from the bottom-left, here one per pixel
  EXPECT_TRUE(over.g > 200 && over.b > 200 && over.r < 60);
}

TEST_F(ModelDraw, WritingIntoTheSurfaceDrawsWhatTheRendererDraws) {
  use({{{"post", R"({"shadow": 0.8, "parts": [{"name": "p", "shape": "cylinder", "size": [0.6, 1.8, 0.6], "offset": [0, 0.9, 0], "color": "#ff0000"}]})"},
        {"wall", R"({"parts": [{"name": "w", "size": [1, 1, 16], "offset": [0, 0.5, 0], "color": "#4060a0"}]})"}},
       {},
       {}});
  place("wall", {-1.5f, 0, 4});
  // The wall spans x from -2 to -1, so the post at -1 stands partly inside it, and the two ways of
  // drawing must also agree where shapes cut into each other.
  for (float x : {-1.f, 0.5f, 2.f}) place("post", {x, 0, 1});
  SoftwareTarget viaRenderer(kW, kH), direct(kW, kH);
  WorldRenderer world;
  world.background = {0.2f, 0.25f, 0.3f, 1};
  world.draw(viaRenderer.renderer, scene, viewOf(*cam, kW, kH));
  world.setSoftwareTarget(direct.surface);
  world.draw(direct.renderer, scene, viewOf(*cam, kW, kH));
  // SDL may hold its draw commands back; flushing puts them on the surface before the pixels are
  // read.
  SDL_RenderFlush(direct.renderer);
  int differ = 0, shaded = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      SDL_Color a = viaRenderer.pixel(x, y), b = direct.pixel(x, y);
      // The sums bind tighter than the comparisons, so both counters gain 1 or 0 per pixel: a
      // difference of 12 over the three channels together is still accepted.
      differ += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 12;
      shaded += brightness(b) < brightness(seen(direct, {3.5f, 0, -1})) - 20 && !redish(b);
    }
  EXPECT_LT(differ, kW * kH / 100);  // edge pixels at most
  EXPECT_GT(shaded, 200);            // the shadows, blended, are there
}

TEST_F(ModelDraw, ASignOnAFaceIsDrawnAfterTheFace) {
  // A long board facing the camera with a thin red sign low on its face: by centres alone the board's
  // upper triangles would sort nearer than the sign and cover it.
  use({{{"board", R"({"parts": [{"name": "b", "size": [6, 1.5, 0.2], "offset": [0, 0.75, 0], "color": "#4060a0"},
                                 {"name": "sign", "size": [0.5, 0.3, 0.02], "pivot": [0.6, 0.25, -0.11], "color": "#ff0000", "bias": 0.3}]})"}},
       {},
       {}});
  place("board", {0, 0, 3});
  SoftwareTarget t(kW, kH);
  draw(t);
  // The board's face is at z = 3 - 0.1 = 2.9 and the sign's front at 3 - 0.11 - 0.01 = 2.88, the
  // point looked at here.
  EXPECT_TRUE(redish(seen(t, {0.6f, 0.25f, 2.88f})));
}

TEST_F(ModelDraw, ASecondRendererDrawsAModelWhereItHasMovedTo) {
  use({{{"post", R"({"parts": [{"name": "p", "size": [0.6, 1.8, 0.6], "offset": [0, 0.9, 0], "color": "#ff0000"}]})"}}, {}, {}});
  GameObject* post = place("post", {0, 0, 0});
  SoftwareTarget first(kW, kH);
  draw(first);  // each draw() is a renderer of its own, as each screenshot is
  ASSERT_TRUE(redish(seen(first, {0, 0.9f, 0})));
  // Moving by 2.5 takes the post, 0.6 wide, clear of its old place, so a position kept from the
  // first draw would show as red at the origin.
  post->transform().setPosition({2.5f, 0, 0});
  SoftwareTarget second(kW, kH);
  draw(second);
  EXPECT_TRUE(redish(seen(second, {2.5f, 0.9f, 0})));
  EXPECT_FALSE(redish(seen(second, {0, 0.9f, 0})));
}
