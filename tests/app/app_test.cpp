/*
 * Checks how a command line becomes an Options value, how a JSON input script is parsed and played
 * frame by frame, and that headless runs write a picture of the scene. Failure cases are tables
 * whose rows pair an input with a fragment of the message it must produce. Script timing is driven
 * by hand against a Scenario's world, so the frame on which each wait ends is exact. The last test
 * joins the parts: it parses arguments, runs GameApp to its end, then loads the PNG from disk and
 * compares pixels.
 */
#include "app/game_app.h"
#include "app/input_script.h"
#include "app/options.h"
#include "engine/core/scene_manager.h"
#include "engine/render/image.h"
#include "engine/testing/scenario.h"
#include "engine/ui/canvas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

using namespace app;

namespace {
// Takes the list by value because it inserts a program name as argument 0. The strings are only
// pointed to, so they must outlive the call, and no null pointer follows the last one, so the
// count marks the end. Results go into the caller's Options, which is why each case starts with a
// new one.
ParseResult parse(std::vector<const char*> args, Options& o) {
    args.insert(args.begin(), "game");
    return parseOptions(static_cast<int>(args.size()), args.data(), o);
}
} // namespace

TEST(Options, GoodCommandLines) {
    Options o;
    // Mixes the two ways to give a value, "--frames 600" and "--seed=7", and repeats --at-frame,
    // which must collect both frames in order instead of keeping the last.
    ASSERT_EQ(parse({"--headless", "--frames", "600", "--seed=7", "--frame-time", "0.02", "--data-dir",
                     "/tmp/x", "--scene", "MM", "--screenshot", "a.png", "--at-frame", "5", "--at-frame", "9",
                     "--size", "640x360", "--fullscreen"},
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
    EXPECT_EQ(o.width, 640);
    EXPECT_EQ(o.height, 360);
    EXPECT_TRUE(o.fullscreen);
    Options h;
    EXPECT_EQ(parse({"--help"}, h).status, ParseStatus::Help);
}

// What a gameplay scene started directly plays, and the bot: given, or -1 for the game's default.
TEST(Options, DirectStartSelectionsAndTheBot) {
    struct Case {
        std::vector<const char*> args;
        bool bot;
        int mode, env, level, difficulty;
        bool throughMenus = false;
    };
    // After the arguments come bot, mode, env, level, difficulty and, where it matters,
    // throughMenus. The row of zeros shows that 0 is a real choice, distinct from the -1 of an
    // option not given.
    const Case cases[] = {
        {{"--scene", "GamePlay_Env_1"}, false, -1, -1, -1, -1},
        {{"--scene", "GamePlay_Env_1", "--mode", "2", "--env=6", "--level", "41", "--difficulty", "2"},
         false,
         2,
         6,
         41,
         2},
        {{"--bot"}, true, -1, -1, -1, -1},
        {{"--bot", "--level", "0", "--mode", "0", "--env", "0", "--difficulty", "0"}, true, 0, 0, 0, 0},
        {{"--headless", "--bot", "--verbose", "--scene", "GamePlay_Env_1", "--level", "3"},
         true,
         -1,
         -1,
         3,
         -1},
        {{"--headless", "--bot", "--through-menus", "--input", "walk.json"}, true, -1, -1, -1, -1, true},
    };
    for (const Case& c : cases) {
        Options o;
        const ParseResult r = parse(c.args, o);
        ASSERT_EQ(r.status, ParseStatus::Run) << r.message;
        EXPECT_EQ(o.bot, c.bot);
        EXPECT_EQ(o.mode, c.mode);
        EXPECT_EQ(o.env, c.env);
        EXPECT_EQ(o.level, c.level);
        EXPECT_EQ(o.difficulty, c.difficulty);
        EXPECT_EQ(o.throughMenus, c.throughMenus);
    }
}

TEST(Options, BadCommandLinesSayWhatIsWrong) {
    struct Case {
        std::vector<const char*> args;
        const char* says;
    };
    // Together with the accepted values above, the rows pin the upper limits: env 6 passes and 7
    // fails, level 41 passes and 42 fails, difficulty 2 passes and 3 fails. A typed "--mode -1" is
    // refused although -1 is what the field holds when unset. The last rows use options that are
    // valid alone and fail only in combination.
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
        {{"--size", "640"}, "bad value '640' for --size"},
        {{"--size", "8x8"}, "bad value '8x8'"},
        {{"--size", "640x-1"}, "bad value '640x-1'"},
        {{"--bot", "--mode", "5"}, "bad value '5' for --mode"},
        {{"--bot", "--mode", "-1"}, "bad value '-1' for --mode"},
        {{"--bot", "--env", "7"}, "bad value '7' for --env"},
        {{"--bot", "--level", "42"}, "bad value '42' for --level"},
        {{"--bot", "--level", "one"}, "bad value 'one' for --level"},
        {{"--bot", "--difficulty", "3"}, "bad value '3' for --difficulty"},
        {{"--bot", "--difficulty"}, "--difficulty needs a value"},
        {{"--bot=1"}, "--bot takes no value"},
        {{"--verbose=yes"}, "--verbose takes no value"},
        {{"--level", "2"}, "they need --scene NAME or --bot"},
        {{"--headless", "--difficulty", "1"}, "they need --scene NAME or --bot"},
        {{"--through-menus"}, "--through-menus goes with --bot"},
        {{"--bot", "--through-menus", "--scene", "MM"}, "it takes no --scene"},
        {{"--bot", "--through-menus", "--level", "1"}, "the menus choose"},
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
    ASSERT_TRUE(
        s.parse(R"([{"frame": 1, "tap": "Canvas/Play"}, {"time": 0.5, "touchDown": [10, 20], "finger": 1},
                            {"frame": 2, "keyDown": "W"}, {"frame": 3, "axis": "Horizontal", "value": -1},
                            {"frame": 4, "quit": true}])",
                error))
        << error;
    // The count is asserted before the actions are indexed.
    ASSERT_EQ(s.actions().size(), 5u);
    EXPECT_EQ(s.actions()[1].kind, "touchDown");
    EXPECT_EQ(s.actions()[1].finger, 1);
    EXPECT_FLOAT_EQ(s.actions()[3].value, -1.f);

    // The same error string serves all rows, and each row looks for different text, so a message
    // left over from the row before would not pass.
    const std::pair<const char*, const char*> bad[] = {
        {R"({"frame": 1})", "JSON array"},
        {R"([{"tap": "X"}])", "action 0 needs \"frame\""},
        {R"([{"frame": 1, "touchDown": [1]}])", "needs a point"},
        {R"([{"frame": 1, "keyDown": "NoSuchKey"}])", "unknown key 'NoSuchKey'"},
        {R"([{"frame": 1, "axis": "Horizontal"}])", "needs a \"value\""},
        {R"([{"frame": 1}])", "has no action"},
        {R"([{"waitScene": ""}])", "\"waitScene\" needs a name"},
        {R"([{"frame": 3, "waitShown": "Canvas/Panel"}])", "stands alone"},
    };
    for (auto [text, says] : bad) {
        InputScript t;
        EXPECT_FALSE(t.parse(text, error)) << text;
        EXPECT_NE(error.find(says), std::string::npos) << error;
    }
}

// Waits hold the rest of the script until a scene is active or an object shown; the actions
// after a wait count their frames from the frame it was met, and nothing after an unmet wait runs.
TEST(InputScript, WaitsHoldTheRestAndRestartTheFrameCount) {
    eng::test::Scenario s;
    eng::SceneObject& panel = s.create("Panel");
    panel.setActive(false);
    // Waiting for the scene that is already active lets the first wait end as soon as the script
    // reaches it, on frame 2.
    const std::string scene = s.world().scenes().activeSceneName();
    InputScript script;
    std::string error;
    // Traced: the button goes down on frame 2 and the scene wait is met there; the panel wait
    // holds until frame 10; the report is due at 10 + 0 and the quit at 10 + 3 = 13.
    ASSERT_TRUE(script.parse(R"([{"frame": 2, "button": "Jump"}, {"waitScene": ")" + scene +
                                 R"("}, {"waitShown": "Panel"}, {"frame": 0, "report": "Panel"},
                                 {"frame": 3, "quit": true}])",
                             error))
        << error;
    std::vector<int64_t> quitAt;
    // The bound of 30 ends the loop if the quit never comes; quitAt then stays empty and the
    // comparison below fails.
    for (int64_t frame = 0; frame < 30 && quitAt.empty(); ++frame) {
        // The panel is shown before apply runs in the same frame, so the wait is met on frame 10
        // and not 11.
        if (frame == 10) panel.setActive(true);
        script.apply(s.world(), frame, 0.0, {});
        // By frame 5 the scene wait is over, and the script is held by the second one.
        if (frame == 5) {
            EXPECT_EQ(script.waitingFor(), "waitShown Panel");
        }
        if (script.quitRequested()) quitAt.push_back(frame);
        s.step();
    }
    EXPECT_EQ(quitAt, std::vector<int64_t>{13}) << "three frames after the panel showed";
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(s.log().contains("waitScene '" + scene + "' met at frame 2", eng::LogLevel::Info));
    EXPECT_TRUE(s.log().contains("waitShown 'Panel' met at frame 10", eng::LogLevel::Info));
    EXPECT_TRUE(s.log().contains("report 'Panel': shown", eng::LogLevel::Info));

    InputScript never;
    // The quit is due zero frames after the wait, so it would fire at once if the wait failed to
    // hold it.
    ASSERT_TRUE(never.parse(R"([{"waitShown": "NoSuchObject"}, {"frame": 0, "quit": true}])", error));
    for (int64_t frame = 0; frame < 10; ++frame)
        never.apply(s.world(), frame, 0.0, {});
    EXPECT_FALSE(never.quitRequested());
    EXPECT_EQ(never.waitingFor(), "waitShown NoSuchObject");
}

// Headless runs draw off-screen only to write pictures: --screenshot, or a script's screenshot.
TEST(GameApp, HeadlessScreenshotsShowTheScene) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "game_app_screenshot_test";
    // Clears what an earlier run left, so an old picture cannot pass for a new one.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        std::ofstream script(dir / "script.json");
        script << R"([{"frame": 1, "screenshot": ")" << (dir / "scripted.png").string() << R"("}])";
    }
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::filesystem::path picture;
    };
    const Case cases[] = {
        {"--screenshot", {"--screenshot", (dir / "last.png").string()}, dir / "last.png"},
        {"a script's screenshot", {"--input", (dir / "script.json").string()}, dir / "scripted.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The list ends with --data-dir, so the directory pushed next becomes its value.
        std::vector<const char*> args{"--headless", "--scene", "RenderTest", "--frames",
                                      "3",          "--size",  "320x180",    "--data-dir"};
        // Needs a named string: args keeps only the pointer, which must stay valid until parse has
        // run.
        const std::string dataDir = (dir / "data").string();
        args.push_back(dataDir.c_str());
        for (const std::string& a : c.args)
            args.push_back(a.c_str());
        Options o;
        ASSERT_EQ(parse(args, o).status, ParseStatus::Run);
        EXPECT_EQ(GameApp(o).run(), 0);
        EXPECT_EQ(eng::Screen::width(), 320);
        EXPECT_EQ(eng::Screen::height(), 180);
        std::string error;
        const eng::gfx::Image image = eng::gfx::Image::loadPng(c.picture.string(), &error);
        // An unreadable picture ends the test here, before its pixels are read.
        ASSERT_FALSE(image.empty()) << error;
        ASSERT_EQ(image.width(), 320);
        ASSERT_EQ(image.height(), 180);
        // Samples a point near the top left corner and one just below the centre of the 320x180
        // picture, (160, 90). The checks compare channels with each other instead of exact
        // colours, so small differences in shading do not matter.
        const glm::vec4 sky = image.pixelColor(8, 8), cube = image.pixelColor(160, 95);
        EXPECT_GT(sky.b, sky.r + 0.15f) << "sky at the top left";
        EXPECT_GT(cube.r, 2.f * cube.g) << "the red cube in the middle";
    }
    // A failed ASSERT returns before this line, which leaves the pictures on disk to look at; the
    // next run removes them at its start.
    std::filesystem::remove_all(dir);
}
