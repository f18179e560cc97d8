/*
 * Builds the economy layout alone on a canvas and checks its geometry and its taps. The first test
 * opens the windows in turn, lays them out and walks the tree, checking that what is visible stays
 * in the lower part and that buttons are large enough, then checks that paths are unique. The
 * second sends pointer events to the centre of a control, so a tap works only if nothing covers
 * it. Both depend on a fresh layout pass before rectangles are read.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/harness/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/economy/CurrencyManager.h"
#include "game/layout/EconomyLayout.h"

namespace game {
namespace {

// Visits a parent before its children and does not skip inactive objects; callers that want only
// what is shown must filter for themselves.
void walk(engine::GameObject& go, const std::function<void(engine::GameObject&)>& fn) {
  fn(go);
  for (engine::Transform* c : go.transform().children()) walk(c->gameObject(), fn);
}

TEST(EconomyLayout, StaysInTheLowerPartWithTouchableButtonsAndDistinctPaths) {
  engine::Harness h;
  layout::EconomyWidgets w;
  engine::GameObject* canvas = nullptr;
  h.load([&](engine::Scene& s) {
    canvas = s.create("Canvas");
    canvas->add<engine::Canvas>();
    w = layout::buildEconomy(*canvas, EconomyData{});
  });
  h.frames(1);
  // y is measured from the bottom of the 1920-high canvas, so this is the upper limit of the
  // economy's part.
  const float top = 1920 * layout::kEconomyHeightFraction;
  std::set<std::string> paths;
  int buttons = 0;
  // One window at a time, each laid out and hit-testable while it is open; closed ones are skipped.
  for (engine::GameObject* p : {w.upgradeShopPanel, w.currencyShopPanel, w.weaponChoicePanel, w.offlineWindow}) {
    p->setActive(true);
    h.frames(1);
    // Rectangles of objects that have just been activated are read next, so the layout is brought
    // up to date first.
    h.scene().system<engine::UiSystem>().layout();
    walk(*w.root, [&](engine::GameObject& go) {
      if (!go.activeInHierarchy()) return;
      engine::RectTransform* rt = engine::RectTransform::find(go);
      // Inside the lambda ASSERT leaves only this one visit; the walk goes on with the object's
      // children.
      ASSERT_NE(rt, nullptr) << go.path();
      // False only for a button whose path was already seen. Buttons that stay visible through
      // several passes are thus counted and measured once, while the bounds checks below run in
      // each pass.
      bool counted = paths.insert(go.path()).second || go.get<engine::Button>() == nullptr;
      engine::Rect r = rt->rect();
      // The weapon list scrolls inside its masked viewport, and a window's backdrop covers the whole
      // screen on purpose; everything else stays in the lower part.
      if (go.path().find("/viewport/list/") == std::string::npos && go.name().rfind("backdrop", 0) != 0) {
        // Half a unit of slack absorbs floating-point error at the edges.
        EXPECT_LE(r.yMax(), top + 0.5f) << go.path();
        EXPECT_GE(r.yMin(), -0.5f) << go.path();
        EXPECT_GE(r.xMin(), -0.5f) << go.path();
        EXPECT_LE(r.xMax(), 1080.5f) << go.path();
      }
      if (counted && go.get<engine::Button>()) {
        ++buttons;
        EXPECT_GE(r.width, 100.f) << go.path();
        EXPECT_GE(r.height, 100.f) << go.path();
      }
    });
  }
  // Every object, shown or not, has a path of its own.
  std::set<std::string> all;
  // No filter for active objects here: closed windows must have unique paths too, since lookups by
  // path could otherwise reach the wrong object.
  walk(*w.root, [&](engine::GameObject& go) { EXPECT_TRUE(all.insert(go.path()).second) << "two objects at " << go.path(); });
  paths.insert(all.begin(), all.end());
  // At least 15 different buttons; without a minimum, a walk that found none would pass the size
  // checks.
  EXPECT_GE(buttons, 3 + 2 + 3 + 3 + 4);
  for (const char* path : {"Canvas/Economy/Wallet/CoinText", "Canvas/Economy/LevelProgress/fillBack/fillImage",
                           "Canvas/Economy/UpgradeShop/panel/close", "Canvas/Economy/CurrencyShop/BuyBlueGems[1200]",
                           "Canvas/Economy/WeaponChoicePanel/viewport/list/ChooseWeapon[12]/selectedImage",
                           "Canvas/Economy/OfflineEarning/window/offlineIncomeText"})
    EXPECT_TRUE(paths.count(path)) << path;
  // Looked up through the scene because its path lies outside Canvas/Economy.
  EXPECT_NE(h.scene().find("Canvas/MessageHandler/messageText"), nullptr) << "the toast is above every window";
}

// Taps by screen position, as a finger does: nothing else must lie over a control.
TEST(EconomyLayout, PanelsOpenAndCloseByTaps) {
  engine::Harness h;
  layout::EconomyWidgets w;
  h.load([&](engine::Scene& s) {
    engine::GameObject* canvas = s.create("Canvas");
    canvas->add<engine::Canvas>();
    w = layout::buildEconomy(*canvas, EconomyData{});
  });
  h.frames(2);
  auto& ui = h.scene().system<engine::UiSystem>();
  auto tap = [&](const std::string& path) {
    engine::GameObject* go = h.scene().find("Canvas/Economy/" + path);
    ASSERT_NE(go, nullptr) << path;
    // A panel opened by the previous tap may have moved or revealed this control, so its centre is
    // valid only after a layout pass.
    ui.layout();
    engine::Vec2 at = engine::RectTransform::of(*go).rect().center();
    // The press goes to a position, not to the object found above; if another control lay on top,
    // that one would receive it and the panel check would fail.
    ui.pointerDown(0, at);
    ui.pointerUp(0, at);
    h.frames(1);
  };
  struct Row {
    const char* open;
    engine::GameObject* panel;
    const char* close;
  } rows[] = {
      {"OpenCurrencyShop", w.currencyShopPanel, "CurrencyShop/close"},
      {"OpenUpgradeShop", w.upgradeShopPanel, "UpgradeShop/panel/close"},
      {"OnClickChooseWeapon", w.weaponChoicePanel, "WeaponChoicePanel/close"},
  };
  for (const Row& r : rows) {
    tap(r.open);
    EXPECT_TRUE(r.panel->activeInHierarchy()) << r.open;
    // Each panel is closed before the next is opened, or it could cover the next opening button.
    tap(r.close);
    EXPECT_FALSE(r.panel->activeInHierarchy()) << r.close;
  }
  tap("OpenCurrencyShop");
  tap("CurrencyShop/BuyCoin[2]");
  // The wallet starts empty and pack 2 pays 18 times the level-one base of 1000. The frame run by
  // the opening tap gives the shop time to work out that base.
  EXPECT_EQ(w.wallet->coins, 18000);
}

}  // namespace
}  // namespace game
