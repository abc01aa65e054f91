#pragma once
// The base of every component that draws or views something (cameras, lights, renderers,
// particle systems). While the component is active and enabled and its World draws (a
// RenderSystem with a renderer attached), it owns objects in the world's RenderScene: they are
// made in OnEnable (or when drawing starts), released in OnDisable (or when it stops), and the
// system keeps them in step with the object once per drawn frame: its world matrix when the
// transform moved, its layer, and fields written directly. Without a renderer (a headless run
// that draws nothing) the components hold nothing and cost nothing per frame.

#include "engine/core/reflect.h"

#include <glm/glm.hpp>

namespace eng {

class RenderSystem;

class RenderComponent : public Component {
public:
    // True while backend objects exist (active, enabled and drawing).
    bool hasBackend() const { return live_; }

    void OnEnable() override;
    void OnDisable() override;

    ENG_ABSTRACT_COMPONENT(RenderComponent, Component)

protected:
    friend class RenderSystem;

    // Makes the backend objects from the fields and the object's world matrix and layer.
    virtual void createBackend(RenderSystem& system, const glm::mat4& world) = 0;
    virtual void releaseBackend(RenderSystem& system) = 0;
    // The world matrix changed since the last frame.
    virtual void transformChanged(RenderSystem& system, const glm::mat4& world) = 0;
    // The object's layer changed.
    virtual void layerChanged(RenderSystem& /*system*/, uint32_t /*layer*/) {}
    // Once per drawn frame, after the transform: fields written directly reach the backend.
    virtual void syncFields(RenderSystem& /*system*/) {}

    // Releases and makes the backend objects again (a change the backend cannot take in place).
    void rebuildBackend(RenderSystem& system);
    uint32_t objectLayer() const;

private:
    void attachBackend(RenderSystem& system);
    void detachBackend(RenderSystem& system);
    void sync(RenderSystem& system);

    uint32_t seenVersion_ = 0;
    uint32_t seenLayer_ = 0;
    bool live_ = false;
};

} // namespace eng
