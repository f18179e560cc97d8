// A player's go at each toy through the real app wiring: into the scene from the mode menu, a round
// with the pointer, fingers and keys, screenshots of the moments a player looks at
// (test-output/toy-*.png), and back to the board by Menu or Esc.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Game.h"
#include "engine/core/GameObject.h"
#include "engine/harness/UiDriver.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/toys/FollowTarget.h"
#include "game/toys/SimpleRunner.h"
#include "game/toys/SimpleSteering.h"
#include "game/toys/Target.h"
#include "game/toys/TouchHoldAccelerate.h"
#include "support/TempDir.h"

namespace app {
namespace {

using engine::Vec3;

class ToyScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    GameData data = loadGameData();
    ASSERT_EQ(data.error, "");
    session = std::make_unique<Session>(gameHooks(data), dir.path(), 5);
  }
  engine::Scene& scene() { return session->scene(); }
  engine::Input& input() { return scene().system<engine::Input>(); }
  template <class T>
  T& the() {
    return *scene().findObjectOfType<T>(true);
  }
  bool shown(const char* path) {
    engine::GameObject* go = session->findAny(path);
    return go && go->activeInHierarchy();
  }
  template <class F>
  bool until(F done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      session->frames(1);
    }
    return done();
  }
  // From the board's menu into the toy, as a player goes.
  void open(const char* mode) {
    ASSERT_EQ(session->mode("game"), "");
    session->frames(2);
    engine::GameObject* menu = session->findAny("Canvas/ModeMenu");
    ASSERT_NE(menu, nullptr);
    menu->setActive(true);
    session->frames(1);
    ASSERT_TRUE(ui().tap(*session->findAny((std::string("Canvas/ModeMenu/") + mode).c_str())));
    session->frames(3);
    ASSERT_NE(session->findAny("Canvas/Hud/Menu"), nullptr) << mode;
  }
  void backByEsc() {
    input().keyDown("escape");
    session->frames(3);
    input().keyUp("escape");
    session->frames(2);
    EXPECT_NE(session->findAny("Canvas/Economy/OpenModes"), nullptr) << "back on the board";
  }
  void shot(const std::string& name) {
    std::filesystem::path out = testing_support::outputDir() / ("toy-" + name + ".png");
    std::filesystem::create_directories(out.parent_path());
    EXPECT_EQ(session->screenshot(out.string()), "") << name;
  }
  engine::UiDriver& ui() {
    if (!ui_) ui_ = std::make_unique<engine::UiDriver>(session->harness());
    return *ui_;
  }

  testing_support::TempDir dir{"toy-scenario"};
  std::unique_ptr<Session> session;
  std::unique_ptr<engine::UiDriver> ui_;
};

TEST_F(ToyScenario, TheStuntCourseDrivenToItsEndThenAFallAndARespawn) {
  open("stunt");
  auto& car = the<game::TouchHoldAccelerate>();
  const size_t gems = session->findAny("Stunt/Gems")->transform().childCount();
  shot("stunt-start");
  // Held all the way: it drives, jumps the ramps and sets the traps off.
  input().pointerDown(0, {540, 900});
  bool shotAir = false;
  const bool ended = until(
      [&] {
        if (!shotAir && car.transform().position().x > 52) {
          shot("stunt-jump");
          shotAir = true;
        }
        return shown("Canvas/endPanel");
      },
      120);
  input().pointerUp(0, {540, 900});
  EXPECT_TRUE(ended) << "the car reached x = " << car.transform().position().x;
  EXPECT_LT(session->findAny("Stunt/Gems")->transform().childCount(), gems) << "gems taken on the way";
  shot("stunt-end");
  // A fall off the course: the car is put back behind where it fell.
  ASSERT_TRUE(ui().tap(*session->findAny("Canvas/endPanel/Again")));
  session->frames(3);
  auto& again = the<game::TouchHoldAccelerate>();
  again.transform().setPosition({100, -20, 0});
  session->frames(2);
  EXPECT_LT(again.transform().position().x, 100);
  EXPECT_GT(again.transform().position().y, 0);
  EXPECT_EQ(again.transform().position().z, 0) << "at the start's depth";
  EXPECT_TRUE(again.respawning());
  backByEsc();
}

TEST_F(ToyScenario, TheSteeringCarWeavesToTheGoalAndHopsOnTheWay) {
  open("steering");
  auto& car = the<game::SimpleSteering>();
  session->frames(30);
  shot("steering-start");
  // A weave: right, then left, laying skid marks, then a hop.
  input().keyDown("right");
  session->frames(20);
  EXPECT_FALSE(car.skids.empty()) << "past the drift angle";
  input().keyUp("right");
  input().keyDown("left");
  session->frames(20);
  shot("steering-skid");
  input().keyUp("left");
  session->frames(60);
  input().keyDown("space");
  session->frames(10);
  const float ground = car.transform().position().y;
  input().keyUp("space");
  float top = ground;
  for (int i = 0; i < 40; ++i) {
    session->frames(1);
    top = std::max(top, car.transform().position().y);
  }
  EXPECT_GT(top, ground + 0.3f) << "hops";
  // Then along the middle between the crates, as a player keeps it: "right" turns the nose toward −z.
  const char* held = nullptr;
  auto steer = [&](const char* key) {
    if (held == key) return;
    if (held) input().keyUp(held);
    if (key) input().keyDown(key);
    held = key;
  };
  const bool reached = until(
      [&] {
        const float want = -0.15f * car.transform().position().z;
        const float nose = car.transform().forward().z;
        steer(nose > want + 0.05f ? "right" : nose < want - 0.05f ? "left" : nullptr);
        return shown("Canvas/endPanel");
      },
      60);
  steer(nullptr);
  ASSERT_TRUE(reached) << car.transform().position().x << " " << car.transform().position().z;
  shot("steering-goal");
  ASSERT_TRUE(ui().tap(*session->findAny("Canvas/endPanel/Menu")));
  session->frames(3);
  EXPECT_NE(session->findAny("Canvas/Economy/OpenModes"), nullptr);
}

TEST_F(ToyScenario, ALaneRunWithAJumpASlideGemsAndACrash) {
  open("runner");
  auto& r = the<game::SimpleRunner>();
  session->frames(20);
  engine::UiDriver& drive = ui();
  drive.setUseTouch(true);
  // A finger swipes up: a jump; then down: a slide.
  drive.drag({540, 800}, {560, 1200});
  session->frames(8);
  EXPECT_GT(r.transform().position().y, 0.5f);
  shot("runner-jump");
  session->frames(40);
  drive.drag({540, 1200}, {540, 800});
  session->frames(2);
  EXPECT_TRUE(r.isSliding);
  shot("runner-slide");
  // Stay in the middle lane until something ends the run, bounded.
  ASSERT_TRUE(until([&] { return shown("Canvas/endGamePannel"); }, 60));
  shot("runner-crash");
  // The track scrolls on under the panel; by the time a player taps, the obstacle has passed.
  session->frames(60);
  ASSERT_TRUE(drive.tap(*session->findAny("Canvas/endGamePannel/Restart")));
  session->frames(2);
  EXPECT_FALSE(shown("Canvas/endGamePannel"));
  backByEsc();
}

TEST_F(ToyScenario, AWalkAndASwingOfTheFollowCamera) {
  open("roam");
  auto& cam = the<game::FollowTarget>();
  const Vec3 offset = cam.offsetPos;
  input().keyDown("w");
  session->frames(60);
  input().keyUp("w");
  shot("roam-walk");
  input().keyDown("g");
  session->frames(1);
  input().keyUp("g");
  ASSERT_TRUE(until([&] { return !cam.smoothRotating; }, 5));
  EXPECT_NEAR(dot(cam.offsetPos, offset) / offset.sqrLength(),
              (offset.y * offset.y + (offset.sqrLength() - offset.y * offset.y) * 0.70710678f) / offset.sqrLength(),
              1e-3f);
  session->frames(90);
  shot("roam-swung");
  // The on-screen button does the same the other way.
  ASSERT_TRUE(ui().tap(*session->findAny("Canvas/swing/SwingRight")));
  ASSERT_TRUE(until([&] { return !cam.smoothRotating; }, 5));
  EXPECT_TRUE(approx(cam.offsetPos, offset, 1e-3f));
  backByEsc();
}

TEST_F(ToyScenario, ThreeThrowsAtTheTarget) {
  open("target");
  auto& target = the<game::Target>();
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(ui().tap(*session->findAny("Canvas/hint")));
    session->frames(30);
  }
  EXPECT_EQ(target.transform().childCount(), 4u) << "the model and three knives";
  EXPECT_EQ(session->findAny("Canvas/Hud/countText")->get<engine::Text>()->text(), "3 / 5");
  shot("target-three");
  backByEsc();
}

}  // namespace
}  // namespace app
