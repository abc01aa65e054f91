/*
 * Drives the image's alpha through one sequence at a time. The public calls set the starting
 * amount, then begin() stops a running fade, raises the image and stores the new id; a fade that
 * ends by itself clears that id.
 */
#include "game/mission/scripting/fader.h"

#include "engine/core/scene_object.h"

namespace game {

void Fader::Awake() {
    instance = eng::Handle<Fader>(this);
}

void Fader::FadeOut() {
    amount = 1.f;
    begin(fadeOut());
}

void Fader::FadeIn() {
    amount = 0.f;
    begin(fadeIn());
}

void Fader::begin(eng::Sequence s) {
    if (running_) stopSequence(running_);
    if (eng::Image* image = faderImage.get()) image->object().setActive(true);
    running_ = startSequence(std::move(s));
}

eng::Sequence Fader::fadeOut() {
    while (amount > 0.f) {
        setAlpha(amount);
        // Going from 1 to 0 takes about 100 frames, under two seconds at 60 frames a second.
        amount -= kStep;
        co_await eng::NextFrame();
    }
    if (eng::Image* image = faderImage.get()) image->object().setActive(false);
    running_ = 0;
}

eng::Sequence Fader::fadeIn() {
    while (amount < 1.f) {
        setAlpha(amount);
        amount += kStep;
        co_await eng::NextFrame();
    }
    // The loop stops before drawing its last amount, so full opacity is set here.
    setAlpha(1.f);
    running_ = 0;
}

void Fader::setAlpha(float alpha) {
    if (eng::Image* image = faderImage.get()) image->color.a = alpha;
}

} // namespace game
