#pragma once
// A clip player: plays one of its clips at a time on its object's tree (menus, doors,
// pickups, effects). Clips are named by their "name" (the file name by default).
//
//   { "type": "ClipPlayer", "clips": ["anim/panel_in.json", "anim/panel_out.json"],
//     "defaultClip": "anim/panel_in.json", "playAutomatically": true, "speed": 1,
//     "updateMode": "RealTime" }
//
// Time advances in the AnimationSystem's pass (after Update, before LateUpdate) by the game
// time, or by real time with updateMode RealTime, times speed (0 or more). The frame in which
// a clip is played counts: the first pose is at that frame's time step. A clip that plays
// once stops at its end (the end pose stays, isPlaying() turns false); a looping one plays on.
// Events fire once each time the play time passes them (see AnimationClip), after the frame's
// pose is written. While the player's clock stands still (game time at time scale 0) it only
// holds its pose; a speed of 0 is different: the clip has started and fires its events at 0.
// With playAutomatically the default clip starts each time the player is
// activated. A disabled or inactive player holds still.
//
// The clips bind to the tree (paths and fields resolved) at the first play; after changing
// the tree's children or components, rebind().
//
// Operations callable by name: play(clip), playOnce(clip), playLooped(clip), playDefault, stop.

#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_loaders.h"
#include "engine/anim/animation_rig.h"
#include "engine/anim/animation_system.h"
#include "engine/core/assets.h"
#include "engine/core/reflect.h"

#include <memory>
#include <vector>

namespace eng {

class ClipPlayer : public Component, public AnimationDriver {
public:
    std::vector<AssetRef<AnimationClip>> clips;
    AssetRef<AnimationClip> defaultClip; // one of clips, or another clip (it is then also playable)
    bool playAutomatically = true;
    float speed = 1.f;
    AnimationTimeMode updateMode = AnimationTimeMode::GameTime;

    enum class Wrap { ClipDefault, Once, Loop };

    // Starts a clip from its beginning, replacing what plays. False (with an error logged) when
    // the player has no clip of that name.
    bool play(Name clip, Wrap wrap = Wrap::ClipDefault);
    bool playDefault();
    // Starts a clip and blends into it from what plays over `seconds` (a straight play when
    // nothing plays). Channels only one of the two clips drives blend with their values from
    // when the fade began.
    bool crossFade(Name clip, float seconds, Wrap wrap = Wrap::ClipDefault);
    // Stops where it is; the pose stays.
    void stop();
    // Writes the pose of the current time now, without advancing (a start pose before a play).
    void sample();

    bool isPlaying() const { return playing_; }
    bool isPlaying(Name clip) const;
    // The clip's length in seconds; 0 when the player has no such clip.
    float length(Name clip) const;
    bool hasClip(Name clip) const { return findClip(clip) != nullptr; }
    // The clip playing or last played (empty before any play).
    Name currentClip() const;
    // Play time of the current clip in seconds, counting loops.
    double time() const { return current_.time; }

    // Adds a clip made in code.
    void addClip(std::shared_ptr<AnimationClip> clip);
    // Binds the clips afresh to the object's tree (after children or components changed).
    void rebind();

    void OnEnable() override;
    void OnDisable() override;

    void animate(float dt) override;
    AnimationTimeMode timeMode() const override { return updateMode; }
    uint64_t driverSerial() const override { return serial(); }

    // The C++ calls take Names; the operations called by name take strings, through the
    // private wrappers below.
    // clang-format off
    ENG_COMPONENT(ClipPlayer, Component,
                  ENG_FIELDS(clips, defaultClip, playAutomatically, speed, updateMode),
                  ENG_OPS(playDefault, stop),
                  engBuilder.op("play", &ClipPlayer::playByText),
                  engBuilder.op("playOnce", &ClipPlayer::playOnceByText),
                  engBuilder.op("playLooped", &ClipPlayer::playLoopedByText))
    // clang-format on

private:
    struct Track {
        std::shared_ptr<AnimationClip> clip;
        int binding = -1;
        double time = 0.0;
        bool loop = false;
        bool fresh = true; // no step yet: the first one also fires events at its start
    };

    const std::shared_ptr<AnimationClip>* findClip(Name clip) const;
    bool start(Name clip, Wrap wrap, float fadeSeconds);
    void bindAll();
    // Advances a track by dt; from/to are the play times passed, finished when a once-clip ended.
    void step(Track& track, double dt, double& from, double& to, bool& finished) const;
    void writePose();

    // Strings by value: the reflection layer passes converted arguments as temporaries.
    bool playByText(std::string clip) { return play(Name(clip)); }
    bool playOnceByText(std::string clip) { return play(Name(clip), Wrap::Once); }
    bool playLoopedByText(std::string clip) { return play(Name(clip), Wrap::Loop); }

    AnimationRig rig_;
    Track current_, fadingOut_;
    bool playing_ = false;
    bool fading_ = false;
    float fadeElapsed_ = 0.f;
    float fadeDuration_ = 0.f;
    // Grows with each play and stop, so events of a pass that restarted the player stop there.
    uint32_t generation_ = 0;
};

} // namespace eng
