// Every label of the board screen reads on a phone: text at least kSmallestText high on the 1080-wide
// canvas, and at least 4.5 : 1 against what lies under it, worked out from the colours the layout
// gives (the fills drawn before the label that cover its centre), not from a picture.
#include <string>
#include <vector>

#include "engine/ui/Contrast.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/board/NewWeapon.h"
#include "game/board/WeaponWindow.h"
#include "game/economy/MessageHandler.h"
#include "game/settings/SettingsPanel.h"
#include "game/layout/Palette.h"
#include "game/layout/WindowStyle.h"
#include "tests/game/board/BoardFixture.h"

namespace game::test {
namespace {

constexpr float kLeastContrast = 4.5f;

struct Readability : BoardFixture {
  // Shown graphics in drawing order: a parent before its children, earlier siblings first.
  static void drawOrder(engine::GameObject& go, std::vector<engine::Graphic*>& out) {
    if (!go.activeSelf()) return;
    if (auto* g = go.get<engine::Graphic>(); g && g->enabled()) out.push_back(g);
    for (engine::Transform* c : go.transform().children()) drawOrder(c->gameObject(), out);
  }
  // What lies under the label: the plain fills drawn before it over its centre, from the topmost
  // opaque one (or the screen itself) up.
  static engine::Color under(const std::vector<engine::Graphic*>& order, size_t label) {
    engine::Vec2 centre = order[label]->rectTransform().rect().center();
    std::vector<engine::Color> layers;
    for (size_t k = label; k-- > 0;) {
      auto* fill = dynamic_cast<engine::Image*>(order[k]);
      if (!fill || !fill->sprite().empty() || fill->color().a <= 0.01f) continue;
      if (!fill->rectTransform().rect().contains(centre)) continue;
      layers.push_back(fill->color());
      if (fill->color().a >= 0.99f) break;
    }
    engine::Color c = palette::kScreen;
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) c = engine::over(*it, c);
    return c;
  }
  // Every failing label as "path: what", for one look at the screen as it is now.
  std::vector<std::string> faults() {
    h.scene().system<engine::UiSystem>().layout();
    std::vector<engine::Graphic*> order;
    drawOrder(*f.canvas, order);
    std::vector<std::string> out;
    for (size_t k = 0; k < order.size(); ++k) {
      auto* label = dynamic_cast<engine::Text*>(order[k]);
      if (!label || label->text().empty() || label->color().a < 0.5f) continue;
      ++checked;
      std::string path = label->gameObject().path();
      if (label->fontSize() * label->rectTransform().transform().lossyScale().y < layout::kSmallestText - 0.01f)
        out.push_back(path + ": " + std::to_string(label->fontSize()) + " units high");
      float ratio = engine::contrastRatio(label->color(), under(order, k));
      if (ratio < kLeastContrast) out.push_back(path + ": contrast " + std::to_string(ratio));
    }
    return out;
  }
  int checked = 0;
};

TEST_F(Readability, EveryLabelOfTheBoardScreenAndItsWindowsReads) {
  // Two boards between them hold a piece of every id the game makes, each with its tier label and
  // its payment pop-up showing.
  std::vector<std::vector<std::pair<int, int>>> boards{
      {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 10}, {11, 11}, {12, 12}},
      {{0, 14}, {1, 15}, {2, 16}, {3, 18}, {4, 19}, {5, 20}, {6, 22}, {7, 23}, {8, 24}}};
  for (const auto& pieces : boards) {
    store = {};
    store.setInt("CURRENT_LEVEL", 3);  // some slots open, some still locked
    saveBoard(pieces);
    load();
    h.wait(7.5f);  // every piece has paid once, so its pop-up holds an amount
    for (auto [k, id] : pieces) piece(k)->productionAnimation->setActive(true);
    for (const std::string& fault : faults()) ADD_FAILURE() << "the board: " << fault;
    for (auto& [name, window] : std::vector<std::pair<const char*, engine::GameObject*>>{
             {"weapon", f.board.weaponWindow->weaponWindow}, {"reveal", f.board.newWeapon->window},
             {"upgrades", f.economy.upgradeShopPanel},        {"shop", f.economy.currencyShopPanel},
             {"weapons", f.economy.weaponChoicePanel},        {"offline", f.economy.offlineWindow},
             {"settings", f.settings->panel.get()}}) {
      if (window == f.board.weaponWindow->weaponWindow) piece(pieces.size() - 1)->OpenWeaponWindow();
      window->setActive(true);
      h.frames(4);
      for (const std::string& fault : faults()) ADD_FAILURE() << name << ": " << fault;
      window->setActive(false);
    }
  }
  // The toast in each of the game's colours, at full strength.
  for (engine::Color c : {engine::Color{1, 0, 0, 1}, engine::Color{0, 1, 0, 1}, engine::Color::white()}) {
    MessageHandler::_instance->ShowMessage("A message", 1.5f, c);
    h.wait(0.5f);
    for (const std::string& fault : faults()) ADD_FAILURE() << "the toast: " << fault;
    h.wait(2);
  }
  EXPECT_GT(checked, 400) << "labels looked at";
}

}  // namespace
}  // namespace game::test
