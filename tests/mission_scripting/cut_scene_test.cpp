// The cut-scene player, on the generated ten-shot rig: shot by shot on game time, the skip
// button from the second shot, and a skip part-way that must leave every shot off for good.

#include "engine/testing/scenario.h"
#include "engine/ui/ui_system.h"
#include "game/mission/scripting/cut_scene_handler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

constexpr const char* kRig = "CutSceneRig";

std::string shot(int i) {
    return std::string(kRig) + "/Cut Scene/Shots/Shot " + std::to_string(i);
}

int shotsShown(eng::test::Scenario& s) {
    int n = 0;
    for (int i = 0; i < 10; ++i)
        n += s.object(shot(i)).activeInHierarchy() ? 1 : 0;
    return n;
}

struct Rig {
    eng::test::Scenario s;
    game::CutSceneHandler* handler = nullptr;
    Rig() {
        s.instantiate("scripting/CutSceneRig");
        s.step(1);
        handler = &s.component<game::CutSceneHandler>(kRig);
    }
    // Seconds from the start to the beginning of shot k.
    float startOf(int k) const {
        float t = 0;
        for (int i = 0; i < k; ++i)
            t += handler->duration[static_cast<size_t>(i)];
        return t;
    }
    bool shown(const std::string& path) { return s.object(path).activeInHierarchy(); }
};

TEST(CutScene, plays_every_shot_in_turn_then_hands_over_to_the_game) {
    Rig r;
    ASSERT_EQ(r.handler->shotObjects.size(), 10u);
    ASSERT_EQ(r.handler->duration.size(), 10u);
    EXPECT_TRUE(r.shown(shot(0)));
    EXPECT_FALSE(r.shown(std::string(kRig) + "/Cut Scene/Bars/Skip")) << "no skipping the first shot";
    for (int k = 1; k < 10; ++k) {
        r.s.stepSeconds(r.startOf(k) + 0.1 - r.s.clock().time());
        SCOPED_TRACE("shot " + std::to_string(k));
        EXPECT_TRUE(r.shown(shot(k)));
        EXPECT_EQ(shotsShown(r.s), 1);
        EXPECT_TRUE(r.shown(std::string(kRig) + "/Cut Scene/Bars/Skip"));
    }
    r.s.stepSeconds(r.startOf(10) + 0.1 - r.s.clock().time());
    EXPECT_EQ(shotsShown(r.s), 0);
    EXPECT_FALSE(r.shown(std::string(kRig) + "/Cut Scene"));
    EXPECT_TRUE(r.shown(std::string(kRig) + "/Game Data"));
}

TEST(CutScene, a_skip_in_shot_4_hides_every_shot_and_shows_the_game_for_good) {
    Rig r;
    r.s.stepSeconds(r.startOf(4) + 0.3);
    ASSERT_EQ(r.handler->currentShot(), 4);
    ASSERT_TRUE(r.shown(shot(4)));

    ASSERT_TRUE(eng::UiSystem::of(r.s.world()).tap(r.s.object(std::string(kRig) + "/Cut Scene/Bars/Skip")));
    r.s.step(1);
    EXPECT_EQ(shotsShown(r.s), 0);
    EXPECT_FALSE(r.shown(std::string(kRig) + "/Cut Scene"));
    EXPECT_TRUE(r.shown(std::string(kRig) + "/Game Data"));

    // The shots that were still to come never come back, even with the cut-scene object shown
    // again by something else.
    r.s.object(std::string(kRig) + "/Cut Scene").setActive(true);
    int most = 0;
    r.s.stepUntil(
        [&] {
            most = std::max(most, shotsShown(r.s));
            return r.s.clock().time() > r.startOf(10) + 1;
        },
        30 * 60);
    EXPECT_EQ(most, 0);
    EXPECT_TRUE(r.shown(std::string(kRig) + "/Game Data"));
}

} // namespace
