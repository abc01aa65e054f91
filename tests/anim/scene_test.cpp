// Players and animators read from scene files: their clip and controller assets load through
// the registered loaders, and a bad asset fails the scene load with an error naming the file.

#include "anim_test_util.h"

#include "engine/core/scene_manager.h"

namespace eng::test {
namespace {

// Puts a newline after each entry, so one find can search the whole list and a failed check can
// print it; an empty list gives an empty string.
std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines)
        all += l + "\n";
    return all;
}

TEST_F(AnimWorld, SceneFilesLoadClipsAndControllers) {
    // Stops the test on failure, because the lines below dereference what find returns.
    ASSERT_TRUE(world.scenes().loadSceneNow("anim_door")) << joined(world.scenes().lastErrors());
    Animator* door = world.find("Door")->getComponent<Animator>();
    ASSERT_TRUE(door && door->controller);
    EXPECT_EQ(door->controller.path(), "anim/door.controller.json");
    EXPECT_EQ(door->currentStateName().str(), "Closed");
    ClipPlayer* sign = world.find("Sign")->getComponent<ClipPlayer>();
    ASSERT_TRUE(sign);
    EXPECT_TRUE(sign->isPlaying("door_opening")) << "played automatically on activation";

    // At scale 0, movement of the sign's panel over these four frames has to come from unscaled
    // time. The scale goes back to 1 before the door is triggered.
    world.clock().setTimeScale(0.f);
    frames(4);
    EXPECT_FLOAT_EQ(world.find("Sign/Panel")->transform().localPosition().x, 1.f) << "real time";
    world.clock().setTimeScale(1.f);

    door->SetTrigger("Open");
    frames(5);
    EXPECT_EQ(door->currentStateName().str(), "Opening");
    EXPECT_FLOAT_EQ(world.find("Door/Panel")->transform().localPosition().x, 1.f);
    EXPECT_FLOAT_EQ(world.find("Door/Panel")->getComponent<Swatch>()->tint.a, 0.5f);
    Swatch* own = world.find("Door")->getComponent<Swatch>();
    // The size is asserted first because the next line indexes the list.
    ASSERT_EQ(own->calls.size(), 1u);
    // Searching backwards from position 0 can match only at index 0, so this is a prefix test and
    // the text after "Hit 5" is free.
    EXPECT_EQ(own->calls[0].rfind("Hit 5", 0), 0u);
    EXPECT_TRUE(log.errors.empty()) << log.allErrors();
}

TEST_F(AnimWorld, MalformedClipFailsTheSceneNamingTheFile) {
    EXPECT_FALSE(world.scenes().loadSceneNow("anim_broken_clip"));
    const std::string errors = joined(world.scenes().lastErrors());
    EXPECT_NE(errors.find("'Sign'"), std::string::npos) << errors;
    EXPECT_NE(errors.find("anim/broken_clip.json: malformed JSON"), std::string::npos) << errors;
    // The object named in the error must not be left in the world by the failed load.
    EXPECT_EQ(world.find("Sign"), nullptr);
}

TEST_F(AnimWorld, ControllerWithABadClipFailsTheSceneNamingClipAndCurve) {
    EXPECT_FALSE(world.scenes().loadSceneNow("anim_broken_controller"));
    const std::string errors = joined(world.scenes().lastErrors());
    // The two searches cover both ends of the failure: the controller state that refers to the
    // clip, then the curve inside the clip that caused it.
    EXPECT_NE(
        errors.find(
            "anim/broken.controller.json: states[0] 'Closed': clip 'anim/bad_field.json' cannot be loaded"),
        std::string::npos)
        << errors;
    EXPECT_NE(
        errors.find("anim/bad_field.json: curves[1] \"Panel:Swatch.colour\": component type 'Swatch' has no "
                    "field 'colour'"),
        std::string::npos)
        << errors;
}

} // namespace
} // namespace eng::test
