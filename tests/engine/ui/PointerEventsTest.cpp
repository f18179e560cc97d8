/*
 * Plays mouse and touch gestures on a small board and checks which objects hear which events, and
 * in what order. Three handler components write "object.event" entries to one shared journal, then
 * run an optional callback through which a test can step into the middle of a gesture. The fixture
 * clears the journal before every test, and a test that plays several gestures must clear it in
 * between. Later tests use the same board for hit order, disabled handlers, a second finger,
 * buttons and objects destroyed during an event.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvents.h"

using namespace engine;
using uitest::UiFixture;

namespace {

std::vector<std::string> journal;

void note(const Component& c, const char* what) { journal.push_back(c.gameObject().name() + "." + what); }

// The entry is written before onDown runs, so a callback that hides the object still leaves its
// "down" in the journal.
struct Presser : Component, PointerDownHandler, PointerUpHandler, PointerClickHandler {
  std::function<void(const PointerEvent&)> onDown;
  void onPointerDown(const PointerEvent& e) override {
    note(*this, "down");
    if (onDown) onDown(e);
  }
  void onPointerUp(const PointerEvent&) override { note(*this, "up"); }
  void onPointerClick(const PointerEvent&) override { note(*this, "click"); }
};

// Behaves like a board piece: lets hits through while dragged and follows the pointer.
struct Dragger : Component, BeginDragHandler, DragEventHandler, EndDragHandler {
  std::function<void(const PointerEvent&)> onMove;
  void onBeginDrag(const PointerEvent&) override {
    note(*this, "beginDrag");
    // The piece follows the pointer, so while it blocked hits it would itself be the top hit and
    // cover the slot it is dropped on. An object with a Dragger therefore needs a CanvasGroup
    // before its drag begins, as the result of get is used unchecked here.
    gameObject().get<CanvasGroup>()->setBlocksRaycasts(false);
  }
  void onDrag(const PointerEvent& e) override {
    note(*this, "drag");
    transform().setPosition({e.position.x, e.position.y, 0});
    // Runs after the piece has moved, so the callback sees it at the pointer's place.
    if (onMove) onMove(e);
  }
  void onEndDrag(const PointerEvent&) override {
    note(*this, "endDrag");
    if (CanvasGroup* g = gameObject().get<CanvasGroup>()) g->setBlocksRaycasts(true);
  }
};

struct Dropper : Component, DropHandler {
  std::function<void(const PointerEvent&)> onDropped;
  void onDrop(const PointerEvent& e) override {
    note(*this, "drop");
    if (onDropped) onDropped(e);
  }
};

// Consecutive repeats collapse into one entry: the number of drag events depends on the path.
std::vector<std::string> collapsed() {
  // Just neighbours are merged: down, drag, drag, drop becomes down, drag, drop, while an event
  // that returns after another one is kept and would fail the comparison.
  std::vector<std::string> out;
  for (auto& s : journal)
    if (out.empty() || out.back() != s) out.push_back(s);
  return out;
}

using Strings = std::vector<std::string>;

// Slot A spans 125 to 275 across and 225 to 375 up, and its piece is 120 wide in the middle, which
// leaves a rim of 15 where the slot itself is hit. The veil reaches well beyond slot C on all
// sides.
struct Board : UiFixture {
  GameObject *slotA, *slotB, *slotC, *pieceB, *piece, *veil;
  void SetUp() override {
    UiFixture::SetUp();
    journal.clear();
    slotA = box("slotA", nullptr, {200, 300}, {150, 150});
    slotB = box("slotB", nullptr, {600, 300}, {150, 150});
    slotC = box("slotC", nullptr, {600, 900}, {150, 150});
    for (GameObject* s : {slotA, slotB, slotC}) s->add<Dropper>();
    slotA->add<Presser>();
    // A drop that hits this piece has to climb to slotB to find a receiver.
    pieceB = box("pieceB", slotB, {75, 75}, {120, 120});  // no handler of its own
    piece = box("piece", slotA, {75, 75}, {120, 120});
    piece->add<CanvasGroup>();
    piece->add<Presser>();
    piece->add<Dragger>();
    // Above slot C, letting hits through.
    veil = box("veil", nullptr, {600, 900}, {400, 400});
    // Gives the veil a voice: a press that wrongly landed on it would show up in the journal.
    veil->add<Presser>();
    veil->add<CanvasGroup>()->setBlocksRaycasts(false);
    harness.frames(1);
  }
  Vec2 at(GameObject* go) { return *driver.screenPointOf(*go); }
};

TEST_F(Board, GestureEventOrder) {
  // The middles of piece, pieceB and slotC; the last lies under the veil.
  const Vec2 a{200, 300}, b{600, 300}, c{600, 900};
  const float t = UiSystem::kDragThreshold;
  struct Case {
    const char* what;
    std::vector<Vec2> path;
    Strings expected;
  };
  // The first point is the press and the last the release. A drag must go beyond the threshold,
  // and once it has begun no click follows. The drop comes before endDrag, and up comes last. A
  // piece let go just past the threshold is still over its own slot, so slotA gets the drop.
  const Case cases[] = {
      {"tap", {a, a}, {"piece.down", "piece.up", "piece.click"}},
      {"moving exactly the threshold is still a tap", {a, a + Vec2{t, 0}, a + Vec2{t, 0}},
       {"piece.down", "piece.up", "piece.click"}},
      {"just past the threshold drags", {a, a + Vec2{t + 1, 0}, a + Vec2{t + 1, 0}},
       {"piece.down", "piece.beginDrag", "piece.drag", "slotA.drop", "piece.endDrag", "piece.up"}},
      {"drop on a piece reaches its slot", {a, (a + b) * 0.5f, b, b},
       {"piece.down", "piece.beginDrag", "piece.drag", "slotB.drop", "piece.endDrag", "piece.up"}},
      {"drop through a pass-through group", {a, (a + c) * 0.5f, c, c},
       {"piece.down", "piece.beginDrag", "piece.drag", "slotC.drop", "piece.endDrag", "piece.up"}},
      {"release over nothing", {a, {900, 1700}, {900, 1700}},
       {"piece.down", "piece.beginDrag", "piece.drag", "piece.endDrag", "piece.up"}},
      {"release without moves far away drags too", {a, {900, 1700}},
       {"piece.down", "piece.beginDrag", "piece.drag", "piece.endDrag", "piece.up"}},
  };
  for (bool touch : {false, true}) {
    driver.setUseTouch(touch);
    for (const Case& k : cases) {
      journal.clear();
      // A drag leaves the piece where it was let go. It is centred in its slot, so a local
      // position of zero puts it back under the press point a.
      piece->transform().setLocalPosition({0, 0, 0});
      driver.gesture(k.path);
      EXPECT_EQ(collapsed(), k.expected) << k.what << (touch ? " (touch)" : " (mouse)");
    }
  }
}

// From slot A to slot C is (400, 600), and the first delta of (50, 75) is an eighth of that: the
// first drag event reports its whole step, with no threshold taken off. The press position stays
// the same throughout.
TEST_F(Board, DragEventsFollowEveryMoveWithDeltas) {
  std::vector<Vec2> deltas;
  piece->get<Dragger>()->onMove = [&](const PointerEvent& e) {
    deltas.push_back(e.delta);
    EXPECT_TRUE(e.dragging);
    EXPECT_EQ(e.pointerDrag, piece);
    EXPECT_EQ(e.pressPosition, (Vec2{200, 300}));
  };
  driver.drag(*piece, *slotC);
  ASSERT_EQ(deltas.size(), static_cast<size_t>(UiDriver::kDragMoves));
  EXPECT_EQ(deltas.front(), (Vec2{50, 75}));
}

// Member pointers let the table name the objects, which this->* then looks up in the running
// fixture. The point at y 230 falls in the rim between the slot's edge at 225 and the piece's at
// 240.
TEST_F(Board, HitTestingHonoursGroupsAndOrder) {
  struct Case {
    const char* what;
    bool veilBlocks;
    Vec2 point;
    GameObject* Board::*expected;
  };
  const Case cases[] = {
      {"child above parent", false, {200, 300}, &Board::piece},
      {"pass-through group lets the slot be hit", false, {600, 900}, &Board::slotC},
      {"the same group blocking", true, {600, 900}, &Board::veil},
      {"the parent outside the child", false, {200, 230}, &Board::slotA},
  };
  for (const Case& k : cases) {
    veil->get<CanvasGroup>()->setBlocksRaycasts(k.veilBlocks);
    EXPECT_EQ(ui.raycast(k.point), this->*k.expected) << k.what;
  }
  EXPECT_EQ(ui.raycast({900, 1700}), nullptr);
  veil->get<CanvasGroup>()->setBlocksRaycasts(true);
  // The list runs from front to back and reaches past an element that blocks.
  EXPECT_EQ(ui.raycastAll({600, 900}), (std::vector<GameObject*>{veil, slotC}));
}

// The first two parts give the same journal by different routes. With the handler off, the piece
// is still hit and the event climbs to its parent; with the image not a target, the slot is hit
// directly. In the last part neither up nor click may follow, not even on the slot.
TEST_F(Board, SwitchedOffHandlersAndObjectsGetNothing) {
  piece->get<Presser>()->setEnabled(false);
  driver.tap(*piece);
  EXPECT_EQ(journal, (Strings{"slotA.down", "slotA.up", "slotA.click"})) << "the walk goes on to the parent";

  journal.clear();
  piece->get<Presser>()->setEnabled(true);
  piece->get<Image>()->setRaycastTarget(false);
  driver.tap(*piece);
  EXPECT_EQ(journal, (Strings{"slotA.down", "slotA.up", "slotA.click"})) << "an element that is not hit-testable";

  journal.clear();
  piece->get<Image>()->setRaycastTarget(true);
  piece->get<Presser>()->onDown = [&](const PointerEvent&) { piece->setActive(false); };
  driver.tap(*piece);
  EXPECT_EQ(journal, (Strings{"piece.down"})) << "hidden during its own press";
}

TEST_F(Board, SecondFingerDuringADragIsIgnored) {
  Input& in = scene.system<Input>();
  in.touchBegin(0, {200, 300});
  harness.frames(1);
  in.touchMove(0, {400, 300});
  // The second finger lands on slot B and lifts while the first still drags. Neither may cause a
  // press or a drop there.
  in.touchBegin(1, {600, 300});
  harness.frames(1);
  in.touchEnd(1, {600, 300});
  in.touchMove(0, {600, 900});
  harness.frames(1);
  // Finger 1 ended in the frame just run and is still counted in it.
  EXPECT_EQ(in.touchCount(), 2);
  in.touchEnd(0, {600, 900});
  harness.frames(2);
  EXPECT_EQ(collapsed(), (Strings{"piece.down", "piece.beginDrag", "piece.drag", "slotC.drop", "piece.endDrag",
                                  "piece.up"}));
}

// One button adds 1 and the other 100, so a single counter tells them apart: the final 102 is two
// clicks on the first and one on the second.
TEST_F(Board, ButtonsClickThroughRealEventsOnlyWhenAllowed) {
  GameObject* go = box("button", nullptr, {900, 1500}, {200, 100});
  Button* b = go->add<Button>();
  int clicks = 0;
  b->onClick().addListener([&] { ++clicks; });
  GameObject* panel = box("panel", nullptr, {540, 300}, {1080, 600});
  panel->add<CanvasGroup>();
  GameObject* inner = box("inner", panel, {540, 300}, {200, 100});
  Button* ib = inner->add<Button>();
  ib->onClick().addListener([&] { clicks += 100; });
  harness.frames(1);

  EXPECT_TRUE(driver.press(*b));
  EXPECT_EQ(clicks, 1);
  driver.drag(*go, Vec2{980, 1530});  // a drag with no drag receiver still ends over the button
  EXPECT_EQ(clicks, 2);
  // The button spans 800 to 1000 across and 1450 to 1550 up, so this release is outside it while
  // the one before was inside.
  driver.drag(*go, Vec2{500, 1700});
  EXPECT_EQ(clicks, 2) << "released elsewhere";
  b->setInteractable(false);
  EXPECT_FALSE(driver.press(*b));
  EXPECT_FALSE(b->click());
  EXPECT_EQ(clicks, 2);

  // Switching off the group blocks the button inside it, though the button's own setting is
  // untouched.
  panel->get<CanvasGroup>()->setInteractable(false);
  EXPECT_FALSE(driver.press(*ib));
  EXPECT_EQ(clicks, 2);
  panel->get<CanvasGroup>()->setInteractable(true);
  EXPECT_TRUE(driver.press(*ib));
  EXPECT_EQ(clicks, 102);
}

TEST_F(Board, RemovalDuringEventsIsSafe) {
  // The slot merges the dragged piece away, as the board does, and the gesture goes on.
  slotB->get<Dropper>()->onDropped = [&](const PointerEvent& e) { scene.destroy(e.pointerDrag); };
  driver.drag(*piece, *slotB);
  EXPECT_EQ(collapsed(), (Strings{"piece.down", "piece.beginDrag", "piece.drag", "slotB.drop", "piece.endDrag",
                                  "piece.up"}))
      << "the dragged object still hears the end of its drag in the frame it is removed";
  // The destroyed piece can still be told of its release, so its absence is checked a frame later.
  harness.frames(1);
  EXPECT_EQ(scene.find("Canvas/slotA/piece"), nullptr);

  // A dragged object removed mid-gesture: later moves and the release find it gone.
  journal.clear();
  GameObject* other = box("other", slotC, {75, 75}, {120, 120});
  other->add<CanvasGroup>();
  // Destroys itself on its first move. Unlike the piece above, it gets no endDrag or up, because
  // the gesture runs on into later frames.
  other->add<Dragger>()->onMove = [&](const PointerEvent&) { scene.destroy(other); };
  other->add<Presser>();
  harness.frames(1);
  driver.drag(*other, *slotA);
  EXPECT_EQ(collapsed(), (Strings{"other.down", "other.beginDrag", "other.drag"})) << "no drop of what is gone";
  // The pointer is still followed after its dragged object is gone. Slot A lost its piece earlier,
  // so the slot itself is hit, and the tap below shows that a new gesture can start.
  EXPECT_EQ(ui.hovered(), slotA);
  driver.tap(*slotA);
  EXPECT_EQ(journal.back(), "slotA.click");
}

}  // namespace
