/*
 * Runs the opening countdown as one coroutine started on activation, while OnEnable sets up the
 * interface for the selected mode. When the go text is over, the coroutine handles the survival
 * start, then calls counterfadeoff, which settles the timers and deactivates this object. Ticks go
 * through the counter's own sound source, with the audio manager as the fallback; the manager's
 * second source is looked up so that survival can switch it off. Empty scene references skip their
 * step, so a partly filled scene still counts down.
 */
#include "game/mission/scripting/start_counter.h"

#include "engine/anim/animator.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/mission/game_manager_script.h"
#include "game/mission/scripting/move_and_rotate.h"
#include "game/mission/scripting/script_util.h"
#include "game/shell/mm_stats_holder.h"

namespace game {

using scripting::setActive;

namespace {

void setAnimatorEnabled(const eng::ObjectHandle& holder, bool enabled) {
    if (eng::SceneObject* o = holder.get())
        if (auto* animator = o->getComponentInChildren<eng::Animator>(true)) animator->setEnabled(enabled);
}

} // namespace

void StartCounter::Awake() {
    if (auto* src = getComponent<eng::AudioSource>()) own_ = eng::Handle<eng::AudioSource>(src);
}

void StartCounter::OnEnable() {
    // Cleared first, so an activation that finds no manager does not keep the source of an earlier
    // one.
    source.reset();
    if (SoundHandlerScript* sound = SoundHandlerScript::Insatnce.get())
        if (eng::Transform* second = sound->object().transform().child(1))
            if (auto* src = second->object().getComponent<eng::AudioSource>())
                source = eng::Handle<eng::AudioSource>(src);

    const int mode = scripting::selectedMode();
    // Leaves before the coroutine starts, so in this mode neither the timers nor the text are
    // touched.
    if (mode == kModeCaptureTheFlag) {
        object().setActive(false);
        return;
    }
    // A finished countdown leaves the text green, so a new one has to reset it.
    if (eng::Text* text = counter_text.get()) text->color = eng::Color::white();
    startSequence(CountdownEvent());

    if (mode == kModeBombDiffusal) {
        setActive(soloModeTimer, false);
        setActive(enemyCounter, true);
        setActive(timer_obj, false);
    }
    if (mode == kModeTdm) {
        setActive(soloModeTimer, false);
        setActive(enemyCounter, false);
        setActive(timer_obj, false);
    } else {
        setActive(enemyCounter, true);
        setActive(timer_obj, true);
        setActive(bombDiffuseTimer, false);
        setActive(soloModeTimer, true);
    }
    if (mode == kModeSurvival) setActive(DTMTimer, false);
}

eng::Sequence StartCounter::CountdownEvent() {
    // Read once, so the survival steps within this run agree even if the selection changes during
    // the waits.
    const bool survival = scripting::selectedMode() == kModeSurvival;
    for (const eng::ObjectHandle& ring : images)
        if (eng::SceneObject* o = ring.get())
            if (auto* motion = o->getComponent<MoveAndRotate>()) motion->setEnabled(true);
    // Counted from the start, the numbers appear at 0.2, 1.2 and 2.2 s and the go text at 3.2 s.
    co_await eng::WaitForRealSeconds(kLeadIn);

    play(tinsound);
    showText("3");
    if (survival) setActive(DTMTimer, false);
    co_await eng::WaitForRealSeconds(kNumber);

    showText("2");
    play(tinsound);
    co_await eng::WaitForRealSeconds(kNumber);

    showText("1");
    if (survival) setActive(DTMTimer, false);
    play(tinsound);
    co_await eng::WaitForRealSeconds(kNumber);

    if (eng::Text* text = counter_text.get()) {
        text->color = eng::Color::green();
        text->transform().setLocalScale(glm::vec3(0.5f, 0.5f, 5.f));
    }
    showText("LET'S \nGO");
    play(go);
    co_await eng::WaitForRealSeconds(kGo);

    if (eng::Text* text = counter_text.get()) text->object().setActive(false);
    setActive(images, false);
    GameManagerScript* gm = GameManagerScript::Instance.get();
    if (survival) {
        startSurvival();
    } else if (gm) {
        setActive(gm->SurvivalVoiceOverText, false);
    }
    // Has to stay last, because it deactivates the object this sequence runs on.
    counterfadeoff();
}

void StartCounter::startSurvival() {
    // Comes before the manager check, so the source is switched off even in a scene without a game
    // manager.
    if (eng::AudioSource* src = source.get()) src->setEnabled(false);
    GameManagerScript* gm = GameManagerScript::Instance.get();
    if (!gm) return;
    if (eng::SceneObject* startSound = gm->SurvivalModeStartSound.get()) {
        eng::World& world = eng::World::require();
        // Works on a clone, so the original stays in place for another start; the clone is
        // activated explicitly because it may be copied from an inactive object, and is removed
        // after 4 s.
        eng::SceneObject* copy = world.clone(*startSound);
        copy->setActive(true);
        world.destroy(copy, 4.f);
    }
    setActive(gm->SurvivalVoiceOverText, true);
    gm->TurnSoundOn();
}

void StartCounter::counterfadeoff() {
    const int mode = scripting::selectedMode();
    if (mode == kModeBombDiffusal) {
        setActive(bombDiffuseTimer, true);
        setAnimatorsEnabled(true);
        if (GameManagerScript* gm = GameManagerScript::Instance.get()) gm->startTime = true;
        invoke("DisableAnimator", 2.f);
    }
    // True outside the range from kModeTdm to kModeSurvival. The test relies on the order of the
    // mode constants: a new mode placed between those two would lose both timers here.
    const bool solo = mode < kModeTdm || mode > kModeSurvival;
    setActive(soloModeTimer, solo);
    setActive(timer_obj, solo);
    object().setActive(false);
}

void StartCounter::DisableAnimator() {
    setAnimatorsEnabled(false);
}

void StartCounter::setAnimatorsEnabled(bool enabled) {
    setAnimatorEnabled(bombDiffuseTimer, enabled);
    setAnimatorEnabled(bombDiffuseCounter, enabled);
}

void StartCounter::play(const Clip& clip) {
    if (!clip) return;
    // Resolved at each sound, so if the own source disappears later, the following ticks move to
    // the manager.
    if (eng::AudioSource* src = own_.get()) {
        src->PlayOneShot(clip);
    } else if (SoundHandlerScript* sound = SoundHandlerScript::Insatnce.get()) {
        sound->PlaySFX(clip);
    }
}

void StartCounter::showText(const char* text) {
    if (eng::Text* t = counter_text.get()) t->setText(text);
}

} // namespace game
