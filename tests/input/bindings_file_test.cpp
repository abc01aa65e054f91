// Loading bindings files: the shipped file, a custom one, and files with mistakes in them.

#include "input_test_util.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace eng::test {
namespace {

namespace fs = std::filesystem;

// GAME_CONTENT_DIR is used twice here: as an environment variable read at run time, and as a
// build-time macro that serves when the variable is unset. A variable set to an empty string still
// counts as set, and the shipped file would then be looked for at "/input/bindings.json".
std::string contentDir() {
    const char* env = std::getenv("GAME_CONTENT_DIR");
    return env ? env : GAME_CONTENT_DIR;
}

// Gives each test a scratch directory of its own, made before the body and deleted after it, so no
// test can pick up a bindings file left by another.
class BindingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's own name is part of the path, e.g. "input_bindings_MissingFileIsReported", so
        // tests that run in parallel processes do not overwrite each other's bindings.json.
        dir_ = fs::temp_directory_path() /
               ("input_bindings_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(dir_);
    }
    // Also runs when an ASSERT ends the test body early, so failed tests leave no directory
    // behind.
    void TearDown() override { fs::remove_all(dir_); }

    // The file name is fixed, so a second call within one test replaces the earlier text. The
    // table of mistakes relies on this to reuse one path for all its cases.
    std::string write(const std::string& text) {
        const std::string path = (dir_ / "bindings.json").string();
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before a caller can load it.
        std::ofstream(path) << text;
        return path;
    }

    fs::path dir_;
};

TEST_F(BindingsFile, ShippedFileLoadsAndMatchesTheBuiltInSet) {
    InputSystem input;
    std::vector<std::string> errors;
    ASSERT_TRUE(input.loadBindings(contentDir() + "/input/bindings.json", errors))
        << ::testing::PrintToString(errors);
    EXPECT_TRUE(errors.empty());
    // The built-in set is what the game falls back to; it must be the shipped one, or a broken
    // file would change the controls.
    EXPECT_TRUE(input.bindings() == defaultBindings());
    // findButton does not register the name it looks up, so a valid id here means that the name
    // was known already and was not created by the check.
    for (const char* name : {"Fire1", "Aim", "Run1", "Jump", "Crouch", "Reload", "Melee", "ThrowGrenade",
                             "Inventory", "Cancel", "Submit", "Pause"}) {
        EXPECT_TRUE(input.named().findButton(name).valid()) << name;
    }
    for (const char* name : {"Horizontal", "Vertical", "Mouse X", "Mouse Y"}) {
        EXPECT_TRUE(input.named().findAxis(name).valid()) << name;
    }
}

TEST_F(BindingsFile, CustomFileReplacesBindingsAndKeepsIds) {
    InputSystem input;
    // The id is taken before loading on purpose: game code may keep ids for a long time, and they
    // must go on naming the same button after the bindings are replaced.
    const ButtonId jump = input.buttonId("Jump");
    const std::string path = write(R"({
        "axes": [ { "name": "Horizontal", "positive": ["L"], "negative": ["J"], "sensitivity": 1000 } ],
        "buttons": [ { "name": "Jump", "inputs": ["k", "Pad:LeftX-"] } ]
    })");
    std::vector<std::string> errors;
    ASSERT_TRUE(input.loadBindings(path, errors)) << ::testing::PrintToString(errors);

    // Keys stay down across frames until an up is injected, so Space remains held for the rest of
    // this test and must keep having no effect.
    frame(input, [&] { input.injectKeyDown(Key::Space); });
    EXPECT_FALSE(input.buttonHeld(jump)) << "Space is no longer bound";
    frame(input, [&] { input.injectKeyDown(Key::K); });
    EXPECT_TRUE(input.buttonPressed(jump))
        << "names are matched without regard to case; the old id still works";
    // At a sensitivity of 1000 a frame of 1/60 s allows a step of about 16.7, far more than the
    // distance from 0 to -1, so the axis arrives within this one frame.
    frame(input, [&] { input.injectKeyDown(Key::J); });
    EXPECT_EQ(input.axis("Horizontal"), -1.0f) << "a very high sensitivity is instant";
    // K goes up in the same frame as the stick moves, so from here on only "Pad:LeftX-" can be
    // holding Jump.
    frame(input, [&] {
        input.injectKeyUp(Key::K);
        input.injectGamepadAxis(3, GamepadAxis::LeftX, -0.9f);
    });
    EXPECT_TRUE(input.buttonHeld(jump)) << "an axis direction works as a button";
    // A full right trigger presses Fire1 in the built-in set, so a false here shows that loading
    // replaced the whole set and did not merge the file into it.
    frame(input, [&] { input.injectGamepadAxis(3, GamepadAxis::RightTrigger, 1.0f); });
    EXPECT_FALSE(input.buttonHeld("Fire1")) << "a name the file leaves out has no bindings";
}

struct BadFile {
    const char* name;
    std::string text;
    // Substrings looked for in all messages of a case joined together, so they may be spread over
    // several messages and the rest of the wording is free to change.
    std::vector<std::string> mustMention; // every message must name the file as well
};

TEST_F(BindingsFile, MistakesAreReportedAndTheBindingsStay) {
    // Apart from the mistake under test, the JSON cases keep both "axes" and "buttons" present,
    // even if empty, because a missing list is an error in itself and would blur what is being
    // checked. An axis with no source and one with two share a single message, since the rule is
    // exactly one.
    const std::vector<BadFile> cases = {
        {"malformed JSON", R"({ "axes": [ }, "buttons": [] })", {"malformed JSON", "line 1"}},
        {"not an object", R"([1, 2])", {"must be a JSON object"}},
        {"unknown key name",
         R"({ "axes": [], "buttons": [ { "name": "Jump", "inputs": ["Spcae"] } ] })",
         {"buttons[0] \"Jump\"", "unknown input \"Spcae\""}},
        {"unknown mouse button",
         R"({ "axes": [], "buttons": [ { "name": "Fire1", "inputs": ["Mouse:Thumb"] } ] })",
         {"buttons[0] \"Fire1\"", "\"Mouse:Thumb\""}},
        {"unknown axis key",
         R"({ "axes": [ { "name": "Vertical", "positive": ["W"], "negative": ["Down", "Sss"] } ], "buttons": [] })",
         {"axes[0] \"Vertical\"", "unknown input \"Sss\" in \"negative\""}},
        {"misspelt field",
         R"({ "axes": [ { "name": "Horizontal", "positive": ["D"], "sensitivty": 2 } ], "buttons": [] })",
         {"axes[0] \"Horizontal\"", "unknown field \"sensitivty\""}},
        {"no source",
         R"({ "axes": [ { "name": "Horizontal" } ], "buttons": [] })",
         {"needs exactly one source"}},
        {"two sources",
         R"({ "axes": [ { "name": "Mouse X", "mouse": "X", "gamepadAxis": "RightX" } ], "buttons": [] })",
         {"axes[0] \"Mouse X\"", "needs exactly one source"}},
        {"unknown gamepad axis",
         R"({ "axes": [ { "name": "Mouse X", "gamepadAxis": "RightZ" } ], "buttons": [] })",
         {"unknown gamepad axis \"RightZ\""}},
        {"value out of range",
         R"({ "axes": [ { "name": "H", "positive": ["D"], "deadZone": 1.5 } ], "buttons": [] })",
         {"axes[0] \"H\"", "\"deadZone\" must be in"}},
        {"wrong type",
         R"({ "axes": [ { "name": "H", "positive": ["D"], "gravity": "fast" } ], "buttons": [] })",
         {"\"gravity\" must be a number"}},
        {"missing name",
         R"({ "axes": [], "buttons": [ { "inputs": ["A"] } ] })",
         {"buttons[0]", "needs a \"name\""}},
        {"missing list", R"({ "axes": [] })", {"needs \"buttons\""}},
        {"bad mouse look", R"({ "mouseLook": "sometimes", "axes": [], "buttons": [] })", {"mouseLook"}},
        {"bad gamepad tuning",
         R"({ "gamepad": { "stickDeadZone": -1 }, "axes": [], "buttons": [] })",
         {"gamepad", "\"stickDeadZone\""}},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        // A new system for each case: if one bad file did change something, the next case would
        // still start from the defaults.
        InputSystem input;
        const std::string path = write(c.text);
        std::vector<std::string> errors;
        EXPECT_FALSE(input.loadBindings(path, errors));
        // Being an ASSERT, this ends the whole table and not just the current case.
        ASSERT_FALSE(errors.empty());
        for (const std::string& e : errors)
            EXPECT_NE(e.find(path), std::string::npos) << e;
        std::string all;
        for (const std::string& e : errors)
            all += e + "\n";
        for (const std::string& needle : c.mustMention)
            EXPECT_NE(all.find(needle), std::string::npos) << all;

        // Nothing of the bad file was taken: the defaults still play.
        EXPECT_TRUE(input.bindings() == defaultBindings());
        // Plays one real press on top of the comparison above, which shows that the state used by
        // update() still follows the default bindings as well.
        frame(input, [&] { input.injectKeyDown(Key::Space); });
        EXPECT_TRUE(input.buttonPressed("Jump"));
    }
}

// The mistakes sit in one axis and two different buttons, so the loader has to carry on past a bad
// axis into the buttons and past the first bad button. A count of exactly 3 also rules out
// follow-on messages caused by an earlier mistake.
TEST_F(BindingsFile, EveryMistakeIsReportedAtOnce) {
    const std::string path = write(R"({ "axes": [ { "name": "H", "positive": ["Dee"] } ],
        "buttons": [ { "name": "Jump", "inputs": ["Spcae"] }, { "name": "Run1", "inputs": ["Shfit"] } ] })");
    std::vector<std::string> errors;
    InputSystem input;
    EXPECT_FALSE(input.loadBindings(path, errors));
    EXPECT_EQ(errors.size(), 3u) << ::testing::PrintToString(errors);
}

TEST_F(BindingsFile, MissingFileIsReported) {
    InputSystem input;
    std::vector<std::string> errors;
    const std::string path = (dir_ / "nope.json").string();
    EXPECT_FALSE(input.loadBindings(path, errors));
    // An ASSERT, because errors[0] below must not be read from an empty vector.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(path), std::string::npos);
    EXPECT_TRUE(input.bindings() == defaultBindings());
}

TEST(InputNames, EveryNameRoundTrips) {
    for (int code = 0; code < kKeyCount; ++code) {
        const std::string_view name = keyName(static_cast<Key>(code));
        // Codes without a name are gaps in the range and have nothing to convert back.
        if (name.empty()) continue;
        EXPECT_EQ(keyFromName(name), static_cast<Key>(code)) << name;
    }
    for (const char* name :
         {"Mouse:Left", "Mouse:X2", "Pad:A", "Pad:DpadRight", "Pad:LeftTrigger+", "Pad:LeftX-"}) {
        auto input = inputFromName(name);
        ASSERT_TRUE(input) << name;
        // Compares the parsed inputs and not the text, so inputName may spell an input differently
        // from the list above as long as it parses to the same thing.
        EXPECT_EQ(inputFromName(inputName(*input)), input) << name;
    }
    // A trigger only moves one way from rest, so its name may leave out the sign and means the
    // positive direction.
    EXPECT_EQ(inputFromName("Pad:RightTrigger"), InputRef::padAxis(GamepadAxis::RightTrigger, true));
    EXPECT_FALSE(inputFromName("Pad:LeftX")) << "a stick as a button needs a direction";
    EXPECT_FALSE(inputFromName(""));
}

} // namespace
} // namespace eng::test
