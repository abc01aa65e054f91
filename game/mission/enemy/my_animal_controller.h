#pragma once
// A bystander (an animal or a civilian) that reacts to being shot but never counts as a kill.
//
// A wandering one (wanderingAI) walks from waypoint to waypoint on the navigation mesh, always
// to a different one than the last, and picks the next as soon as it is within its stopping
// distance of the destination (or its path ends short of it). A hit (AiHit) makes it call out
// or puff smoke and run to a new waypoint at RunSpeed (4 x its walking speed, animation speed
// 2) for 5 s. An idle one (idleAI) instead plays through its startle animation ("State" 0.3,
// 0.6, 0.8, 1.1, then 0) and ignores hits until that is over.
//
// Waypoints: with two or more different ones it never stands still. With one it walks there
// and stays; with none it stays where it is. Entries that name the same waypoint count once.

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/assets.h"
#include "engine/core/reflect.h"
#include "engine/nav/nav_mesh_agent.h"

#include <vector>

namespace game {

class MyAnimalController : public eng::Component {
public:
    eng::Handle<eng::NavMeshAgent> agent;
    std::vector<eng::ObjectHandle> waypoints;
    float WalkSpeed = 1.f;
    float RunSpeed = 1.f;
    eng::ObjectHandle TempTransform; // the last destination
    eng::Handle<eng::Animator> myanim;
    std::vector<eng::AssetRef<eng::AudioClip>> CivillianMaleClips;
    eng::ObjectHandle smoke;
    bool wanderingAI = false, HumanAI = false, idleAI = false;
    eng::Handle<eng::AudioSource> audioSource;
    bool canHitCamel = true;

    // The bystander's reaction to a hit.
    void AiHit();
    // A waypoint other than the last destination, uniformly among them; null when there is none.
    eng::SceneObject* RandomWaypoint();

    void Start() override;
    void FixedUpdate() override;
    void Update() override;

    // clang-format off
    ENG_COMPONENT(MyAnimalController, eng::Component,
        ENG_FIELDS(agent, waypoints, WalkSpeed, RunSpeed, TempTransform, myanim, CivillianMaleClips, smoke,
                   wanderingAI, HumanAI, idleAI, audioSource, canHitCamel),
        ENG_OPS(AiHit))
    // clang-format on

private:
    void goTo(eng::SceneObject* waypoint);
    void setAnimSpeed(float speed);
    void setState(float value);
    void playSound();
    eng::Sequence hideSmokeLater();
    eng::Sequence calmDown();
    eng::Sequence startle();

    eng::SequenceId calmDown_ = 0;
    bool keyHandled_ = false;
};

} // namespace game
