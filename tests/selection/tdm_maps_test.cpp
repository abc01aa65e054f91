/*
 * Checks the team deathmatch map screen: which maps are open, what choosing one changes, and when
 * its fee is taken. Each test sets the TDMID ladder and sometimes the coins, shows the screen
 * through openMaps, and taps maps and Play. Choosing updates the shared stats and playAmount; Play
 * takes that amount from the saved coins and calls the hub, which moves on to the roster. The coin
 * label follows later, so tests compare the saved number and the label separately.
 */
#include "selection_fixture.h"

#include "engine/ui/text.h"
#include "game/selection/env_selection_script.h"

using seltest::Menu;

namespace {

// Turns a zero-based index into the one-based object name: map(2) is "Map 3".
std::string map(int index) {
    return "TDMMapScreen/Maps/Map " + std::to_string(index + 1);
}

void openMaps(Menu& m) {
    m.stats->selectedMode = game::kModeTdm;
    m.hub->set(7, true);
    m.s.step();
}

// Reads the saved balance, which during a countdown is already lower than the label.
int coins() {
    return eng::prefs().getInt("haveCoins");
}

} // namespace

TEST(TdmMaps, OnlyTheMapsTheLadderOpenedArePlayable) {
    for (int opened : {1, 4, 10}) {
        Menu m;
        eng::prefs().setInt("TDMID", opened);
        openMaps(m);
        EXPECT_EQ(m.stats->selectedEnvID, 1) << "the screen opens on its default map";
        for (int i = 0; i < 10; ++i) {
            // TDMID works as a count here: with 4, indexes 0 to 3 can be pressed and 4 to 9 show a
            // lock.
            EXPECT_EQ(m.comp<eng::Button>(map(i)).interactable, i < opened)
                << "TDMID " << opened << ", map " << i;
            EXPECT_EQ(m.obj(map(i) + "/Lock").activeSelf(), i >= opened);
        }
        EXPECT_EQ(m.comp<eng::Text>("TDMMapScreen/Header/Coins/Value").text, "1000");
    }
}

TEST(TdmMaps, AMapTooDearChangesNeitherTheChoiceNorTheCoins) {
    Menu m;
    eng::prefs().setInt("TDMID", 10);
    // 120 lies between two prices, so index 2 at 100 coins can be chosen and index 3 at 150
    // cannot.
    eng::prefs().setInt("haveCoins", 120);
    openMaps(m);
    auto& maps = m.comp<game::EnvSelectionScript>("TDMMapScreen");
    ASSERT_TRUE(m.tap(map(2))); // 100 coins: affordable
    ASSERT_EQ(maps.playAmount, 100);
    ASSERT_EQ(m.stats->selectedEnvID, 2);

    // The tap still succeeds, because the map is unlocked; the refusal appears as a dialog, and
    // everything set by the previous choice must stay.
    ASSERT_TRUE(m.tap(map(3))); // 150 coins
    EXPECT_TRUE(m.shown("TDMMapScreen/NotEnoughCoins"));
    EXPECT_EQ(m.comp<eng::Text>("TDMMapScreen/NotEnoughCoins/Panel/Message").text, "Not Enough Coins!");
    EXPECT_EQ(m.stats->selectedEnvID, 2);
    EXPECT_EQ(maps.playAmount, 100);
    EXPECT_EQ(m.stats->selectedTDMLevel, 2);
    EXPECT_TRUE(m.obj(map(2) + "/Border").activeSelf());
    EXPECT_FALSE(m.obj(map(3) + "/Border").activeSelf());
    EXPECT_EQ(coins(), 120);
    ASSERT_TRUE(m.tap("TDMMapScreen/NotEnoughCoins/Panel/OK"));
    EXPECT_FALSE(m.shown("TDMMapScreen/NotEnoughCoins"));
}

TEST(TdmMaps, PlayChargesTheFeeAtOnceAndCountsTheCoinsDownInRealTime) {
    Menu m;
    eng::prefs().setInt("TDMID", 10);
    openMaps(m);
    ASSERT_TRUE(m.tap(map(5))); // 300 coins
    EXPECT_EQ(m.hub->calls.back(), "TDMID 5") << "the match follows the map";
    EXPECT_EQ(m.stats->selectedTDMLevel, 5);
    EXPECT_EQ(coins(), 1000) << "choosing is free; playing pays";

    m.s.setTimeScale(0.f); // the count runs on real time
    // Taps through the UI system because Menu::tap would also step a frame. The fee must be gone
    // before any frame runs, while the label still reads 1000.
    ASSERT_TRUE(eng::UiSystem::of(m.s.world()).tap(m.obj("TDMMapScreen/Play")));
    EXPECT_EQ(coins(), 700);
    EXPECT_EQ(m.hub->calls.back(), "OnBtnPlayClick");
    EXPECT_FALSE(m.shown("TDMMapScreen")) << "on to the roster";
    EXPECT_TRUE(m.hub->shown(8));

    auto& shown = m.comp<eng::Text>("TDMMapScreen/Header/Coins/Value");
    std::vector<std::string> seen{shown.text};
    for (int frame = 0; frame < 60; ++frame) {
        m.s.stepReal(1, 0.01);
        // Keeps only changes of the text. The 300 coins go in ten steps of 30, all within 60 steps
        // of 0.01 s, although the map screen is already hidden.
        if (shown.text != seen.back()) seen.push_back(shown.text);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"1000", "970", "940", "910", "880", "850", "820", "790", "760",
                                              "730", "700"}));
    EXPECT_EQ(coins(), 700);
}

TEST(TdmMaps, AFeeChosenOnAnEarlierVisitIsNotChargedForTheDefaultMap) {
    Menu m;
    eng::prefs().setInt("TDMID", 10);
    openMaps(m);
    // This fee equals the whole purse, so if it survived the reopening, Play would leave 0 coins
    // instead of 1000.
    ASSERT_TRUE(m.tap(map(9))); // 1000 coins
    ASSERT_TRUE(m.tap("TDMMapScreen/Header/Back"));
    EXPECT_EQ(m.hub->calls.back(), "BattleGroundBack");
    openMaps(m);
    EXPECT_EQ(m.stats->selectedEnvID, 1);
    EXPECT_FALSE(m.obj(map(9) + "/Border").activeSelf());
    ASSERT_TRUE(m.tap("TDMMapScreen/Play"));
    EXPECT_EQ(coins(), 1000);
}
