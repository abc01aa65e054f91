/*
 * Poses an object tree from clips in two stages. Binding turns each curve of a clip into a slot
 * number shared by all clips that drive the same target; posing then samples curves into
 * slot-indexed buffers and hands them to the targets to write. A crossfade samples both clips,
 * mixes them slot by slot and fills gaps from the captured base values, so the base has to be
 * captured after the last bind and before blending.
 */
#include "engine/anim/animation_rig.h"

#include "engine/core/log.h"
#include "engine/core/type_info.h"

#include <algorithm>

namespace eng {

namespace {

bool anyComponentHas(const SceneObject& o, Name op) {
    for (const auto& c : o.components())
        if (c->type().findOp(op)) return true;
    return false;
}

} // namespace

int AnimationRig::bind(const std::shared_ptr<AnimationClip>& clip, SceneObject& root) {
    // Returning early also leaves the buffers alone; a new binding resets them, including a
    // captured base.
    if (const int existing = find(clip.get()); existing >= 0) return existing;
    Binding b;
    b.clip = clip;
    b.slots.reserve(clip->curves().size());
    for (const ClipCurve& curve : clip->curves()) {
        std::string error;
        const int slot = targets_.resolve(root, curve.target, error);
        if (slot < 0)
            logError(clip->source(), ": curve \"", curve.label, "\" cannot be bound: ", error,
                     "; the curve is skipped");
        // A failed curve still pushes its -1, because slots[i] must belong to curve i when
        // sampling.
        b.slots.push_back(slot);
    }
    // Only the root's own components are searched, not its children's. A miss is just a warning:
    // the clip stays bound with its events.
    for (const AnimationEvent& e : clip->events())
        if (!anyComponentHas(root, e.function))
            logWarning(clip->source(), ": event '", e.function.str(), "' at ", e.time,
                       " s: no component of '", root.path(), "' has that operation");
    bindings_.push_back(std::move(b));
    fitBuffers();
    return static_cast<int>(bindings_.size()) - 1;
}

void AnimationRig::clear() {
    bindings_.clear();
    targets_.clear();
    fitBuffers();
}

int AnimationRig::find(const AnimationClip* clip) const {
    for (size_t i = 0; i < bindings_.size(); ++i)
        if (bindings_[i].clip.get() == clip) return static_cast<int>(i);
    return -1;
}

// Keeps every buffer exactly as long as the slot count, which reading and writing the targets
// index by. All contents are reset to zero.
void AnimationRig::fitBuffers() {
    const size_t n = static_cast<size_t>(targets_.slotCount());
    for (Pose* p : {&a_, &b_, &out_}) {
        p->values.assign(n, 0.f);
        p->set.assign(n, 0);
    }
    base_.assign(n, 0.f);
}

void AnimationRig::sample(int binding, double clipTime, Pose& out) const {
    // Only the marks are cleared; values of unmarked slots are left over from earlier samples and
    // must not be read.
    std::fill(out.set.begin(), out.set.end(), uint8_t{0});
    if (binding < 0) return;
    const Binding& b = bindings_[static_cast<size_t>(binding)];
    const float t = static_cast<float>(clipTime);
    const auto& curves = b.clip->curves();
    for (size_t i = 0; i < curves.size(); ++i) {
        const int slot = b.slots[i];
        if (slot < 0) continue;
        out.values[static_cast<size_t>(slot)] = curves[i].curve.sample(t);
        out.set[static_cast<size_t>(slot)] = 1;
    }
}

void AnimationRig::pose(int binding, double clipTime) {
    if (binding < 0) return;
    sample(binding, clipTime, a_);
    targets_.write(a_.values.data(), a_.set.data());
}

void AnimationRig::captureBase() {
    targets_.read(base_.data());
}

void AnimationRig::blend(int from, double fromTime, int to, double toTime, float weight) {
    sample(from, fromTime, a_);
    sample(to, toTime, b_);
    weight = std::clamp(weight, 0.f, 1.f);
    for (size_t s = 0; s < base_.size(); ++s) {
        out_.set[s] = a_.set[s] | b_.set[s];
        if (!out_.set[s]) continue;
        // A side that does not drive the slot counts as the base value: with base 2, only `to`
        // driving it at 10 and weight 0.25, the result is 2 + 8 * 0.25 = 4.
        const float x = a_.set[s] ? a_.values[s] : base_[s];
        const float y = b_.set[s] ? b_.values[s] : base_[s];
        out_.values[s] = x + (y - x) * weight;
    }
    targets_.write(out_.values.data(), out_.set.data());
}

} // namespace eng
