#pragma once
// The saved player data: the settings-store keys the game uses, and the first-run values in
// the order they are written. Every subsystem reads and writes the store directly by key; the
// names here are the store's own, misspellings included ("Langauge", "EquipedWeaponID").

#include <span>
#include <string>

namespace eng {
class SettingsStore;
class Random;
}  // namespace eng

namespace game {

namespace keys {
inline constexpr const char* kFirstRunDone = "v1.0";
inline constexpr const char* kSetupSettings = "SetupSettings";
inline constexpr const char* kIsFirstTime = "IsFirstTime";
inline constexpr const char* kMusic = "music";
inline constexpr const char* kSound = "sound";
inline constexpr const char* kMusicOn = "MUSICVAL";
inline constexpr const char* kSoundOn = "SOUNDVAL";
inline constexpr const char* kIsSound = "isSound";
inline constexpr const char* kSensitivity = "sensitivity";
inline constexpr const char* kIsAutoFire = "isAutoFire";
inline constexpr const char* kHaveCoins = "haveCoins";
inline constexpr const char* kHaveGrenades = "haveGrenades";
inline constexpr const char* kHaveHealthKit = "haveHealthKit";
inline constexpr const char* kEquipedWeaponID = "EquipedWeaponID";
inline constexpr const char* kEquipWeapon = "EquipWeapon";
inline constexpr const char* kTdmId = "TDMID";
inline constexpr const char* kLevelName = "LevelName";
inline constexpr const char* kPlayerName = "PlayerName";
inline constexpr const char* kPlayerKills = "PlayerKills";
inline constexpr const char* kPlayerHeadshots = "PlayerHeadshots";
inline constexpr const char* kPlayerDeath = "PlayerDeath";
}  // namespace keys

// The level-count key of a mission ladder: environment n (1..7) of Solo "Env_n", Bomb Diffusal
// "Env_nn", Capture The Flag "Env_nnn" (ladder 1, 2 or 3 repeats the digit).
std::string envLevelsKey(int environment, int ladder = 1);
// The unlock flag of a ladder's environment: "isEnv_n", "isEnv_nn", "isEnv_nnn".
std::string envUnlockedKey(int environment, int ladder = 1);

struct FirstRunValue {
    enum class Kind { Int, Float, PlayerName };
    std::string key;
    Kind kind;
    int intValue = 0;
    float floatValue = 0.f;
};

// Every first-run value in writing order; the "v1.0" marker comes last.
std::span<const FirstRunValue> firstRunValues();

// Writes the first-run values unless "v1.0" says they exist. Returns whether it wrote.
bool writeFirstRunValues(eng::SettingsStore& store, eng::Random& random);
// "Player" followed by a number n, 111 <= n < 1235456.
std::string randomPlayerName(eng::Random& random);

// Environment unlocks of the Solo ladder, as level selection and the mission complete screen
// apply them.
void unlockEnvironmentsOnLevelSelection(eng::SettingsStore& store);
void unlockEnvironmentsOnMissionComplete(eng::SettingsStore& store);

}  // namespace game
