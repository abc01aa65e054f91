// Two edges of the core's plumbing: an operation taking its argument by const reference, and
// an engine system created while the systems' hooks are running.

#include "engine/core/reflect.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

namespace coretest {
namespace {

class NameTaker : public eng::Component {
public:
    std::string got;
    void Take(const std::string& s) { got = s; }
    ENG_COMPONENT(NameTaker, eng::Component, ENG_OPS(Take))
};

TEST(Reflection, AConstReferenceParameterGetsALiveValue) {
    eng::World world;
    auto* t = world.createObject("T")->addComponent<NameTaker>();
    // Long enough to live on the heap, so a dangling reference would show.
    const std::string text = "a name long enough to be allocated on the heap";
    ASSERT_TRUE(t->object().sendMessage("Take", eng::Value(text)));
    EXPECT_EQ(t->got, text);
}

struct LateSystem : eng::EngineSystem {
    explicit LateSystem(eng::World&) {}
    int frames = 0;
    void frameBegin() override { ++frames; }
};

// Creates another system from inside its own hook, as a component enabled by a system would.
struct EarlySystem : eng::EngineSystem {
    explicit EarlySystem(eng::World& w) : world(w) {}
    eng::World& world;
    void frameBegin() override {
        for (int i = 0; i < 3; ++i) world.ensureSystem<LateSystem>();
    }
    int order() const override { return -5; }
};

TEST(Systems, ASystemMadeDuringAHookJoinsAfterIt) {
    eng::World world;
    world.ensureSystem<EarlySystem>();
    world.runFrame(0.01, 0.01);
    LateSystem* late = world.system<LateSystem>();
    ASSERT_NE(late, nullptr) << "found at once";
    EXPECT_EQ(late->frames, 0) << "it runs from the next hook on";
    world.runFrame(0.01, 0.01);
    EXPECT_EQ(late->frames, 1);
}

}  // namespace
}  // namespace coretest
