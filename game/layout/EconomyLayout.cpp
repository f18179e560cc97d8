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
#include "game/layout/Widgets.h"

namespace game::layout {

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectDef;
using engine::Vec2;

using namespace palette;

using namespace widgets;

GameObject* panel(GameObject& parent, std::string name, Vec2 size, const EconomyData& data) {
  GameObject* p = box(parent, std::move(name), centred(size));
  image(*p, kPanel, {}, true)->setCornerRadius(28);  // hit-testable: the board behind does not react
  button(*p, "close", topRight(16, kCloseSize), kButton, [p] { p->setActive(false); }, data.pictures.close);
  p->setActive(false);
  return p;
}

void buildWallet(GameObject& root, const EconomyData& data, EconomyWidgets& w) {
  GameObject* wallet = stretch(root, "Wallet");
  w.wallet = wallet->add<CurrencyManager>();
  auto label = [&](const char* name, float x, CurrencyManager::CurrencyType type, const std::string& icon) {
    GameObject* go = box(*wallet, name, at(x + 90, 966, 240, 80));
    text(*go, 52, "0", engine::Text::HAlign::Left);
    go->add<CurrencyText>()->currencyType = type;
    image(*box(*go, "icon", at(-90, 0, 80, 80)), Color::white(), icon);
  };
  label("CoinText", 20, CurrencyManager::CurrencyType::Coin, data.pictures.coin);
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
  GameObject* back = box(*go, "fillBack", at(110, 30, 250, 40));
  image(*back, kDark)->setCornerRadius(20);
  lp->fillImage = image(*stretch(*back, "fillImage"), kFill);
  lp->fillImage->setFillMethod(engine::Image::FillMethod::Horizontal);
  lp->fillImage->setFillAmount(0);
  w.levelProgress = lp;
}

void buildUpgradeShop(GameObject& root, const EconomyData& data, EconomyWidgets& w) {
  // The shop lives on a shown object so its price is known (offline earnings) while the panel is hidden.
  GameObject* holder = stretch(root, "UpgradeShop");
  UpgradeShop* shop = holder->add<UpgradeShop>();
  GameObject* p = panel(*holder, "panel", {1000, 900}, data);
  auto row = [&](float y, const char* prefix, const char* title, engine::Text*& levelText, engine::Text*& t1,
                 engine::Text*& t2, engine::Text*& priceText, const char* buy, void (UpgradeShop::*handler)()) {
    std::string base = prefix;
    GameObject* r = box(*p, base + "Row", at(40, y, 920, 300));
    image(*r, kEntry)->setCornerRadius(20);
    // What the row buys, so the two figures below read as "now" and "after".
    text(*box(*r, base + "Title", at(200, 200, 700, 80)), 48, title, engine::Text::HAlign::Left)->setBold(true);
    levelText = text(*box(*r, base + "LevelText", at(20, 200, 300, 80)), 48, "Lv 0", engine::Text::HAlign::Left);
    t1 = text(*box(*r, base + "1Text", at(20, 110, 200, 80)), 44);
    t2 = text(*box(*r, base + "2Text", at(240, 110, 200, 80)), 44);
    engine::Button* b = button(*r, buy, at(560, 40, 340, 140), kButton, [shop, handler] { (shop->*handler)(); });
    priceText = text(*box(b->gameObject(), base + "PriceText", at(90, 0, 240, 140)), 50);
    image(*box(b->gameObject(), "icon", at(10, 30, 80, 80)), Color::white(), data.pictures.coin);
  };
  row(460, "betterWeapons", "Better weapons", shop->betterWeaponsLevelText, shop->betterWeapons1Text, shop->betterWeapons2Text,
      shop->betterWeaponsPriceText, "BuyBetterWeapons", &UpgradeShop::BuyBetterWeapons);
  row(120, "fasterChests", "Faster chests", shop->fasterChestsLevelText, shop->fasterChests1Text, shop->fasterChests2Text,
      shop->fasterChestsPriceText, "BuyFasterChests", &UpgradeShop::BuyFasterChests);
  w.upgradeShop = shop;
  w.upgradeShopPanel = p;
}

void buildCurrencyShop(GameObject& root, const EconomyData& data, EconomyWidgets& w) {
  GameObject* p = panel(root, "CurrencyShop", {1000, 900}, data);
  CurrencyShop* shop = p->add<CurrencyShop>();
  shop->shopType = CurrencyManager::CurrencyType::Coin;
  shop->prices = data.prices;
  shop->currencyText.assign(static_cast<size_t>(data.packLabels), nullptr);
  auto elementName = [](size_t k) { return "currencyText[" + std::to_string(k) + "]"; };
  GameObject* base = box(*p, elementName(0), at(130, 770, 500, 100));
  shop->currencyText[0] = text(*base, 56, {}, engine::Text::HAlign::Left);
  image(*box(*base, "icon", at(-100, 10, 80, 80)), Color::white(), data.pictures.coin);
  // Coin packs fill the left column, gem packs the right one.
  float y = 620;
  for (int32_t id : data.coinPacks) {
    engine::Button* b = button(*p, "BuyCoin[" + std::to_string(id) + "]", at(40, y, 440, 130), kButton,
                               [shop, id] { shop->BuyCoin(id); });
    image(*box(b->gameObject(), "icon", at(16, 25, 80, 80)), Color::white(), data.pictures.coin);
    auto k = static_cast<size_t>(id);
    if (id >= 1 && k < shop->currencyText.size())
      shop->currencyText[k] = text(*box(b->gameObject(), elementName(k), at(110, 0, 320, 130)), 54);
    y -= 160;
  }
  y = 620;
  for (int32_t gems : data.gemPacks) {
    engine::Button* b = button(*p, "BuyBlueGems[" + std::to_string(gems) + "]", at(520, y, 440, 130), kButton,
                               [shop, gems] { shop->BuyBlueGems(gems); });
    image(*box(b->gameObject(), "icon", at(16, 25, 80, 80)), Color::white(), data.pictures.gem);
    text(*box(b->gameObject(), "amount", at(110, 0, 320, 130)), 54, engine::toDecimal(gems));
    y -= 160;
  }
  w.currencyShop = shop;
  w.currencyShopPanel = p;
}

void buildWeaponChoice(GameObject& root, const EconomyData& data, const EconomyOptions& options,
                       EconomyWidgets& w) {
  GameObject* p = panel(root, "WeaponChoicePanel", {1000, 900}, data);
  GameObject* viewport = box(*p, "viewport", at(40, 40, 820, 820));
  viewport->add<engine::RectMask>();
  image(*viewport, kDark, {}, true);  // takes drags that start between entries, for scrolling
  GameObject* list = box(*viewport, "list", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 170}});
  auto* vl = list->add<engine::VerticalList>();
  vl->setSpacing(10);
  vl->setPadding({10, 10, 10, 0});
  w.scrollViewSettings = list->add<ScrollViewSettings>();
  for (int32_t id : data.weaponChoiceIds) {
    GameObject* entry = box(*list, "ChooseWeapon[" + std::to_string(id) + "]", at(0, 0, 800, 160));
    image(*entry, kEntry, {}, true)->setCornerRadius(16);
    auto* cw = entry->add<ChooseWeapon>();
    cw->id = id;
    cw->weaponImage = image(*box(*entry, "weaponImage", at(20, 10, 140, 140)), Color::white());
    text(*box(*entry, "tier", at(170, 90, 200, 60)), 40, "T " + std::to_string(id + 1), engine::Text::HAlign::Left);
    cw->damageText = text(*box(*entry, "damageText", at(380, 40, 170, 80)), 44);
    cw->ammoText = text(*box(*entry, "ammoText", at(560, 40, 140, 80)), 44);
    GameObject* mark = box(*entry, "selectedImage", at(710, 40, 80, 80));
    image(*mark, kFill, data.pictures.selected);
    mark->setActive(false);
    cw->selectedImage = mark;
    entry->add<engine::Button>()->onClick().addListener([cw] { cw->SelectWeapon(); });
    w.chooseWeapons.push_back(cw);
  }
  w.weaponChoicePanel = p;
  std::vector<ChooseWeapon*> entries = w.chooseWeapons;
  std::function<void()> check = options.onClickChooseWeapon;
  if (!check)
    check = [entries] {
      for (ChooseWeapon* e : entries) e->CheckAvailablity();
    };
  w.openWeaponChoice = button(root, "OnClickChooseWeapon",
                              at(410, 20, 260, 120), kButton, [check, p] {
                                check();
                                p->setActive(true);
                              },
                              data.pictures.weapons);
}

void buildToast(GameObject& root, EconomyWidgets& w) {
  GameObject* go = box(root, "MessageHandler", at(0, 840, 1080, 100));
  auto* mh = go->add<MessageHandler>();
  mh->backgroundImage = image(*stretch(*go, "backgroundImage"), Color::clear());
  mh->messageText = text(*stretch(*go, "messageText"), 52);
  mh->messageText->setColor({1, 1, 1, 0});
  w.messageHandler = mh;
}

void buildOffline(GameObject& root, const EconomyData& data, EconomyWidgets& w) {
  GameObject* holder = stretch(root, "OfflineEarning");
  auto* oe = holder->add<OfflineEarning>();
  GameObject* win = box(*holder, "window", centred({800, 520}));
  image(*win, kPanel, {}, true)->setCornerRadius(28);
  image(*box(*win, "icon", centred({160, 160}, {0, 90})), Color::white(), data.pictures.coin);
  oe->offlineIncomeText = text(*box(*win, "offlineIncomeText", centred({560, 110}, {0, -70})), 72);
  button(*win, "close", topRight(16, kCloseSize), kButton, [win] { win->setActive(false); }, data.pictures.close);
  win->setActive(false);
  oe->window = win;
  w.offlineEarning = oe;
  w.offlineWindow = win;
}

}  // namespace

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
  GameObject* currency = w.currencyShopPanel;
  GameObject* upgrades = w.upgradeShopPanel;
  w.openCurrencyShop = button(root, "OpenCurrencyShop", at(40, 20, 260, 120), kButton,
                              [currency] { currency->setActive(true); }, data.pictures.shop);
  w.openUpgradeShop = button(root, "OpenUpgradeShop", at(780, 20, 260, 120), kButton,
                             [upgrades] { upgrades->setActive(true); }, data.pictures.upgrades);
  buildOffline(root, data, w);
  buildToast(root, w);  // last, so it is drawn above the panels
  return w;
}

}  // namespace game::layout
