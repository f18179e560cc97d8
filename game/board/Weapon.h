#pragma once
// One entry of the weapon catalogue: a weapon, or an ammunition, medicine or armour item.
#include <string>

namespace game {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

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

}  // namespace game
