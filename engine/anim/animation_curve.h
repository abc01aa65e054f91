#pragma once
// One animated number over time: keys (time in seconds, value) and how to go between them.
//
//   Linear  straight lines between keys (the default)
//   Step    each key's value holds until the next key (flags, sprite swaps)
//   Smooth  cubic Hermite through the keys with each key's in/out tangents (value per second);
//           keys given without tangents get automatic ones: the slope between the neighbours,
//           flat at the first and last key, so a two-key curve eases in and out
//
// Before the first key the curve reads the first value, after the last the last value.
// Keys are sorted by time; two keys at the same time make a jump.

#include <span>
#include <vector>

namespace eng {

struct Keyframe {
    float time = 0.f;
    float value = 0.f;
    float inTangent = 0.f;
    float outTangent = 0.f;
};

enum class Interpolation { Linear, Step, Smooth };

class AnimationCurve {
public:
    AnimationCurve() = default;
    // keys must be sorted by time. autoTangents fills Smooth tangents from the neighbours.
    AnimationCurve(std::vector<Keyframe> keys, Interpolation interpolation, bool autoTangents = false);

    float sample(float time) const;

    Interpolation interpolation() const { return interpolation_; }
    std::span<const Keyframe> keys() const { return keys_; }
    float lastKeyTime() const { return keys_.empty() ? 0.f : keys_.back().time; }

private:
    std::vector<Keyframe> keys_;
    Interpolation interpolation_ = Interpolation::Linear;
};

} // namespace eng
