#pragma once
// The mission failed screen of Solo, Bomb Diffusal and Capture The Flag levels. A failed level
// still pays for its kills and headshots (400 and 600 coins), counted up on screen; opening the
// screen plays the defeat music and sends the "Failed" progression event.

#include "engine/core/reflect.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/shell/mm_stats_holder.h"
#include "game/shell/sound_handler_script.h"

#include <vector>

namespace game {

class MissionFailedHandlerScript : public eng::Component {
public:
    eng::Handle<eng::Text> headshotTM, totalKillTM;
    eng::Handle<eng::Text> achievedCoinsTM; // must hold a whole number ("0") when the screen opens
    eng::Handle<eng::Text> timerTag, modeTag;
    int killMultiplier = 400;
    int headshotMultiplier = 600;
    int RewardedAmount = 0;
    int tKIlls = 0, tHeadshot = 0;
    int obtainedStars = 0;
    eng::Handle<MMStatsHolder> mmData;
    eng::Handle<SoundHandlerScript> shs;
    eng::Handle<eng::Image> healthBar;
    std::vector<eng::ObjectHandle> objDisableOnStart;

    void Awake() override;
    void OnEnable() override;

    eng::Sequence AddTotalCoins(int amount);
    // The "Failed" progression event of the level (Solo, Bomb Diffusal, Capture The Flag).
    void LevelFailed();

    // clang-format off
    ENG_COMPONENT(MissionFailedHandlerScript, eng::Component,
        ENG_FIELDS(headshotTM, totalKillTM, achievedCoinsTM, timerTag, modeTag, killMultiplier, headshotMultiplier,
                   RewardedAmount, tKIlls, tHeadshot, obtainedStars, mmData, shs, healthBar, objDisableOnStart),
        ENG_OPS(LevelFailed))
    // clang-format on
};

} // namespace game
