#pragma once
// Builds the board's widgets on the board screen, in the lower 55 % of the 1080×1920 portrait canvas
// (the upper part belongs to the run), and defines the piece templates.
//
// Object names follow the component fields, so the script runner can address them by path:
//   Canvas/Board                         the board manager (MergeManager)
//   Board/lockPlates/<slot name>         the plate shown where a slot is locked (not a slot)
//   Board/itemSlots/<slot name>          a slot (ItemSlot); its name is its key in the store
//   Board/itemSlots/<slot>/Piece         the piece lying on it: chestObject (tap: OnClick),
//                                        unpackedObject (tap: OpenWeaponWindow) with weaponImage and
//                                        lvlText, productionAnimation, chestOpenEffect
//   Board/dragParent                     the layer a dragged piece moves to
//   Board/WeaponSpawner/chest            the chest button (OnClickChest); .../timerText its countdown
//   Board/WeaponWindow/weaponWindow      the window: nameText, levelText, idText, damageText, ...,
//                                        buttons LevelUpWeaponType and SellWeapon, and close
//   Board/NewWeapon/window               the reveal: weaponImage and its close control DisableWindow
#include <array>
#include <string>
#include <vector>

#include "game/data/BoardData.h"
#include "game/data/DesignerData.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class BoardFeedback;
class ItemSlot;
class MergeManager;
class NewWeapon;
class WeaponSpawner;
class WeaponWindow;

namespace layout {

inline constexpr float kBoardHeightFraction = 0.55f;

// The piece templates, in the order of BoardData::templateIds.
inline const std::array<std::string, 12> kPieceTemplates = {
    "Piece.Weapon",   "Piece.Weapon2",   "Piece.Weapon3",   "Piece.Patron", "Piece.Patron2", "Piece.Patron3",
    "Piece.Medicine", "Piece.Medicine2", "Piece.Medicine3", "Piece.Armor",  "Piece.Armor2",  "Piece.Armor3"};

struct BoardWidgets {
  engine::GameObject* root = nullptr;  // "Board"
  MergeManager* manager = nullptr;
  std::vector<ItemSlot*> slots;                // board order
  std::vector<engine::GameObject*> lockPlates;  // one per slot, same order
  engine::GameObject* dragParent = nullptr;
  WeaponSpawner* spawner = nullptr;
  engine::Button* chestButton = nullptr;
  WeaponWindow* weaponWindow = nullptr;
  NewWeapon* newWeapon = nullptr;
  BoardFeedback* feedback = nullptr;
};

// `canvas` is the object holding the board screen's Canvas.
BoardWidgets buildBoard(engine::GameObject& canvas, const DesignerData& designer, const BoardData& board);

}  // namespace layout
}  // namespace game
