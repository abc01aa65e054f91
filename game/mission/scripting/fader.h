#pragma once
// A full-screen fade. FadeOut: from opaque to clear by 0.01 alpha a frame, then the image hides.
// FadeIn: from clear to opaque by 0.01 a frame; the image stays up. Frames, not game time, pace
// it, so it runs however slow the game is. `instance` is the fader made last. A new fade
// replaces one still running.

#include "engine/core/reflect.h"
#include "engine/ui/image.h"

namespace game {

class Fader : public eng::Component {
public:
    static inline eng::Handle<Fader> instance;

    static constexpr float kStep = 0.01f;

    eng::Handle<eng::Image> faderImage;
    float amount = 1.f;

    void Awake() override;

    void FadeOut();
    void FadeIn();

    ENG_COMPONENT(Fader, eng::Component, ENG_FIELDS(faderImage, amount), ENG_OPS(FadeOut, FadeIn))

private:
    eng::Sequence fadeOut();
    eng::Sequence fadeIn();
    void setAlpha(float alpha);
    void begin(eng::Sequence s);

    eng::SequenceId running_ = 0;
};

} // namespace game
