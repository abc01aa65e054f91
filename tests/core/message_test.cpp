// Named messages: which objects they reach, argument conversions, and the missing-receiver error.

#include "probes.h"

#include "engine/testing/scenario.h"

#include <gtest/gtest.h>

namespace coretest {
namespace {

using eng::Name;
using eng::SendOptions;
using eng::Value;
using eng::test::Scenario;
using Events = std::vector<std::string>;

// Root - Mid - Leaf, plus Mid's inactive child Off (with its own child Deep) and a
// component-less object Plain under Root.
struct Tree {
    explicit Tree(Scenario& s)
        : root(s.create("Root")), mid(s.create("Mid", &root)), leaf(s.create("Leaf", &mid)),
          off(s.create("Off", &mid)), deep(s.create("Deep", &off)), plain(s.create("Plain", &root)) {
        // Plain is left out, which gives the tests an object that cannot answer anything.
        for (eng::SceneObject* o : {&root, &mid, &leaf, &off, &deep})
            s.add<Receiver>(*o);
        // Added after Receiver, so on Mid the "Ping" line comes before "EchoPing".
        s.add<EchoReceiver>(mid);
        off.setActive(false);
        takeJournal();
    }
    // References are initialised in this order, whatever the constructor's list says. Each parent
    // must stay ahead of its children, or a create call would use a parent reference that is not
    // yet bound.
    eng::SceneObject &root, &mid, &leaf, &off, &deep, &plain;
};

// The return value tells whether anybody answered, and the journal tells who did and in which
// order.
TEST(Messages, SendUpwardsAndBroadcastReachActiveObjectsOnly) {
    Scenario s;
    Tree t(s);
    EXPECT_TRUE(t.mid.sendMessage("Ping"));
    EXPECT_EQ(takeJournal(), (Events{"Mid:Ping", "Mid:EchoPing"}))
        << "every component of the object, in order";

    EXPECT_TRUE(t.leaf.sendMessageUpwards("Ping"));
    // The nearest object answers first, then each ancestor up to the root.
    EXPECT_EQ(takeJournal(), (Events{"Leaf:Ping", "Mid:Ping", "Mid:EchoPing", "Root:Ping"}));

    EXPECT_TRUE(t.root.broadcastMessage("Ping"));
    // A broadcast goes the other way: the object itself answers first, and parents answer before
    // their children.
    EXPECT_EQ(takeJournal(), (Events{"Root:Ping", "Mid:Ping", "Mid:EchoPing", "Leaf:Ping"}))
        << "the inactive Off and everything below it are skipped";

    // Off has a Receiver, but being inactive it neither answers nor passes the broadcast down to
    // Deep.
    EXPECT_FALSE(t.off.sendMessage("Ping"));
    EXPECT_FALSE(t.off.broadcastMessage("Ping"));
    EXPECT_TRUE(takeJournal().empty());
    // Upwards from an inactive object: only the active ancestors answer.
    EXPECT_TRUE(t.deep.sendMessageUpwards("Ping"));
    // Deep was never deactivated itself, yet it is skipped along with Off because its parent is
    // inactive.
    EXPECT_EQ(takeJournal(), (Events{"Mid:Ping", "Mid:EchoPing", "Root:Ping"}));

    // Only the object's activity matters: a disabled component still answers.
    t.leaf.getComponent<Receiver>()->setEnabled(false);
    EXPECT_TRUE(t.leaf.sendMessage("Ping"));
    EXPECT_EQ(takeJournal(), (Events{"Leaf:Ping"}));
}

// Each case sends one value and then inspects what the receiver stored after conversion.
TEST(Messages, ArgumentsConvertToTheOperationsParameter) {
    struct Case {
        const char* op;
        Value arg;
        std::function<bool(const Receiver&)> check;
    };
    // Floats are cut toward zero for an int, so 2.9 gives 2; true gives 1 for a float; a vec2
    // gains z = 0; the number 42 becomes the text "42". An empty value gives 0, which differs from
    // the starting -1 and so shows that Hit ran. lastBool already starts false, so for the 0.f
    // case it is the journal line that proves Flag was called.
    const Case cases[] = {
        {"Hit", Value(3), [](const Receiver& r) { return r.lastFloat == 3.f; }},
        {"Hit", Value(2.5f), [](const Receiver& r) { return r.lastFloat == 2.5f; }},
        {"Hit", Value(true), [](const Receiver& r) { return r.lastFloat == 1.f; }},
        {"Hit", Value(), [](const Receiver& r) { return r.lastFloat == 0.f; }},
        {"Count", Value(2.9f), [](const Receiver& r) { return r.lastInt == 2; }},
        {"Count", Value(-7), [](const Receiver& r) { return r.lastInt == -7; }},
        {"Flag", Value(1), [](const Receiver& r) { return r.lastBool; }},
        {"Flag", Value(0.f), [](const Receiver& r) { return !r.lastBool; }},
        {"Named", Value("door"), [](const Receiver& r) { return r.lastString == "door"; }},
        {"Named", Value(42), [](const Receiver& r) { return r.lastString == "42"; }},
        {"Move", Value(glm::vec2(1, 2)), [](const Receiver& r) { return r.lastVec == glm::vec3(1, 2, 0); }},
        {"Move", Value(glm::vec3(1, 2, 3)),
         [](const Receiver& r) { return r.lastVec == glm::vec3(1, 2, 3); }},
        {"Ping", Value(5),
         [](const Receiver&) { return true; }}, // an operation without a parameter ignores it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        // A new world for each case puts the receiver's fields back to their starting values, so
        // no result can leak from an earlier case.
        Scenario s;
        Receiver& r = s.createWith<Receiver>("R");
        takeJournal();
        EXPECT_TRUE(r.object().sendMessage(Name(c.op), c.arg));
        // The comparison is with the whole journal, so a second call or a call to another
        // operation fails too.
        EXPECT_EQ(takeJournal(), (Events{std::string("R:") + c.op}));
        EXPECT_TRUE(c.check(r));
    }

    Scenario s;
    Receiver& r = s.createWith<Receiver>("R");
    eng::SceneObject& other = s.create("Other");
    // Aim stands outside the table because its argument is a handle to an object that exists only
    // once a scenario has been set up.
    r.object().sendMessage("Aim", Value(other.handle()));
    EXPECT_EQ(r.lastObject.get(), &other);
}

TEST(Messages, ARequiredReceiverThatIsMissingLogsOneError) {
    struct Case {
        const char* what;
        std::function<bool(Tree&)> send;
        bool answered;
    };
    // "Jump" is not an operation of any component in the tree. Plain has no components, but its
    // parent Root has a Receiver, so "Ping" sent upwards from Plain is answered while "Jump" is
    // not.
    const Case cases[] = {
        {"send to an object without receivers",
         [](Tree& t) { return t.plain.sendMessage("Ping", {}, SendOptions::RequireReceiver); }, false},
        {"send of an unknown message",
         [](Tree& t) { return t.leaf.sendMessage("Jump", {}, SendOptions::RequireReceiver); }, false},
        {"send to an inactive object",
         [](Tree& t) { return t.off.sendMessage("Ping", {}, SendOptions::RequireReceiver); }, false},
        {"upwards with no receiver on the way",
         [](Tree& t) { return t.plain.sendMessageUpwards("Jump", {}, SendOptions::RequireReceiver); }, false},
        {"broadcast below an inactive object",
         [](Tree& t) { return t.off.broadcastMessage("Ping", {}, SendOptions::RequireReceiver); }, false},
        {"upwards reaching a receiver",
         [](Tree& t) { return t.plain.sendMessageUpwards("Ping", {}, SendOptions::RequireReceiver); }, true},
        {"broadcast reaching receivers",
         [](Tree& t) { return t.root.broadcastMessage("Ping", {}, SendOptions::RequireReceiver); }, true},
        {"no receiver, none required", [](Tree& t) { return t.plain.sendMessage("Ping"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scenario s;
        Tree t(s);
        EXPECT_EQ(c.send(t), c.answered);
        // The description decides this: a case whose text contains "none required" expects no
        // error, so rewording that row changes the test.
        const bool required = std::string(c.what).find("none required") == std::string::npos;
        // An error is due only when nobody answered and a receiver was required; every other
        // combination expects none.
        const size_t expectedErrors = !c.answered && required ? 1 : 0;
        EXPECT_EQ(s.log().count(eng::LogLevel::Error), expectedErrors) << s.log().dump();
        if (expectedErrors) {
            // The failing sends start at Plain, Leaf or Off, all below Root, so the quoted path in
            // the error begins with 'Root/.
            EXPECT_EQ(s.log().countContaining({"has no receiver", "'Root/"}, eng::LogLevel::Error), 1u);
        }
    }
}

} // namespace
} // namespace coretest
