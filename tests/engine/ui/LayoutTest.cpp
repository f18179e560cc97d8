/*
 * Checks UI layout on the fixture's canvas: where rectangles land, how the canvas maps to the
 * window, which element a screen point hits and how group alpha combines. Geometry is set through
 * RectTransform, then read back as rectangles or probed with ui.raycast() and driver taps.
 * Coordinates grow right and up from the bottom-left corner, and the canvas is laid out for
 * 1080×1920 units. The fill test at the end needs no scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"

using namespace engine;
using uitest::UiFixture;

namespace {

// Compares position and size with a small tolerance; the label tells which case failed.
void expectRect(const Rect& got, const Rect& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
  EXPECT_NEAR(got.width, want.width, 1e-3f) << what;
  EXPECT_NEAR(got.height, want.height, 1e-3f) << what;
}

using Layout = UiFixture;

TEST_F(Layout, AnchorsPivotAndStretch) {
  // A 1000×800 panel whose bottom-left corner lies at (40, 100).
  GameObject* panel = box("panel", nullptr, {540, 500}, {1000, 800});
  struct Case {
    const char* what;
    RectDef def;
    Rect want;
  };
  // A size is the anchor span plus sizeDelta, placed so that its pivot lies on the anchor point.
  // Across the top, the width is 1000 - 40 = 960 and the pivot sits at (540, 900), so the corner
  // is (60, 800). With the odd pivot, the 100 units lost in width move the left edge by 0.2 * 100
  // to 60, and the 200 lost in height move the bottom by 0.7 * 200 to 240.
  const Case cases[] = {
      {"pinned to the centre", {.sizeDelta = {100, 50}}, {490, 475, 100, 50}},
      {"bottom-left corner, own corner pivot",
       {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .anchoredPosition = {10, 20}, .sizeDelta = {100, 50}},
       {50, 120, 100, 50}},
      {"top-right, inset",
       {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .anchoredPosition = {-10, -10}, .sizeDelta = {100, 50}},
       {930, 840, 100, 50}},
      {"stretched across the top",
       {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .sizeDelta = {-40, 100}},
       {60, 800, 960, 100}},
      {"stretched both ways with an odd pivot",
       {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .pivot = {0.2f, 0.7f}, .sizeDelta = {-100, -200}},
       {60, 240, 900, 600}},  // the shrink splits at the pivot
  };
  for (const Case& k : cases) {
    // The label is also the object's name. The lookup by path at the end of the test depends on
    // the first one, so both must change together.
    GameObject* go = scene.create(k.what, panel);
    RectTransform& r = RectTransform::of(*go);
    r.set(k.def);
    // Read straight after set(), with no frame in between.
    expectRect(r.rect(), k.want, k.what);
  }

  // Insets stretch with the parent when it grows; pinned children keep their size.
  GameObject* filled = scene.create("filled", panel);
  // Left and bottom come first, then right and top: x = 40 + 10, y = 100 + 20, width 1000 - 10 -
  // 30, height 800 - 20 - 40.
  RectTransform::of(*filled).fillParent({10, 20}, {30, 40});
  expectRect(RectTransform::of(*filled).rect(), {50, 120, 960, 740}, "insets");
  // The panel grows around its centre, so its bottom edge drops from 100 to 0 and the centred
  // child stays where it was.
  RectTransform::of(*panel).setSize({1000, 1000});
  harness.frames(1);
  expectRect(RectTransform::of(*filled).rect(), {50, 20, 960, 940}, "insets after the parent grew");
  expectRect(RectTransform::of(*scene.find("Canvas/panel/pinned to the centre")).rect(), {490, 475, 100, 50},
             "centre after the parent grew");
}

TEST_F(Layout, DirectTransformEditsStick) {
  GameObject* slot = box("slot", nullptr, {300, 300}, {150, 150});
  GameObject* piece = box("piece", nullptr, {800, 800}, {100, 100});
  piece->setParent(slot);
  // Written past RectTransform on purpose: the layout has to take this position over instead of
  // restoring the one from before the new parent.
  piece->transform().setLocalPosition({0, 0, 0});
  harness.frames(2);
  EXPECT_EQ(RectTransform::of(*piece).rect().center(), (Vec2{300, 300}));
  RectTransform::of(*slot).setAnchoredPosition({500, 300});
  harness.frames(1);
  EXPECT_EQ(RectTransform::of(*piece).rect().center(), (Vec2{500, 300})) << "still centred once the slot moved";
}

TEST_F(Layout, CanvasScalesToTheWindow) {
  struct Case {
    const char* what;
    Canvas::ScaleMode mode;
    Vec2 screen;
    float scale;
    Vec2 size, offset;
  };
  // Letterbox takes the smaller of the two ratios: 1920 / 1080 ≈ 1.78 and 1080 / 1920 = 0.5625.
  // The canvas is then 607.5 px wide on screen, with a bar of 656.25 px on either side.
  const float landscape = 1080.f / 1920.f;
  const Case cases[] = {
      {"portrait, same size", Canvas::ScaleMode::Letterbox, {1080, 1920}, 1, {1080, 1920}, {0, 0}},
      {"half size", Canvas::ScaleMode::Letterbox, {540, 960}, 0.5f, {1080, 1920}, {0, 0}},
      {"landscape, bars at the sides", Canvas::ScaleMode::Letterbox, {1920, 1080}, landscape, {1080, 1920},
       {(1920 - 1080 * landscape) / 2, 0}},
      {"taller phone, bars above and below", Canvas::ScaleMode::Letterbox, {1080, 2400}, 1, {1080, 1920}, {0, 240}},
      {"taller phone, width matched", Canvas::ScaleMode::MatchWidth, {1080, 2400}, 1, {1080, 2400}, {0, 0}},
      {"landscape, height matched", Canvas::ScaleMode::MatchHeight, {1920, 1080}, landscape,
       {1920 / landscape, 1920}, {0, 0}},
  };
  Canvas* c = canvas->get<Canvas>();
  for (const Case& k : cases) {
    c->setScaleMode(k.mode);
    ui.setScreenSize(k.screen.x, k.screen.y);
    EXPECT_NEAR(c->scaleFactor(), k.scale, 1e-5f) << k.what;
    EXPECT_NEAR(c->size().x, k.size.x, 1e-2f) << k.what;
    EXPECT_NEAR(c->size().y, k.size.y, 1e-2f) << k.what;
    EXPECT_NEAR(c->screenOffset().x, k.offset.x, 1e-3f) << k.what;
    EXPECT_NEAR(c->screenOffset().y, k.offset.y, 1e-3f) << k.what;
    // With bars at the sides this point lies outside the canvas, so the conversion must not clamp.
    Vec2 round = c->canvasToScreen(c->screenToCanvas({123, 456}));
    EXPECT_NEAR(round.x, 123, 1e-3f) << k.what;
    EXPECT_NEAR(round.y, 456, 1e-3f) << k.what;
  }
  ui.setScreenSize(0, 0);  // a minimised window keeps the last size
  // Relies on the last case in the table being the landscape one.
  EXPECT_NEAR(c->scaleFactor(), landscape, 1e-5f);
}

TEST_F(Layout, LandscapeWindowTapsLandOnTheScaledCanvas) {
  canvas->get<Canvas>()->setScaleMode(Canvas::ScaleMode::Letterbox);
  ui.setScreenSize(1920, 1080);
  // Top-right corner of the canvas, anchored there.
  GameObject* go = scene.create("corner", canvas);
  go->add<Image>();
  RectTransform::of(*go).set({.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .sizeDelta = {200, 200}});
  int clicks = 0;
  go->add<Button>()->onClick().addListener([&] { ++clicks; });
  harness.frames(1);

  const float s = 1080.f / 1920.f, left = (1920 - 1080 * s) / 2;
  // The button's centre is 100 units in from the top-right corner: 656.25 + 980 * 0.5625 = 1207.5
  // across and 1820 * 0.5625 = 1023.75 up.
  Vec2 expected{left + (1080 - 100) * s, (1920 - 100) * s};
  Vec2 aim = *driver.screenPointOf(*go);
  EXPECT_NEAR(aim.x, expected.x, 1e-2f);
  EXPECT_NEAR(aim.y, expected.y, 1e-2f);
  driver.tapAt(expected);
  EXPECT_EQ(clicks, 1);
  // 120 units further right is x = 1275, just past the canvas edge at 1263.75.
  driver.tapAt({expected.x + 120 * s, expected.y});  // in the bar beside the canvas
  EXPECT_EQ(ui.raycast({expected.x + 120 * s, expected.y}), nullptr);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Layout, CanvasSortingOrderDecidesWhatIsHit) {
  GameObject* low = box("low", nullptr, {540, 960}, {300, 300});
  GameObject* top = scene.create("Overlay");
  Canvas* overlay = top->add<Canvas>();
  GameObject* high = box("high", top, {540, 960}, {300, 300});
  EXPECT_EQ(ui.raycast({540, 960}), high) << "equal orders: the later canvas is above";
  // Below the fixture's canvas now, which shows that the order counts before the age of the
  // canvas.
  overlay->setSortingOrder(-1);
  EXPECT_EQ(ui.raycast({540, 960}), low);
  EXPECT_EQ(ui.mainCanvas(), canvas->get<Canvas>());
}

TEST_F(Layout, NestedGroupsMultiplyTheirAlpha) {
  GameObject* outer = box("outer", nullptr, {540, 960}, {500, 500});
  GameObject* inner = box("inner", outer, {250, 250}, {100, 100});
  GameObject* leaf = box("leaf", inner, {50, 50}, {10, 10});
  CanvasGroup* a = outer->add<CanvasGroup>();
  CanvasGroup* b = inner->add<CanvasGroup>();
  a->setAlpha(0.5f);
  b->setAlpha(1.5f);  // clamped to 1
  // Without the clamp the product would be 0.75.
  EXPECT_FLOAT_EQ(CanvasGroup::effectiveAlpha(*leaf), 0.5f);
  b->setAlpha(0.5f);
  EXPECT_FLOAT_EQ(CanvasGroup::effectiveAlpha(*leaf), 0.25f);
  a->setEnabled(false);
  EXPECT_FLOAT_EQ(CanvasGroup::effectiveAlpha(*leaf), 0.5f) << "a switched-off group counts for nothing";
}

// An element goes with a part that never woke (added while it was hidden); the object made next may
// take over its id and must not inherit anything of it.
TEST_F(Layout, ARemovedElementLeavesNothingBehindForTheNextObject) {
  GameObject* gone = box("gone", nullptr, {540, 960}, {300, 300});
  // Makes sure the element could be hit at first; otherwise finding nothing there later would
  // prove nothing.
  ASSERT_EQ(ui.raycast({540, 960}), gone);
  gone->setActive(false);
  // Has to come after the object is hidden, so that the mask never wakes.
  gone->add<RectMask>();
  scene.destroy(gone);
  // Lets the frame end, which is when a destroyed object is really removed.
  scene.step(1.f / 60);
  GameObject* next = scene.create("next", canvas);
  EXPECT_EQ(ui.raycast({540, 960}), nullptr);
  EXPECT_EQ(ui.groupOf(*next), nullptr);
  // The new object was never given a RectTransform, so one found here would be left over from the
  // old object.
  EXPECT_EQ(ui.rectTransformOf(*next), nullptr);
}

TEST(ImageFill, ClampsToTheUnitRange) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  // NaN needs its own handling, since comparisons with it are false and an ordinary clamp can let
  // it through.
  const std::pair<float, float> cases[] = {{-0.5f, 0}, {0, 0}, {0.25f, 0.25f}, {1, 1}, {1.5f, 1}, {nan, 0}, {inf, 1}, {-inf, 0}};
  Image img;
  for (auto [in, want] : cases) {
    img.setFillAmount(in);
    EXPECT_EQ(img.fillAmount(), want) << in;
  }
}

}  // namespace
