// The object pool: it makes one copy fewer than its size, then hands the copies out in turn.

#include "engine/testing/scenario.h"
#include "game/mission/level/pool_manager.h"

#include <gtest/gtest.h>

namespace {

const char* const kTemplate = "art/props/CrateWood";

} // namespace

TEST(PoolManager, APoolOfThreeMakesTwoObjectsAndThenHandsThemOutInTurn) {
    eng::test::Scenario s;
    auto& pool = s.createWith<game::PoolManager>("Pool");
    pool.NoOfObjectsToBeCreated = 3;
    pool.poolTemplate = eng::TemplateRef(kTemplate);
    pool.NameToAppend = "Cannon Ball";
    std::vector<eng::SceneObject*> got;
    for (int i = 0; i < 6; ++i) {
        eng::SceneObject* o = pool.GetPoolObject();
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->name(), "Cannon Ball");
        EXPECT_TRUE(o->activeSelf());
        o->setActive(false); // used and put away
        got.push_back(o);
    }
    EXPECT_EQ(pool.AllObjects.size(), 2u);
    EXPECT_NE(got[0], got[1]);
    EXPECT_EQ(got, (std::vector<eng::SceneObject*>{got[0], got[1], got[0], got[1], got[0], got[1]}));
}

TEST(PoolManager, APoolOfOneOrLessHandsOutItsOneObject) {
    // Such a pool would never make a copy and then read its empty list.
    for (int size : {1, 0}) {
        eng::test::Scenario s;
        auto& pool = s.createWith<game::PoolManager>("Pool");
        pool.NoOfObjectsToBeCreated = size;
        pool.poolTemplate = eng::TemplateRef(kTemplate);
        eng::SceneObject* first = pool.GetPoolObject();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(pool.GetPoolObject(), first);
        EXPECT_EQ(pool.AllObjects.size(), 1u);
    }
}
