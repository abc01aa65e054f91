/*
 * Plays one clip at a time on an object's tree, with an optional cross-fade from the clip before
 * it. Each start goes through start(), which fills current_ and, for a fade, moves the old track
 * to fadingOut_. animate() then advances both tracks by the same scaled time, writes the pose
 * through rig_ and sends events last. start() and stop() raise generation_, which is how an event
 * pass notices that a handler has restarted or stopped the player.
 */
#include "engine/anim/clip_player.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

#include <algorithm>
#include <utility>

namespace eng {

// Returns a pointer into clips or defaultClip, not a copy, so it is good only until those fields
// change. With duplicate names the earliest entry in clips wins.
const std::shared_ptr<AnimationClip>* ClipPlayer::findClip(Name clip) const {
    for (const auto& ref : clips)
        if (ref && ref->name() == clip) return &ref.shared();
    if (defaultClip && defaultClip->name() == clip) return &defaultClip.shared();
    return nullptr;
}

bool ClipPlayer::play(Name clip, Wrap wrap) {
    return start(clip, wrap, 0.f);
}

bool ClipPlayer::playDefault() {
    if (!defaultClip) {
        logError("ClipPlayer on '", object().path(), "': no default clip to play");
        return false;
    }
    return start(defaultClip->name(), Wrap::ClipDefault, 0.f);
}

bool ClipPlayer::crossFade(Name clip, float seconds, Wrap wrap) {
    return start(clip, wrap, seconds);
}

bool ClipPlayer::start(Name name, Wrap wrap, float fadeSeconds) {
    const std::shared_ptr<AnimationClip>* clip = findClip(name);
    if (!clip) {
        logError("ClipPlayer on '", object().path(), "': no clip '", name.str(), "'");
        return false;
    }
    // All clips bind at the first play, so switching clips later allocates nothing. Before
    // capturing the fade's base: binding may add slots.
    if (rig_.bindingCount() == 0) bindAll();
    // A clip added after the first play gets its binding here, since bindAll() has already run.
    const int binding = rig_.bind(*clip, object());
    ++generation_;
    // A clip of length 0 does not loop even under Wrap::Loop, so its first step finishes it.
    const bool canLoop = (*clip)->length() > 0.f;
    const bool loop = canLoop && (wrap == Wrap::ClipDefault ? (*clip)->loop() : wrap == Wrap::Loop);
    // Needs a positive duration, which also keeps writePose() from dividing by zero. If a fade is
    // already running, its incoming clip becomes the outgoing one and the older clip is dropped.
    fading_ = fadeSeconds > 0.f && playing_ && current_.clip;
    if (fading_) {
        rig_.captureBase();
        fadingOut_ = current_;
        fadeElapsed_ = 0.f;
        fadeDuration_ = fadeSeconds;
    }
    current_ = Track{*clip, binding, 0.0, loop, true};
    playing_ = true;
    return true;
}

// current_ is kept, so sample(), time() and currentClip() still answer for the stopped clip.
void ClipPlayer::stop() {
    ++generation_;
    playing_ = false;
    fading_ = false;
}

void ClipPlayer::sample() {
    if (current_.clip) writePose();
}

bool ClipPlayer::isPlaying(Name clip) const {
    return playing_ && current_.clip && current_.clip->name() == clip;
}

float ClipPlayer::length(Name clip) const {
    const std::shared_ptr<AnimationClip>* c = findClip(clip);
    return c ? (*c)->length() : 0.f;
}

Name ClipPlayer::currentClip() const {
    return current_.clip ? current_.clip->name() : Name();
}

void ClipPlayer::addClip(std::shared_ptr<AnimationClip> clip) {
    if (clip) clips.emplace_back(std::string(), std::move(clip));
}

void ClipPlayer::bindAll() {
    for (const auto& ref : clips)
        if (ref) rig_.bind(ref.shared(), object());
    if (defaultClip) rig_.bind(defaultClip.shared(), object());
}

// Clearing the rig makes the stored binding indices stale, so both tracks get new ones; their play
// times stay.
void ClipPlayer::rebind() {
    rig_.clear();
    bindAll();
    for (Track* t : {&current_, &fadingOut_})
        if (t->clip) t->binding = rig_.bind(t->clip, object());
}

void ClipPlayer::OnEnable() {
    World::require().ensureSystem<AnimationSystem>().add(*this);
    if (playAutomatically && defaultClip) playDefault();
}

// playing_ and the tracks are left alone, so after enabling again play goes on from the same time
// unless the default clip restarts.
void ClipPlayer::OnDisable() {
    if (auto* system = World::require().system<AnimationSystem>()) system->remove(*this);
}

// A once-track at 0.9 of a 1.0 second clip, stepped by 0.25, gives from 0.9, to 1.0 and finished.
// A looping track's time is not wrapped here and grows past the length.
void ClipPlayer::step(Track& track, double dt, double& from, double& to, bool& finished) const {
    from = track.time;
    to = from + dt;
    finished = false;
    const double length = track.clip->length();
    if (!track.loop && to >= length) {
        to = length;
        finished = true;
    }
    track.time = to;
}

void ClipPlayer::writePose() {
    const double t = current_.clip->clipTime(current_.time, current_.loop);
    if (fading_) {
        const double f = fadingOut_.clip->clipTime(fadingOut_.time, fadingOut_.loop);
        // The last argument is the elapsed share of the fade: 0.1 s into a 0.4 s fade gives 0.25.
        rig_.blend(fadingOut_.binding, f, current_.binding, t, fadeElapsed_ / fadeDuration_);
    } else {
        rig_.pose(current_.binding, t);
    }
}

void ClipPlayer::animate(float dt) {
    if (!playing_) return;
    if (dt <= 0.f) {
        // Its clock is frozen (a paused game): hold the pose, nothing else.
        writePose();
        return;
    }
    const uint32_t generation = generation_;
    // A negative speed counts as 0. The fade below uses this scaled time too, so at speed 2 a
    // one-second fade takes half a second.
    const double d = static_cast<double>(dt) * std::max(speed, 0.f);

    double from = 0, to = 0;
    bool finished = false;
    step(current_, d, from, to, finished);
    const bool fresh = std::exchange(current_.fresh, false);

    // Kept in a local because fading_ may be cleared below, while the outgoing clip's events for
    // this frame must still be sent.
    const bool fading = fading_;
    double fadeFrom = 0, fadeTo = 0;
    bool fadeFresh = false;
    if (fading) {
        bool ignored = false;
        step(fadingOut_, d, fadeFrom, fadeTo, ignored);
        fadeFresh = std::exchange(fadingOut_.fresh, false);
        fadeElapsed_ += static_cast<float>(d);
    }

    writePose();
    if (fading_ && fadeElapsed_ >= fadeDuration_) fading_ = false;
    // Cleared before the events, so a handler at the clip's end sees isPlaying() false and may
    // start the next clip.
    if (finished) playing_ = false;

    // Events last: they may play, stop, or deactivate this object. The clips are held here in
    // case an event drops the player's own references to them.
    auto keepGoing = [&] { return generation_ == generation && isActiveAndEnabled(); };
    if (fading && !fadingOut_.clip->events().empty()) {
        const Track out = fadingOut_;
        sendClipEvents(*out.clip, out.loop, fadeFrom, fadeTo, fadeFresh, object(), keepGoing);
    }
    // Asked again because the outgoing clip's events may have replaced current_, and from and to
    // belong to the old track.
    if (!current_.clip->events().empty() && keepGoing()) {
        const Track cur = current_;
        sendClipEvents(*cur.clip, cur.loop, from, to, fresh, object(), keepGoing);
    }
}

} // namespace eng
