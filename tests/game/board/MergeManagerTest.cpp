#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "game/board/ItemSlot.h"
#include "game/board/MergeManager.h"

using namespace game;

namespace {

TEST(MergeManager, RegistersItselfOnWakingAndLeavesWhenRemoved) {
  engine::Scene scene;
  auto* first = scene.create("Board")->add<MergeManager>();
  EXPECT_EQ(MergeManager::_instance, first);
  auto* second = scene.create("Board 2")->add<MergeManager>();
  EXPECT_EQ(MergeManager::_instance, second);  // the last to wake wins
  scene.destroy(&first->gameObject());
  scene.step(1.f / 60);
  EXPECT_EQ(MergeManager::_instance, second);  // removing the other one does not clear it
  scene.destroy(&second->gameObject());
  scene.step(1.f / 60);
  EXPECT_EQ(MergeManager::_instance, nullptr);
}

TEST(MergeManager, GetFreeItemSlotTakesTheFirstSlotWithNoChildThatIsItselfOn) {
  // Each character is one slot in board order: '.' free, 'p' holds a piece, 'x' switched off,
  // 'h' free but under a hidden parent, 'd' removed from the layout.
  struct Case {
    std::string board;
    int expected;  // index of the slot returned, -1 for none
  } cases[] = {{"...", 0}, {"pp.p.", 2}, {"xp.", 2}, {"h.", 0}, {"d.", 1}, {"pxpx", -1}, {"", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("board \"" + c.board + "\"");
    engine::Scene scene;
    auto* manager = scene.create("Board")->add<MergeManager>();
    engine::GameObject* hidden = scene.create("Hidden row");
    hidden->setActive(false);
    std::vector<ItemSlot*> slots;
    for (size_t i = 0; i < c.board.size(); ++i) {
      const char kind = c.board[i];
      engine::GameObject* go = scene.create("Slot " + std::to_string(i), kind == 'h' ? hidden : nullptr);
      slots.push_back(go->add<ItemSlot>());
      manager->itemSlots.emplace_back(slots.back());
      if (kind == 'p') scene.create("Piece", go);
      if (kind == 'x') go->setActive(false);
      if (kind == 'd') scene.destroy(go);
    }
    scene.step(1.f / 60);
    ItemSlot* got = manager->GetFreeItemSlot();
    EXPECT_EQ(got, c.expected < 0 ? nullptr : slots[static_cast<size_t>(c.expected)]);
  }
}

TEST(MergeManager, EntryLooksUpTheCatalogueByIdOnly) {
  engine::Scene scene;
  auto* manager = scene.create("Board")->add<MergeManager>();
  manager->weapons.resize(25);
  manager->weapons[24].name = "Heavy Armour";
  ASSERT_NE(manager->entry(24), nullptr);
  EXPECT_EQ(manager->entry(24)->name, "Heavy Armour");
  EXPECT_EQ(manager->entry(25), nullptr);
  EXPECT_EQ(manager->entry(-1), nullptr);
}

}  // namespace
