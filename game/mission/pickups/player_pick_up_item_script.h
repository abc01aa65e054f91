#pragma once
// An objective item the player must hold a button to pick up. Walking into its volume (a
// collider tagged "Player") shows the HUD hold button and its fill ring and hides the highlight
// `effect`; walking out resets the fill, ends the hold and brings the highlight back.
//
// While the button is held, every frame starts one more filling sequence, each adding 0.001
// every 0.15 s of game time until the button is let go, so the fill speeds up the longer it is
// held (full after about 2.2 s at 60 frames a second). Letting go at any fill short of full
// resets it to 0. When the ring is full: `objToPick` is switched on and at once off again (its
// handlers run), the level turns into a kill-all level (LevelPlacemenetManager,
// SetKIllBAseInLevel(6)), the item disappears, the button and ring are hidden, `bombIcon` is
// shown and `messageOnPickup` pops up. Complete is final.

#include "engine/core/reflect.h"
#include "engine/ui/image.h"

#include <string>

namespace game {

class PlayerPickUpItemScript : public eng::Component {
public:
    static constexpr float kFillStep = 0.001f;
    static constexpr float kFillPeriod = 0.15f; // seconds of game time
    static constexpr int kKillAllLevel = 6;

    eng::ObjectHandle objToPick;
    bool isComplete = false;
    bool isPress = false;
    bool isTap = false;
    eng::Handle<eng::Image> filler; // hold progress 0..1 (its fill amount)
    eng::ObjectHandle btnPressButton;
    eng::ObjectHandle effect;   // highlight shown while the player is away
    eng::ObjectHandle bombIcon; // shown once picked up
    std::string messageOnPickup;

    void Update() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;

    void OnButtonDown();
    void OnButtonUp();
    eng::Sequence ManagingProgressBar();

    float progress() const { return progress_; }

    ENG_COMPONENT(PlayerPickUpItemScript, eng::Component,
                  ENG_FIELDS(objToPick, isComplete, isPress, isTap, filler, btnPressButton, effect, bombIcon,
                             messageOnPickup),
                  ENG_OPS(OnButtonDown, OnButtonUp, ManagingProgressBar))

private:
    void setProgress(float value);
    void showButton(bool show);
    void complete();

    float progress_ = 0.f;
};

} // namespace game
