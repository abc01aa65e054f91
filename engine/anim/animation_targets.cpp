/*
 * Maps curve targets to slots in a flat float array and moves values between that array and the
 * live objects. Resolving hands out slot numbers in order of first request; reading fills the
 * array from the objects and writing applies the marked slots to them. Transform channels of one
 * object are gathered in one record, so each part can be set as a whole. Clearing restarts the
 * numbering, so slots handed out earlier are void afterwards.
 */
#include "engine/anim/animation_targets.h"

#include "engine/core/scene_object.h"
#include "engine/core/type_info.h"

namespace eng {

int AnimationTargets::resolve(SceneObject& root, const CurveTarget& target, std::string& error) {
    SceneObject* object = &root;
    if (!target.path.empty()) {
        Transform* t = root.transform().find(target.path);
        if (!t) {
            error = "'" + root.path() + "' has no child '" + target.path + "'";
            return -1;
        }
        object = &t->object();
    }
    switch (target.property) {
    case CurveProperty::LocalPosition:
    case CurveProperty::LocalRotation:
    case CurveProperty::LocalScale: {
        // The sum must match the Channel order, so the three transform properties have to count 0,
        // 1, 2: rotation (1) with channel 2 gives 1 * 3 + 2 = 5, RotZ.
        const int channel = static_cast<int>(target.property) * 3 + target.channel;
        TransformTarget* found = nullptr;
        for (TransformTarget& t : transforms_)
            if (t.object.get() == object) found = &t;
        if (!found) {
            TransformTarget& t = transforms_.emplace_back();
            t.object = ObjectHandle(object);
            // -1 marks a channel no curve drives; reading and writing both pass over it.
            for (int& s : t.slots)
                s = -1;
            found = &t;
        }
        // A channel already asked for keeps its slot. Two clips moving the same channel thus meet
        // in one slot, which is what lets their poses be blended.
        if (found->slots[channel] < 0) found->slots[channel] = slotCount_++;
        return found->slots[channel];
    }
    case CurveProperty::Active: {
        for (const ActiveTarget& a : actives_)
            if (a.object.get() == object) return a.slot;
        actives_.push_back({ObjectHandle(object), slotCount_});
        return slotCount_++;
    }
    case CurveProperty::Field: {
        Component* component = object->getComponent(*target.componentType);
        if (!component) {
            error = "'" + object->path() + "' has no " + std::string(target.componentType->name().str());
            return -1;
        }
        // Field and channel must both match: two channels of one field on the same component get
        // separate slots.
        for (const FieldTarget& f : fields_)
            if (f.component.get() == component && f.field == target.field && f.channel == target.channel)
                return f.slot;
        fields_.push_back({ComponentHandle(component), target.field, target.channel, slotCount_});
        return slotCount_++;
    }
    }
    return -1;
}

void AnimationTargets::clear() {
    transforms_.clear();
    fields_.clear();
    actives_.clear();
    slotCount_ = 0;
}

glm::vec3 AnimationTargets::eulerOf(const TransformTarget& t) {
    const Transform& tr = t.object->transform();
    // The exact comparison notices a rotation changed elsewhere since the last write; the
    // remembered angles no longer describe it, so they are taken afresh from the transform.
    if (t.written && tr.localRotation() == t.writtenRotation) return t.writtenEuler;
    return tr.localEulerAngles();
}

void AnimationTargets::read(float* values) const {
    for (const TransformTarget& t : transforms_) {
        const SceneObject* o = t.object.get();
        // The entries of a destroyed object are left as the caller had them, not zeroed.
        if (!o) continue;
        const Transform& tr = o->transform();
        const glm::vec3 parts[3] = {tr.localPosition(), eulerOf(t), tr.localScale()};
        // Channel 7 is parts[2][1], the y of the scale.
        for (int c = 0; c < kTransformChannels; ++c)
            if (t.slots[c] >= 0) values[t.slots[c]] = parts[c / 3][c % 3];
    }
    for (const FieldTarget& f : fields_)
        if (const Component* c = f.component.get()) f.field->readChannel(*c, f.channel, values[f.slot]);
    for (const ActiveTarget& a : actives_)
        if (const SceneObject* o = a.object.get()) values[a.slot] = o->activeSelf() ? 1.f : 0.f;
}

void AnimationTargets::write(const float* values, const uint8_t* set) {
    for (TransformTarget& t : transforms_) {
        SceneObject* o = t.object.get();
        if (!o) continue;
        Transform& tr = o->transform();
        // Each of position, rotation and scale is read, patched and set once.
        auto patch = [&](int first, glm::vec3 v) {
            // Starts from the value the transform has now, so axes without a marked slot keep it.
            // If no axis is marked, the caller skips the setter altogether.
            bool any = false;
            for (int c = 0; c < 3; ++c) {
                const int slot = t.slots[first + c];
                if (slot >= 0 && set[slot]) {
                    v[c] = values[slot];
                    any = true;
                }
            }
            return std::pair(any, v);
        };
        if (auto [any, p] = patch(PosX, tr.localPosition()); any) tr.setLocalPosition(p);
        if (auto [any, e] = patch(RotX, eulerOf(t)); any) {
            tr.setLocalEulerAngles(e);
            // Read back from the transform, not computed from the angles, so that eulerOf later
            // compares with exactly what the transform returns.
            t.writtenRotation = tr.localRotation();
            t.writtenEuler = e;
            t.written = true;
        }
        if (auto [any, s] = patch(ScaleX, tr.localScale()); any) tr.setLocalScale(s);
    }
    for (const FieldTarget& f : fields_)
        if (set[f.slot])
            if (Component* c = f.component.get()) f.field->writeChannel(*c, f.channel, values[f.slot]);
    // Activation runs callbacks, which may rebind this very player: index loop, re-checked.
    for (size_t i = 0; i < actives_.size(); ++i) {
        const ActiveTarget a = actives_[i];
        // Flags travel as floats and switch at one half: fading from off (0) to on (1), weight 0.4
        // is still off and 0.5 is on.
        if (set[a.slot])
            if (SceneObject* o = a.object.get()) o->setActive(values[a.slot] >= 0.5f);
    }
}

} // namespace eng
