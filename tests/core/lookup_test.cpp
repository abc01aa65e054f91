// Look-ups by type, tag, name and path, kept up to date as objects come and go.

#include "probes.h"

#include "engine/testing/scenario.h"

#include <gtest/gtest.h>

namespace coretest {
namespace {

using eng::test::Scenario;

// Turns a typed search into object names in the order found, so a failed comparison prints
// readable names instead of pointers.
template <class T>
std::vector<std::string> namesOfAll(eng::World& w) {
    std::vector<T*> all;
    w.findAll(all);
    std::vector<std::string> names;
    for (T* c : all)
        names.push_back(c->object().name());
    return names;
}

using Names = std::vector<std::string>;

// One set of objects goes through deactivation, disabling, destruction and parenting, so each
// expectation depends on the steps before it.
TEST(Lookup, ByTypeIncludesDerivedTypesInCreationOrderAndFollowsActivation) {
    Scenario s;
    eng::World& w = s.world();
    EXPECT_EQ(w.findFirst<Probe>(), nullptr);
    s.createWith<UpdateProbe>("Derived");
    Probe& base = s.createWith<Probe>("Base");
    s.createWith<Receiver>("Other");
    EXPECT_EQ(w.findFirst<Probe>()->object().name(), "Derived") << "a derived type counts, first made first";
    EXPECT_EQ(namesOfAll<Probe>(w), (Names{"Derived", "Base"}));
    EXPECT_EQ(namesOfAll<UpdateProbe>(w), (Names{"Derived"}));
    // Every component derives from eng::Component, so the base type finds the UpdateProbe, the
    // Probe and the Receiver: three in all.
    EXPECT_EQ(w.findAll(eng::Component::staticType()).size(), 3u);

    s.object("Derived").setActive(false);
    EXPECT_EQ(w.findFirst<Probe>(), &base);
    // The only UpdateProbe sits on the inactive object, so the exact type finds nothing while the
    // Probe search moves on to Base.
    EXPECT_EQ(w.findFirst<UpdateProbe>(), nullptr);
    s.object("Derived").setActive(true);
    EXPECT_EQ(namesOfAll<Probe>(w), (Names{"Derived", "Base"})) << "back in its place, not at the end";

    // A disabled component on an active object is still found, as its object is.
    base.setEnabled(false);
    EXPECT_EQ(namesOfAll<Probe>(w).size(), 2u);

    eng::destroy(&s.object("Derived"));
    EXPECT_EQ(namesOfAll<Probe>(w).size(), 2u)
        << "destroyed objects stay findable until the end of the frame";
    // Destruction takes effect when the frame ends; step runs one frame, after which Derived is
    // gone from the search.
    s.step();
    EXPECT_EQ(namesOfAll<Probe>(w), (Names{"Base"}));

    // Children of an inactive parent are not found; those of an active one are.
    eng::SceneObject& parent = s.create("Parent");
    s.add<Probe>(s.create("Kid", &parent));
    EXPECT_EQ(namesOfAll<Probe>(w), (Names{"Base", "Kid"}));
    // Kid's own active flag is not touched; its parent's state alone hides it.
    parent.setActive(false);
    EXPECT_EQ(namesOfAll<Probe>(w), (Names{"Base"}));
    EXPECT_EQ(eng::findObjectOfType<Receiver>()->object().name(), "Other");
}

TEST(Lookup, ByTagFollowsTagChangesActivationAndDestroys) {
    Scenario s;
    eng::World& w = s.world();
    eng::SceneObject& a = s.create("A");
    eng::SceneObject& b = s.create("B");
    eng::SceneObject& c = s.create("C");
    // A and C get the tag and B is left alone, so B is the one object that still counts as
    // "Untagged" below.
    a.setTag("SpawnPoints");
    c.setTag("SpawnPoints");
    EXPECT_EQ(w.findWithTag("SpawnPoints"), &a);
    EXPECT_EQ(w.findAllWithTag("SpawnPoints").size(), 2u);
    EXPECT_EQ(w.findWithTag("Player"), nullptr);
    EXPECT_EQ(w.findAllWithTag("Untagged").size(), 1u);

    a.setTag("Player");
    b.setTag("SpawnPoints");
    EXPECT_EQ(w.findWithTag("Player"), &a);
    // B was tagged after C but created before it, so B comes first.
    EXPECT_EQ(w.findWithTag("SpawnPoints"), &b) << "creation order, not tagging order";
    EXPECT_EQ(w.findAllWithTag("Untagged").size(), 0u);

    b.setActive(false);
    // With B inactive the search moves on to C, the next holder in creation order.
    EXPECT_EQ(w.findWithTag("SpawnPoints"), &c);
    b.setTag("Player"); // while inactive: must not show up until it is active again
    // Only A counts, although B already carries the tag.
    EXPECT_EQ(w.findAllWithTag("Player").size(), 1u);
    b.setActive(true);
    EXPECT_EQ(w.findAllWithTag("Player").size(), 2u);
    EXPECT_EQ(w.findAllWithTag("SpawnPoints").size(), 1u);

    eng::destroy(&c);
    s.step();
    // C was the last holder, since B has become a "Player".
    EXPECT_EQ(w.findWithTag("SpawnPoints"), nullptr);
    EXPECT_TRUE(a.compareTag("Player"));
}

// Two objects are named Play under different parents, so the tests can tell a match by name from a
// match by path.
TEST(Lookup, ByNameAndByPath) {
    Scenario s;
    eng::World& w = s.world();
    eng::SceneObject& canvas = s.create("Canvas");
    eng::SceneObject& menu = s.create("Menu", &canvas);
    eng::SceneObject& play = s.create("Play", &menu);
    eng::SceneObject& hud = s.create("Hud");
    eng::SceneObject& hudPlay = s.create("Play", &hud);

    struct Case {
        const char* path;
        eng::SceneObject* expected;
    };
    // A path may start at any depth, so "Menu/Play" matches under Canvas, but a leading slash ties
    // it to a root object and "/Menu/Play" fails. Each step must be a direct child: "Canvas/Play"
    // skips Menu and finds nothing.
    const Case cases[] = {
        {"Canvas", &canvas},         {"Menu", &menu},
        {"Canvas/Menu/Play", &play}, {"Menu/Play", &play},
        {"Hud/Play", &hudPlay},      {"/Canvas/Menu", &menu},
        {"/Menu/Play", nullptr},     {"Canvas/Play", nullptr},
        {"Nothing", nullptr},        {"Canvas/Menu/Nothing", nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(w.find(c.path), c.expected) << c.path;
    EXPECT_EQ(w.find("Play"), &play) << "a bare name finds the first made";

    menu.setActive(false);
    EXPECT_EQ(w.find("Canvas/Menu/Play"), nullptr) << "the world finds active objects only";
    EXPECT_EQ(s.find("Canvas/Menu/Play"), &play) << "the test fixture finds inactive ones by path too";
    // Menu's inactivity hides the first Play, so the bare name falls to the one under Hud.
    EXPECT_EQ(w.find("Play"), &hudPlay);
    menu.setActive(true);

    menu.setName("Main");
    // Renaming a parent changes the paths of its children at once, with no step needed between.
    EXPECT_EQ(w.find("Canvas/Main/Play"), &play);
    EXPECT_EQ(w.find("Canvas/Menu/Play"), nullptr);
    EXPECT_EQ(w.find("Main"), &menu);
    EXPECT_EQ(w.find("Menu"), nullptr);

    // Re-parenting changes the path.
    play.transform().setParent(&hud.transform());
    EXPECT_EQ(w.find("Hud/Play"), &play) << "Hud now has two children named Play; the first made wins";
    EXPECT_EQ(play.path(), "Hud/Play");
    eng::destroy(&hud);
    s.step();
    // Both Plays were under Hud by then, so destroying Hud removed them together.
    EXPECT_EQ(w.find("Play"), nullptr);
}

} // namespace
} // namespace coretest
