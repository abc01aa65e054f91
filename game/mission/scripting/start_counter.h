#pragma once
// The countdown that opens play: "3", "2", "1", "LET'S \nGO", one second each on real time (so
// it runs through however slow the game is), with a tick on each number. It switches the play
// interface for the mode and, in a bomb level, starts the bomb timer as the go text goes
// (0.2 + 1 + 1 + 1 + 1.1 = 4.3 s of real time after activation). Capture the flag has no
// countdown. Survival plays its start sound and voice-over text after it. The countdown object
// deactivates itself at the end.

#include "engine/audio/audio_source.h"
#include "engine/core/assets.h"
#include "engine/core/reflect.h"
#include "engine/ui/text.h"
#include "game/shell/sound_handler_script.h"

#include <vector>

namespace game {

class StartCounter : public eng::Component {
public:
    // Seconds of real time of each step.
    static constexpr float kLeadIn = 0.2f;
    static constexpr float kNumber = 1.f;
    static constexpr float kGo = 1.1f;

    Clip tinsound, go;
    eng::Handle<eng::Text> counter_text;
    eng::ObjectHandle timer_obj, soloModeTimer, enemyCounter;
    eng::ObjectHandle bombDiffuseTimer, bombDiffuseCounter; // each with an animation state machine
    std::vector<eng::ObjectHandle> images;                  // two rings, each with a MoveAndRotate
    eng::ObjectHandle DTMTimer;
    eng::ObjectHandle bombPlanting, soloModeUI, bombDiffusalUI, TDMUI; // not read
    // The audio manager's second source, taken on activation.
    eng::Handle<eng::AudioSource> source;

    void Awake() override;
    void OnEnable() override;

    eng::Sequence CountdownEvent();
    void counterfadeoff();
    void DisableAnimator();

    ENG_COMPONENT(StartCounter, eng::Component,
                  ENG_FIELDS(tinsound, go, counter_text, timer_obj, soloModeTimer, enemyCounter,
                             bombDiffuseTimer, bombDiffuseCounter, images, DTMTimer, bombPlanting, soloModeUI,
                             bombDiffusalUI, TDMUI),
                  ENG_OPS(CountdownEvent, counterfadeoff, DisableAnimator))

private:
    void play(const Clip& clip);
    void showText(const char* text);
    void setAnimatorsEnabled(bool enabled);
    void startSurvival();

    eng::Handle<eng::AudioSource> own_;
};

} // namespace game
