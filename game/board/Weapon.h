#pragma once
// One entry of the weapon catalogue: a weapon, or an ammunition, medicine or armour item.
// Filled from data/catalogue.json and never changed while the game runs.
#include <string>

#include "engine/ui/Color.h"

namespace game {

using Color = engine::Color;

struct Weapon {
  std::string sprite;       // picture key (data/pictures.json)
  std::string chestSprite;  // picture key of its chest
  Color bgColor;            // colour of the tier label
  std::string name;
  double basePrice = 0;
  double baseDamage = 0;
  double baseAmmo = 0;
  double baseProduction = 0;
};

// Ids of the catalogue's bands; 13, 17 and 21 sit between them and are never made.
namespace weapon_ids {
constexpr int kTopWeapon = 12;
constexpr int kPatron1 = 14, kPatron3 = 16;
constexpr int kMedicine1 = 18, kMedicine3 = 20;
constexpr int kArmor1 = 22, kArmor3 = 24;
// The catalogue must reach this id.
constexpr int kLast = 24;
}  // namespace weapon_ids

}  // namespace game
