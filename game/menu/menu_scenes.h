#pragma once
// Names of the scenes the menu loads.

namespace game::scenes {

inline constexpr const char* kMainMenu = "MM";
inline constexpr const char* kWeaponShop = "WeaponSelection";
inline constexpr const char* kSurvivalArena = "GamePlay_Env_Survival";
inline constexpr const char* kFirstSoloEnvironment = "GamePlay_Env_1";
inline constexpr const char* kDemoEnvironment = "WarhouseEnvironment";
// The StickMan mini-game's own menu.
inline constexpr const char* kStickManMenu = "MainMenu";
// The runtime level editor where the player builds a battleground.
inline constexpr const char* kBattlegroundEditor = "BattlegroundEditor";

} // namespace game::scenes
