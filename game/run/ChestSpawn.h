#pragma once
// A chest dropped in the run where a zombie fell. A second later it bursts and sends its kind to
// the board, whether or not the hero comes near it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class ChestSpawn : public engine::Component {
 public:
  enum class ChestType : int32_t {
    Weapon, Patron, Medicine, Armor, WeaponChest2, WeaponChest3,
    PatronChest2, PatronChest3, MedicineChest2, MedicineChest3, ArmorChest2, ArmorChest3,
  };
  // The text each kind sends, in the kinds' order.
  static constexpr std::array<std::string_view, 12> kKinds{
      "Weapon",       "Patron",       "Medicine",       "Armor",          "WeaponChest2", "WeaponChest3",
      "PatronChest2", "PatronChest3", "MedicineChest2", "MedicineChest3", "ArmorChest2",  "ArmorChest3"};
  static constexpr float kBurstDelay = 1;
  static constexpr float kBurstHeight = 2.54f;

  // The chest's kind text ("Weapon" ... "ArmorChest3"), a second after the chest appears.
  static inline engine::Event<std::string> OnChestSpawn;

  ChestType chestType = ChestType::Weapon;
  std::string spawnChest;
  std::string _destroyEffect;  // template

  static std::string_view kindText(ChestType t);

  void Start() override;

 private:
  void DestroyChest();
};

}  // namespace game
