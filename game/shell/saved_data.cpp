/*
 * Builds the keys of the mission ladders, fills an empty store from one table of starting values
 * and opens environments as the ladders grow. The table and the unlock rules form their ladder
 * keys through the same two functions, so a change to the key format reaches both but loses touch
 * with values already saved.
 */
#include "game/shell/saved_data.h"

#include "engine/core/random.h"
#include "engine/store/settings_store.h"

#include <vector>

namespace game {

// The ladder number sets how often the environment digit is repeated: environment 3 on ladder 2
// gives "Env_33". The environment must be a single digit, because it is added to the character
// '0'.
std::string envLevelsKey(int environment, int ladder) {
    return "Env_" + std::string(static_cast<size_t>(ladder), static_cast<char>('0' + environment));
}

std::string envUnlockedKey(int environment, int ladder) { return "is" + envLevelsKey(environment, ladder); }

namespace {

using Kind = FirstRunValue::Kind;

FirstRunValue i(std::string key, int v) { return {std::move(key), Kind::Int, v, 0.f}; }
FirstRunValue f(std::string key, float v) { return {std::move(key), Kind::Float, 0, v}; }

std::vector<FirstRunValue> buildTable() {
    std::vector<FirstRunValue> t{f("sensitivity", 3.f), i("EquipWeapon", 17),  i("isAutoFire", 0),
                                 i("MMT", 0),           i("isSound", 0),       i("GrenadeCounter", 3),
                                 i("EquipedWeaponID", 17), i("haveCoins", 1000)};
    // The three mission ladders: level counts 1, then environments 1-3 unlocked, 4-7 locked.
    for (int ladder = 1; ladder <= 3; ++ladder) {
        // A starting value of 1 leaves the first level of each environment playable.
        for (int env = 1; env <= 7; ++env) t.push_back(i(envLevelsKey(env, ladder), 1));
        for (int env = 1; env <= 7; ++env) t.push_back(i(envUnlockedKey(env, ladder), env <= 3 ? 1 : 0));
    }
    t.push_back(i("TDMID", 1));
    for (int env = 1; env <= 7; ++env) t.push_back(i("Env_" + std::to_string(env) + "_Sq", 0));
    for (int env = 1; env <= 7; ++env) t.push_back(i("isEnv_" + std::to_string(env) + "_Sq", env <= 3 ? 1 : 0));
    t.push_back(i("Pistol_1", 1));
    t.push_back(i("Carbin", 1));
    for (const char* w : {"CQ16", "spectreM4", "DoublePistol", "pdr", "thumper", "HMG", "Sniper", "BFG", "RPG"})
        t.push_back(i(w, 0));
    t.push_back(f("music", 0.6f));
    t.push_back(f("sound", 0.5f));
    // Carries no value, only its kind; the name is drawn when the table is written, so the table
    // itself stays constant.
    t.push_back({"PlayerName", Kind::PlayerName});
    // The done marker has to stay last: the values are written in table order, so it is set only
    // after all the others.
    for (auto v : {i("playerIconID", 3), i("SelectedFlagID", 11), i("PlayerKills", 0), i("PlayerHeadshots", 0),
                   i("haveGrenades", 0), i("haveHealthKit", 0), i("Langauge", 0), i("PlayerDeath", 0),
                   i("isTDMT", 0), i("PlayerKillRank", 100), i("PlayerHeadshotRank", 100), i("isTDMPlayed", 0),
                   i(keys::kFirstRunDone, 1)})
        t.push_back(v);
    return t;
}

}  // namespace

std::span<const FirstRunValue> firstRunValues() {
    // Built on the first call and kept until the program ends, which keeps the returned span
    // valid.
    static const std::vector<FirstRunValue> table = buildTable();
    return table;
}

std::string randomPlayerName(eng::Random& random) { return "Player" + std::to_string(random.range(111, 1235456)); }

bool writeFirstRunValues(eng::SettingsStore& store, eng::Random& random) {
    // Without this check every activation would put progress and coins back to their starting
    // values.
    if (store.getInt(keys::kFirstRunDone) != 0) return false;
    for (const FirstRunValue& v : firstRunValues()) {
        switch (v.kind) {
        case Kind::Int: store.setInt(v.key, v.intValue); break;
        case Kind::Float: store.setFloat(v.key, v.floatValue); break;
        case Kind::PlayerName: store.setString(v.key, randomPlayerName(random)); break;
        }
    }
    return true;
}

// One of the first three environments above 15 is enough to open 4 to 7 together: a value of 16
// does it, 15 does not. Repeated calls just write the same flags again.
void unlockEnvironmentsOnLevelSelection(eng::SettingsStore& store) {
    if (store.getInt(envLevelsKey(1)) > 15 || store.getInt(envLevelsKey(2)) > 15 || store.getInt(envLevelsKey(3)) > 15)
        for (int env = 4; env <= 7; ++env) store.setInt(envUnlockedKey(env), 1);
}

// The limit is one lower than on level selection: a value of 15 in environment 2 already opens
// environment 4 here.
void unlockEnvironmentsOnMissionComplete(eng::SettingsStore& store) {
    if (store.getInt(envLevelsKey(2)) > 14) {
        store.setInt(envUnlockedKey(4), 1);
    } else if (store.getInt(envLevelsKey(3)) > 14) {
        store.setInt(envUnlockedKey(5), 1);
    } else if (store.getInt(envLevelsKey(4)) > 14) {
        store.setInt(envUnlockedKey(6), 1);
        store.setInt(envUnlockedKey(7), 1);
    }
}

}  // namespace game
