#pragma once
// One clock for the whole engine. Game time advances by the frame time times the time scale;
// real time does not scale. The frame loop (or a test) drives it by hand, so runs repeat.

#include <cstdint>

namespace eng {

class Clock {
public:
    // Starts a frame: realDt seconds of real time passed, frameDt is the unscaled frame time.
    void beginFrame(double frameDt, double realDt);
    // Adds real time without a frame (tests: a screen waits in real time while the game is frozen).
    void advanceRealTime(double seconds) { realTime_ += seconds; }

    // The engine switches the clock into fixed-step mode around FixedUpdate calls, so
    // deltaTime() reads the fixed step there, as game code expects.
    void enterFixedStep() { inFixedStep_ = true; }
    void leaveFixedStep() { inFixedStep_ = false; }
    void advanceFixedTime() { fixedTime_ += fixedDeltaTime_; }

    double time() const { return inFixedStep_ ? fixedTime_ : gameTime_; }
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double unscaledTime() const { return unscaledTime_; }
    double realtimeSinceStartup() const { return realTime_; }
    double timeSinceLevelLoad() const { return gameTime_ - levelLoadTime_; }
    double fixedTime() const { return fixedTime_; }
    uint64_t frameCount() const { return frameCount_; }

    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0.f ? 0.f : scale; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void setFixedDeltaTime(float dt) { fixedDeltaTime_ = dt > 1e-5f ? dt : 1e-5f; }
    // Longest game time one frame may cover, so a hitch does not run hundreds of fixed steps.
    float maximumDeltaTime() const { return maximumDeltaTime_; }
    void setMaximumDeltaTime(float dt) { maximumDeltaTime_ = dt; }

    void markLevelLoaded() { levelLoadTime_ = gameTime_; }

private:
    double gameTime_ = 0.0;
    double fixedTime_ = 0.0;
    double unscaledTime_ = 0.0;
    double realTime_ = 0.0;
    double levelLoadTime_ = 0.0;
    float deltaTime_ = 0.f;
    float unscaledDeltaTime_ = 0.f;
    float timeScale_ = 1.f;
    float fixedDeltaTime_ = 0.02f;
    float maximumDeltaTime_ = 1.f / 3.f;
    bool inFixedStep_ = false;
    uint64_t frameCount_ = 0;
};

} // namespace eng
