#include "app/input_script.h"
#include "app/options.h"

#include <gtest/gtest.h>

#include <vector>

using namespace app;

namespace {
ParseResult parse(std::vector<const char*> args, Options& o) {
    args.insert(args.begin(), "game");
    return parseOptions(static_cast<int>(args.size()), args.data(), o);
}
}  // namespace

TEST(Options, GoodCommandLines) {
    Options o;
    ASSERT_EQ(parse({"--headless", "--frames", "600", "--seed=7", "--frame-time", "0.02", "--data-dir", "/tmp/x",
                     "--scene", "MM", "--screenshot", "a.png", "--at-frame", "5", "--at-frame", "9"},
                    o)
                  .status,
              ParseStatus::Run);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 600);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_DOUBLE_EQ(o.frameTime, 0.02);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.scene, "MM");
    EXPECT_EQ(o.screenshotFrames, (std::vector<int64_t>{5, 9}));
    Options h;
    EXPECT_EQ(parse({"--help"}, h).status, ParseStatus::Help);
}

TEST(Options, BadCommandLinesSayWhatIsWrong) {
    struct Case {
        std::vector<const char*> args;
        const char* says;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "bad value 'ten' for --frames"},
        {{"--frames", "-3"}, "bad value '-3'"},
        {{"--frame-time", "0"}, "bad value '0' for --frame-time"},
        {{"--frame-time", "2"}, "bad value '2'"},
        {{"--seed", "1x"}, "bad value '1x' for --seed"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--at-frame", "3"}, "--at-frame needs --screenshot"},
    };
    for (const Case& c : cases) {
        Options o;
        const ParseResult r = parse(c.args, o);
        EXPECT_EQ(r.status, ParseStatus::Error) << c.says;
        EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
    }
}

TEST(InputScript, ParsesActionsAndRejectsBadOnes) {
    InputScript s;
    std::string error;
    ASSERT_TRUE(s.parse(R"([{"frame": 1, "tap": "Canvas/Play"}, {"time": 0.5, "touchDown": [10, 20], "finger": 1},
                            {"frame": 2, "keyDown": "W"}, {"frame": 3, "axis": "Horizontal", "value": -1},
                            {"frame": 4, "quit": true}])",
                        error))
        << error;
    ASSERT_EQ(s.actions().size(), 5u);
    EXPECT_EQ(s.actions()[1].kind, "touchDown");
    EXPECT_EQ(s.actions()[1].finger, 1);
    EXPECT_FLOAT_EQ(s.actions()[3].value, -1.f);

    const std::pair<const char*, const char*> bad[] = {
        {R"({"frame": 1})", "JSON array"},
        {R"([{"tap": "X"}])", "action 0 needs \"frame\""},
        {R"([{"frame": 1, "touchDown": [1]}])", "needs a point"},
        {R"([{"frame": 1, "keyDown": "NoSuchKey"}])", "unknown key 'NoSuchKey'"},
        {R"([{"frame": 1, "axis": "Horizontal"}])", "needs a \"value\""},
        {R"([{"frame": 1}])", "has no action"},
    };
    for (auto [text, says] : bad) {
        InputScript t;
        EXPECT_FALSE(t.parse(text, error)) << text;
        EXPECT_NE(error.find(says), std::string::npos) << error;
    }
}
