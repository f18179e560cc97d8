#include <string>
#include <vector>

#include "engine/prefs/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/board/WeaponWindow.h"
#include "game/economy/EconomyCurves.h"
#include "game/economy/LevelProgress.h"
#include "game/run/NextLevelGame.h"
#include "support/TempDir.h"
#include "tests/game/board/BoardFixture.h"

using namespace game;
using namespace game::test;

namespace {

class Slots : public BoardFixture {};

TEST_F(Slots, RestoresSavedPiecesUnpackedFromTheWeaponTemplate) {
  struct Case {
    int saved;  // what the store holds; -2: no key at all
    bool piece;
  } cases[] = {{0, true}, {14, true}, {12, true}, {24, true}, {-1, false}, {-2, false}, {99, false}, {-7, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("saved " + std::to_string(c.saved));
    store = {};
    if (c.saved != -2) store.setInt(slotName(0), c.saved);
    load();
    MergeWeapon* p = piece(0);
    ASSERT_EQ(p != nullptr, c.piece);
    if (!p) continue;
    EXPECT_EQ(p->id, c.saved);
    EXPECT_TRUE(p->isUnpacked);
    EXPECT_FALSE(p->chestObject->activeSelf());
    EXPECT_TRUE(p->unpackedObject->activeSelf());
    EXPECT_EQ(p->lvlText->text(), std::to_string(c.saved + 1));
    // Made from the weapon template whatever the id: its chest is the weapon template's chest.
    EXPECT_EQ(p->chestObject->get<engine::Image>()->sprite(), data.designer.weapons[0].chestSprite);
  }
  store = {};
  store.setInt(slotName(0), 99);
  load();
  EXPECT_TRUE(engine::log().contains("\"" + slotName(0) + "\" holds weapon id 99"));
}

TEST_F(Slots, ASavedIdTheCatalogueLacksIsKeptUntilANewPieceComes) {
  saveBoard({{0, 99}, {1, 3}});
  load();
  ASSERT_EQ(piece(0), nullptr);
  h.wait(ItemSlot::kSaveInterval + 0.1f);
  EXPECT_EQ(store.getInt(slotName(0), -5), 99) << "a later catalogue may know it again";
  load();  // and it survives a relaunch
  h.wait(ItemSlot::kSaveInterval + 0.1f);
  EXPECT_EQ(store.getInt(slotName(0), -5), 99);
  // A piece moved onto the slot takes its place for good.
  ASSERT_TRUE(ui.drag(piece(1)->gameObject(), slot(0)->gameObject()));
  EXPECT_EQ(saved(2), "3 -");
  ASSERT_TRUE(ui.drag(piece(0)->gameObject(), slot(1)->gameObject()));
  h.wait(ItemSlot::kSaveInterval + 0.1f);
  EXPECT_EQ(saved(2), "- 3") << "once replaced, the old id does not come back";
}

TEST_F(Slots, SaveEveryFiveSecondsWritesTheIdOrMinusOne) {
  saveBoard({{0, 0}});
  load();
  EXPECT_FALSE(store.hasKey(slotName(1)));
  h.wait(ItemSlot::kSaveInterval);
  EXPECT_EQ(store.getInt(slotName(0), -5), 0) << "id 0 is a piece, not an empty slot";
  EXPECT_EQ(store.getInt(slotName(1), -5), -1);
  EXPECT_FALSE(store.hasKey(slotName(8))) << "a locked slot does not count its timer";
}

TEST_F(Slots, UnloadingTheFieldWritesNothingOverTheBoard) {
  saveBoard({{0, 4}, {1, 7}});
  load();
  // Mid-drag, the field is loaded again: the lifted piece is still the slot's.
  engine::Input& in = h.scene().system<engine::Input>();
  engine::Vec2 p = *ui.screenPointOf(piece(0)->gameObject());
  in.pointerDown(0, p);
  h.frames(1);
  in.pointerMove(p + engine::Vec2{0, 300});
  h.frames(1);
  ASSERT_TRUE(DragHandler::itemBeingDragged);
  load();
  EXPECT_EQ(saved(), "4 7 - - - - - -");
  EXPECT_EQ(board(), "4 7 - - - - - -");
}

TEST_F(Slots, BoardWipeClearsSwitchedOnSlotsAndTheBestWeaponAndWins) {
  store.setInt("BEST_WEAPON", 9);
  store.setInt("WEAPON_LEVEL3", 6);
  saveBoard({{0, 3}, {1, 9}, {9, 5}});  // slot 9 is locked at level 1
  load();
  NextLevelGame::OnFinishItem.raise();
  // Later in the same frame the board still changes: none of it may bring the pieces back.
  spawn("Weapon");
  WeaponWindow::_instance->mW = piece(1);
  WeaponWindow::_instance->SellWeapon();
  h.wait(ItemSlot::kSaveInterval);
  EXPECT_EQ(saved(), "- - - - - - - -");
  EXPECT_EQ(store.getInt("BEST_WEAPON", -1), 1);
  EXPECT_EQ(store.getInt("WEAPON_LEVEL3", -1), 6);
  EXPECT_EQ(store.getInt(slotName(9), -1), 5) << "a locked slot takes no part";
  load();
  EXPECT_EQ(board(), "- - - - - - - -");
}

TEST_F(Slots, ALockedSlotShowsItsPlateAndItsPieceOnceUnlocked) {
  saveBoard({{8, 3}});
  load();
  ASSERT_FALSE(slot(8)->gameObject().activeSelf());
  EXPECT_TRUE(f.board.lockPlates[8]->activeInHierarchy());
  // Bounded: XP that never raises the level fails here rather than at the test's timeout.
  for (int i = 0; i < 10000 && LevelProgress::_instance->currentLevel < data.board.slots[8].levelToUnlock; ++i)
    LevelProgress::_instance->AddXP(5);
  ASSERT_GE(LevelProgress::_instance->currentLevel, data.board.slots[8].levelToUnlock) << "XP never raised the level";
  h.frames(1);
  EXPECT_TRUE(slot(8)->gameObject().activeSelf());
  ASSERT_NE(piece(8), nullptr);
  EXPECT_TRUE(piece(8)->gameObject().activeInHierarchy());
  EXPECT_EQ(piece(8)->id, 3);
}

// The player sells or merges and the process dies right after the frame: a new store object on the
// same file sees the board and the wallet of that frame together.
TEST_F(Slots, SaleOrMergeThenRelaunchKeepsThePieceGoneAndPaysOnce) {
  for (bool sale : {true, false}) {
    SCOPED_TRACE(sale ? "sale" : "merge");
    testing_support::TempDir dir("board");
    int64_t coinsBefore = 0, xpBefore = 0;
    {
      engine::PrefStore disk(dir.path() / "prefs.db");
      disk.setInt(slotName(0), 3);
      disk.setInt(slotName(1), 3);
      disk.flush();
      engine::Harness run(&disk);
      PlayingField field;
      run.load([&](engine::Scene& s) { field = buildPlayingField(s, data); });
      run.frames(2);
      engine::UiDriver driver(run);
      coinsBefore = CurrencyManager::_instance->coins;
      xpBefore = LevelProgress::_instance->currentXP;
      engine::GameObject* first = field.board.slots[0]->item();
      if (sale) {
        ASSERT_TRUE(driver.tap(*first->get<MergeWeapon>()->unpackedObject));
        ASSERT_TRUE(driver.press(*run.scene().find("Canvas/Board/WeaponWindow/weaponWindow/SellWeapon")->get<engine::Button>()));
      } else {
        ASSERT_TRUE(driver.drag(*first, field.board.slots[1]->gameObject()));
      }
      // No further frame, no flush: the process is gone. (The store's destructor would save what
      // is pending, so it is opened again while this one still lives.)
      engine::PrefStore relaunch(dir.path() / "prefs.db");
      engine::Harness next(&relaunch);
      PlayingField again;
      next.load([&](engine::Scene& s) { again = buildPlayingField(s, data); });
      next.frames(2);
      auto id = [&](int k) {
        engine::GameObject* go = again.board.slots[size_t(k)]->item();
        return go ? go->get<MergeWeapon>()->id : -1;
      };
      if (sale) {
        EXPECT_EQ(id(0), -1);
        EXPECT_EQ(id(1), 3);
        EXPECT_EQ(CurrencyManager::_instance->coins, coinsBefore + 27);
      } else {
        EXPECT_EQ(id(0), -1);
        EXPECT_EQ(id(1), 4);
        EXPECT_EQ(LevelProgress::_instance->currentXP, xpBefore + curves::xpForMerge(3)) << "paid once";
      }
    }
  }
}

}  // namespace

namespace {

// The run's last level is won while the player holds a piece up: its release after the wipe saves
// nothing back, wherever it falls.
TEST_F(Slots, AWipeWhileAPieceIsLiftedKeepsTheBoardEmptyAfterItsRelease) {
  for (bool overASlot : {true, false}) {
    SCOPED_TRACE(overASlot ? "released over a slot" : "released over nothing");
    store = {};
    saveBoard({{0, 3}, {1, 5}});
    load();
    engine::Input& input = h.scene().system<engine::Input>();
    const engine::Vec2 from = *ui.screenPointOf(piece(0)->gameObject());
    const engine::Vec2 to = overASlot ? *ui.screenPointOf(slot(4)->gameObject()) : ui.emptyPoint();
    input.pointerDown(0, from);
    h.frames(1);
    for (int i = 1; i <= 4; ++i) {
      input.pointerMove(from + (to - from) * (i / 4.f));
      h.frames(1);
    }
    ASSERT_TRUE(DragHandler::itemBeingDragged) << "the piece is lifted";
    NextLevelGame::OnFinishItem.raise();
    h.frames(1);
    input.pointerUp(0, to);
    h.frames(2);
    EXPECT_FALSE(DragHandler::itemBeingDragged);
    h.wait(ItemSlot::kSaveInterval + 0.1f);
    // The wipe empties the saved board; the next level's load (which follows it) shows it.
    EXPECT_EQ(saved(), "- - - - - - - -");
    load();
    EXPECT_EQ(board(), "- - - - - - - -");
  }
}

}  // namespace
