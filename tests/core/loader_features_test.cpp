// What the scene reader understands: every kind of field, object properties, template
// instances with overrides, stored calls, and clones whose inner references follow the copy.

#include "probes.h"

#include "engine/testing/scenario.h"

#include <gtest/gtest.h>

namespace coretest {
namespace {

using eng::test::Scenario;
using eng::test::ScenarioError;
using Json = nlohmann::json;

// JSON equality with numbers compared to float precision.
bool jsonNear(const Json& a, const Json& b) {
    // Numbers match by value within 1e-6, so an integer 1 equals 1.0, and a float widened to
    // double still equals its shorter decimal text. A JSON bool is not a number and falls through
    // to the exact comparison.
    if (a.is_number() && b.is_number()) return std::abs(a.get<double>() - b.get<double>()) < 1e-6;
    // The sizes must match first, which also keeps the index valid in b; elements then recurse, so
    // nested arrays get the same tolerance.
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!jsonNear(a[i], b[i])) return false;
        return true;
    }
    // Strings, bools, nulls, objects and mixed types compare exactly, and so do numbers held
    // inside an object.
    return a == b;
}

// The expected field values differ from the defaults declared in Configurable, so a field the
// reader skips fails here instead of passing on its initial value.
TEST(SceneReader, ReadsEveryKindOfField) {
    Scenario s({.contentDir = dataDir()});
    ASSERT_TRUE(s.loadScene("features")) << s.log().dump();
    // loadScene can return true and still have logged something, so the log is checked on its own.
    EXPECT_TRUE(s.log().errors().empty() && s.log().warnings().empty()) << s.log().dump();
    const Configurable& c = s.component<Configurable>("Root/Holder");
    EXPECT_EQ(c.count, 7);
    EXPECT_FLOAT_EQ(c.speed, 2.5f);
    EXPECT_DOUBLE_EQ(c.precise, 0.125);
    EXPECT_TRUE(c.flag);
    EXPECT_EQ(c.label, "hello");
    EXPECT_EQ(c.size, glm::vec2(1, 2));
    EXPECT_EQ(c.offset, glm::vec3(4, 5, 6));
    // The field is a quaternion; it is compared as Euler degrees with a tolerance because the
    // conversion rounds.
    EXPECT_NEAR(eng::Transform::toEuler(c.turn).x, 30.f, 1e-3f);
    // The green channel is a byte of 128 over 255, about 0.50196, and not exactly one half.
    EXPECT_EQ(c.tint, (eng::Color{1.f, 128.f / 255.f, 0.f, 1.f}));
    EXPECT_EQ(c.kind, Kind::Heavy);
    // A mask holds one bit per layer: bits 0 and 14 give 1 + 16384 = 16385. An object's own layer,
    // checked further down, is the plain index 14.
    EXPECT_EQ(c.mask, (1u << 0) | (1u << 14)) << "layer names from the project's layer list";
    EXPECT_EQ(c.values, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(c.names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(c.switches, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(c.target.get(), &s.object("Root/Other"));
    EXPECT_EQ(c.probe.get(), &s.component<Probe>("Root/Other"));
    // This must stop the test on a wrong size, since the next lines index up to element 2.
    ASSERT_EQ(c.targets.size(), 3u);
    EXPECT_EQ(c.targets[0].get(), &s.object("Root"));
    EXPECT_EQ(c.targets[1].get(), &s.object("Root/Other"));
    // A null entry keeps its slot in the list as an empty handle, so later entries would not
    // shift.
    EXPECT_TRUE(c.targets[2].isNull());
    EXPECT_EQ(c.spawn.name(), "gun");

    // Object properties.
    const eng::SceneObject& holder = s.object("Root/Holder");
    EXPECT_EQ(holder.layer(), 14);
    EXPECT_TRUE(holder.compareTag("Player"));
    EXPECT_EQ(holder.transform().localPosition(), glm::vec3(1, 2, 3));
    EXPECT_NEAR(holder.transform().localEulerAngles().y, 90.f, 1e-3f);
    EXPECT_EQ(holder.transform().localScale(), glm::vec3(2));

    // The fixture reads the same values by reflection.
    EXPECT_EQ(s.field<int>("Root/Holder", "Configurable", "count"), 7);
    EXPECT_EQ(s.field<Kind>("Root/Holder", "Configurable", "kind"), Kind::Heavy);
    EXPECT_EQ(s.fieldJson("Root/Holder", "Configurable", "kind"), "Heavy");
    // Handles are written back as object paths and an empty handle as null, which keeps the list's
    // length and order.
    EXPECT_EQ(s.fieldJson("Root/Holder", "Configurable", "targets"),
              Json::parse(R"(["Root", "Root/Other", null])"));
    EXPECT_EQ(s.field<eng::ObjectHandle>("Root/Holder", "Configurable", "target").get(),
              &s.object("Root/Other"));
    EXPECT_EQ(s.field<eng::Handle<Probe>>("Root/Holder", "Configurable", "probe").get(),
              &s.component<Probe>("Root/Other"));
    // field<T> wants the exact declared type. Messages are looser: they convert an int argument
    // for a float parameter.
    EXPECT_THROW(s.field<float>("Root/Holder", "Configurable", "count"), ScenarioError)
        << "an int is not a float";
    EXPECT_THROW(s.field<int>("Root/Holder", "Configurable", "nothing"), ScenarioError);
}

// Both guns come from one template in one scene, so a reference resolved against the wrong
// instance shows up as a pointer to the other gun's object.
TEST(SceneReader, TemplateInstancesTakeOverridesAndKeepTheirInnerReferences) {
    Scenario s({.contentDir = dataDir()});
    ASSERT_TRUE(s.loadScene("features")) << s.log().dump();

    // Gun A overrides the root's count and target, the barrel's speed and active flag.
    EXPECT_EQ(s.field<int>("Gun A", "Configurable", "count"), 9);
    EXPECT_EQ(s.field<std::string>("Gun A", "Configurable", "label"), "gun")
        << "not overridden: the template's";
    // An override may point outside the instance; here it replaces the template's inner reference
    // to Barrel.
    EXPECT_EQ(s.component<Configurable>("Gun A").target.get(), &s.object("Root/Other"));
    EXPECT_FLOAT_EQ(s.field<float>("Gun A/Barrel", "Configurable", "speed"), 4.5f);
    EXPECT_FALSE(s.object("Gun A/Barrel").activeSelf());
    EXPECT_EQ(s.object("Gun A").transform().localPosition(), glm::vec3(5, 0, 0));

    // Gun B is the template as written; its references point into Gun B, not Gun A.
    EXPECT_EQ(s.field<int>("Gun B", "Configurable", "count"), 3);
    EXPECT_FLOAT_EQ(s.field<float>("Gun B/Barrel", "Configurable", "speed"), 2.f);
    EXPECT_TRUE(s.object("Gun B/Barrel").activeSelf());
    EXPECT_EQ(s.component<Configurable>("Gun B").target.get(), &s.object("Gun B/Barrel"));
    EXPECT_EQ(s.component<Configurable>("Gun B/Barrel").target.get(), &s.object("Gun B"));
    // Only the root's target was overridden, so the barrel's reference still leads back to its own
    // gun.
    EXPECT_EQ(s.component<Configurable>("Gun A/Barrel").target.get(), &s.object("Gun A"));

    // Code instantiates the same template, at a pose.
    eng::SceneObject* gun =
        s.world().instantiate(eng::TemplateRef("gun"), {0, 3, 0}, eng::Transform::fromEuler({0, 90, 0}));
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->transform().position(), glm::vec3(0, 3, 0));
    // Barrel is looked up below the new gun rather than by a scene-wide path, which proves that
    // the third instance also refers to its own child.
    EXPECT_EQ(gun->getComponent<Configurable>()->target.get(), &gun->transform().find("Barrel")->object());
}

TEST(SceneReader, StoredCallsInvokeTheirOperationWithTheirArgument) {
    Scenario s({.contentDir = dataDir()});
    ASSERT_TRUE(s.loadScene("features"));
    Receiver& root = s.component<Receiver>("Root");
    // Loading the scene made the Probe on Root/Other write lifecycle lines; dropping them leaves
    // just what Fire causes.
    takeJournal();
    s.call("Root/Holder", "Fire");
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"Root:Hit", "Root:Count", "Root:Move"}));
    EXPECT_FLOAT_EQ(root.lastFloat, 2.5f);
    EXPECT_EQ(root.lastVec, glm::vec3(1, 2, 3));
    // Receiver starts lastInt at -1, so 0 shows that Count did run and that an empty argument
    // converted to zero.
    EXPECT_EQ(root.lastInt, 0) << "a call stored without an argument gets none";

    // An argument from the caller (a slider's value) fills only calls stored without one.
    s.call("Root/Holder", "FireWith", 7.9f);
    // Hit was stored with 2.5 and keeps it, although the caller passed 7.9.
    EXPECT_FLOAT_EQ(root.lastFloat, 2.5f);
    // Count had no stored argument, so it takes the caller's 7.9, cut to 7 rather than rounded to
    // 8.
    EXPECT_EQ(root.lastInt, 7);

    // The template's binding targets its own instance.
    s.call("Gun B/Barrel", "Fire");
    EXPECT_FLOAT_EQ(s.component<Receiver>("Gun B").lastFloat, 1.f);
    // -1 is the starting value in Receiver, so Gun A was never hit.
    EXPECT_FLOAT_EQ(s.component<Receiver>("Gun A").lastFloat, -1.f);

    // Listeners added by code run after the stored calls.
    int heard = 0;
    s.component<Configurable>("Root/Holder").onFire.addListener([&] { ++heard; });
    s.call("Root/Holder", "Fire");
    // One invoke runs the listener once, however many stored calls the list holds; there are three
    // here.
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(s.fieldJson("Root/Holder", "Configurable", "onFire")[0],
              Json::parse(R"({"target": "Root", "type": "Receiver", "op": "Hit", "arg": 2.5})"));
}

// The cases run in order on one component, so a value set by one case is still there when the next
// begins. Each accepted value is therefore read back straight after it is set.
TEST(SceneReader, ValuesOfEachShapeAndTheirErrors) {
    Scenario s({.contentDir = dataDir()});
    s.add<Configurable>(s.create("C"));
    struct Case {
        const char* field;
        const char* json;
        // The written form can differ in shape from the input: the number 2 given to kind comes
        // back as the name "Heavy".
        const char* expectedWritten; // nullptr: an error containing `error`
        const char* error;
    };
    // Some derived values: hex 80 is 128, and 128 / 255 gives 0.50196; a colour without alpha gets
    // 1. UI and Water are bits 4 and 5, so 16 + 32 = 48. 4294967296 is 2 to the 32nd, one past the
    // largest unsigned 32-bit value. A rotation of four numbers has w last, so [0, 0, 0, 2] is an
    // unnormalised identity and is written as zero Euler angles.
    const Case cases[] = {
        {"tint", R"("#FF8000")", "[1.0, 0.501960813999176, 0.0, 1.0]", nullptr},
        {"tint", R"("#ff800080")", "[1.0, 0.501960813999176, 0.0, 0.501960813999176]", nullptr},
        {"tint", "[0.25, 0.5, 0.75]", "[0.25, 0.5, 0.75, 1.0]", nullptr},
        {"tint", "[0.25, 0.5, 0.75, 0.5]", "[0.25, 0.5, 0.75, 0.5]", nullptr},
        {"tint", R"("#GG0000")", nullptr, "expected a colour"},
        {"tint", "[1, 0]", nullptr, "expected a colour"},
        {"kind", R"("Medium")", R"("Medium")", nullptr},
        {"kind", "2", R"("Heavy")", nullptr},
        {"kind", "true", nullptr, "expected an enum name or number"},
        {"mask", "5", "5", nullptr},
        {"mask", R"(["UI", "Water"])", "48", nullptr},
        {"mask", "[]", "0", nullptr},
        {"mask", R"(["Default", 3])", nullptr, "an array of layer names"},
        {"count", "3.0", "3", nullptr},
        {"count", "3.5", nullptr, "expected an integer"},
        {"count", "4294967296", nullptr, "a 32-bit integer"},
        {"flag", "1", "true", nullptr},
        {"flag", "2", nullptr, "expected a bool"},
        {"offset", "[1, 2]", nullptr, "expected [x, y, z]"},
        {"offset", R"([1, "2", 3])", nullptr, "expected [x, y, z]"},
        {"values", "[1, 2.5]", nullptr, "expected an integer"},
        {"values", "7", nullptr, "expected an array"},
        {"label", "7", nullptr, "expected a string"},
        {"target", "42", nullptr, "an object path or null"},
        {"target", "null", "null", nullptr},
        {"turn", "[0, 0, 0, 2]", "[0.0, 0.0, 0.0]", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.field << " = " << c.json);
        if (c.expectedWritten) {
            EXPECT_NO_THROW(s.setField("C", "Configurable", c.field, Json::parse(c.json)));
            const Json written = s.fieldJson("C", "Configurable", c.field);
            EXPECT_TRUE(jsonNear(written, Json::parse(c.expectedWritten))) << written.dump();
        } else {
            try {
                s.setField("C", "Configurable", c.field, Json::parse(c.json));
                // Reaching this line means setField did not throw. The failure is not fatal, so
                // the remaining cases still run.
                ADD_FAILURE() << "accepted";
            } catch (const ScenarioError& e) {
                EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
                // The message must also name the field, for example field 'tint', so that an error
                // in a scene can be traced to its source.
                EXPECT_NE(std::string(e.what()).find(std::string("field '") + c.field + "'"),
                          std::string::npos)
                    << e.what();
            }
        }
    }
}

// The scene is built in code, without content files. Tank holds references both to objects in its
// own subtree and to one outside it, as an object handle, a component handle, a list and stored
// calls.
TEST(Clone, InnerReferencesFollowTheCopyOuterOnesStay) {
    Scenario s;
    eng::SceneObject& outside = s.create("Outside");
    Receiver& outsideReceiver = s.add<Receiver>(outside);
    eng::SceneObject& root = s.create("Tank");
    eng::SceneObject& turret = s.create("Turret", &root);
    Probe& turretProbe = s.add<Probe>(turret);
    Receiver& rootReceiver = s.add<Receiver>(root);
    Configurable& cfg = s.add<Configurable>(root);
    cfg.count = 12;
    cfg.target = turret.handle();
    cfg.probe = &turretProbe;
    cfg.targets = {root.handle(), outside.handle()};
    cfg.onFire.addStoredCall(rootReceiver, "Ping");
    cfg.onFire.addStoredCall(outsideReceiver, "Ping");
    // The pose and the inactive turret are set before cloning, so the copy has something other
    // than defaults to carry over.
    root.transform().setPosition({1, 2, 3});
    turret.setActive(false);

    eng::SceneObject* copy = s.world().clone(root);
    ASSERT_NE(copy, nullptr);
    const Configurable& c = *copy->getComponent<Configurable>();
    eng::SceneObject& copiedTurret = copy->transform().find("Turret")->object();
    // Original and copy share their names, so they are told apart by address.
    EXPECT_NE(&copiedTurret, &turret);
    EXPECT_EQ(c.count, 12);
    EXPECT_EQ(c.target.get(), &copiedTurret);
    EXPECT_EQ(c.probe.get(), copiedTurret.getComponent<Probe>());
    EXPECT_EQ(c.targets[0].get(), copy);
    EXPECT_EQ(c.targets[1].get(), &outside);
    // Stored calls keep their order: call 0 aimed at the tank's own receiver and moves to the
    // copy's, while call 1 aimed outside and stays.
    EXPECT_EQ(c.onFire.stored()[0].target.get(), copy->getComponent<Receiver>());
    EXPECT_EQ(c.onFire.stored()[1].target.get(), &outsideReceiver);
    EXPECT_FALSE(copiedTurret.activeSelf());
    EXPECT_EQ(copy->transform().position(), glm::vec3(1, 2, 3));
    // The original is untouched.
    EXPECT_EQ(cfg.target.get(), &turret);
    // Redirecting the copy's handles must not write through to the source component.
    EXPECT_EQ(cfg.onFire.stored()[0].target.get(), &rootReceiver);
}

} // namespace
} // namespace coretest
