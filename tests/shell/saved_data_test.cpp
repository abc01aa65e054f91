/*
 * Checks the values stored on a first start and the rules that open further environments later.
 * The tests call the saved-data functions directly on the settings store, or activate a
 * GameplayStatistic, and read the keys back. writeFirstRunValues returns whether it wrote, and the
 * "v1.0" key closes its table as the marker of a finished first run. The unlock rules are run from
 * a table of stored progress and the environments that must be open afterwards.
 */
#include "engine/core/world.h"
#include "engine/store/store_module.h"
#include "game/shell/gameplay_statistic.h"
#include "game/shell/saved_data.h"

#include <gtest/gtest.h>

using namespace game;

TEST(SavedData, FirstRunTableInWritingOrder) {
    const auto table = firstRunValues();
    std::vector<std::string> keys;
    for (const auto& v : table) keys.push_back(v.key);
    const std::vector<std::string> head{"sensitivity", "EquipWeapon", "isAutoFire", "MMT", "isSound",
                                        "GrenadeCounter", "EquipedWeaponID", "haveCoins", "Env_1"};
    ASSERT_GE(keys.size(), head.size());
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 9), head);
    // With the marker last, finding it in the store implies that the values before it were already
    // set.
    EXPECT_EQ(keys.back(), "v1.0") << "the marker is written last";
    EXPECT_EQ(keys.size(), 92u);
    // Ladder blocks: the levels of a ladder, then its flags, ladder after ladder.
    auto at = [&](const std::string& k) { return std::find(keys.begin(), keys.end(), k) - keys.begin(); };
    // at() gives the position of a key, or the table size of 92 when it is missing, so a missing
    // key on the left side fails the comparison.
    EXPECT_LT(at("Env_7"), at("isEnv_1"));
    EXPECT_LT(at("isEnv_7"), at("Env_11"));
    EXPECT_LT(at("isEnv_777"), at("TDMID"));
    EXPECT_LT(at("music"), at("PlayerName"));
    EXPECT_LT(at("PlayerName"), at("playerIconID"));
}

TEST(SavedData, FirstRunValuesThenNothingOnLaterStarts) {
    eng::World world;
    eng::SettingsStore& store = eng::prefs();
    ASSERT_TRUE(writeFirstRunValues(store, world.random()));
    struct Case {
        const char* key;
        int value;
    };
    // The fallback of -1 tells a missing key from a stored 0, which matters for entries such as
    // isEnv_4 and RPG.
    for (Case c : {Case{"haveCoins", 1000}, {"EquipedWeaponID", 17}, {"Env_1", 1}, {"Env_77", 1}, {"Env_777", 1},
                   {"isEnv_3", 1}, {"isEnv_4", 0}, {"isEnv_333", 1}, {"isEnv_7_Sq", 0}, {"TDMID", 1},
                   {"Pistol_1", 1}, {"RPG", 0}, {"SelectedFlagID", 11}, {"PlayerKillRank", 100}, {"v1.0", 1}})
        EXPECT_EQ(store.getInt(c.key, -1), c.value) << c.key;
    EXPECT_FLOAT_EQ(store.getFloat("sensitivity"), 3.f);
    EXPECT_FLOAT_EQ(store.getFloat("music"), 0.6f);
    EXPECT_FALSE(store.hasKey("Smg3")) << "weapons not in the table stay absent";

    store.setInt("haveCoins", 5);
    // The return value is false when nothing was written, as on this second call.
    EXPECT_FALSE(writeFirstRunValues(store, world.random()));
    EXPECT_EQ(store.getInt("haveCoins"), 5) << "a second start keeps what play changed";
}

TEST(SavedData, PlayerNameIsDrawnInItsRange) {
    eng::Random random(99);
    for (int i = 0; i < 2000; ++i) {
        const std::string name = randomPlayerName(random);
        ASSERT_EQ(name.rfind("Player", 0), 0u);
        // The number begins after the six letters of "Player". The range is half open, so 1235455
        // is the highest number allowed.
        const long n = std::stol(name.substr(6));
        ASSERT_GE(n, 111);
        ASSERT_LT(n, 1235456);
    }
}

TEST(SavedData, ClearedInitialiserResetsEveryStart) {
    eng::World world;
    eng::SettingsStore& store = eng::prefs();
    std::string firstName;
    for (int start = 0; start < 2; ++start) {
        // Both keys are planted before each start. haveCoins is in the first-run table and must
        // return to 1000, while Smg3 is not and must vanish, so a cleared start has to erase the
        // store and not just write the table over it.
        store.setInt("haveCoins", 3);
        store.setInt("Smg3", 1);
        eng::SceneObject* o = world.createObject("Init");
        // The object stays inactive until isCleared is set, because the reset happens on
        // activation and has to see the flag. The store is read right after, with no frame in
        // between.
        o->setActive(false);
        o->addComponent<GameplayStatistic>()->isCleared = true;
        o->setActive(true);
        EXPECT_EQ(store.getInt("haveCoins"), 1000);
        EXPECT_FALSE(store.hasKey("Smg3"));
        if (start == 0)
            firstName = store.getString("PlayerName");
        else
            EXPECT_NE(store.getString("PlayerName"), firstName) << "a new random name";
    }
}

TEST(SavedData, EnvironmentUnlockRules) {
    struct Case {
        int env1, env2, env3, env4;
        bool levelSelection;  // else: mission complete
        std::vector<int> unlocked;  // of environments 4..7
    };
    // On level selection, a 16 in Env_1 or Env_3 opens all of 4 to 7, while 15 in the first three
    // opens none. On mission complete the value looked for is 15: in Env_2 it opens 4, in Env_3 it
    // opens 5 and in Env_4 it opens 6 and 7 together. Env_2 goes first, so {1, 15, 15, 15} opens 4
    // alone.
    const Case cases[] = {
        {16, 1, 1, 1, true, {4, 5, 6, 7}},
        {15, 15, 15, 1, true, {}},
        {1, 1, 16, 1, true, {4, 5, 6, 7}},
        {1, 15, 1, 1, false, {4}},
        {1, 14, 15, 1, false, {5}},
        {1, 15, 15, 15, false, {4}},  // only the first rule that holds
        {1, 1, 1, 15, false, {6, 7}},
        {1, 14, 14, 14, false, {}},
    };
    for (const Case& c : cases) {
        eng::World world;
        eng::SettingsStore& store = eng::prefs();
        // The flags are zeroed first, so a 1 read back below was set by the rule under test.
        for (int env = 4; env <= 7; ++env) store.setInt(envUnlockedKey(env), 0);
        store.setInt("Env_1", c.env1);
        store.setInt("Env_2", c.env2);
        store.setInt("Env_3", c.env3);
        store.setInt("Env_4", c.env4);
        if (c.levelSelection)
            unlockEnvironmentsOnLevelSelection(store);
        else
            unlockEnvironmentsOnMissionComplete(store);
        std::vector<int> unlocked;
        for (int env = 4; env <= 7; ++env)
            if (store.getInt(envUnlockedKey(env)) == 1) unlocked.push_back(env);
        EXPECT_EQ(unlocked, c.unlocked) << c.env1 << " " << c.env2 << " " << c.env3 << " " << c.env4;
    }
}
