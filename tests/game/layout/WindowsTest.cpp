// The board screen's windows, driven by a player's pointer: one open at a time, taps outside go
// nowhere, and neither the toolbar nor the gear takes a tap while a window is open.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/board/NewWeapon.h"
#include "game/board/WeaponWindow.h"
#include "game/layout/ModalWindow.h"
#include "game/settings/SettingsPanel.h"
#include "tests/game/board/BoardFixture.h"

namespace game::test {
namespace {

struct Windows : BoardFixture {
  // The windows of the board screen, by name, with the objects shown while each is open.
  std::vector<std::pair<std::string, engine::GameObject*>> all() {
    return {{"weapon", f.board.weaponWindow->weaponWindow}, {"reveal", f.board.newWeapon->window},
            {"upgrades", f.economy.upgradeShopPanel},        {"shop", f.economy.currencyShopPanel},
            {"weapons", f.economy.weaponChoicePanel},        {"offline", f.economy.offlineWindow},
            {"settings", f.settings->panel.get()}};
  }
  std::string open() {
    std::string out;
    for (auto& [name, go] : all())
      if (go->activeInHierarchy()) out += (out.empty() ? "" : " ") + name;
    return out;
  }
  engine::Vec2 at(const std::string& path) { return *ui.screenPointOf(*h.scene().find("Canvas/" + path)); }
};

TEST_F(Windows, EachOpensAloneAndNothingBehindItTakesATap) {
  struct Case {
    const char* window;
    std::function<void()> open;
  } cases[] = {
      {"weapon", [this] { ASSERT_TRUE(ui.tap(*piece(0)->unpackedObject)); }},
      {"reveal", [this] { ASSERT_TRUE(ui.drag(piece(1)->gameObject(), slot(2)->gameObject())); }},
      {"upgrades", [this] { ui.tapAt(at("Economy/OpenUpgradeShop")); }},
      {"shop", [this] { ui.tapAt(at("Economy/OpenCurrencyShop")); }},
      {"weapons", [this] { ui.tapAt(at("Economy/OnClickChooseWeapon")); }},
      {"settings", [this] { ui.tapAt(at("Settings/Gear")); }},
      {"offline", [this] {
         // A relaunch an hour after the last one pays for the time away.
         h.clock().advanceMinutes(60);
         load();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    store = {};
    saveBoard({{0, 3}, {1, 1}, {2, 1}, {3, 5}});
    load();
    h.wait(0.2f);
    ASSERT_EQ(open(), "");
    c.open();
    h.wait(0.2f);
    ASSERT_EQ(open(), c.window);
    std::string before = board();
    int64_t coins = this->coins();
    engine::GameObject* window = nullptr;
    for (auto& [name, go] : all())
      if (name == c.window) window = go;
    auto& hits = h.scene().system<engine::UiSystem>();
    // Whatever lies behind the window, the window is what a finger reaches there.
    for (const char* path : {"Economy/OpenUpgradeShop", "Economy/OpenCurrencyShop", "Economy/OnClickChooseWeapon",
                             "Settings/Gear", "Board/itemSlots/Slot3", "Board/WeaponSpawner/chest"}) {
      engine::GameObject* hit = hits.raycast(at(path));
      ASSERT_NE(hit, nullptr) << path;
      EXPECT_TRUE(hit == window || hit->transform().isChildOf(window->transform())) << path << " is reached as " << hit->path();
    }
    // The wallet and the level stay in view above the window, and take no tap.
    for (const char* path : {"Economy/Wallet/CoinText", "Economy/LevelProgress/levelText"})
      EXPECT_EQ(hits.raycast(at(path)), nullptr) << path;
    // Real taps and a drag outside the frame: on the toolbar's uncovered edges, the wallet's band,
    // the run's part of the screen. They land on the backdrop and do nothing.
    for (engine::Vec2 p : {engine::Vec2{34, 80}, engine::Vec2{1046, 80}, engine::Vec2{540, 23}, engine::Vec2{100, 1040},
                           engine::Vec2{540, 1500}}) {
      ui.tapAt(p);
      EXPECT_EQ(open(), c.window) << "a tap at " << p.x << "," << p.y;
    }
    ui.drag(engine::Vec2{540, 1500}, at("Board/itemSlots/Slot6"));
    EXPECT_FALSE(DragHandler::itemBeingDragged);
    EXPECT_EQ(open(), c.window);
    EXPECT_EQ(board(), before) << "nothing on the board moved";
    EXPECT_EQ(this->coins(), coins) << "nothing was bought or sold";
    EXPECT_EQ(SettingsPanel::paused(h.scene()), std::string(c.window) == "settings")
        << "the settings window alone pauses the game";
  }
}

TEST_F(Windows, OpeningOneClosesTheOtherAndTheCloseButtonSitsInOnePlace) {
  saveBoard({{0, 3}, {1, 4}, {2, 4}});
  load();
  ASSERT_TRUE(ui.tap(*piece(0)->unpackedObject));
  ASSERT_EQ(open(), "weapon");
  // A new best weapon arriving while the weapon window is open (the reveal opens from the rules).
  NewWeapon::_instance->ShowNewWeapon();
  h.frames(1);
  EXPECT_EQ(open(), "reveal");
  // Esc pauses: the settings panel takes over, and closing it resumes.
  h.scene().system<engine::Input>().keyDown("escape");
  h.frames(2);
  h.scene().system<engine::Input>().keyUp("escape");
  h.frames(1);
  EXPECT_EQ(open(), "settings");
  EXPECT_TRUE(SettingsPanel::paused(h.scene()));
  std::vector<engine::Vec2> closes;
  for (auto& [name, go] : all()) {
    SCOPED_TRACE(name);
    go->setActive(true);
    h.frames(1);
    EXPECT_EQ(open(), name);
    EXPECT_EQ(SettingsPanel::paused(h.scene()), name == "settings")
        << "the settings window alone pauses; another window closing it resumes the game";
    ModalWindow* modal = go->get<ModalWindow>();
    ASSERT_NE(modal, nullptr);
    closes.push_back(engine::RectTransform::of(*go).rect().max());
  }
  for (engine::Vec2 corner : closes) EXPECT_EQ(corner, closes.front()) << "every window has one size and place";
  // Each close button closes its window, through a tap.
  for (auto& [name, go] : all()) {
    SCOPED_TRACE(name);
    go->setActive(true);
    h.frames(1);
    engine::Transform* close = go->transform().find(name == "reveal" ? "DisableWindow" : name == "settings" ? "Close" : "close");
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(ui.tap(close->gameObject()));
    EXPECT_EQ(open(), "");
  }
}

}  // namespace
}  // namespace game::test
