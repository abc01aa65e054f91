/*
 * Gives the animation tests their shared tools: operations that record calls with the world's
 * frame count, a log sink that sorts lines into errors and warnings, and a fixture that steps its
 * world through equal frames.
 */
#include "anim_test_util.h"

namespace eng::test {

void Swatch::Ping() {
    calls.push_back("Ping@" + std::to_string(World::require().clock().frameCount()));
}
void Swatch::Hit(int n) {
    calls.push_back("Hit " + std::to_string(n) + "@" + std::to_string(World::require().clock().frameCount()));
}
void Swatch::Say(std::string text) {
    calls.push_back("Say " + text);
}

LogCatcher::LogCatcher() {
    setLogSink([this](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
        if (level == LogLevel::Warning) warnings.emplace_back(line);
    });
}

LogCatcher::~LogCatcher() {
    // The sink captured this, so it has to be replaced before the object goes away, or later log
    // lines would write into dead vectors.
    setLogSink({});
}

std::string LogCatcher::allErrors() const {
    std::string all;
    for (const auto& e : errors)
        all += e + "\n";
    return all;
}

// log is declared before world, so the sink is already in place while the world is built and still
// there while it is torn down.
AnimWorld::AnimWorld() : world(WorldConfig{ANIM_TEST_DATA_DIR, 1}) {}

void AnimWorld::frames(int n, double dt) {
    for (int i = 0; i < n; ++i)
        world.runFrame(dt, dt);
}

SceneObject* AnimWorld::make(const std::string& name, SceneObject* parent, bool active) {
    SceneObject* o = world.createObject(name, parent);
    o->setActive(active);
    return o;
}

std::shared_ptr<AnimationClip> AnimWorld::clip(const std::string& json, const std::string& name) {
    std::string error;
    auto c = AnimationClip::parse(json, "test:" + name, name, error);
    EXPECT_TRUE(c) << error;
    return c;
}

} // namespace eng::test
