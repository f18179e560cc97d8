// The target scene: taps and clicks throw knives that stick and turn with the target; anything not
// tagged "Weapon" flies through; enough stuck knives clear the level.
#include <cmath>

#include "ToysFixture.h"
#include "engine/harness/UiDriver.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/toys/Target.h"

namespace game::test {
namespace {

using engine::Vec3;

class TargetToy : public ToysFixture {
 protected:
  void SetUp() override {
    ToysFixture::SetUp();
    data = shippedToys().target;
    load([this](engine::Scene& s) { w = layout::buildTarget(s, data, shippedModels()); });
  }
  void tap(bool finger) {
    if (finger) {
      input().touchBegin(1, {540, 700});
      h.frames(1);
      input().touchEnd(1, {540, 700});
    } else {
      input().pointerDown(0, {540, 700});
      h.frames(1);
      input().pointerUp(0, {540, 700});
    }
    h.wait(0.6f);
  }
  size_t stuck() { return w.target->transform().childCount() - 1; }  // less the model
  ToysData::Target data;
  layout::TargetWorld w;
};

TEST_F(TargetToy, ThrownKnivesStickAndTurnWithTheTarget) {
  tap(false);
  tap(true);
  tap(false);
  ASSERT_EQ(stuck(), 3u);
  EXPECT_EQ(scene().find("Canvas/Hud/countText")->get<engine::Text>()->text(), "3 / 5");
  // A stuck knife keeps its place on the turning target: its distance from the centre holds while
  // its angle goes round at the target's rate.
  engine::Transform& knife = *w.target->transform().child(1);
  const Vec3 c = w.target->transform().position();
  const Vec3 a = knife.position() - c;
  h.wait(0.5f);
  const Vec3 b = knife.position() - c;
  EXPECT_NEAR(a.length(), b.length(), 1e-3f);
  const float turned = (std::atan2(b.y, b.x) - std::atan2(a.y, a.x)) * engine::kRadToDeg;
  EXPECT_NEAR(std::remainder(turned, 360.f), data.levels[0].rotationSpeed * 0.5f, 1.5f);
}

TEST_F(TargetToy, AnythingNotTaggedWeaponFliesThrough) {
  for (const char* tag : {"Untagged", "Player"}) {
    SCOPED_TRACE(tag);
    engine::GameObject* k = scene().templates().create("Toys.Knife", scene());
    k->setTag(tag);
    k->transform().setPosition({0, -4.5f, 0});
    k->get<engine::Rigidbody>()->setVelocity({0, data.throwSpeed, 0});
    h.wait(0.6f);
    EXPECT_EQ(k->parent(), nullptr);
    EXPECT_GT(k->transform().position().y, 8);
    EXPECT_EQ(stuck(), 0u);
  }
}

TEST_F(TargetToy, EnoughStuckKnivesClearTheLevelAndNextBringsTheNextTarget) {
  for (int i = 0; i < data.levels[0].throws; ++i) tap(false);
  engine::GameObject* panel = scene().find("Canvas/endPanel");
  ASSERT_TRUE(panel->activeSelf());
  engine::UiDriver ui(h);
  ASSERT_TRUE(ui.tap(*scene().find("Canvas/endPanel/Next")));
  h.frames(2);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(stuck(), 0u);
  EXPECT_EQ(w.target->rotationSpeed, data.levels[1].rotationSpeed);
  EXPECT_EQ(scene().find("Canvas/Hud/levelText")->get<engine::Text>()->text(), "Level 2");
}

}  // namespace
}  // namespace game::test
