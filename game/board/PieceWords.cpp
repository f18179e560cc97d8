/*
 * Turns a piece id into the words a player reads. The id bands in weapon_ids decide the kind, and
 * pieceLine picks its sentence and amount from that kind; tiers are shown one above the id.
 */
#include "game/board/PieceWords.h"

#include "game/board/BoardRules.h"
#include "game/board/Weapon.h"

namespace game {

PieceKind pieceKind(int32_t id) {
  // Bands are inclusive. Negative ids, the gaps 13, 17 and 21, and ids above 24 match none and end
  // as Other, for which pieceLine returns an empty string.
  if (id >= 0 && id <= weapon_ids::kTopWeapon) return PieceKind::Weapon;
  if (id >= weapon_ids::kPatron1 && id <= weapon_ids::kPatron3) return PieceKind::Ammunition;
  if (id >= weapon_ids::kMedicine1 && id <= weapon_ids::kMedicine3) return PieceKind::Medicine;
  if (id >= weapon_ids::kArmor1 && id <= weapon_ids::kArmor3) return PieceKind::Armour;
  return PieceKind::Other;
}

std::string pieceLine(int32_t id) {
  // By grade 1, 2, 3: what the hero's drop target gives for each.
  static constexpr int kAmmunitionPercent[] = {15, 25, 60};
  static constexpr int kHealth[] = {15, 25, 60};
  static constexpr int kArmour[] = {33, 67, 100};
  // Grade index is the distance from the band's first id: 15 - 14 = 1 gives "25". The kind check
  // beforehand keeps it within 0 to 2.
  auto amount = [id](const int (&by)[3], int first) { return std::to_string(by[id - first]); };
  switch (pieceKind(id)) {
    case PieceKind::Weapon:
      if (rules::isTopOfBand(id)) return "Tier " + std::to_string(id + 1) + ", the top weapon.";
      return "Tier " + std::to_string(id + 1) + " weapon. Merge two for tier " + std::to_string(id + 2) + ".";
    case PieceKind::Ammunition:
      return "+" + amount(kAmmunitionPercent, weapon_ids::kPatron1) + "% ammunition when dropped on the hero";
    case PieceKind::Medicine:
      return "+" + amount(kHealth, weapon_ids::kMedicine1) + " health when dropped on the hero";
    case PieceKind::Armour:
      return "+" + amount(kArmour, weapon_ids::kArmor1) + " armour when dropped on the hero";
    case PieceKind::Other:
      break;
  }
  return {};
}

std::string newWeaponLine(int32_t id, const Weapon* entry) {
  std::string tier = "tier " + std::to_string(id + 1);
  // Without an entry the tier opens the line, hence the capital.
  return entry ? entry->name + ", " + tier : "Tier " + std::to_string(id + 1);
}

}  // namespace game
