// Scene files with faults: each fault gives exactly one error that says where it is (file,
// object path, component, field), nothing of the broken scene runs, and the current scene goes on.

#include "probes.h"

#include "engine/core/scene_manager.h"
#include "engine/testing/scenario.h"

#include <gtest/gtest.h>

namespace coretest {
namespace {

using eng::test::Scenario;

// One row of the table below: a scene to load and the pieces of text its error must contain. The
// pieces are searched for one by one, so their order in the message is not checked.
struct BrokenScene {
    const char* scene;
    std::vector<std::string> fragments; // all of them in the one error
};

// The fragments go from the outside in: file, object path, component or field, then the reason. A
// fault inside a template names both places, the object in the scene that uses it and the object
// in the template file. Malformed JSON has no object to name, only a line.
const BrokenScene kBroken[] = {
    {"broken_unknown_type",
     {"scenes/broken_unknown_type.json", "object 'Root/Child'", "component 'NoSuchType'",
      "unknown component type"}},
    {"broken_unknown_field",
     {"scenes/broken_unknown_field.json", "object 'Root/Child'", "component 'Configurable'", "field 'speeed'",
      "unknown field"}},
    {"broken_wrong_type",
     {"scenes/broken_wrong_type.json", "object 'Root/Child'", "field 'speed'",
      "expected a number, found a string"}},
    {"broken_bad_reference",
     {"scenes/broken_bad_reference.json", "object 'Root/Child'", "field 'target'",
      "'Root/Nowhere' does not resolve"}},
    {"broken_component_ref",
     {"scenes/broken_component_ref.json", "object 'Root/Child'", "field 'probe'",
      "'Root/Child' has no Probe"}},
    {"broken_malformed", {"broken_malformed.json", "malformed JSON", "line 1"}},
    {"broken_unknown_template",
     {"scenes/broken_unknown_template.json", "object 'Root/Spawned'", "field 'template'",
      "template 'no_such_template' does not exist"}},
    {"broken_in_template",
     {"scenes/broken_in_template.json", "object 'Root/Part'", "templates/broken_part.json",
      "object 'Part/Tip'", "field 'colour'", "unknown field"}},
    {"broken_enum",
     {"scenes/broken_enum.json", "object 'Root/Child'", "field 'kind'", "unknown value 'Huge'",
      "Light, Medium, Heavy"}},
    {"broken_layer_mask", {"scenes/broken_layer_mask.json", "field 'mask'", "unknown layer 'Nope'"}},
    {"broken_template_field",
     {"scenes/broken_template_field.json", "field 'spawn'", "template 'no_such_template' does not exist"}},
    {"broken_call_op",
     {"scenes/broken_call_op.json", "field 'onFire'", "'Receiver' has no operation 'Explode'"}},
    {"broken_call_arg",
     {"scenes/broken_call_arg.json", "field 'onFire'", "call 0: \"arg\" must be", "found an object"}},
    {"no_such_scene", {"scene 'no_such_scene' does not exist"}},
};

TEST(SceneErrors, EachFaultGivesOneClearErrorAndTheCurrentSceneGoesOn) {
    for (const BrokenScene& b : kBroken) {
        SCOPED_TRACE(b.scene);
        // A fresh world for each row, so an error or a leftover object of one fault cannot affect
        // the next.
        Scenario s({.contentDir = dataDir()});
        ASSERT_TRUE(s.loadScene("good"));
        s.step(3);
        // This reference is used again after the failed load, which relies on the current scene
        // not being torn down or rebuilt.
        UpdateProbe& ticker = s.component<UpdateProbe>("Ticker");
        takeJournal();
        // Emptied so that the count after the load covers the load alone.
        s.log().clear();

        EXPECT_FALSE(s.loadScene(b.scene));
        ASSERT_EQ(s.log().count(eng::LogLevel::Error), 1u) << s.log().dump();
        // The same error is reported in two places, the log and the list of the scenario. Both
        // must hold exactly one, with the same text.
        ASSERT_EQ(s.sceneErrors().size(), 1u);
        const std::string& error = s.sceneErrors().front();
        for (const std::string& f : b.fragments)
            EXPECT_NE(error.find(f), std::string::npos) << error;
        EXPECT_EQ(s.log().errors().front(), error);

        EXPECT_TRUE(takeJournal().empty()) << "nothing of the broken scene woke";
        EXPECT_EQ(s.world().scenes().activeSceneName(), "good");
        // Asking for the base type finds components of every kind. The one left is the Ticker's,
        // so no half-built part of the broken scene remains.
        EXPECT_EQ(s.world().findAll(eng::Component::staticType()).size(), 1u);
        s.step(2);
        // 3 updates before the failed load and 2 after it make 5. A reloaded scene would have
        // begun again at zero.
        EXPECT_EQ(ticker.updates, 5) << "the current scene keeps running";

        // A load asked for inside the frame fails the same way.
        s.log().clear();
        // Goes straight to the scene manager this time. The log is read only after a frame, so an
        // error reported a second time during that step would be counted.
        EXPECT_FALSE(s.world().scenes().loadScene(b.scene));
        s.step();
        EXPECT_EQ(s.world().scenes().activeSceneName(), "good");
        EXPECT_EQ(s.log().count(eng::LogLevel::Error), 1u);
    }
}

TEST(SceneErrors, AnAsynchronousLoadOfABrokenSceneFailsAndSwitchesNothing) {
    Scenario s({.contentDir = dataDir()});
    ASSERT_TRUE(s.loadScene("good"));
    auto op = s.world().scenes().loadSceneAsync("broken_bad_reference");
    // The failure shows up within some frame, not at the request, so the test steps until the
    // operation is done, 10 frames at most.
    ASSERT_TRUE(s.stepUntil([&] { return op->isDone(); }, 10));
    // A failed operation also counts as done, so isDone alone does not tell success from failure.
    EXPECT_TRUE(op->failed());
    EXPECT_NE(op->error().find("'Root/Nowhere' does not resolve"), std::string::npos) << op->error();
    EXPECT_EQ(s.world().scenes().activeSceneName(), "good");
    EXPECT_EQ(s.log().count(eng::LogLevel::Error), 1u) << s.log().dump();
}

// Here no scene load is involved: the error goes to the log and the caller gets a null pointer
// that it must check.
TEST(SceneErrors, ABrokenTemplateInstantiatedByCodeLogsAndYieldsNothing) {
    Scenario s({.contentDir = dataDir()});
    EXPECT_EQ(s.world().instantiate(eng::TemplateRef("broken_part")), nullptr);
    EXPECT_EQ(s.log().countContaining({"templates/broken_part.json", "object 'Part/Tip'", "field 'colour'"},
                                      eng::LogLevel::Error),
              1u)
        << s.log().dump();
    EXPECT_EQ(s.world().instantiate(eng::TemplateRef("no_such_template")), nullptr);
    // The log was not cleared in between, so this is the template's error from above plus one for
    // the missing name.
    EXPECT_EQ(s.log().count(eng::LogLevel::Error), 2u);
    // The fault lies in the child Part/Tip, so this also shows that its parent Part was not left
    // behind in the scene.
    EXPECT_TRUE(s.world().activeScene().roots().empty());
}

} // namespace
} // namespace coretest
