#pragma once
// Every preference key the game reads and writes. Board slots use their own object names as keys.
#include <string>
#include <string_view>

namespace game::keys {

inline constexpr std::string_view kCoins = "COINS";
inline constexpr std::string_view kBlueGems = "BLUE_GEMS";
inline constexpr std::string_view kCurrentLevel = "CURRENT_LEVEL";
inline constexpr std::string_view kCurrentXp = "CURRENT_XP";
inline constexpr std::string_view kBestWeapon = "BEST_WEAPON";
inline constexpr std::string_view kSelectedWeapon = "SELECTED_WEAPON";
inline constexpr std::string_view kUpgradeBetterWeapons = "UPGRADE_BETTER_WEAPONS";
inline constexpr std::string_view kUpgradeFasterChests = "UPGRADE_FASTER_CHESTS";
inline constexpr std::string_view kFirstLoginTime = "FIRST_LOGIN_TIME";
inline constexpr std::string_view kOldLoginTime = "OLD_LOGIN_TIME";
inline constexpr std::string_view kLevelShooterGame = "levelShooterGame";
inline constexpr std::string_view kLevelAnalyst = "levelAnalyst";
inline constexpr std::string_view kCheckpointsCaunt = "CheckpointsCaunt";
inline constexpr std::string_view kPatronCaunt = "PATRON CAUNT";

// "WEAPON_LEVEL7" for id 7: plain digits, no separator, no leading zeros.
inline std::string weaponLevel(int id) { return "WEAPON_LEVEL" + std::to_string(id); }

}  // namespace game::keys
