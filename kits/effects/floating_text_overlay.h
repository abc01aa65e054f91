#pragma once
// Floating combat text: short numbers that rise from a scene object and fade, drawn as UI texts
// on the object this component sits on (a rect that fills its canvas works best).
//
//   kit::FloatingTextOverlay::on(popupParent).show(enemy, "17", kit::FloatingTextStyle::Critical);
//
// Each number starts at the anchor's position plus anchorOffset, rises riseHeight metres over
// lifetime seconds of game time (easing out) and fades over the last third. The critical style
// is larger, coloured and pops in. The anchor is followed while it lives; once it is gone the
// number finishes where the anchor was last seen. Numbers are projected through the main
// camera each frame; without a camera, or behind it, a number is hidden but keeps its time.
//
// The texts are child objects made on demand up to `capacity` and reused afterwards (the
// oldest live one gives way when all are busy), so steady play allocates nothing.

#include "engine/core/color.h"
#include "engine/core/reflect.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Text;
class RectTransform;
} // namespace eng

namespace kit {

enum class FloatingTextStyle { Hit, Critical };
ENG_ENUM_NAMES(FloatingTextStyle, "Hit", "Critical")

class FloatingTextOverlay : public eng::Component {
public:
    int capacity = 12;                      // texts alive at once, 1 or more
    float lifetime = 0.9f;                  // seconds of game time
    float riseHeight = 1.1f;                // metres over the lifetime
    glm::vec3 anchorOffset{0.f, 1.9f, 0.f}; // start point relative to the anchor's position, metres
    float sideJitter = 0.25f;               // metres of random sideways start, so hits do not stack
    eng::Color hitColor{1.f, 1.f, 1.f, 1.f};
    eng::Color criticalColor{1.f, 0.82f, 0.18f, 1.f};
    eng::Color outlineColor{0.f, 0.f, 0.f, 0.65f};
    int hitFontSize = 30;
    int criticalFontSize = 46;
    std::string font = "fonts/DejaVuSans.ttf";

    // The overlay on this object, added on first use.
    static FloatingTextOverlay& on(eng::SceneObject& parent);

    // Starts a number at the anchor. Empty text shows nothing.
    void show(eng::SceneObject& anchor, std::string_view text, FloatingTextStyle style);

    // Numbers still rising; what each shows (for HUD tests and tools).
    struct Shown {
        std::string text;
        FloatingTextStyle style;
        float age;
        bool visible;
    };
    int liveCount() const;
    void collectLive(std::vector<Shown>& out) const;

    void LateUpdate() override;
    void OnDisable() override;

    ENG_COMPONENT(FloatingTextOverlay, eng::Component,
                  ENG_FIELDS(capacity, lifetime, riseHeight, anchorOffset, sideJitter, hitColor,
                             criticalColor, outlineColor, hitFontSize, criticalFontSize, font))

private:
    struct Entry {
        eng::ObjectHandle object; // holds the shadow text; the face text is its child
        eng::Handle<eng::Text> face, shadow;
        eng::ObjectHandle anchor;
        glm::vec3 lastAnchor{0.f};
        glm::vec3 start{0.f};
        float age = 0.f;
        FloatingTextStyle style = FloatingTextStyle::Hit;
        bool live = false;
    };

    Entry* freeEntry();
    Entry* makeEntry();
    void place(Entry& e) const;
    void retire(Entry& e);

    std::vector<Entry> entries_;
};

} // namespace kit
