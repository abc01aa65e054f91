// The mission failed screen: a failed level still pays for its kills and headshots.

#include "results_fixture.h"

#include "engine/store/store_module.h"
#include "game/shell/sound_handler_script.h"

#include <gtest/gtest.h>

using game::kScreenFailed;
using resultstest::Entry;
using resultstest::ResultLevel;

TEST(MissionFailed, AFailedLevelPaysForItsKillsAndHeadshots) {
    struct Case {
        Entry entry;
        int kills, headshots, pay;
        const char* event;
    };
    // Pay follows 400 a kill plus 600 a headshot: 5 kills and 2 headshots give 2000 + 1200 = 3200.
    // The event text counts levels from one while Entry counts from zero, so level 4 is reported
    // as Level 5.
    const Case cases[] = {
        {{2, 0, 0}, 3, 0, 1200, "Bomb Diffusal0 Level 1 Failed"},
        {{0, 0, 4}, 5, 2, 3200, "Solo Mode0 Level 5 Failed"},
        {{3, 0, 1}, 0, 0, 0, "Capture The Flag0 Level 2 Failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        ResultLevel m(c.entry);
        // Both values are read after the level is built, because the fixture writes first-run
        // values while constructing.
        const int before = eng::prefs().getInt("haveCoins");
        const int levels = eng::prefs().getInt("Env_1");
        m.finish(kScreenFailed, c.kills, c.headshots);
        EXPECT_EQ(eng::prefs().getInt("haveCoins"), before + c.pay) << "paid at once";
        // The balance is checked before and after the count, so the payment can neither wait for
        // the animation nor be repeated by it. The panel texts are read only once the count has
        // run.
        m.runCoinCount();
        EXPECT_EQ(m.text("Screens/Failed/Panel/Coins/Value"), std::to_string(c.pay));
        EXPECT_EQ(m.text("Screens/Failed/Panel/Kills/Value"), std::to_string(c.kills));
        EXPECT_EQ(m.text("Screens/Failed/Panel/Headshots/Value"), std::to_string(c.headshots));
        EXPECT_EQ(eng::prefs().getInt("haveCoins"), before + c.pay);
        EXPECT_EQ(eng::prefs().getInt("Env_1"), levels) << "a failed level unlocks nothing";
        EXPECT_EQ(m.count(c.event), 1);
        game::SoundHandlerScript& shs = *game::SoundHandlerScript::Insatnce;
        EXPECT_EQ(shs.bgSource->clip.path(), shs.missionCompleteFailedClips.at(1).path())
            << "the defeat jingle";
    }
}
