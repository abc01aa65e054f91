#pragma once
// Engine modules (physics, navigation, animation, audio, input, UI, render, store) hook into
// the frame through this interface. The World calls them at fixed points of the frame; the
// core knows nothing else about them.

namespace eng {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Before the fixed steps: input is gathered here.
    virtual void frameBegin() {}
    // After the components' FixedUpdate of each fixed step: the physics step and its contacts.
    virtual void fixedStep(float /*dt*/) {}
    // After Start, before Update.
    virtual void beforeUpdate() {}
    // After timed sequences and delayed calls, before LateUpdate: animation.
    virtual void afterUpdate() {}
    // After LateUpdate.
    virtual void render() {}
    // The very end of the frame, after destroys and a scene switch: the store commits here.
    virtual void frameEnd() {}
    // A new scene has just become active.
    virtual void sceneLoaded() {}
    virtual void applicationPause(bool /*paused*/) {}
    virtual void applicationQuit() {}
    // Lower runs first within each hook.
    virtual int order() const { return 0; }
};

} // namespace eng
