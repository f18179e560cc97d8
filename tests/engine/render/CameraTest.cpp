/*
 * Checks the camera's conversions between world points, screen pixels and rays, the choice of a
 * scene's main camera, and the matrix inverse. The same point is followed along separate routes,
 * through worldToScreenPoint and back, through the projection and view matrices, and along a ray,
 * and all must agree within a small tolerance. Screen size is set per scene and must be set before
 * pixels are compared; a viewport is a fraction of that size.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// The tolerance is absolute and applies to each axis by itself, so callers widen it for pixels and
// for points far away.
void expectNear(Vec3 a, Vec3 b, float eps) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

struct Pose {
  const char* name;
  Vec3 position;
  Vec3 euler;
  bool orthographic;
  Rect viewport;
};

const Pose kPoses[] = {
    {"at the origin", {}, {}, false, {0, 0, 1, 1}},
    {"run camera", {13, 5.3f, -2.42f}, {25, -68, 0}, false, {0, 0, 1, 1}},
    {"right half", {-4, 2, 9}, {10, 170, 5}, false, {0.5f, 0, 0.5f, 1}},
    {"orthographic inset", {0, 20, 0}, {90, 0, 0}, true, {0.1f, 0.2f, 0.5f, 0.25f}},
};

struct CameraFixture : ::testing::Test {
  Scene scene;
  // Each call adds another object to the fixture's scene and leaves earlier cameras there, so the
  // order of calls decides which camera is first.
  Camera* make(const Pose& p, const char* name = "cam") {
    Camera* c = scene.create(name)->add<Camera>();
    c->transform().setPosition(p.position);
    c->transform().setEulerAngles(p.euler);
    c->orthographic = p.orthographic;
    c->viewport = p.viewport;
    return c;
  }
};

TEST_F(CameraFixture, WorldToScreenAndBackIsTheSamePointAndAgreesWithTheMatrices) {
  Camera::setScreenSize(scene, 1080, 1920);
  for (const Pose& p : kPoses) {
    SCOPED_TRACE(p.name);
    Camera* cam = make(p);
    Mat4 viewProj = cam->projectionMatrix() * cam->viewMatrix();
    Rect px = cam->pixelRect();
    // Points in the camera's own space, with z as the depth ahead. The camera has no scale, so
    // that depth must return unchanged as screen.z.
    for (Vec3 local : {Vec3{0, 0, 5}, Vec3{1.5f, -2, 12}, Vec3{-3, 4, 30}, Vec3{0.2f, 0.1f, 0.5f}}) {
      Vec3 world = cam->transform().transformPoint(local);
      Vec3 screen = cam->worldToScreenPoint(world);
      EXPECT_NEAR(screen.z, local.z, 1e-3f);
      expectNear(cam->screenToWorldPoint(screen), world, 2e-3f);
      // The renderer's path through the matrices lands on the same pixel.
      Vec3 ndc = viewProj.transformPoint(world);
      // Maps -1..1 onto the camera's pixel rectangle. For the right half of a 1080-wide screen, x
      // starts at 540 with width 540, so ndc 0 lands on 540 + 0.5 * 540 = 810.
      EXPECT_NEAR(px.x + (ndc.x + 1) * 0.5f * px.width, screen.x, 0.05f);
      EXPECT_NEAR(px.y + (ndc.y + 1) * 0.5f * px.height, screen.y, 0.05f);
      // A ray through that pixel passes through the point.
      CameraRay ray = cam->screenPointToRay({screen.x, screen.y});
      Vec3 toPoint = world - ray.origin;
      // The distance is measured from the ray's own origin, not from the camera, and works as a
      // parameter only while the direction has length 1.
      expectNear(ray.point(toPoint.length()), world, 5e-3f);
    }
  }
}

TEST_F(CameraFixture, ViewAxisMeetsTheViewportCentreAndTheFrustumEdgesItsBorders) {
  Camera::setScreenSize(scene, 1080, 1920);
  Camera* cam = make({"right half", {-4, 2, 9}, {10, 170, 5}, false, {0.5f, 0, 0.5f, 1}});
  Vec3 ahead = cam->transform().position() + cam->transform().forward() * 7;
  // The viewport covers x from 540 to 1080 and the full height of 1920, so its centre is (810,
  // 960); z is the distance of 7.
  expectNear(cam->worldToScreenPoint(ahead), {810, 960, 7}, 1e-2f);
  // The top edge at depth 10 is 10·tan(30°) above the axis; the right edge aspect times as far.
  float halfH = 10 * std::tan(30 * kDegToRad);
  // The aspect is that of the viewport, not of the window: 540 / 1920 = 0.28125, so a half height
  // of about 5.77 gives a half width of about 1.62.
  float halfW = halfH * (540.f / 1920.f);
  Vec3 topRight = cam->transform().transformPoint({halfW, halfH, 10});
  expectNear(cam->worldToScreenPoint(topRight), {1080, 1920, 10}, 1e-2f);
  CameraRay centre = cam->screenPointToRay({810, 960});
  expectNear(centre.direction, cam->transform().forward(), 1e-4f);
  // Rays start on the near plane, not at the camera's position.
  expectNear(centre.origin, cam->transform().position() + cam->transform().forward() * cam->nearClip, 1e-4f);
  // The window size moves the pixels, not the world.
  Camera::setScreenSize(scene, 540, 960);
  // At half the size the viewport spans x from 270 to 540, so the centre moves to (405, 480) while
  // the depth stays 7.
  expectNear(cam->worldToScreenPoint(ahead), {405, 480, 7}, 1e-2f);
}

TEST_F(CameraFixture, MainIsTheTaggedCameraElseTheFirstEnabled) {
  EXPECT_EQ(Camera::main(scene), nullptr);
  Camera* first = make(kPoses[0], "first");
  Camera* second = make(kPoses[0], "second");
  EXPECT_EQ(Camera::main(scene), first);
  second->gameObject().setTag("MainCamera");
  EXPECT_EQ(Camera::main(scene), second);
  // An inactive object loses its claim even with the tag, and the untagged camera takes over.
  second->gameObject().setActive(false);
  EXPECT_EQ(Camera::main(scene), first);
  second->gameObject().setActive(true);
  scene.destroy(&second->gameObject());
  // Checked before the scene steps: a destroyed camera must drop out of the search at once, and
  // the step afterwards must not change the answer.
  EXPECT_EQ(Camera::main(scene), first);
  scene.step(1.f / 60);
  Scene other;
  EXPECT_EQ(Camera::main(other), nullptr);
  EXPECT_EQ(Camera::main(scene), first);
}

TEST(Mat4, InverseUndoesATransformAndASingularMatrixGivesTheIdentity) {
  Mat4 m = Mat4::trs({3, -2, 5}, Quat::euler(20, 75, -10), {2, 0.5f, 1.5f});
  Vec3 p{1, 2, 3};
  expectNear(m.inverse().transformPoint(m.transformPoint(p)), p, 1e-4f);
  // Flattening y makes the determinant zero, so no inverse exists. The fallback is compared
  // exactly, as it is a constant and not a computed result.
  Mat4 flat = Mat4::scaling({1, 0, 1});
  Mat4 inv = flat.inverse();
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) EXPECT_EQ(inv.m[c][r], c == r ? 1.f : 0.f);
}

}  // namespace
}  // namespace engine
