/*
 * Feeds raw key, pointer and touch events to the scene's Input and checks what a game would read
 * in the frame after. Events gather between frames and take effect when frame runs the harness
 * once, so each check follows a call to it. State carries over from one table row to the next,
 * which makes the order of the rows part of the tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/harness/Harness.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {

struct InputModel : ::testing::Test {
  Harness harness;
  // Bound to the system inside the harness's scene, so harness has to be declared, and thus built,
  // before it.
  Input& in = harness.scene().system<Input>();
  void frame() { harness.frames(1); }
};

TEST_F(InputModel, AxesSmoothTowardsTheRawValue) {
  const float step = Input::kAxisSensitivity / 60.f;  // per frame at 60 Hz; gravity is the same
  struct Phase {
    const char* what;
    std::vector<const char*> press, release;
    int frames;
    float raw, smooth;
  };
  // Keys stay held across rows. After the release, five frames bring the value to 1 - 5 steps, and
  // one frame of the right arrow lifts it to 1 - 4 steps. Left then starts from zero instead of
  // walking down, giving minus one step, and a with d pulls that back to 0.
  const Phase phases[] = {
      {"rising", {"d"}, {}, 10, 1, 10 * step},
      {"capped at one", {}, {}, 30, 1, 1},
      {"gravity after release", {}, {"d"}, 5, 0, 1 - 5 * step},
      {"arrow keys too", {"right"}, {}, 1, 1, 1 - 4 * step},
      {"reversal snaps through zero", {"left"}, {"right"}, 1, -1, -step},
      {"opposite keys cancel", {"a", "d"}, {"left"}, 2, 0, 0},
  };
  for (const Phase& p : phases) {
    for (auto k : p.press) in.keyDown(k);
    for (auto k : p.release) in.keyUp(k);
    for (int i = 0; i < p.frames; ++i) frame();
    EXPECT_EQ(in.getAxisRaw("Horizontal"), p.raw) << p.what;
    EXPECT_NEAR(in.getAxis("Horizontal"), p.smooth, 1e-5f) << p.what;
    EXPECT_EQ(in.getAxisRaw("Vertical"), 0) << p.what;
  }
  in.keyDown("W");
  in.keyDown("down");
  frame();
  EXPECT_EQ(in.getAxisRaw("Vertical"), 0);
  in.keyUp("down");
  frame();
  EXPECT_EQ(in.getAxisRaw("Vertical"), 1);
  // W was held for two frames, but the down arrow cancelled it in the first, so the axis has risen
  // by one step.
  EXPECT_NEAR(in.getAxis("Vertical"), step, 1e-5f);
}

TEST_F(InputModel, KeyEdgesLastOneFrame) {
  // What is fed before one frame and what that frame must report. Down and up can both be true, as
  // for a tap that starts and ends between frames.
  struct Step {
    std::vector<std::pair<bool, const char*>> feed;  // true = press
    bool down, up, held;
  };
  // In the row with press, release, press, the frame reports the first tap and leaves the key up.
  // The next row feeds nothing, yet reports the second press as down and held.
  const Step steps[] = {
      {{{true, "space"}}, true, false, true},
      {{}, false, false, true},
      {{{true, "space"}}, false, false, true},  // a repeat is no new press
      {{{false, "Space"}}, false, true, false},
      {{}, false, false, false},
      {{{true, "space"}, {false, "space"}}, true, true, false},  // a tap between two frames
      {{{true, "space"}, {false, "space"}, {true, "space"}}, true, true, false},
      {{}, true, false, true},  // the second press waited a frame so that none is lost
  };
  int n = 0;
  for (const Step& s : steps) {
    // Events are fed in list order before the frame runs. Names match whatever their case: the
    // rows use both space and Space, and the query below uses SPACE.
    for (auto [press, key] : s.feed) press ? in.keyDown(key) : in.keyUp(key);
    frame();
    EXPECT_EQ(in.getKeyDown("space"), s.down) << "step " << n;
    EXPECT_EQ(in.getKeyUp("space"), s.up) << "step " << n;
    EXPECT_EQ(in.getKey("SPACE"), s.held) << "step " << n;
    ++n;
  }
}

TEST_F(InputModel, NamesAndPointerButtons) {
  for (const char* k : {"r", "g", "h", "m", "escape", "left shift", "Left Shift", "up", "7"})
    EXPECT_TRUE(Input::isKnownKey(k)) << k;
  // Cleared so that the messages found below come from this test's own calls.
  log().clear();
  in.keyDown("hyperspace");
  frame();
  EXPECT_FALSE(in.getKey("hyperspace"));
  EXPECT_TRUE(log().contains("unknown key name \"hyperspace\""));
  // An unknown axis reads as 0 and is logged, so a misspelt name shows up in the log without
  // stopping the game.
  EXPECT_EQ(in.getAxis("Sideways"), 0);
  EXPECT_TRUE(log().contains("unknown axis \"Sideways\""));

  in.pointerDown(0, {10, 20});
  in.pointerDown(7, {10, 20});  // no such button
  frame();
  EXPECT_TRUE(in.getMouseButtonDown(0));
  EXPECT_TRUE(in.getMouseButton(0));
  EXPECT_FALSE(in.getMouseButton(7));
  in.pointerMove({30, 40});
  frame();
  EXPECT_FALSE(in.getMouseButtonDown(0));
  EXPECT_EQ(in.mousePosition(), (Vec3{30, 40, 0}));
  // One button goes up and another down in the same frame, each tracked by itself. frameEvents
  // then holds these two and none from the frames before.
  in.pointerUp(0, {35, 45});
  in.pointerDown(1, {35, 45});
  frame();
  EXPECT_TRUE(in.getMouseButtonUp(0));
  EXPECT_FALSE(in.getMouseButton(0));
  EXPECT_TRUE(in.getMouseButton(1));
  EXPECT_EQ(in.frameEvents().size(), 2u);

  in.keyDown("left shift");
  // Drops the shift press that no frame has seen yet as well as button 1, held since the frame
  // before.
  in.releaseAll();
  frame();
  EXPECT_FALSE(in.getKey("left shift"));
  EXPECT_FALSE(in.getMouseButton(1));
}

TEST_F(InputModel, TouchPhases) {
  using P = Input::TouchPhase;
  in.touchBegin(3, {100, 100});
  frame();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.getTouch(0).phase, P::Began);
  // getTouch takes a position in the list, while fingerId is the number the touch was begun with:
  // finger 3 is touch 0 here.
  EXPECT_EQ(in.getTouch(0).fingerId, 3);
  frame();
  EXPECT_EQ(in.getTouch(0).phase, P::Stationary);
  in.touchMove(3, {110, 130});
  in.touchBegin(4, {500, 500});
  frame();
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.getTouch(0).phase, P::Moved);
  // Measured from the place of the last frame: 110 - 100 and 130 - 100.
  EXPECT_EQ(in.getTouch(0).deltaPosition, (Vec2{10, 30}));
  EXPECT_EQ(in.getTouch(1).phase, P::Began);
  in.touchEnd(3, {110, 130});
  in.touchCancel(4, {500, 500});
  // Ended and cancelled touches stay listed for this one frame so that their last phase can be
  // read, and are gone in the next.
  frame();
  EXPECT_EQ(in.getTouch(0).phase, P::Ended);
  EXPECT_EQ(in.getTouch(1).phase, P::Canceled);
  frame();
  EXPECT_EQ(in.touchCount(), 0);
  EXPECT_EQ(in.getTouch(5).phase, P::Began) << "out of range gives a default touch";

  // A touch that begins and ends between two frames is seen beginning, then ending.
  in.touchBegin(0, {1, 1});
  in.touchEnd(0, {1, 1});
  frame();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.getTouch(0).phase, P::Began);
  frame();
  EXPECT_EQ(in.getTouch(0).phase, P::Ended);
}

}  // namespace
