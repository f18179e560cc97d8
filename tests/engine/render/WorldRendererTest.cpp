/*
 * Draws small scenes with WorldRenderer into memory and judges the picture by its pixels. The
 * tests build their scene with shape(), take a view from lookingForward(), call draw() and then
 * sample or count pixels by colour class. Expected positions follow from the projection: in a 200
 * pixel high view, one unit at depth d covers about 173 / d pixels.
 */
#include "engine/render/WorldRenderer.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "tests/engine/render/SoftwareTarget.h"

using namespace engine;

namespace {

MeshRenderer* shape(Scene& scene, PrimitiveType type, Vec3 at, Color color, Vec3 size = Vec3::one()) {
  GameObject* go = scene.create("Shape");
  go->transform().setPosition(at);
  go->transform().setLocalScale(size);
  MeshRenderer* m = go->add<MeshRenderer>();
  m->primitive = type;
  m->color = color;
  return m;
}

// Only the viewport is set; the tests count on the view's defaults, which look along +z from the
// origin.
WorldView lookingForward(float w, float h) {
  WorldView v;
  v.viewport = {0, 0, w, h};
  return v;
}

bool lit(SDL_Color p) { return p.r > 10 || p.g > 10 || p.b > 10; }
// Red and blue are compared as a ratio, so a darkened face still passes while white and grey fail.
// Green is ignored.
bool reddish(SDL_Color p) { return p.r > 40 && p.r > 2 * p.b; }
bool bluish(SDL_Color p) { return p.b > 40 && p.b > 2 * p.r; }

}  // namespace

TEST(WorldRenderer, BoxDrawsWhereTheViewProjectsIt) {
  Scene scene;
  // 1.5 to the right at depth 5: x = 100 + 100 * 1.5 * cot(30°) / 5 ≈ 152 in a 200×200 view.
  shape(scene, PrimitiveType::Box, {1.5f, 0, 5}, {1, 0, 0, 1});
  SoftwareTarget t(200, 200);
  WorldRenderer world;
  EXPECT_GT(world.draw(t.renderer, scene, lookingForward(200, 200)), 0u);
  EXPECT_TRUE(reddish(t.pixel(152, 100)));
  EXPECT_FALSE(lit(t.pixel(100, 100)));
  // The mirror image of x = 152, which would light up if the x axis were flipped.
  EXPECT_FALSE(lit(t.pixel(48, 100)));
  // The box is one unit: about 35 px wide at that depth.
  int row = t.count(0, 100, 200, 101, reddish);
  // The front face, at depth 4.5, is about 38 px wide; the upper bound leaves room for the side
  // face that shows next to it.
  EXPECT_GT(row, 28);
  EXPECT_LT(row, 48);
}

TEST(WorldRenderer, ViewportPlacesTheWorldAndClipsToIt) {
  Scene scene;
  shape(scene, PrimitiveType::Sphere, {0, 0, 4}, {0, 0, 1, 1}, {3, 3, 3});
  SoftwareTarget t(200, 300);
  WorldRenderer world;
  WorldView v = lookingForward(200, 100);
  // The view now covers rows 50 to 149 of the 300, with its centre on row 100.
  v.viewport.y = 50;
  world.draw(t.renderer, scene, v);
  EXPECT_TRUE(bluish(t.pixel(100, 100)));
  EXPECT_EQ(t.count(0, 0, 200, 50, lit), 0);
  EXPECT_EQ(t.count(0, 150, 200, 300, lit), 0);
}

TEST(WorldRenderer, NearerShapesCoverFartherOnesAndGroundGoesFirst) {
  Scene scene;
  shape(scene, PrimitiveType::Box, {0, 0, 8}, {0, 0, 1, 1}, {3, 3, 1});  // far, created first
  shape(scene, PrimitiveType::Capsule, {0, 0, 4}, {1, 0, 0, 1});
  // A big floor that reaches behind the camera: cut at the near plane, drawn before the rest.
  MeshRenderer* floor = shape(scene, PrimitiveType::Plane, {0, -0.5f, 10}, {0, 1, 0, 1}, {4, 1, 4});
  // Created last, so creation order alone would not put it first.
  floor->ground = true;
  SoftwareTarget t(200, 200);
  WorldRenderer world;
  world.draw(t.renderer, scene, lookingForward(200, 200));
  EXPECT_TRUE(reddish(t.pixel(100, 100)));
  // Past the capsule's edge but still on the box, whose front face at depth 7.5 reaches 1.5 * 173
  // / 7.5 ≈ 35 px from the centre.
  EXPECT_TRUE(bluish(t.pixel(100 + 25, 100)));
  EXPECT_GT(t.count(0, 190, 200, 200, [](SDL_Color p) { return p.g > 40 && p.r < 20; }), 150);
}

TEST(WorldRenderer, ShapesBehindTheViewOrSwitchedOffDrawNothing) {
  Scene scene;
  shape(scene, PrimitiveType::Cylinder, {0, 0, -5}, {1, 1, 1, 1});
  MeshRenderer* off = shape(scene, PrimitiveType::Box, {0, 0, 5}, {1, 1, 1, 1});
  off->gameObject().setActive(false);
  SoftwareTarget t(100, 100);
  WorldRenderer world;
  EXPECT_EQ(world.draw(t.renderer, scene, lookingForward(100, 100)), 0u);
  EXPECT_EQ(t.countAll(lit), 0);
  off->gameObject().setActive(true);
  // The same box draws now, so the zero above came from its being switched off.
  EXPECT_GT(world.draw(t.renderer, scene, lookingForward(100, 100)), 0u);
}

TEST(WorldRenderer, FacesTurnedToTheLightAreBrighter) {
  Scene scene;
  shape(scene, PrimitiveType::Box, {0, 0, 3}, {1, 1, 1, 1});
  SoftwareTarget t(200, 200);
  WorldRenderer world;
  world.light.direction = Vec3{0, 0, 1};  // shining along the view: the front face is fully lit
  world.draw(t.renderer, scene, lookingForward(200, 200));
  SDL_Color front = t.pixel(100, 100);
  EXPECT_GT(front.r, 240);
  world.light.direction = Vec3{0, 0, -1};
  // Drawn over the first picture without clearing; the box covers the same pixels again.
  world.draw(t.renderer, scene, lookingForward(200, 200));
  EXPECT_LT(t.pixel(100, 100).r, 120);
}
