#pragma once
// What the board says about a piece, in words a player reads: what kind of piece it is and what
// it does. Presentation only; the amounts are the ones the hero's drop target gives.
#include <cstdint>
#include <string>

namespace game {

struct Weapon;

enum class PieceKind { Weapon, Ammunition, Medicine, Armour, Other };
PieceKind pieceKind(int32_t id);

// The line under a piece's name: "Tier 5 weapon. Merge two for tier 6." or
// "+15 health when dropped on the hero".
std::string pieceLine(int32_t id);

// The reveal's line for a new best weapon: "Pistol, tier 2".
std::string newWeaponLine(int32_t id, const Weapon* entry);

}  // namespace game
