/*
 * Creates the economy's part of the screen: the coin and gem balances, the level badge, the two
 * shops, the weapon choice, the offline earnings window, the toast and the bottom toolbar.
 * buildEconomy makes the root and passes one EconomyWidgets through the helpers, which fill in its
 * pointers. Panels are made before the toolbar buttons that open them, since each button's handler
 * captures its panel. Components come from game/economy; the code here only places their labels,
 * connects their fields and routes taps to their methods. The toast alone hangs on the canvas
 * instead of the economy root.
 */
#include "game/layout/EconomyLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalList.h"
#include "game/economy/ChooseWeapon.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/CurrencyShop.h"
#include "game/economy/CurrencyText.h"
#include "game/economy/LevelProgress.h"
#include "game/economy/MessageHandler.h"
#include "game/economy/OfflineEarning.h"
#include "game/economy/ScrollViewSettings.h"
#include "game/economy/UpgradeShop.h"
#include "game/layout/ModalWindow.h"
#include "game/layout/Widgets.h"
#include "game/layout/WindowStyle.h"

namespace game::layout {

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectDef;
using engine::Vec2;

using namespace palette;

using namespace widgets;

// The toolbar along the bottom: three buttons of 300, or four of 250 with the mode menu's.
engine::RectDef toolbarSlot(const EconomyOptions& options, int k) {
  // With onOpenModes set, four buttons start at 20, 282, 544 and 806 and end at 1056; without it,
  // three start at 30, 390 and 750 and end at 1050. The same options must reach every call, or the
  // buttons would be spaced for different counts.
  const bool four = static_cast<bool>(options.onOpenModes);
  const float w = four ? 250 : 300, step = four ? 262 : 360;
  return at((four ? 20 : 30) + step * static_cast<float>(k), 20, w, 120);
}

// Returns only the window's root and drops the title and line texts, so it suits panels whose
// wording stays fixed after building.
GameObject* panel(GameObject& parent, std::string name, std::string title, std::string line, const EconomyData& data) {
  return buildWindow(parent, {.name = std::move(name), .title = std::move(title), .line = std::move(line),
                              .closePicture = data.pictures.close})
      .root;
}

void buildWallet(GameObject& root, const EconomyData& data, EconomyWidgets& w) {
  GameObject* wallet = stretch(root, "Wallet");
  w.wallet = wallet->add<CurrencyManager>();
  // Places one balance and returns its picture, not its label. The text starts at x + 90 and the
  // picture sits 90 to the left of it: for x = 20 the picture covers 20 to 100 and the text begins
  // at 110.
  auto label = [&](const char* name, float x, CurrencyManager::CurrencyType type, const std::string& icon) {
    GameObject* go = box(*wallet, name, at(x + 90, 966, 240, 80));
    text(*go, 52, "0", engine::Text::HAlign::Left);
    go->add<CurrencyText>()->currencyType = type;
    GameObject* picture = box(*go, "icon", at(-90, 0, 80, 80));
    image(*picture, Color::white(), icon);
    return picture;
  };
  // Only the coin's picture is kept for the caller; the gem's is dropped on the next line.
  w.coinIcon = label("CoinText", 20, CurrencyManager::CurrencyType::Coin, data.pictures.coin);
  label("GemText", 360, CurrencyManager::CurrencyType::BlueGem, data.pictures.gem);
}

void buildLevel(GameObject& root, EconomyWidgets& w) {
  GameObject* go = box(root, "LevelProgress", at(700, 956, 360, 100));
  LevelProgress* lp = go->add<LevelProgress>();
  // A plain gold disc: the number on it reads at phone size, where a picture behind it would not.
  image(*box(*go, "icon", at(4, 4, 92, 92)), kLevelDisc)->setCornerRadius(46);
  lp->levelText = text(*box(*go, "levelText", at(0, 0, 100, 100)), 44, "1");
  // Dark and bold, so the number reads on the gold badge.
  lp->levelText->setColor(kDarkInk);
  lp->levelText->setBold(true);
  lp->levelText->setBold(true);
  // The dark track and the fill share one rectangle, so a full fill covers the track exactly.
  GameObject* back = box(*go, "fillBack", at(110, 30, 250, 40));
  image(*back, kDark)->setCornerRadius(20);
  lp->fillImage = image(*stretch(*back, "fillImage"), kFill);
  lp->fillImage->setFillMethod(engine::Image::FillMethod::Horizontal);
  // The bar starts empty, so no progress shows before a value has been set.
  lp->fillImage->setFillAmount(0);
  w.levelProgress = lp;
}

void buildUpgradeShop(GameObject& root, const EconomyData& data, EconomyWidgets& w) {
  // The shop lives on a shown object so its price is known (offline earnings) while the panel is hidden.
  GameObject* holder = stretch(root, "UpgradeShop");
  UpgradeShop* shop = holder->add<UpgradeShop>();
  GameObject* p = panel(*holder, "panel", "Upgrades", "Better chests and a faster chest counter", data);
  // Builds one upgrade and stores its texts through the reference parameters, which are bound
  // straight to the shop's fields. Child names are put together from the prefix: "betterWeapons"
  // gives "betterWeaponsRow" and "betterWeapons1Text", the latter matching the field's name.
  auto row = [&](float y, const char* prefix, const char* title, const char* what, engine::Text*& levelText,
                 engine::Text*& t1, engine::Text*& t2, engine::Text*& priceText, const char* buy,
                 void (UpgradeShop::*handler)()) {
    std::string base = prefix;
    // At 320 high, the rows cover 36 to 356 and 370 to 690, leaving 14 px between them.
    GameObject* r = box(*p, base + "Row", at(40, y, 920, 320));
    image(*r, kEntry)->setCornerRadius(20);
    text(*box(*r, base + "Title", at(200, 230, 700, 80)), 52, title, engine::Text::HAlign::Left)->setBold(true);
    levelText = text(*box(*r, base + "LevelText", at(24, 230, 170, 80)), 48, "Lv 0", engine::Text::HAlign::Left);
    text(*box(*r, base + "What", at(24, 170, 870, 56)), 36, what, engine::Text::HAlign::Left)->setColor(palette::kTextDim);
    // The two figures read as now and after the next level.
    t1 = text(*box(*r, base + "1Text", at(24, 80, 200, 80)), 48);
    t2 = text(*box(*r, base + "2Text", at(294, 80, 200, 80)), 48);
    t2->setColor(palette::kHighlight);
    text(*box(*r, "nowCaption", at(24, 22, 200, 56)), 32, "now")->setColor(palette::kTextDim);
    text(*box(*r, "nextCaption", at(294, 22, 200, 56)), 32, "next level")->setColor(palette::kTextDim);
    // The shop pointer and the method pointer are captured by value, since the handler's parameter
    // is gone once the row is built. This lets both rows share the code while each button calls
    // its own method.
    engine::Button* b = button(*r, buy, at(540, 24, 360, 140), kButton, [shop, handler] { (shop->*handler)(); });
    priceText = inkText(b->gameObject(), base + "PriceText", at(100, 0, 250, 140), 50);
    image(*box(b->gameObject(), "icon", at(20, 35, 70, 70)), kDarkInk, data.pictures.coin);
    return b;
  };
  row(370, "betterWeapons", "Better weapons", "Chests from the run hold higher tiers", shop->betterWeaponsLevelText,
      shop->betterWeapons1Text, shop->betterWeapons2Text, shop->betterWeaponsPriceText, "BuyBetterWeapons",
      &UpgradeShop::BuyBetterWeapons);
  // Only this row's button is stored in the shop; the one returned for better weapons is not
  // needed here.
  shop->fasterChestsButton =
      row(36, "fasterChests", "Faster chests", "Seconds between chests on the counter", shop->fasterChestsLevelText,
          shop->fasterChests1Text, shop->fasterChests2Text, shop->fasterChestsPriceText, "BuyFasterChests",
          &UpgradeShop::BuyFasterChests);
  w.upgradeShop = shop;
  w.upgradeShopPanel = p;
}

void buildCurrencyShop(GameObject& root, const EconomyData& data, EconomyWidgets& w) {
  GameObject* p = panel(root, "CurrencyShop", "Shop", "Take a pack of coins or gems", data);
  // Unlike the upgrade shop, this component is on the panel itself, so it is inactive whenever the
  // panel is.
  CurrencyShop* shop = p->add<CurrencyShop>();
  shop->shopType = CurrencyManager::CurrencyType::Coin;
  shop->prices = data.prices;
  // Every label starts as null and is filled in below only where an element is built, so an entry
  // without a button stays null. packLabels must be at least 1, because entry 0 is written without
  // a check.
  shop->currencyText.assign(static_cast<size_t>(data.packLabels), nullptr);
  // Gives names such as "currencyText[2]", so a label's object carries the index of the entry it
  // fills.
  auto elementName = [](size_t k) { return "currencyText[" + std::to_string(k) + "]"; };
  text(*box(*p, "baseCaption", at(48, 610, 420, 80)), 44, "Packs grow from", engine::Text::HAlign::Left);
  GameObject* base = box(*p, elementName(0), at(570, 610, 380, 80));
  // Entry 0 is the base amount in the caption line, not the label of a pack button.
  shop->currencyText[0] = text(*base, 56, {}, engine::Text::HAlign::Left);
  shop->currencyText[0]->setBold(true);
  image(*box(*base, "icon", at(-90, 5, 70, 70)), Color::white(), data.pictures.coin);
  text(*box(*p, "coinsCaption", at(40, 530, 440, 60)), 40, "Coins")->setColor(palette::kTextDim);
  text(*box(*p, "gemsCaption", at(520, 530, 440, 60)), 40, "Gems")->setColor(palette::kTextDim);
  // Coin packs fill the left column, gem packs the right one; each label is what its button pays.
  float y = 380;
  for (int32_t id : data.coinPacks) {
    // The id is part of the button's name and is captured by value, so each button buys its own
    // pack.
    engine::Button* b = button(*p, "BuyCoin[" + std::to_string(id) + "]", at(40, y, 440, 130), kButton,
                               [shop, id] { shop->BuyCoin(id); });
    image(*box(b->gameObject(), "icon", at(24, 30, 70, 70)), kDarkInk, data.pictures.coin);
    auto k = static_cast<size_t>(id);
    // Entry 0 already belongs to the base amount, and an id beyond the label list has no entry.
    // Such a pack still gets a working button, only without a label.
    if (id >= 1 && k < shop->currencyText.size())
      shop->currencyText[k] = inkText(b->gameObject(), elementName(k), at(110, 0, 320, 130), 54);
    // Starting at 380 the buttons stand at 380, 225 and 70, with 25 px between them. Three fit in
    // a column; a fourth would start at -85, below the panel's bottom edge.
    y -= 155;
  }
  // Back to the first row's height, so the gem column lines up with the coin column.
  y = 380;
  for (int32_t gems : data.gemPacks) {
    engine::Button* b = button(*p, "BuyBlueGems[" + std::to_string(gems) + "]", at(520, y, 440, 130), kButton,
                               [shop, gems] { shop->BuyBlueGems(gems); });
    image(*box(b->gameObject(), "icon", at(24, 30, 70, 70)), kDarkInk, data.pictures.gem);
    // The number in the data is both the amount shown and the argument to BuyBlueGems. The text is
    // written once and not handed to the shop, unlike the coin labels.
    inkText(b->gameObject(), "amount", at(110, 0, 320, 130), 54, engine::toDecimal(gems));
    y -= 155;
  }
  w.currencyShop = shop;
  w.currencyShopPanel = p;
}

// A toolbar button: its picture and its name in words, in dark ink on gold.
engine::Button* toolbarButton(GameObject& root, std::string name, const engine::RectDef& r, std::string label,
                              const std::string& picture, std::function<void()> fn) {
  // The label takes what the picture leaves: 140 px at size 34 on a 250 px button, 190 px at size
  // 38 on a 300 px one. The width is read from sizeDelta, so r must be a fixed-size rectangle such
  // as toolbarSlot returns.
  engine::Button* b = button(root, std::move(name), r, kButton, std::move(fn));
  const float w = r.sizeDelta.x;
  image(*box(b->gameObject(), "icon", at(14, 20, 80, 80)), kDarkInk, picture);
  inkText(b->gameObject(), "label", at(100, 0, w - 110, 120), w < 300 ? 34 : 38, std::move(label));
  return b;
}

// Builds the scrolling list of tiers together with the toolbar button that opens it; the button is
// made here because its handler needs the check prepared below.
void buildWeaponChoice(GameObject& root, const EconomyData& data, const EconomyOptions& options,
                       EconomyWidgets& w) {
  GameObject* p = panel(root, "WeaponChoicePanel", "Weapons", "The tiers you have made; tap one to choose it", data);
  GameObject* viewport = box(*p, "viewport", at(40, 36, 920, 660));
  // Cuts off the entries that reach beyond the viewport while the list is scrolled.
  viewport->add<engine::RectMask>();
  image(*viewport, kDark, {}, true);  // takes drags that start between entries, for scrolling
  // Anchored and pivoted at the viewport's top edge, so the list keeps its top in place and grows
  // downwards as its height changes. A width of 0 means exactly as wide as the viewport.
  GameObject* list = box(*viewport, "list", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 170}});
  auto* vl = list->add<engine::VerticalList>();
  vl->setSpacing(10);
  vl->setPadding({10, 10, 10, 0});
  w.scrollViewSettings = list->add<ScrollViewSettings>();
  for (int32_t id : data.weaponChoiceIds) {
    // Every entry gets the same corner; stacking them is left to the VerticalList on their parent.
    GameObject* entry = box(*list, "ChooseWeapon[" + std::to_string(id) + "]", at(0, 0, 900, 160));
    image(*entry, kEntry, {}, true)->setCornerRadius(16);
    auto* cw = entry->add<ChooseWeapon>();
    cw->id = id;
    cw->weaponImage = image(*box(*entry, "weaponImage", at(20, 10, 140, 140)), Color::white());
    // Ids count from 0 and the tiers shown count from 1, so id 0 reads "T 1".
    text(*box(*entry, "tier", at(180, 50, 180, 60)), 44, "T " + std::to_string(id + 1), engine::Text::HAlign::Left)
        ->setBold(true);
    text(*box(*entry, "damageCaption", at(380, 100, 180, 48)), 32, "Damage")->setColor(palette::kTextDim);
    cw->damageText = text(*box(*entry, "damageText", at(380, 20, 180, 80)), 48);
    text(*box(*entry, "ammoCaption", at(580, 100, 180, 48)), 32, "Ammo")->setColor(palette::kTextDim);
    cw->ammoText = text(*box(*entry, "ammoText", at(580, 20, 180, 80)), 48);
    GameObject* mark = box(*entry, "selectedImage", at(790, 40, 80, 80));
    image(*mark, kFill, data.pictures.selected);
    // Hidden at first, so no entry looks chosen before ChooseWeapon has shown its mark.
    mark->setActive(false);
    cw->selectedImage = mark;
    entry->add<engine::Button>()->onClick().addListener([cw] { cw->SelectWeapon(); });
    w.chooseWeapons.push_back(cw);
  }
  w.weaponChoicePanel = p;
  // A copy of the pointers for the default check to keep. The handler outlives this call, and w is
  // a local of buildEconomy, so a reference to its list would be left dangling.
  std::vector<ChooseWeapon*> entries = w.chooseWeapons;
  // A check supplied by the caller replaces the default, which asks every entry in turn whether it
  // is available. After this block the function is never empty, so the button calls it without
  // testing.
  std::function<void()> check = options.onClickChooseWeapon;
  if (!check)
    check = [entries] {
      for (ChooseWeapon* e : entries) e->CheckAvailablity();
    };
  // The check runs before the panel is shown, so the entries are brought up to date first. Both
  // the function and the panel pointer are captured by value.
  w.openWeaponChoice = toolbarButton(root, "OnClickChooseWeapon", toolbarSlot(options, 1), "Weapons",
                                     data.pictures.weapons, [check, p] {
                                       check();
                                       p->setActive(true);
                                     });
}

void buildToast(GameObject& canvas, EconomyWidgets& w) {
  // Over the wallet's band at the top of the board screen; it stays above any open window.
  GameObject* go = box(canvas, "MessageHandler", at(0, 950, 1080, 106));
  go->add<AboveWindows>();
  auto* mh = go->add<MessageHandler>();
  // Background and text both start fully transparent, so the toast can stay active without showing
  // anything.
  mh->backgroundImage = image(*stretch(*go, "backgroundImage"), Color::clear());
  mh->messageText = text(*stretch(*go, "messageText"), 52);
  mh->messageText->setColor(kInk.withAlpha(0));  // the toast fades it in
  w.messageHandler = mh;
}

void buildOffline(GameObject& root, const EconomyData& data, EconomyWidgets& w) {
  GameObject* holder = stretch(root, "OfflineEarning");
  // The component is on the holder and the window below it, so closing the window does not
  // deactivate the component.
  auto* oe = holder->add<OfflineEarning>();
  GameObject* win = buildWindow(*holder, {.name = "window",
                                          .title = "While you were away",
                                          .line = "Your pieces kept earning coins for you",
                                          .closePicture = data.pictures.close})
                        .root;
  // Measured from the window's centre, the coin covers -350 to -150 and the amount -100 to 420;
  // left alignment keeps the figure next to the coin whatever its length.
  image(*box(*win, "icon", centred({200, 200}, {-250, 40})), Color::white(), data.pictures.coin);
  oe->offlineIncomeText = text(*box(*win, "offlineIncomeText", centred({520, 160}, {160, 40})), 110, {},
                               engine::Text::HAlign::Left);
  oe->offlineIncomeText->setBold(true);
  oe->offlineIncomeText->setColor(palette::kHighlight);
  // The button only hides the window; its handler pays nothing.
  engine::Button* collect = button(*win, "collect", at(300, 60, 400, 130), kButton, [win] { win->setActive(false); });
  inkText(collect->gameObject(), "label", at(0, 0, 400, 130), 52, "Collect");
  oe->window = win;
  w.offlineEarning = oe;
  w.offlineWindow = win;
}

}  // namespace

// Takes the options by value and hands the same copy to every toolbarSlot call. The returned
// struct holds plain pointers into the scene, which are valid only as long as those objects exist.
EconomyWidgets buildEconomy(GameObject& canvas, const EconomyData& data, EconomyOptions options) {
  EconomyWidgets w;
  w.root = canvas.scene().create("Economy", &canvas);
  engine::RectTransform::of(*w.root).set({{0, 0}, {1, kEconomyHeightFraction}, {0.5f, 0}, {0, 0}, {0, 0}});
  GameObject& root = *w.root;
  // Single instances first: the shops read the wallet and the level on their first frame.
  buildWallet(root, data, w);
  buildLevel(root, w);
  buildUpgradeShop(root, data, w);
  buildCurrencyShop(root, data, w);
  buildWeaponChoice(root, data, options, w);
  // The panel pointers are copied out so that the handlers below capture them by value instead of
  // referring to w, which is returned.
  GameObject* currency = w.currencyShopPanel;
  GameObject* upgrades = w.upgradeShopPanel;
  // Toolbar order is Shop, Weapons, Upgrades, then Play if present. Slot 1 was already taken in
  // buildWeaponChoice, so slots are given by number and not by the order of creation.
  w.openCurrencyShop = toolbarButton(root, "OpenCurrencyShop", toolbarSlot(options, 0), "Shop", data.pictures.shop,
                                     [currency] { currency->setActive(true); });
  w.openUpgradeShop = toolbarButton(root, "OpenUpgradeShop", toolbarSlot(options, 2), "Upgrades",
                                    data.pictures.upgrades, [upgrades] { upgrades->setActive(true); });
  if (options.onOpenModes)
    w.openModes = toolbarButton(root, "OpenModes", toolbarSlot(options, 3), "Play", options.openModesPicture,
                                options.onOpenModes);
  buildOffline(root, data, w);
  buildToast(canvas, w);
  return w;
}

}  // namespace game::layout
