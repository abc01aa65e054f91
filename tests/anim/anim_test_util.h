#pragma once
// A world on a hand-driven clock with test content (tests/anim/data), a component with one
// field of each animatable kind and operations that record their calls, and a log catcher.

#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace eng::test {

// 1/8 s: sums of it are exact, so frames land on key and event times.
inline constexpr double kStep = 0.125;

// Animated by the tests: a colour, numbers, a flag, a vector; calls are logged with the frame.
class Swatch : public Component {
public:
    Color tint{1, 1, 1, 1};
    float fill = 0.f;
    int count = 0;
    bool lit = false;
    glm::vec3 offset{0.f};
    std::string label; // not animatable

    std::vector<std::string> calls;
    void Ping();
    void Hit(int n);
    void Say(std::string text);

    ENG_COMPONENT(Swatch, Component,
                  ENG_FIELDS(tint, fill, count, lit, offset, label), ENG_OPS(Ping, Hit, Say))
};

// Collects error and warning lines while alive.
class LogCatcher {
public:
    LogCatcher();
    ~LogCatcher();
    std::vector<std::string> errors, warnings;
    std::string allErrors() const;
};

class AnimWorld : public ::testing::Test {
protected:
    AnimWorld();

    // Frames of dt seconds of frame time and of real time.
    void frames(int n, double dt = kStep);
    // An object (child of parent if given), inactive when asked, so components can be set up
    // before their OnEnable.
    SceneObject* make(const std::string& name, SceneObject* parent = nullptr, bool active = true);
    // A clip from text, or a failed test.
    static std::shared_ptr<AnimationClip> clip(const std::string& json, const std::string& name = "clip");

    LogCatcher log;
    World world;
};

} // namespace eng::test
