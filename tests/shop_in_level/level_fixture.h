#pragma once
// The first gameplay scene entered from the menu (Solo, first level) with a fresh install's
// saved values, on a hand-driven clock, and the in-level weapon screen in it.

#include "engine/testing/scenario.h"
#include "game/player/weapons/weaponselector.h"
#include "game/shop/in_level/in_game_weapon_selection_handler.h"
#include "game/shop/in_level/player_controller_wrapper_script.h"

#include <string>
#include <string_view>

namespace inlevelshoptest {

inline constexpr const char* kScreen = "InLevelUI/WeaponScreen";
inline constexpr const char* kOpenButton = "InLevelUI/HUD/WeaponButton";

class Level {
public:
    Level();

    eng::test::Scenario s;

    game::InGAmeWeaponSelectionHandler& screen() const;
    game::weaponselector& carousel() const;
    game::PlayerControllerWrapperScript& wrapper() const;
    bool shown(std::string_view path) const;
    std::string text(std::string_view path) const;
    // Presses a button by its path and lets the frame run.
    void tap(std::string_view path);
    // Opens the screen from the HUD and turns to a page with the Next arrow.
    void openAt(int page);
    // Taps a weapon card of the page on show, by its ownership key.
    void tapCard(std::string_view page, std::string_view key);
    // Lets the carousel's put-away and draw run (game time).
    void settle();
};

} // namespace inlevelshoptest
