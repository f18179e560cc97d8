/*
 * Checks the built field against its data and against the limits of the screen: which slots are
 * open, where lock plates lie, how large controls are, and which object paths, layers and
 * templates exist. Most cases load the shipped field through the fixture and measure its
 * rectangles in screen units, with y growing upward from the bottom edge. The last case builds a
 * small scene of its own for the drag-and-swap pair and uses nothing of the board.
 */
#include <set>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/Layers.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/board/DragItem.h"
#include "game/board/NewWeapon.h"
#include "game/board/WeaponWindow.h"
#include "tests/game/board/BoardFixture.h"

using namespace game;
using namespace game::test;

namespace {

class BoardLayout : public BoardFixture {};

TEST_F(BoardLayout, ShippedDataGivesTwentySlotsEightOpenAtTheStart) {
  ASSERT_EQ(data.board.slots.size(), 20u);
  int open = 0;
  // The comparison adds 1 for a slot open at level 1 or below and 0 otherwise.
  for (const BoardData::Slot& s : data.board.slots) open += s.levelToUnlock <= 1;
  EXPECT_EQ(open, 8);
  load();
  int shown = 0;
  for (ItemSlot* s : f.board.slots) shown += s->gameObject().activeSelf();
  EXPECT_EQ(shown, 8);
  // Each plate lies under its slot and is shown only while the slot is switched off.
  for (size_t k = 0; k < f.board.slots.size(); ++k) {
    SCOPED_TRACE(k);
    engine::GameObject& slot = f.board.slots[k]->gameObject();
    EXPECT_EQ(slot.activeSelf(), data.board.slots[k].levelToUnlock <= 1);
    // Plate and slot are opposites: exactly one of the two is showing at any moment, so a closed
    // place can still be tapped.
    EXPECT_EQ(f.board.lockPlates[k]->activeInHierarchy(), !slot.activeSelf());
    engine::Rect a = engine::RectTransform::of(slot).rect(), b = engine::RectTransform::of(*f.board.lockPlates[k]).rect();
    EXPECT_EQ(a.center(), b.center());
    EXPECT_EQ(a.size(), b.size());
  }
}

TEST_F(BoardLayout, TheFieldNamesTheRunsZombieLayerAtEight) {
  load();
  EXPECT_EQ(engine::LayerMask::nameToLayer("Zombi"), 8);
  EXPECT_EQ(engine::LayerMask::get("Zombi").bits, 1u << 8);
  load();  // a second field changes nothing
  EXPECT_EQ(engine::LayerMask::layerToName(8), "Zombi");
}

TEST_F(BoardLayout, TheBoardStaysBelowTheRunAndEveryControlIsLargeEnough) {
  store.setInt("CURRENT_LEVEL", 20);
  load();
  // The spawned piece brings a chest button and an item button, which the size checks and the
  // final count include.
  spawn("Weapon");
  // load() sets a screen 1920 high, so this is the upper edge of the board's share in the same
  // units as the rectangles below.
  const float top = 1920 * layout::kBoardHeightFraction;
  // Each window in turn (one is open at a time), so its controls count too.
  for (engine::GameObject* window : {f.board.weaponWindow->weaponWindow, f.board.newWeapon->window}) {
    window->setActive(true);
    h.frames(1);
    std::vector<engine::Graphic*> graphics;
    f.board.root->getAllInChildren(graphics);
    // Without this check an empty list would let the loop below pass without measuring anything.
    ASSERT_FALSE(graphics.empty());
    for (engine::Graphic* g : graphics) {
      // A window's backdrop covers the whole screen on purpose.
      if (g->gameObject().name().rfind("backdrop", 0) == 0) continue;
      engine::Rect r = g->rectTransform().rect();
      // Half a unit of tolerance absorbs rounding in the layout. The path in the message names the
      // control that sticks out.
      EXPECT_LE(r.yMax(), top + 0.5f) << g->gameObject().path();
      EXPECT_GE(r.yMin(), -0.5f) << g->gameObject().path();
    }
    std::vector<engine::Button*> shown;
    f.board.root->getAllInChildren(shown);
    for (engine::Button* b : shown) {
      engine::Rect r = engine::RectTransform::of(b->gameObject()).rect();
      // The shorter side counts, so a wide but flat button fails too.
      EXPECT_GE(std::min(r.width, r.height), 100.f) << b->gameObject().path();
    }
  }
  std::vector<engine::Button*> buttons;
  // Passing true takes in switched-off objects as well, such as the plates of open slots and the
  // buttons of closed windows. With 20 slots the total is 7 + 20 = 27.
  f.board.root->getAllInChildren(buttons, true);
  // The chest, the weapon window's close, level-up and sell, the reveal's close, the spawned piece's
  // chest and item, and a lock plate per slot (its tap says when the slot opens).
  EXPECT_EQ(buttons.size(), 7u + data.board.slots.size());
}

TEST_F(BoardLayout, ObjectsAreFoundByTheirPaths) {
  load();
  for (const char* path :
       {"Board/itemSlots/Slot0", "Board/lockPlates/Slot19", "Board/dragParent", "Board/WeaponSpawner/chest",
        "Board/WeaponSpawner/timerText", "Board/WeaponWindow", "Board/NewWeapon"})
    EXPECT_NE(h.scene().find(std::string("Canvas/") + path), nullptr) << path;
  // Saved pieces are stored under their slot's name, so two slots sharing a name would overwrite
  // each other's piece.
  std::set<std::string> names;
  for (ItemSlot* s : f.board.slots) names.insert(s->gameObject().name());
  EXPECT_EQ(names.size(), f.board.slots.size());
  // The manager refers to its prefabs by name, so a misspelt name would show up when a piece is
  // created and not at load.
  for (const std::string* t : {&f.board.manager->weaponPrefab, &f.board.manager->patronPrefab3,
                               &f.board.manager->armorPrefab2})
    EXPECT_TRUE(h.scene().templates().has(*t)) << *t;
}

// The swap pair: two containers and a drag layer on a canvas of their own.
TEST_F(BoardLayout, SwapPairTradesPlacesOrGoesBack) {
  h.load([](engine::Scene& s) {
    engine::GameObject* canvas = s.create("Canvas");
    canvas->add<engine::Canvas>();
    auto container = [&](const char* name, float x) {
      engine::GameObject* go = s.create(name, canvas);
      engine::RectTransform::of(*go).set({{0, 0}, {0, 0}, {0.5f, 0.5f}, {x, 300}, {200, 200}});
      go->add<engine::Image>();
      go->add<DropItem>();
      return go;
    };
    // Each item is centred in its container, so a local position of zero later means that it is
    // back in place.
    auto item = [&](engine::GameObject* in, const char* name) {
      engine::GameObject* go = s.create(name, in);
      engine::RectTransform::of(*go).set({{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {150, 150}});
      go->add<engine::Image>();
      go->add<engine::CanvasGroup>();
      go->add<DragItem>();
    };
    item(container("A", 200), "a");
    item(container("B", 600), "b");
    // C stays empty, to tell moving into a free container from trading places.
    container("C", 900);
    engine::GameObject* layer = s.create("layer", canvas);
    engine::RectTransform::of(*layer).fillParent();
    // The layer is marked by its tag, and it fills the canvas so that a dragged item can be
    // anywhere on it.
    layer->setTag("DragLayer");
  });
  h.frames(2);
  // Gives the letter of the container holding the item, or "?" if it is in none, for instance left
  // on the drag layer. "BA" therefore reads as a in B and b in A.
  auto where = [&](const char* item) {
    for (const char* c : {"A", "B", "C"})
      if (h.scene().find(std::string("Canvas/") + c + "/" + item)) return std::string(c);
    return std::string("?");
  };
  engine::GameObject* a = h.scene().find("Canvas/A/a");
  ASSERT_TRUE(ui.drag(*a, *h.scene().find("Canvas/B")));
  EXPECT_EQ(where("a") + where("b"), "BA");
  // By now a lives in B, so a release over nothing must return it there and not to A, where it
  // began.
  ASSERT_TRUE(ui.dragToNothing(*a));
  EXPECT_EQ(where("a") + where("b"), "BA");
  EXPECT_EQ(a->transform().localPosition(), engine::Vec3{});
  // C has nothing to trade, so a moves alone and b stays in A.
  ASSERT_TRUE(ui.drag(*a, *h.scene().find("Canvas/C")));
  EXPECT_EQ(where("a") + where("b"), "CA");
}

}  // namespace
