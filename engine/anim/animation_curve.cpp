/*
 * Turns a time-sorted list of keys into a value at a given time. Tangents are settled once at
 * construction, so sampling only clamps to the end keys, finds the pair around the time by binary
 * search and interpolates in the curve's mode.
 */
#include "engine/anim/animation_curve.h"

#include <algorithm>

namespace eng {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, Interpolation interpolation, bool autoTangents)
    : keys_(std::move(keys)), interpolation_(interpolation) {
    if (!autoTangents || interpolation_ != Interpolation::Smooth) return;
    for (size_t i = 0; i < keys_.size(); ++i) {
        float slope = 0.f;
        if (i > 0 && i + 1 < keys_.size()) {
            const float span = keys_[i + 1].time - keys_[i - 1].time;
            // Keys (0, 0), (1, 5) and (2, 4) give the middle one (4 - 0) / 2 = 2 per second;
            // neighbours at one time keep slope 0 rather than divide by zero.
            if (span > 0.f) slope = (keys_[i + 1].value - keys_[i - 1].value) / span;
        }
        keys_[i].inTangent = keys_[i].outTangent = slope;
    }
}

float AnimationCurve::sample(float time) const {
    if (keys_.empty()) return 0.f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The first key after time; there is one before it since time is past the first key.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float span = b.time - a.time;
    if (interpolation_ == Interpolation::Step || span <= 0.f) return a.value;
    const float s = (time - a.time) / span;
    if (interpolation_ == Interpolation::Linear) return a.value + (b.value - a.value) * s;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2.f * s3 - 3.f * s2 + 1.f;
    const float h10 = s3 - 2.f * s2 + s;
    const float h01 = -2.f * s3 + 3.f * s2;
    const float h11 = s3 - s2;
    // Tangents are per second while s runs from 0 to 1, so span scales them: 3 per second over 2 s
    // counts as 6.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

} // namespace eng
