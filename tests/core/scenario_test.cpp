// The scenario fixture itself: addressing by path, calls by name, failures that explain
// themselves, log capture and the extension hooks later modules build on.

#include "probes.h"

#include "engine/core/scene_manager.h"
#include "engine/testing/scenario.h"

#include <gtest/gtest.h>

namespace coretest {
namespace {

using eng::test::Scenario;
using eng::test::ScenarioError;

// Counts what the fixture tells its extensions.
class CountingExtension : public eng::test::ScenarioExtension {
public:
    explicit CountingExtension(Scenario&) {}
    void beforeFrame() override { ++before; }
    void afterFrame() override { ++after; }
    void sceneLoaded() override { ++loads; }
    int before = 0, after = 0, loads = 0;
};

// A type of its own, so that the instance made through registration and the one requested as
// CountingExtension can be asked for separately.
class DefaultExtension : public CountingExtension {
public:
    using CountingExtension::CountingExtension;
};
// Initialising a namespace-scope constant runs the registration before main() starts the tests, so
// the factory is in place when a Scenario is built. The test below asserts the returned flag.
const bool registered =
    eng::test::registerDefaultExtension([](Scenario& s) { return std::make_unique<DefaultExtension>(s); });

TEST(ScenarioFixture, AddressesObjectsByPathAndCallsOperationsByName) {
    Scenario s({.contentDir = dataDir()});
    ASSERT_TRUE(s.loadScene("features"));
    s.object("Gun A").setActive(false);

    EXPECT_EQ(&s.object("Gun A/Barrel"), &s.object("Gun A").transform().find("Barrel")->object())
        << "inactive objects are found by path";
    // A path that leads nowhere is null from find() but an exception from object(), so find() is
    // the one to use when absence is a valid answer.
    EXPECT_EQ(s.find("Gun C"), nullptr);
    EXPECT_THROW(s.object("Gun C"), ScenarioError);
    EXPECT_THROW(s.component<Probe>("Gun B"), ScenarioError);
    EXPECT_THROW(s.component("Gun B", "NoSuchType"), ScenarioError);

    // Drops what has been journalled up to here, so that the comparison below sees just the
    // entries of the next two calls.
    takeJournal();
    s.call("Root", "Hit", 4); // the first component with a Hit operation
    EXPECT_FLOAT_EQ(s.component<Receiver>("Root").lastFloat, 4.f);
    s.callOn("Root/Holder", "Configurable", "Fire");
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"Root:Hit", "Root:Hit", "Root:Count", "Root:Move"}));
    EXPECT_THROW(s.call("Root", "Explode"), ScenarioError);
    EXPECT_THROW(s.callOn("Root", "Receiver", "Fire"), ScenarioError);
    // Unlike call(), which throws when nothing has the operation, send() reports through its
    // result whether the message was taken.
    EXPECT_TRUE(s.send("Root", "Ping"));
    EXPECT_FALSE(s.send("Root/Other", "Ping"));
}

TEST(ScenarioFixture, CapturesLogLinesAndRunsExtensions) {
    Scenario s({.contentDir = dataDir()});
    eng::logWarning("low ammo on ", "Gun A");
    eng::logError("no target");
    EXPECT_EQ(s.log().warnings(), (std::vector<std::string>{"low ammo on Gun A"}));
    EXPECT_EQ(s.log().errors(), (std::vector<std::string>{"no target"}));
    EXPECT_TRUE(s.log().contains("ammo"));
    // The word occurs only in the warning, so restricting the search to errors must not find it.
    EXPECT_FALSE(s.log().contains("ammo", eng::LogLevel::Error));
    s.log().clear();
    EXPECT_TRUE(s.log().entries().empty());

    ASSERT_TRUE(registered);
    DefaultExtension& byDefault = s.extension<DefaultExtension>();
    // Requested before the scene load and the first frame; made any later, it would miss some of
    // the events counted below.
    CountingExtension& onDemand = s.extension<CountingExtension>();
    EXPECT_EQ(&s.extension<CountingExtension>(), &onDemand) << "made once";
    ASSERT_TRUE(s.loadScene("good"));
    s.step(3);
    s.world().scenes().loadScene("level_a"); // a load the game makes inside a frame
    // Five frames is just the limit. The counts below require the load to be done after one: 3
    // frames stepped plus 1 gives 4. The two loads are "good", asked for through the fixture, and
    // "level_a", asked for through the world.
    EXPECT_TRUE(s.stepUntil([&] { return s.world().scenes().activeSceneName() == "level_a"; }, 5));
    for (CountingExtension* e : {static_cast<CountingExtension*>(&byDefault), &onDemand}) {
        EXPECT_EQ(e->before, 4);
        EXPECT_EQ(e->after, 4);
        EXPECT_EQ(e->loads, 2);
    }
}

} // namespace
} // namespace coretest
