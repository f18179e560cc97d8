#pragma once
// Builds the economy's widgets on the board screen: the lower 55 % of the 1080×1920 portrait canvas
// (the upper part belongs to the run).
//
// Object names: an object that carries one of the economy's components is named after the class
// ("UpgradeShop", "CurrencyShop"); an object a component field points at is named after the field
// ("betterWeaponsPriceText", "window"); element k of an array field is "field[k]" ("currencyText[2]");
// a button is named after the operation it calls, with its argument in brackets ("BuyCoin[1]",
// "BuyBlueGems[500]", "ChooseWeapon[3]" for the entry of weapon id 3); buttons that only show or hide a
// panel are "Open..." and "close". The script runner addresses them as "Canvas/Economy/CurrencyShop/BuyCoin[1]".
#include <functional>
#include <string>
#include <vector>

#include "game/data/EconomyData.h"

namespace engine {
class Button;
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class ChooseWeapon;
class CurrencyManager;
class CurrencyShop;
class LevelProgress;
class MessageHandler;
class OfflineEarning;
class ScrollViewSettings;
class UpgradeShop;

namespace layout {

// The part of the canvas height the economy may use, from the bottom.
inline constexpr float kEconomyHeightFraction = 0.55f;

struct EconomyWidgets {
  engine::GameObject* root = nullptr;  // "Economy"
  CurrencyManager* wallet = nullptr;
  LevelProgress* levelProgress = nullptr;
  UpgradeShop* upgradeShop = nullptr;
  CurrencyShop* currencyShop = nullptr;
  MessageHandler* messageHandler = nullptr;
  OfflineEarning* offlineEarning = nullptr;
  ScrollViewSettings* scrollViewSettings = nullptr;
  std::vector<ChooseWeapon*> chooseWeapons;  // in list order
  engine::GameObject* upgradeShopPanel = nullptr;
  engine::GameObject* currencyShopPanel = nullptr;
  engine::GameObject* weaponChoicePanel = nullptr;
  engine::GameObject* offlineWindow = nullptr;
  engine::GameObject* coinIcon = nullptr;  // the wallet's coin, where earned coins are seen to go
  engine::Button* openCurrencyShop = nullptr;
  engine::Button* openUpgradeShop = nullptr;
  engine::Button* openWeaponChoice = nullptr;  // "OnClickChooseWeapon"
  engine::Button* openModes = nullptr;         // "OpenModes", with EconomyOptions::onOpenModes
};

struct EconomyOptions {
  // The board manager's handler for the weapon choice button; when empty, the entries are checked
  // directly. The panel opens after it runs.
  std::function<void()> onClickChooseWeapon;
  // Opens the mode menu (the app's); with it the toolbar holds a fourth button.
  std::function<void()> onOpenModes;
  std::string openModesPicture;
};

// `canvas` is the object holding the board screen's Canvas.
EconomyWidgets buildEconomy(engine::GameObject& canvas, const EconomyData& data, EconomyOptions options = {});

}  // namespace layout
}  // namespace game
