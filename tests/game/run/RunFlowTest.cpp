// The run from load to load: the track, the counters, the finish, the buttons, the progress bar,
// the camera's poses and the zombie-level banner.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/SaveKeys.h"
#include "game/run/CameraControl.h"
#include "game/run/FinishLevelShooter.h"
#include "game/run/GameManagerShooter.h"
#include "game/run/LevelProgressShooter.h"
#include "game/run/NextLevelGame.h"
#include "game/run/PlayerController.h"
#include "game/run/RestartLevelGame.h"
#include "game/run/StartPanel.h"
#include "game/zombies/ZombiLevel.h"
#include "support/RunWorld.h"

namespace game {
namespace {

using testing_support::makeWave;
using testing_support::RunWorld;

// Runs `fn` inside the next frame, where buttons and contacts act (a load asked for there waits for the
// frame's end).
struct InFrame : engine::Component {
  // The function is swapped out for null before it is called, so it runs in one frame only even if
  // the object lives on through later frames.
  std::function<void()> fn;
  void Update() override {
    if (fn) std::exchange(fn, nullptr)();
  }
};

// Returns after exactly one frame, by which time `fn` has run and a load it asked for has been
// carried out. Anything `fn` captures from the old scene must not be used after that.
void duringAFrame(RunWorld& w, std::function<void()> fn) {
  w.scene().create("inFrame")->add<InFrame>()->fn = std::move(fn);
  w.harness().frames(1);
}

// Keeps the order in which named() lists the tiles; the track test compares whole vectors, so both
// count and order matter.
std::vector<float> tileCentres(RunWorld& w, const char* name) {
  std::vector<float> z;
  for (engine::GameObject* t : w.named(name)) z.push_back(t->transform().position().z);
  return z;
}

// The start piece is centred at z = 6 and each following piece 18 further on. With no road the
// finish takes the first place, 6 + 18 = 24; with three roads at 24, 42 and 60 it moves to 6 + 4 *
// 18 = 78.
TEST(Track, PiecesLieEighteenApartAlongZFromTheStart) {
  game::Wave none = makeWave({}, 0);
  game::Wave three = makeWave({}, 3);
  RunWorld a({none});
  a.load();
  EXPECT_EQ(tileCentres(a, "Tile.Start"), std::vector<float>{6});
  EXPECT_EQ(tileCentres(a, "Tile.Finish"), std::vector<float>{24});
  RunWorld b({three});
  b.load();
  EXPECT_EQ(tileCentres(b, "Tile.Road"), (std::vector<float>{24, 42, 60}));
  EXPECT_EQ(tileCentres(b, "Tile.Finish"), std::vector<float>{78});
}

// Loading puts the checkpoint at -1 whatever was stored, raises a missing or zero analyst level to
// 1 and keeps a larger one, and replaces a run level that has no wave record by 1.
TEST(Track, CountersSettleOnEveryLoad) {
  struct Case {
    int32_t checkpoint, analyst, runLevel;
    // When false, the analyst key is left out of the store altogether, so `analyst` is not used;
    // this tells a missing key from a stored 0.
    bool analystSet;
    int32_t wantCheckpoint, wantAnalyst, wantRunLevel;
  };
  const Case cases[] = {
      {3, 7, 2, true, -1, 7, 2},  {0, 0, 2, true, -1, 1, 2},   {-1, 0, 2, false, -1, 1, 2},
      {0, 4, 99, true, -1, 4, 1},  // a stored level with no record plays record 1
      {0, 4, -3, true, -1, 4, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.runLevel) + "/" + std::to_string(c.checkpoint));
    RunWorld w({makeWave({{"Zombie.Small"}})}, c.runLevel);
    w.prefs().setInt(keys::kCheckpointsCaunt, c.checkpoint);
    if (c.analystSet) w.prefs().setInt(keys::kLevelAnalyst, c.analyst);
    // Cleared just before the load so that the count below covers this case's load alone.
    engine::log().clear();
    w.load();
    // The fallback 9 is not expected by any case, so a key the load failed to write shows up as a
    // mismatch.
    EXPECT_EQ(w.prefs().getInt(keys::kCheckpointsCaunt, 9), c.wantCheckpoint);
    EXPECT_EQ(w.prefs().getInt(keys::kLevelAnalyst, 9), c.wantAnalyst);
    EXPECT_EQ(w.prefs().getInt(keys::kLevelShooterGame, 9), c.wantRunLevel);
    EXPECT_EQ(w.hero().level, c.wantRunLevel);
    // The replacement is reported once, and a level that was valid is not reported at all.
    EXPECT_EQ(engine::log().count("which has no wave record"), c.wantRunLevel == c.runLevel ? 0u : 1u);
    EXPECT_EQ(w.countNamed("Tile.Finish"), 1u);
  }
}

// A track of one road piece without zombie groups, so nothing halts the hero between start and
// finish. The analyst level 7 is stored before the load because the level labels are filled from
// it.
struct FlowTest : ::testing::Test {
  RunWorld world{{makeWave({}, 1)}, 3};
  void SetUp() override {
    world.prefs().setInt(keys::kLevelAnalyst, 7);
    world.load();
  }
  // Searches from the current root on each call, since a load replaces the objects; a returned
  // reference is good until the next load. Hidden widgets are found too, but the path must exist
  // because the result is dereferenced unchecked.
  engine::GameObject& widget(const char* path) {
    return world.run().root->transform().find(path)->gameObject();
  }
  // Starts the run as the start panel would and stops stepping as soon as the finish is reached,
  // at most 1000 steps later. The ASSERT ends this helper only, not the test that called it.
  void runToFinish() {
    StartPanel::OnStartLevel.raise();
    for (int i = 0; i < 1000 && !world.hero().finishPlayer; ++i) world.steps(1);
    ASSERT_TRUE(world.hero().finishPlayer);
  }
};

// The labels show the analyst level and the one after it, 7 and 8, not the run level 3.
TEST_F(FlowTest, TheFinishCompletesTheLevelAndTheCameraTurnsForTheDance) {
  EXPECT_EQ(widget("LevelProgress/uiStartText/label").get<engine::Text>()->text(), "7");
  EXPECT_EQ(widget("LevelProgress/uiEndText/label").get<engine::Text>()->text(), "8");
  EXPECT_FALSE(widget("LevelComplete").activeSelf());
  int overs = 0;
  FinishLevelShooter::OnGameOver.subscribe(&overs, [&overs] { ++overs; });
  runToFinish();
  FinishLevelShooter::OnGameOver.unsubscribe(&overs);
  // One more step lets the reactions to the finish show before the panels, animation and camera
  // are checked.
  world.steps(1);
  EXPECT_EQ(overs, 1);
  EXPECT_EQ(world.hero().currentAnimation, "Dancing");
  EXPECT_TRUE(widget("LevelComplete").activeSelf());
  EXPECT_FALSE(widget("LevelProgress").activeSelf());
  EXPECT_FALSE(widget("PatronBar").activeSelf());
  auto* cam = world.scene().findObjectOfType<CameraControl>();
  EXPECT_TRUE(cam->finishCamera);
  EXPECT_EQ(cam->offset, CameraControl::kFinish.offset);
  StartPanel::OnStartLevel.raise();
  EXPECT_EQ(cam->offset, CameraControl::kFinish.offset) << "a start after the finish keeps the finish pose";
}

// The fill is 1 minus the squared distance left over the squared full distance. Halfway, a quarter
// of the square remains, so the bar shows 1 - 0.25 = 0.75 and not 0.5; one unit short of the line
// it shows 1 - 1 / length².
TEST_F(FlowTest, TheProgressBarFillsOnSquaredDistancesAndStopsPastTheFinish) {
  auto* bar = world.scene().findObjectOfType<LevelProgressShooter>();
  engine::Image* fill = bar->uiFillImage;
  const engine::Vec3 start = world.hero().transform().position(), end = bar->endLinePosition;
  world.harness().frames(1);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0);
  world.hero().transform().setPosition(start + (end - start) * 0.5f);
  world.harness().frames(1);
  EXPECT_NEAR(fill->fillAmount(), 0.75f, 1e-4);
  // A unit short of the line (on it, the finish hides the bar with the other in-run panels).
  world.hero().transform().setPosition(end - engine::Vec3{0, 0, 1});
  world.harness().frames(1);
  EXPECT_NEAR(fill->fillAmount(), 1 - 1 / (end - start).sqrLength(), 1e-5);
  world.hero().transform().setPosition(end + engine::Vec3{0, 0, 30});
  // A marker value that the formula did not produce. Squared distance has no sign, so if the bar
  // were still updated beyond the line, it would be recomputed and the 0.3 lost.
  bar->uiFillImage->setFillAmount(0.3f);
  world.harness().frames(1);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.3f) << "past the finish the bar is left alone";
}

// The run level wraps from 14 to 1 and the wrap alone raises OnFinishItem; the analyst level keeps
// counting, so 14 and 15 become 1 and 16. Level 13 going to 14 shows that the wrap comes after 14
// and not at it.
TEST_F(FlowTest, TheNextLevelButtonAdvancesOncePerLoadAndWrapsAfterTheLastRunLevel) {
  struct Case {
    int32_t runLevel, analyst;
    int32_t wantRunLevel, wantAnalyst;
    int wipes;
  };
  for (const Case& c : {Case{3, 7, 4, 8, 0}, Case{14, 15, 1, 16, 1}, Case{13, 20, 14, 21, 0}}) {
    SCOPED_TRACE(c.runLevel);
    // Both levels are stored before the load, which settles them and builds the run from them.
    world.prefs().setInt(keys::kLevelShooterGame, c.runLevel);
    world.prefs().setInt(keys::kLevelAnalyst, c.analyst);
    world.load();
    runToFinish();
    int wipes = 0;
    NextLevelGame::OnFinishItem.subscribe(&wipes, [&wipes] { ++wipes; });
    auto* next = widget("LevelComplete").get<NextLevelGame>();
    const uint64_t loads = world.scene().loadCount();
    // Both presses fall in the same frame, before the load takes place. Without the guard the
    // second would advance the levels again: 3 would become 5.
    duringAFrame(world, [next] {
      next->NextLevel();
      next->NextLevel();  // a second press before the reload
    });
    NextLevelGame::OnFinishItem.unsubscribe(&wipes);
    EXPECT_EQ(world.prefs().getInt(keys::kLevelShooterGame, 0), c.wantRunLevel);
    EXPECT_EQ(world.prefs().getInt(keys::kLevelAnalyst, 0), c.wantAnalyst);
    EXPECT_EQ(wipes, c.wipes);
    EXPECT_EQ(world.scene().loadCount(), loads + 1);
    // The reload that follows the button sets the checkpoint back to -1.
    EXPECT_EQ(world.prefs().getInt(keys::kCheckpointsCaunt, 0), -1);
  }
}

TEST_F(FlowTest, RestartKeepsTheLevelsAndActsOncePerLoad) {
  // With health already at 0, the one zombie spawned beside him is enough to bring the death and
  // its panel.
  world.hero()._currentHealth = 0;
  world.spawn("Zombie.Small", testing_support::besideHero(world));
  world.steps(2);
  ASSERT_TRUE(world.hero().deathPlayer);
  EXPECT_TRUE(widget("LevelRestart").activeSelf());
  auto* restart = widget("LevelRestart").get<RestartLevelGame>();
  const uint64_t loads = world.scene().loadCount();
  duringAFrame(world, [restart] {
    restart->RestartLevels();
    restart->RestartLevels();  // ignored: the load is already asked for
  });
  EXPECT_EQ(world.scene().loadCount(), loads + 1);
  // These are the fixture's own values, 3 and 7: a restart replays the level without advancing
  // either counter.
  EXPECT_EQ(world.prefs().getInt(keys::kLevelShooterGame, 0), 3);
  EXPECT_EQ(world.prefs().getInt(keys::kLevelAnalyst, 0), 7);
  // hero() now gives the hero built by the reload, who is alive.
  EXPECT_FALSE(world.hero().deathPlayer);
}

// Each step moves the camera by speed times step length, as a fraction of the way to its target.
// At speed 8 and a 0.02 s step that is 0.16; at 60 it would be 1.2, which is held at 1 so the
// camera lands on the target and does not overshoot.
TEST_F(FlowTest, TheCameraFollowsByItsSpeedClampedToOneStep) {
  auto* cam = world.scene().findObjectOfType<CameraControl>();
  EXPECT_EQ(cam->offset, CameraControl::kWaiting.offset);
  StartPanel::OnStartLevel.raise();
  EXPECT_EQ(cam->offset, CameraControl::kRunning.offset);
  cam->camPositionSpeed = 60;
  world.steps(1);
  EXPECT_TRUE(engine::approx(cam->transform().position(), world.hero().transform().position() + cam->offset, 1e-3f));
  cam->camPositionSpeed = 8;
  engine::Vec3 from = cam->transform().position();
  world.hero().transform().setPosition(world.hero().transform().position() + engine::Vec3{0, 0, 10});
  // Halts him so that the 10 unit jump is the distance the camera has to cover.
  world.hero().StopMovement();
  world.steps(1);
  // Read after the step, so it is the place the hero had when the camera followed him.
  engine::Vec3 target = world.hero().transform().position() + cam->offset;
  EXPECT_TRUE(engine::approx(cam->transform().position(), engine::lerp(from, target, 0.16f), 1e-3f));
}

// The hero's bars are built before the camera: they must still turn to it, or a player sees their edge.
TEST_F(FlowTest, FloatingBarsFaceTheCameraWaitingAndRunning) {
  // Set off to the side and ahead, so its bar needs a different direction to the camera than the
  // hero's bars do.
  engine::GameObject* zombie = world.spawn("Zombie.Small", world.hero().transform().position() + engine::Vec3{4, 0, 12});
  auto faces = [&](engine::GameObject& bar) {
    engine::Vec3 toCam = (engine::Camera::main(world.scene())->transform().position() - bar.transform().position()).normalized();
    // The fill sits on the bar's back axis, so that axis points at the camera.
    return engine::dot(bar.transform().forward(), toCam) < -0.999f;
  };
  for (const char* pose : {"waiting", "running"}) {
    SCOPED_TRACE(pose);
    world.steps(2);
    EXPECT_TRUE(faces(*world.hero().barHealth));
    EXPECT_TRUE(faces(zombie->transform().find("HealthBarZombi")->gameObject()));
    // Raised at the end of the pass: the first pass checks the waiting pose, and this start puts
    // the camera in the running pose for the second.
    StartPanel::OnStartLevel.raise();
  }
}

// The banner pauses or ends its own motion only, so an unrelated one started earlier has to
// survive it.
TEST_F(FlowTest, TheZombieLevelBannerStopsOnlyItsOwnMotion) {
  engine::Tweens& tweens = world.scene().system<engine::Tweens>();
  engine::GameObject* other = world.scene().create("other");
  // Lasts 20 s, well beyond the 6.6 s waited in this test, so it cannot have ended by itself when
  // it is checked.
  engine::TweenHandle board = tweens.moveLocal(other, {100, 0, 0}, 20);
  ZombiLevel::OnZombiLevel.raise();
  engine::GameObject& banner = widget("txtZombiLevel");
  EXPECT_TRUE(banner.activeSelf());
  world.harness().wait(6.1f);
  EXPECT_FALSE(banner.activeSelf());
  EXPECT_FALSE(tweens.isPaused(board)) << "the board's motions go on";
  float x = other->transform().localPosition().x;
  world.harness().wait(0.5f);
  // Being unpaused is not enough; the position must really have moved on in the last half second.
  EXPECT_GT(other->transform().localPosition().x, x);
}

}  // namespace
}  // namespace game
