#pragma once
// A top-down minimap drawn as a UI overlay: the object it sits on is the map (a RectTransform,
// usually with a background Image), centred on `follow` (without one, the main camera). Every MiniMapMarker
// of the world within `range` metres (horizontal distance) is drawn as a dot at its place relative to the
// followed object, north up or, with rotateWithFollow, turned so that the followed object's
// forward points up. The followed object's own marker sits in the middle.
//
// Dots are child images made on demand up to `capacity` and reused, so play allocates nothing
// once the map has shown its largest crowd.

#include "engine/core/reflect.h"

#include <glm/glm.hpp>

#include <vector>

namespace eng {
class Image;
}

namespace kit {

class MiniMapMarker;

class MiniMap : public eng::Component {
public:
    eng::ObjectHandle follow;     // the map's centre (the player); none: the main camera, else the origin
    float range = 40.f;           // metres from the centre to the map's edge
    bool rotateWithFollow = true; // the followed object's forward is up
    int capacity = 64;            // dots at once

    // Where a world point lands on the map, in UI units from the map's centre; `inside` says
    // whether it is within range.
    glm::vec2 mapPoint(glm::vec3 world, bool& inside) const;
    // Dots drawn in the last update.
    int shownCount() const { return shown_; }

    void LateUpdate() override;
    void OnDisable() override;

    ENG_COMPONENT(MiniMap, eng::Component, ENG_FIELDS(follow, range, rotateWithFollow, capacity))

private:
    eng::Image* dot(int index);

    std::vector<eng::Handle<eng::Image>> dots_;
    std::vector<MiniMapMarker*> markers_;
    int shown_ = 0;
};

} // namespace kit
