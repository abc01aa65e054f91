#include "game/mission/enemy/my_animal_controller.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/input/input_module.h"
#include "engine/input/input_system.h"
#include "engine/nav/nav_mesh_agent.h"

namespace game {

namespace {

#ifdef NDEBUG
constexpr bool kDeveloperKeys = false;
#else
constexpr bool kDeveloperKeys = true;
#endif

constexpr float kRunFactor = 4.f;
constexpr float kRunTime = 5.f;
constexpr float kSmokeTime = 1.f;
const eng::Name kState("State");

// The startle animation: "State" values and how long each holds, seconds of game time.
struct StartleStep {
    float state, seconds;
};
constexpr StartleStep kStartle[] = {{0.3f, 3.15f}, {0.6f, 3.f}, {0.8f, 2.6f}, {1.1f, 0.01f}};

} // namespace

void MyAnimalController::Start() {
    if (!wanderingAI) return;
    if (!agent) agent = eng::Handle<eng::NavMeshAgent>(getComponent<eng::NavMeshAgent>());
    if (eng::NavMeshAgent* a = agent.get()) {
        WalkSpeed = a->speed;
        RunSpeed = kRunFactor * WalkSpeed;
    }
    goTo(RandomWaypoint());
}

eng::SceneObject* MyAnimalController::RandomWaypoint() {
    // Drawing until the result differs from the last destination never ends when no entry
    // differs (one waypoint, or all entries naming the same one), so draw among those that do.
    const eng::SceneObject* last = TempTransform.get();
    int candidates = 0;
    for (const eng::ObjectHandle& w : waypoints)
        if (w && w.get() != last) ++candidates;
    if (candidates == 0) return nullptr;
    int pick = eng::random().range(0, candidates);
    for (const eng::ObjectHandle& w : waypoints)
        if (w && w.get() != last && pick-- == 0) return w.get();
    return nullptr;
}

void MyAnimalController::goTo(eng::SceneObject* waypoint) {
    eng::NavMeshAgent* a = agent.get();
    if (!waypoint || !a) return;
    TempTransform = waypoint->handle();
    a->SetDestination(waypoint->transform().position());
}

void MyAnimalController::FixedUpdate() {
    // Space startles every bystander: a developer key for trying the reactions out. Space is
    // also Jump, so release builds leave it out rather than startle the herd on every jump.
    if (kDeveloperKeys && !keyHandled_)
        if (eng::InputSystem* input = eng::InputModule::find(eng::World::require()))
            if (input->keyboard().pressed(eng::Key::Space)) {
                keyHandled_ = true; // one reaction per press, however many steps the frame has
                AiHit();
            }
    if (!wanderingAI) return;
    eng::NavMeshAgent* a = agent.get();
    if (!a || a->pathPending() || !TempTransform) return;
    if (a->arrived() || a->remainingDistance() <= a->stoppingDistance) goTo(RandomWaypoint());
}

void MyAnimalController::Update() {
    keyHandled_ = false;
}

void MyAnimalController::setAnimSpeed(float speed) {
    if (eng::Animator* anim = myanim.get()) anim->speed = speed;
}

void MyAnimalController::setState(float value) {
    eng::Animator* anim = myanim.get();
    if (anim && anim->hasParameter(kState)) anim->SetFloat(kState, value);
}

void MyAnimalController::playSound() {
    if (eng::AudioSource* src = audioSource.get()) src->Play();
}

void MyAnimalController::AiHit() {
    if (HumanAI) {
        eng::AudioSource* src = audioSource.get();
        if (src && !CivillianMaleClips.empty()) {
            const int i = eng::random().range(0, static_cast<int>(CivillianMaleClips.size()));
            src->PlayOneShot(CivillianMaleClips[static_cast<size_t>(i)]);
        }
    } else {
        if (!idleAI) playSound();
        if (eng::SceneObject* s = smoke.get()) {
            s->setActive(true);
            startSequence(hideSmokeLater());
        }
    }
    if (wanderingAI) {
        if (eng::NavMeshAgent* a = agent.get()) a->setSpeed(RunSpeed);
        setAnimSpeed(2.f);
        goTo(RandomWaypoint());
        // A hit while running starts the 5 s over.
        if (calmDown_) stopSequence(calmDown_);
        calmDown_ = startSequence(calmDown());
    } else if (idleAI && canHitCamel) {
        playSound();
        canHitCamel = false;
        startSequence(startle());
    }
}

eng::Sequence MyAnimalController::hideSmokeLater() {
    co_await eng::WaitForSeconds(kSmokeTime);
    if (eng::SceneObject* s = smoke.get()) s->setActive(false);
}

eng::Sequence MyAnimalController::calmDown() {
    co_await eng::WaitForSeconds(kRunTime);
    if (eng::NavMeshAgent* a = agent.get()) a->setSpeed(WalkSpeed);
    setAnimSpeed(1.f);
    calmDown_ = 0;
}

eng::Sequence MyAnimalController::startle() {
    for (const StartleStep& step : kStartle) {
        setState(step.state);
        co_await eng::WaitForSeconds(step.seconds);
    }
    setState(0.f);
    canHitCamel = true;
}

} // namespace game
