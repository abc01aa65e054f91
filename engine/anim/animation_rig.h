#pragma once
// What a clip player or an animator keeps to pose one object tree: its clips bound to the
// tree's targets, the pose buffers, and the blend between two clips. Everything is sized
// when clips are bound; posing a frame allocates nothing.

#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_targets.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class SceneObject;

class AnimationRig {
public:
    // Binds a clip to the tree below root (once per clip: a second call returns the same
    // index). Curves whose target is missing from this tree are logged once and skipped.
    int bind(const std::shared_ptr<AnimationClip>& clip, SceneObject& root);
    // Forgets every binding (the tree changed, or the clips did).
    void clear();
    int find(const AnimationClip* clip) const;
    const AnimationClip& clip(int binding) const { return *bindings_[static_cast<size_t>(binding)].clip; }
    size_t bindingCount() const { return bindings_.size(); }

    // Writes one clip's pose at a time within the clip (see AnimationClip::clipTime). A
    // binding of -1 (no clip) writes nothing, and blends as a pose that drives nothing.
    void pose(int binding, double clipTime);
    // Remembers the tree's current values: the blend's stand-in for channels only one side
    // of a crossfade animates.
    void captureBase();
    // Writes the blend of two clips' poses at clip times; weight 0 is all `from`, 1 all `to`.
    void blend(int from, double fromTime, int to, double toTime, float weight);

private:
    struct Binding {
        std::shared_ptr<AnimationClip> clip;
        std::vector<int> slots; // per curve; -1 where the target is missing
    };
    struct Pose {
        std::vector<float> values;
        std::vector<uint8_t> set;
    };
    void sample(int binding, double clipTime, Pose& out) const;
    void fitBuffers();

    AnimationTargets targets_;
    std::vector<Binding> bindings_;
    Pose a_, b_, out_;
    std::vector<float> base_;
};

// Fires a clip's events passed between two play times (see forEachEventPassed) as named
// messages to receiver. Before each one keepGoing() is asked whether the player still plays
// what it played, since an event may stop it, start another clip or deactivate the object.
template <class KeepGoing>
void sendClipEvents(const AnimationClip& clip, bool looping, double from, double to, bool includeFrom,
                    SceneObject& receiver, KeepGoing&& keepGoing);

} // namespace eng

#include "engine/core/scene_object.h"

template <class KeepGoing>
void eng::sendClipEvents(const AnimationClip& clip, bool looping, double from, double to, bool includeFrom,
                         SceneObject& receiver, KeepGoing&& keepGoing) {
    forEachEventPassed(clip, looping, from, to, includeFrom, [&](const AnimationEvent& e) {
        if (!keepGoing()) return false;
        receiver.sendMessage(e.function, e.argument);
        return true;
    });
}
