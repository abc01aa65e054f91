#pragma once
// The numbers one player drives, resolved once: each curve target of its clips (a child's
// transform channel, a child's active flag, a channel of a component's reflected field) found
// below the animated object and given a slot in a flat array of floats. Writing a pose is then
// a walk over the resolved targets, with no look-up by name or path.
//
// Targets are held by weak handles: one destroyed meanwhile is skipped. Children or components
// added after binding are not seen until the owner rebinds.

#include "engine/anim/animation_clip.h"
#include "engine/core/handle.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class Component;
class FieldAccess;
class SceneObject;

class AnimationTargets {
public:
    // The slot of target below root; the same target twice gives the same slot. -1 with a
    // reason in error when the path or the component is not there.
    int resolve(SceneObject& root, const CurveTarget& target, std::string& error);
    void clear();
    int slotCount() const { return slotCount_; }

    // Current values of every slot (a bound transform's rotation as Euler degrees).
    void read(float* values) const;
    // Writes the slots marked in set: transforms first, then fields, then active flags, so a
    // component woken by an activation sees this frame's values.
    void write(const float* values, const uint8_t* set);

private:
    enum Channel { PosX, PosY, PosZ, RotX, RotY, RotZ, ScaleX, ScaleY, ScaleZ, kTransformChannels };
    struct TransformTarget {
        ObjectHandle object;
        int slots[kTransformChannels];
        // The Euler angles last written and the rotation they made: while the rotation is
        // unchanged they are read back as written, so partly animated rotations do not flip
        // between equivalent angle triples.
        glm::quat writtenRotation{1.f, 0.f, 0.f, 0.f};
        glm::vec3 writtenEuler{0.f};
        bool written = false;
    };
    struct FieldTarget {
        ComponentHandle component;
        const FieldAccess* field;
        int channel;
        int slot;
    };
    struct ActiveTarget {
        ObjectHandle object;
        int slot;
    };

    static glm::vec3 eulerOf(const TransformTarget& t);

    std::vector<TransformTarget> transforms_;
    std::vector<FieldTarget> fields_;
    std::vector<ActiveTarget> actives_;
    int slotCount_ = 0;
};

} // namespace eng
