/*
 * Checks what a drag does to the board, from the press to the saved result. Cases seed the store
 * with pieces, load the field and then drag through the UI driver, or feed the pointer by hand
 * where something must be seen or happen while the piece is in the air. A release ends in a move,
 * a merge or a return to the first free slot, and the store must show the same board in the same
 * form. The last two cases let chests arrive during a drag, when the lifted piece's slot looks
 * empty but is still held for it.
 */
#include <string>
#include <vector>

#include "game/board/BoardFeedback.h"
#include "game/board/NewWeapon.h"
#include "game/economy/EconomyCurves.h"
#include "game/economy/LevelProgress.h"
#include "engine/ui/Image.h"
#include "tests/game/board/BoardFixture.h"

using namespace game;
using namespace game::test;

namespace {

class DragMerge : public BoardFixture {};

TEST_F(DragMerge, ReleasesMoveMergeOrRefuse) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> before;
    int from, to;  // slot indices; to -1 releases over nothing
    const char* after;
    int xpFrom;  // id whose merge pays experience, -1 for none
  } cases[] = {
      {"back onto its own slot", {{1, 5}}, 1, 1, "- 5 - - - - - -", -1},
      {"onto an empty slot", {{0, 5}}, 0, 3, "- - - 5 - - - -", -1},
      {"equal ids merge on the target", {{0, 5}, {1, 5}}, 0, 1, "- 6 - - - - - -", 5},
      {"different ids: first free slot, earlier than its own", {{1, 6}, {2, 5}}, 2, 1, "5 6 - - - - - -", -1},
      {"top weapon never merges", {{0, 12}, {1, 12}}, 0, 1, "12 12 - - - - - -", -1},
      {"top ammunition never merges", {{0, 16}, {1, 16}}, 1, 0, "16 16 - - - - - -", -1},
      {"top medicine never merges", {{0, 20}, {1, 20}}, 0, 1, "20 20 - - - - - -", -1},
      {"top armour never merges", {{0, 24}, {1, 24}}, 0, 1, "24 24 - - - - - -", -1},
      {"ammunition merges to the next grade", {{0, 14}, {1, 14}}, 0, 1, "- 15 - - - - - -", 14},
      {"released over nothing: first free slot", {{2, 3}}, 2, -1, "3 - - - - - - -", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from an empty store, or pieces and experience from the case before would be
    // loaded too.
    store = {};
    store.setInt("CURRENT_LEVEL", 20);  // far from the next level, so the experience stays in view
    saveBoard(c.before);
    load();
    // Taken after the load, so the difference at the end is what this one release paid.
    int64_t xp = LevelProgress::_instance->currentXP;
    engine::GameObject& from = piece(c.from)->gameObject();
    if (c.to < 0) {
      ASSERT_TRUE(ui.dragToNothing(from));
    } else {
      // By hand, so the target's glow is seen while the piece hangs over it: the feedback and the
      // drop must agree on every case.
      engine::Input& input = h.scene().system<engine::Input>();
      // Both points are read before the press, because the piece leaves its slot once the drag
      // begins.
      const engine::Vec2 a = *ui.screenPointOf(from), b = *ui.screenPointOf(slot(c.to)->gameObject());
      input.pointerDown(0, a);
      h.frames(1);
      for (int i = 1; i <= engine::UiDriver::kDragMoves; ++i) {
        // The pointer goes in equal steps along the line from a to b, and the last one, with i
        // equal to kDragMoves, lands exactly on b.
        input.pointerMove(a + (b - a) * (float(i) / engine::UiDriver::kDragMoves));
        h.frames(1);
      }
      // A piece dropped on its own slot has no partner there, so no glow is looked for.
      engine::GameObject* target = c.to != c.from ? slot(c.to)->item() : nullptr;
      engine::Transform* glow = target ? target->transform().find(BoardFeedback::kHighlightName) : nullptr;
      // xpFrom doubles as the expected answer: a case that pays experience is a case that merges.
      EXPECT_EQ(glow && glow->gameObject().activeInHierarchy(), c.xpFrom >= 0) << "the target glows just when they merge";
      input.pointerUp(0, b);
      h.frames(1);
    }
    EXPECT_EQ(board(), c.after);
    EXPECT_EQ(saved(), c.after) << "the store follows the board in the same frame";
    EXPECT_EQ(LevelProgress::_instance->currentXP - xp, c.xpFrom < 0 ? 0 : curves::xpForMerge(c.xpFrom));
    EXPECT_FALSE(DragHandler::itemBeingDragged);
  }
}

TEST_F(DragMerge, UnpackedPieceMergesIntoAPackedChestWhichStaysPacked) {
  saveBoard({{1, 0}});
  load();
  spawn("Weapon");  // a packed chest of the weapon template's id 0 on slot 0
  h.frames(1);
  ASSERT_FALSE(piece(0)->isUnpacked);
  // The drop lands on the chest drawn over the piece. Both ids are 0, so the chest's piece becomes
  // 1 and must still be tapped to unpack.
  ASSERT_TRUE(ui.drag(piece(1)->gameObject(), *piece(0)->chestObject));
  EXPECT_EQ(board(), "1 - - - - - - -");
  EXPECT_FALSE(piece(0)->isUnpacked);
  EXPECT_TRUE(piece(0)->chestObject->activeSelf());
}

TEST_F(DragMerge, AChestCannotBeDraggedAndItsReleaseIsIgnored) {
  load();
  spawn("Weapon");
  h.frames(1);
  // The driver reports success because the gesture was carried out, even though the packed piece
  // stays on slot 0.
  ASSERT_TRUE(ui.drag(piece(0)->gameObject(), slot(3)->gameObject()));
  EXPECT_EQ(board(), "0 - - - - - - -");
  EXPECT_FALSE(DragHandler::itemBeingDragged);
}

TEST_F(DragMerge, ANewBestWeaponIsRecordedRevealedAndAnnounced) {
  struct Case {
    int bestBefore;  // -1: never written
    int id;          // both pieces
    int bestAfter;
    bool revealed;
  } cases[] = {{4, 3, 4, false}, {4, 4, 5, true}, {-1, 0, 1, false}, {3, 14, 3, false}, {11, 11, 12, true}};
  // Merging raises the id by one before the comparison: two 3s make 4, which only equals a best of
  // 4, while two 4s make 5 and beat it. Two 14s make 15, which is ammunition and leaves the best
  // at 3.
  for (const Case& c : cases) {
    SCOPED_TRACE("best " + std::to_string(c.bestBefore) + ", merging id " + std::to_string(c.id));
    store = {};
    if (c.bestBefore >= 0) store.setInt("BEST_WEAPON", c.bestBefore);
    saveBoard({{0, c.id}, {1, c.id}});
    load();
    int announced = 0;
    MergeWeapon::OnWeaponBest.subscribe(this, [&announced] { ++announced; });
    // Lines logged during the load must not count as the message of this merge.
    engine::log().clear();
    ASSERT_TRUE(ui.drag(piece(0)->gameObject(), slot(1)->gameObject()));
    // The handler refers to this pass's counter, so it has to go before the counter does.
    MergeWeapon::OnWeaponBest.unsubscribe(this);
    EXPECT_EQ(store.getInt("BEST_WEAPON", -1), c.bestAfter);
    EXPECT_EQ(NewWeapon::_instance->window->activeSelf(), c.revealed);
    EXPECT_EQ(announced, c.revealed ? 1 : 0);
    EXPECT_EQ(engine::log().contains("Merg Merg Merg"), c.revealed);
    if (c.revealed) {
      // The weapon list is indexed by id, so the picture must be that of the newly made weapon.
      EXPECT_EQ(NewWeapon::_instance->weaponImage->sprite(), data.designer.weapons[size_t(c.bestAfter)].sprite);
      ASSERT_TRUE(ui.tap(*find("NewWeapon/window/DisableWindow")));
      EXPECT_FALSE(NewWeapon::_instance->window->activeSelf());
    }
  }
}

TEST_F(DragMerge, AChestArrivingDuringADragLeavesTheOriginForThePiece) {
  saveBoard({{0, 5}, {1, 6}, {2, 7}, {3, 8}, {4, 9}, {5, 10}, {6, 11}});  // slot 7 free
  load();
  // Hold the piece of slot 0 in the air, let two chests arrive, release over nothing.
  engine::Vec2 start = *ui.screenPointOf(piece(0)->gameObject());
  // The first step of 40 starts the drag, and the second takes the piece far above its slot.
  std::vector<engine::Vec2> path{start, start + engine::Vec2{0, 40}, start + engine::Vec2{0, 900}};
  engine::Input& in = h.scene().system<engine::Input>();
  in.pointerDown(0, path[0]);
  h.frames(1);
  in.pointerMove(path[1]);
  h.frames(1);
  in.pointerMove(path[2]);
  h.frames(1);
  ASSERT_TRUE(DragHandler::itemBeingDragged);
  engine::GameObject* lifted = DragHandler::itemBeingDragged.get();
  EXPECT_EQ(lifted->parent(), f.board.dragParent);
  EXPECT_NEAR(lifted->transform().position().y, path[2].y, 0.5f) << "it follows the pointer";
  // The wait is just longer than the save interval, so a save surely falls within the drag.
  // Writing slot 0 as empty then would lose the piece if the game ended before the release.
  h.wait(ItemSlot::kSaveInterval + 0.1f);  // a regular save while the piece is in the air
  EXPECT_EQ(store.getInt(slotName(0), -1), 5) << "the piece still counts for its slot";
  // The first chest, id 14, takes slot 7, the one place truly free. Slot 0 also looks empty but is
  // kept for the lifted piece.
  spawn("Patron");
  spawn("Patron");
  EXPECT_EQ(board(), "- 6 7 8 9 10 11 14") << "the second chest waits for the drag to end";
  EXPECT_EQ(toast(), "") << "and is not reported lost while the piece is in the air";
  in.pointerUp(0, path[2]);
  // The release settles the piece first and the waiting chest second. In the opposite order the
  // chest would take slot 0 and the piece would have nowhere to go.
  h.frames(1);
  EXPECT_EQ(board(), "5 6 7 8 9 10 11 14");
  EXPECT_EQ(saved(), "5 6 7 8 9 10 11 14");
  EXPECT_EQ(toast(), "The board is full") << "the piece took its slot back, so the waiting chest had none";
}

TEST_F(DragMerge, AChestWaitingForADragTakesTheSlotAMergeFreed) {
  saveBoard({{0, 5}, {1, 5}, {2, 7}, {3, 8}, {4, 9}, {5, 10}, {6, 11}, {7, 12}});  // only slot 0's piece can move
  load();
  engine::Input& in = h.scene().system<engine::Input>();
  engine::Vec2 start = *ui.screenPointOf(piece(0)->gameObject());
  engine::Vec2 target = *ui.screenPointOf(piece(1)->gameObject());
  in.pointerDown(0, start);
  h.frames(1);
  in.pointerMove(start + engine::Vec2{40, 0});
  h.frames(1);
  ASSERT_TRUE(DragHandler::itemBeingDragged);
  // All eight open slots are spoken for, so this chest, id 16, has to wait.
  spawn("PatronChest3");
  EXPECT_EQ(board(), "- 5 7 8 9 10 11 12");
  in.pointerMove(target);
  h.frames(1);
  in.pointerUp(0, target);
  h.frames(2);
  // The two 5s became a 6 on slot 1, which left slot 0 without an owner, so the chest could land
  // there with no "board is full" message.
  EXPECT_EQ(board(), "16 6 7 8 9 10 11 12") << "merged, and the chest came to the freed slot";
  EXPECT_FALSE(piece(0)->isUnpacked);
  EXPECT_EQ(saved(), "16 6 7 8 9 10 11 12");
  EXPECT_EQ(toast(), "");
}

}  // namespace
