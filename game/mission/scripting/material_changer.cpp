#include "game/mission/scripting/material_changer.h"

#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"

#include <algorithm>

namespace game {

void materialChanger::Start() {
    startSequence(alternate());
}

eng::Sequence materialChanger::alternate() {
    for (bool fade = true;; fade = !fade) {
        co_await eng::WaitForSeconds(delay);
        apply(fade ? FadeMaterial : origional);
        // A zero delay would spin within one frame; a frame is the shortest blink.
        if (delay <= 0.f) co_await eng::NextFrame();
    }
}

void materialChanger::apply(const std::vector<eng::Color>& looks) {
    std::vector<eng::MeshRenderer*> renderers;
    object().getComponentsInChildren(renderers, true);
    const size_t n = std::min(renderers.size(), looks.size());
    for (size_t i = 0; i < n; ++i)
        renderers[i]->setColor(looks[i]);
}

} // namespace game
