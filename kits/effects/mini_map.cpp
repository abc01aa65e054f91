/*
 * Each late update turns the world's markers into child images placed around the map's centre.
 * LateUpdate sorts the markers, asks mapPoint for each usable one's place and takes the next image
 * from dot(), so image i belongs to the i-th marker drawn, not to a fixed marker. shown_ carries
 * the number used into the next update, which hides the surplus.
 */
#include "kits/effects/mini_map.h"

#include "kits/effects/mini_map_marker.h"

#include "engine/core/world.h"
#include "engine/render/camera_component.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace kit {

glm::vec2 MiniMap::mapPoint(glm::vec3 world, bool& inside) const {
    glm::vec3 centre(0.f);
    float yaw = 0.f;
    const eng::SceneObject* f = follow.get();
    if (!f)
        if (const eng::Camera* cam = eng::Camera::main()) f = &cam->object();
    if (f) {
        centre = f->transform().position();
        if (rotateWithFollow) {
            const glm::vec3 fwd = f->transform().forward();
            yaw = std::atan2(fwd.x, fwd.z);
        }
    }
    // The map is flat: world x and z become map x and y, and height is ignored.
    glm::vec2 offset(world.x - centre.x, world.z - centre.z);
    if (yaw != 0.f) {
        // Turn the world so that the followed object's forward points up the map (+y).
        const float c = std::cos(yaw), s = std::sin(yaw);
        // Facing +x gives a yaw of 90 degrees, so a point 10 m ahead, offset (10, 0), becomes (0,
        // 10), straight up.
        offset = glm::vec2(c * offset.x - s * offset.y, s * offset.x + c * offset.y);
    }
    const float r = std::max(range, 0.01f);
    inside = glm::length(offset) <= r;
    const eng::RectTransform* rt = getComponent<eng::RectTransform>();
    const glm::vec2 half = rt ? rt->rect().size * 0.5f : glm::vec2(100.f);
    // Each axis scales by its own half size: with range 40 and a half size of 100, 10 m is 25
    // units.
    return offset / r * half;
}

eng::Image* MiniMap::dot(int index) {
    if (index < static_cast<int>(dots_.size())) return dots_[static_cast<size_t>(index)].get();
    if (index >= capacity) return nullptr;
    if (dots_.capacity() < static_cast<size_t>(capacity)) dots_.reserve(static_cast<size_t>(capacity));
    eng::SceneObject* o = eng::World::require().createObject("Dot", &object());
    o->setLayer(object().layer());
    o->addComponent<eng::RectTransform>();
    auto* img = o->addComponent<eng::Image>();
    img->raycastTarget = false;
    // Starts hidden; LateUpdate activates it once colour and place are set.
    o->setActive(false);
    dots_.emplace_back(img);
    return img;
}

void MiniMap::LateUpdate() {
    markers_.clear();
    eng::World::require().findAll(markers_);
    // Higher orders last, so they are drawn on top; creation order breaks ties, so runs repeat
    // (std::sort, unlike stable_sort, needs no buffer).
    std::sort(markers_.begin(), markers_.end(), [](const MiniMapMarker* a, const MiniMapMarker* b) {
        return a->order != b->order ? a->order < b->order : a->serial() < b->serial();
    });
    const eng::RectTransform* rt = getComponent<eng::RectTransform>();
    const glm::vec2 half = rt ? rt->rect().size * 0.5f : glm::vec2(100.f);
    const float edge = std::min(half.x, half.y);
    int used = 0;
    for (const MiniMapMarker* m : markers_) {
        if (!m->isActiveAndEnabled()) continue;
        bool inside = false;
        glm::vec2 at = mapPoint(m->transform().position(), inside);
        if (!inside) {
            if (!m->keepOnEdge) continue;
            const float len = glm::length(at);
            // Pulls the dot onto a circle that fits the shorter side, keeping its direction. The
            // length test avoids dividing by zero when the rect has no size.
            if (len > 1e-3f) at *= edge / len;
        }
        eng::Image* img = dot(used);
        if (!img) break;
        ++used;
        img->color = m->color;
        if (auto* drt = img->getComponent<eng::RectTransform>()) {
            drt->anchorMin = drt->anchorMax = {0.5f, 0.5f};
            drt->anchoredPosition = at;
            drt->sizeDelta = {m->size, m->size};
        }
        if (!img->object().activeSelf()) img->object().setActive(true);
    }
    // Only dots left over from the last update need hiding: after 5 shown and 3 used, these are 3
    // and 4.
    for (int i = used; i < shown_ && i < static_cast<int>(dots_.size()); ++i)
        if (eng::Image* img = dots_[static_cast<size_t>(i)].get()) img->object().setActive(false);
    shown_ = used;
}

void MiniMap::OnDisable() {
    for (auto& d : dots_)
        if (eng::Image* img = d.get(); img && !img->object().isDestroyQueued())
            img->object().setActive(false);
    shown_ = 0;
}

} // namespace kit
