// Reading clip files: the shapes the format allows, and files with mistakes in them, which
// fail with one line per mistake naming the file and the curve or event.

#include "anim_test_util.h"

#include "engine/core/assets.h"
#include "engine/core/type_info.h"

#include <algorithm>

namespace eng::test {
namespace {

// The path is only a label here: the text comes from the caller, and "anim/bad.json" is the prefix
// that the error checks below look for.
std::shared_ptr<AnimationClip> parse(const std::string& text, std::string& error) {
    return AnimationClip::parse(text, "anim/bad.json", "bad", error);
}

TEST(ClipFile, ReadsTargetsChannelsKeysAndEvents) {
    (void)Swatch::staticType();
    std::string error;
    auto clip = AnimationClip::parse(R"({
        "loop": true,
        "curves": [
          { "target": "Arm/Hand:localScale", "keys": [[0, [1, 1, 1]], [0.5, [2, 3, 4]]] },
          { "target": "Panel:Swatch.tint", "channel": "a", "keys": [[0, 0], [1, 1]] },
          { "target": "Panel:Swatch.tint.g", "keys": [[0, 0]] },
          { "target": "Swatch.lit", "interpolation": "linear", "keys": [[0, 0], [2, 1]] },
          { "target": "Light:active", "keys": [[0, 1], [0.25, 0]] },
          { "target": "localPosition.y", "interpolation": "smooth", "keys": [[0, 0], [1, 4], [2, 0]] } ],
        "events": [ { "time": 1.5, "function": "Hit", "argument": 3 },
                    { "time": 0.25, "function": "Say", "argument": "hi" } ] })",
                                     "anim/good.json", "good", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->name().str(), "good");
    EXPECT_TRUE(clip->loop());
    // The last event is at 1.5, but the keys of lit and localPosition.y reach 2, so 2 wins.
    EXPECT_FLOAT_EQ(clip->length(), 2.f) << "no length given: the last key or event";

    std::vector<std::string> labels;
    for (const ClipCurve& c : clip->curves())
        labels.push_back(c.label);
    // Labels have one form however the channel was written, as a "channel" entry or as a dotted
    // ending.
    EXPECT_EQ(labels,
              (std::vector<std::string>{"Arm/Hand:localScale.x", "Arm/Hand:localScale.y",
                                        "Arm/Hand:localScale.z", "Panel:Swatch.tint.a", "Panel:Swatch.tint.g",
                                        "Swatch.lit", "Light:active", "localPosition.y"}));
    // Six curves in the text become eight in the clip, since localScale keyed with triples splits
    // into one curve per channel. The indices follow from that: 0 to 2 are the scale's x, y and z,
    // 3 and 4 the tint's a and g, 5 lit, 6 active, 7 localPosition.y.
    const auto& curves = clip->curves();
    EXPECT_EQ(curves[1].target.path, "Arm/Hand");
    EXPECT_EQ(curves[1].target.channel, 1);
    // curves[2] is scale z, keyed 1 at time 0 and 4 at time 0.5, so sampling at the last key gives
    // its value.
    EXPECT_FLOAT_EQ(curves[2].curve.sample(0.5f), 4.f);
    EXPECT_EQ(curves[3].target.property, CurveProperty::Field);
    EXPECT_EQ(curves[3].target.channel, 3);
    EXPECT_EQ(curves[4].target.channel, 1);
    EXPECT_TRUE(curves[5].target.path.empty());
    // The text asks for linear on lit, yet a flag has no value between its two keys, so the parser
    // overrides the request.
    EXPECT_EQ(curves[5].curve.interpolation(), Interpolation::Step) << "bool fields always step";
    EXPECT_EQ(curves[6].curve.interpolation(), Interpolation::Step) << "active flags always step";
    // Automatic tangents: the middle key of 0 -> 4 -> 0 is a peak, so flat.
    EXPECT_FLOAT_EQ(curves[7].curve.keys()[1].outTangent, 0.f);
    EXPECT_NEAR(curves[7].curve.sample(0.5f), 2.f, 1e-5f);

    // The text lists 1.5 before 0.25, so the order checked here comes from sorting. ASSERT guards
    // the indexing that follows.
    ASSERT_EQ(clip->events().size(), 2u);
    EXPECT_EQ(clip->events()[0].function.str(), "Say") << "events are sorted by time";
    EXPECT_EQ(clip->events()[0].argument.asString(), "hi");
    EXPECT_EQ(clip->events()[1].argument.asInt(), 3);
}

struct BadClip {
    const char* what;
    const char* text;
    const char* expected; // after "anim/bad.json: "
};

// Parsing needs no world, so this fixture is a bare parameterised test and not an AnimWorld.
class ClipFileErrors : public ::testing::TestWithParam<BadClip> {};

TEST_P(ClipFileErrors, FailWithOneLineNamingFileAndCurve) {
    (void)Swatch::staticType();
    const BadClip& c = GetParam();
    std::string error;
    EXPECT_FALSE(parse(c.text, error)) << c.what;
    EXPECT_EQ(error.rfind("anim/bad.json: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << "\n got: " << error;
    // Messages are joined by newlines with none at the end, so 0 means exactly one line.
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 0) << c.what << ": one mistake, one line:\n"
                                                               << error;
}

INSTANTIATE_TEST_SUITE_P(
    Mistakes, ClipFileErrors,
    ::testing::Values(
        BadClip{"malformed", R"({ "curves": [ { "target": "localPosition.x", "keys": [[0, 0]] } )",
                "malformed JSON"},
        BadClip{"not an object", "[1, 2]", "a clip file holds one object"},
        BadClip{"typo in a key", R"({ "lenght": 1 })", "unknown key \"lenght\""},
        BadClip{"unknown type", R"({ "curves": [ { "target": "Panel:Swach.tint", "keys": [[0, 0]] } ] })",
                "curves[0] \"Panel:Swach.tint\": no component type 'Swach'"},
        BadClip{"unknown field",
                R"({ "curves": [ { "target": "Panel:Swatch.colour", "channel": 3, "keys": [[0, 0]] } ] })",
                "curves[0] \"Panel:Swatch.colour\": component type 'Swatch' has no field 'colour'"},
        BadClip{"field that is not a number",
                R"({ "curves": [ { "target": "Swatch.label", "keys": [[0, 0]] } ] })",
                "field 'Swatch.label' is a string, not a number"},
        BadClip{"unknown property", R"({ "curves": [ { "target": "Panel:position", "keys": [[0, 0]] } ] })",
                "curves[0] \"Panel:position\": unknown property 'position'"},
        BadClip{"channel out of range",
                R"({ "curves": [ { "target": "Swatch.fill", "channel": 2, "keys": [[0, 0]] } ] })",
                "curves[0] \"Swatch.fill\": channel 2 does not exist"},
        BadClip{"bad channel letter", R"({ "curves": [ { "target": "localScale.q", "keys": [[0, 0]] } ] })",
                "channel 'q' does not exist"},
        BadClip{"channel twice",
                R"({ "curves": [ { "target": "localScale.x", "channel": 1, "keys": [[0, 0]] } ] })",
                "gives its channel twice"},
        BadClip{"vector keyed with numbers",
                R"({ "curves": [ { "target": "localPosition", "keys": [[0, 1]] } ] })",
                "curves[0] \"localPosition\": keys[0]: the property has 3 channels"},
        BadClip{"keys backwards",
                R"({ "curves": [ { "target": "Swatch.fill", "keys": [[0, 0], [1, 1], [0.5, 2]] } ] })",
                "curves[0] \"Swatch.fill\": keys[2]: time 0.5 goes backwards"},
        BadClip{"key of three numbers",
                R"({ "curves": [ { "target": "Swatch.fill", "keys": [[0, 0, 1]] } ] })",
                "keys[0]: expected [time, value] or [time, value, inTangent, outTangent]"},
        BadClip{
            "bad interpolation",
            R"({ "curves": [ { "target": "Swatch.fill", "interpolation": "cubic", "keys": [[0, 0]] } ] })",
            "\"interpolation\" must be"},
        BadClip{"no keys", R"({ "curves": [ { "target": "Swatch.fill", "keys": [] } ] })", "needs \"keys\""},
        BadClip{"event past the end", R"({ "length": 1, "events": [ { "time": 2, "function": "Ping" } ] })",
                "events[0] 'Ping': time 2"},
        BadClip{"event without function", R"({ "events": [ { "time": 0 } ] })",
                "events[0]: needs a \"function\""},
        BadClip{"looping clip of no length", R"({ "loop": true })", "a looping clip needs a length above 0"},
        BadClip{"only the second curve is wrong",
                R"({ "curves": [ { "target": "Swatch.fill", "keys": [[0, 0]] },
                                 { "target": "Swatch.nope", "keys": [[0, 0]] } ] })",
                "curves[1] \"Swatch.nope\""}));

// Three separate mistakes: the misspelt key, the target "Nope.x" and the event at -1. Parsing goes
// on after each one, and three lines joined by newlines contain two newline characters.
TEST(ClipFile, ReportsEveryMistakeOfAFile) {
    std::string error;
    EXPECT_FALSE(parse(R"({ "lenght": 1, "curves": [ { "target": "Nope.x", "keys": [[0, 0]] } ],
                            "events": [ { "time": -1, "function": "Ping" } ] })",
                       error));
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 2) << error;
}

TEST(ClipFile, LoadsThroughAssetsOncePerPathAndNamesMissingFiles) {
    // There is no AnimWorld in this test, so it registers the loaders and builds an Assets over
    // the test data folder itself.
    registerAnimationLoaders();
    Assets assets(ANIM_TEST_DATA_DIR);
    std::string error;
    auto a = assets.load<AnimationClip>("anim/door_opening.json", error);
    ASSERT_TRUE(a) << error;
    EXPECT_EQ(a->name().str(), "door_opening") << "named after the file";
    // Equal shared_ptrs mean the same object, not merely equal contents. a is still held here, so
    // this says nothing about a clip that no one uses any more.
    EXPECT_EQ(assets.load<AnimationClip>("anim/door_opening.json", error), a);

    // Both failures return null; the text tells a file that cannot be opened from one that was
    // read but does not parse.
    EXPECT_FALSE(assets.load<AnimationClip>("anim/missing.json", error));
    EXPECT_NE(error.find("anim/missing.json: cannot be opened"), std::string::npos) << error;
    EXPECT_FALSE(assets.load<AnimationClip>("anim/broken_clip.json", error));
    EXPECT_NE(error.find("broken_clip.json: malformed JSON"), std::string::npos) << error;
}

} // namespace
} // namespace eng::test
