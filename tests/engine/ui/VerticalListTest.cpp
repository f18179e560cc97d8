/*
 * Checks how a vertical list places its entries, limits its scroll offset and responds to drags
 * and the wheel. The fixture puts ten buttons in a list under a masked viewport and counts the
 * clicks of each, so a test can tell scrolling from clicking. Expected positions follow from the
 * padding, spacing and entry height set there.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "UiFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/VerticalList.h"

using namespace engine;
using uitest::UiFixture;

namespace {

// A 800×600 viewport (top edge at y 1260) holding ten entries of 100, 10 apart, padded 20 above and below.
struct List : UiFixture {
  GameObject* content = nullptr;
  VerticalList* list = nullptr;
  std::vector<GameObject*> entries;
  std::vector<int> clicks = std::vector<int>(10);
  static constexpr float kTop = 1260;

  void SetUp() override {
    UiFixture::SetUp();
    GameObject* viewport = box("viewport", nullptr, {540, 960}, {800, 600});
    viewport->add<RectMask>();
    content = scene.create("content", viewport);
    list = content->add<VerticalList>();
    list->setPadding({.left = 30, .right = 30, .top = 20, .bottom = 20});
    list->setSpacing(10);
    list->setFitHeight(true);
    // Hung from the viewport's top edge with the pivot at its own top, so the fitted height grows
    // downwards.
    RectTransform::of(*content).set({.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .sizeDelta = {0, 0}});
    for (int i = 0; i < 10; ++i) {
      GameObject* e = box("entry " + std::to_string(i), content, {}, {50, 100});
      e->add<Button>()->onClick().addListener([this, i] { ++clicks[static_cast<size_t>(i)]; });
      entries.push_back(e);
    }
    harness.frames(1);
  }
  Rect rectOf(int i) { return RectTransform::of(*entries[static_cast<size_t>(i)]).rect(); }
};

TEST_F(List, PlacesEntriesTopToBottom) {
  // Ten entries of 100, nine gaps of 10 and 40 of padding make 1130; less the viewport's 600, 530
  // is left to scroll.
  EXPECT_EQ(list->contentHeight(), 1130);
  EXPECT_EQ(list->maxScroll(), 530);
  for (int i : {0, 1, 9}) {
    Rect r = rectOf(i);
    EXPECT_FLOAT_EQ(r.yMax(), kTop - 20 - 110.f * static_cast<float>(i)) << i;
    EXPECT_FLOAT_EQ(r.x, 170) << "stretched inside the side padding";
    EXPECT_FLOAT_EQ(r.width, 740);
  }
}

TEST_F(List, ScrollOffsetStaysInBounds) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Offsets are clamped to 0 to 530, and a NaN becomes 0 instead of spreading into the positions.
  const std::pair<float, float> cases[] = {{-50, 0}, {200, 200}, {530, 530}, {9999, 530}, {nan, 0}};
  for (auto [in, want] : cases) {
    list->setScrollOffset(in);
    harness.frames(1);
    EXPECT_EQ(list->scrollOffset(), want) << in;
    EXPECT_FLOAT_EQ(rectOf(0).yMax(), kTop - 20 + want) << in;
  }
  // Fewer entries shown: the range shrinks and the offset follows.
  list->setScrollOffset(400);
  for (int i = 2; i < 10; ++i) entries[static_cast<size_t>(i)]->setActive(false);
  harness.frames(1);
  // Two entries, one gap and the padding make 250, less than the viewport, so the range is 0 and
  // not negative.
  EXPECT_EQ(list->contentHeight(), 250);
  EXPECT_EQ(list->maxScroll(), 0);
  EXPECT_EQ(list->scrollOffset(), 0);
  // A height set by game code instead of fitted.
  list->setFitHeight(false);
  RectTransform::of(*content).setHeight(2000);
  EXPECT_EQ(list->maxScroll(), 1400);
}

TEST_F(List, DragScrollsInsteadOfClickingAndTheMaskHidesWhatScrolledAway) {
  // Kept as a fixed screen point, since the entry itself moves away with the first drag.
  Vec2 start = *driver.screenPointOf(*entries[3]);
  driver.drag(start, start + Vec2{0, 300});
  EXPECT_FLOAT_EQ(list->scrollOffset(), 300);
  EXPECT_FALSE(list->isDragging());
  EXPECT_EQ(clicks[3], 0) << "a drag never clicks";

  EXPECT_EQ(ui.raycast(*driver.screenPointOf(*entries[0])), nullptr) << "above the viewport now";
  // Entry 5 was centred at 640, below the viewport's bottom edge at 660; scrolling by 300 brought
  // it into reach.
  ASSERT_TRUE(driver.press(*entries[5]->get<Button>()));
  EXPECT_EQ(clicks[5], 1);

  driver.drag(start, start + Vec2{0, 1000});
  EXPECT_FLOAT_EQ(list->scrollOffset(), 530);

  Input& in = scene.system<Input>();
  // The pointer must be over the list for the wheel to scroll it.
  in.pointerMove({540, 960});
  in.mouseWheel({0, 2});
  harness.frames(1);
  EXPECT_FLOAT_EQ(list->scrollOffset(), 530 - 2 * list->wheelStep());
}

}  // namespace
