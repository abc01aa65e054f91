/*
 * Supplies the generator's lists: the effect recipes, the voice lines read from a tab-separated
 * file, and two built-in tables that assign clip names to script fields and to weapon families.
 * The recipe and voice lists are built anew for each call, while the two tables are built once and
 * shared as constants. The functions keep no other state and can be called in any order. Clips are
 * tied together by name alone, and nothing here checks that a name in a table has a recipe or a
 * voice line, so a misspelt one passes through unnoticed.
 */
#include "catalog.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace sfxgen {

// Joins the three recipe groups into one list owned by the caller: weapons first, then world, then
// interface, each group in its own order. Names are not compared, so a recipe present in two
// groups would appear twice in the result. Each call builds the groups again; keep the result
// rather than calling this in a loop.
std::vector<EffectRecipe> allEffects() {
    std::vector<EffectRecipe> all = weaponEffects();
    // The braces make a temporary list that holds both vectors and lives until the loop ends. Its
    // elements are const, so the recipes are copied into the result, not moved.
    for (auto& group : {worldEffects(), interfaceEffects()})
        all.insert(all.end(), group.begin(), group.end());
    return all;
}

// Returns the rows in file order and stops at the first malformed one with an exception, so a
// caller gets the whole table or nothing. A file with only comments and blank lines gives an empty
// list. Repeated names are kept, and cells are stored as read, without trimming spaces.
std::vector<VoiceLine> readVoiceLines(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read voice table " + path);
    std::vector<VoiceLine> lines;
    std::string row;
    int number = 0;
    while (std::getline(in, row)) {
        ++number;
        // A comment needs its # in the first column. An indented # or a line of spaces is treated
        // as data and fails the cell check.
        if (row.empty() || row[0] == '#') continue;
        std::vector<std::string> cells;
        std::stringstream split(row);
        // An empty cell between two tabs is kept, but getline yields nothing after a final tab. A
        // row that ends in a tab with an empty role therefore has 3 cells and is refused, while a
        // stray tab after a filled fourth cell goes unnoticed.
        for (std::string cell; std::getline(split, cell, '\t');)
            cells.push_back(cell);
        // The name and the text must be filled. An empty speaker is accepted, since it still
        // counts as a cell.
        if (cells.size() != 4 || cells[0].empty() || cells[2].empty())
            throw std::runtime_error(path + ":" + std::to_string(number) +
                                     ": expected 4 tab-separated cells: name, speaker, text, role");
        // The cells are assigned by position, so the column order in the file and the member order
        // of VoiceLine have to change together.
        lines.push_back({cells[0], cells[1], cells[2], cells[3]});
    }
    return lines;
}

// Each row names a component, one of its fields, the clips for that field and a flag, which is
// true in the rows with several clips and false in those with one. A field name is not unique by
// itself: StampSound occurs under two components and clickSound under three, so a lookup needs
// both names. Clips are shared between rows as well; click_0 serves four of them, so renaming a
// clip means changing every row that uses it.
const std::vector<Cue>& cueTable() {
    using V = std::vector<const char*>;
    // Built on the first call and kept until the program ends, so references into it stay valid.
    // The order inside a clip list can carry meaning: weaponFireSfx is indexed by shop entry,
    // which is why fire_assault_rifle stands at 3, 6 and 17. Removing such a repeat would shift
    // the sounds of all later entries.
    static const std::vector<Cue> table = {
        // The audio manager: background music, effects, voice lines.
        {"SoundHandlerScript", "mmBG", {"music_menu"}, false},
        {"SoundHandlerScript", "btnStoreSFX", {"ui_store"}, false},
        {"SoundHandlerScript", "btnLevelClickSFX", {"ui_level_click"}, false},
        {"SoundHandlerScript", "btnEnvClickSFX", {"ui_env_click"}, false},
        {"SoundHandlerScript", "weaponType",
         V{"vo_weapon_pistol", "vo_weapon_rifle", "vo_weapon_smg", "vo_weapon_shotgun", "vo_weapon_sniper",
           "vo_weapon_launcher"},
         true},
        {"SoundHandlerScript", "LWSBG", {"music_loadout"}, false},
        {"SoundHandlerScript", "pistolReadySFX", V{"ready_pistol_0", "ready_pistol_1", "ready_pistol_2"},
         true},
        {"SoundHandlerScript", "RifleReadySFX", V{"ready_rifle_0", "ready_rifle_1", "ready_rifle_2"}, true},
        {"SoundHandlerScript", "SMGReadySFX", V{"ready_smg_0", "ready_smg_1", "ready_smg_2"}, true},
        {"SoundHandlerScript", "ShotgunReadySFX", V{"ready_shotgun_0", "ready_shotgun_1", "ready_shotgun_2"},
         true},
        {"SoundHandlerScript", "SniperReadySFX", V{"ready_sniper_0", "ready_sniper_1", "ready_sniper_2"},
         true},
        {"SoundHandlerScript", "RPGReadySFX", V{"ready_launcher_0", "ready_launcher_1", "ready_launcher_2"},
         true},
        {"SoundHandlerScript", "weaponSwitchSFX", {"weapon_switch"}, false},
        {"SoundHandlerScript", "gameplayBG", V{"music_level_0", "music_level_1"}, true},
        {"SoundHandlerScript", "missionCompleteFailedClips", V{"jingle_victory", "jingle_defeat"}, true},
        {"SoundHandlerScript", "desDialogueSFX", {"ui_dialogue"}, false},
        {"SoundHandlerScript", "btnOkAppear", {"ui_ok_appear"}, false},
        {"SoundHandlerScript", "btnPause", {"ui_pause"}, false},
        {"SoundHandlerScript", "ironSightSFX", {"iron_sight"}, false},
        {"SoundHandlerScript", "showInventorySFX", {"ui_inventory"}, false},
        {"SoundHandlerScript", "headshotSFX", {"vo_headshot"}, false},
        {"SoundHandlerScript", "dieSFX", V{"vo_die_0", "vo_die_1", "vo_die_2"}, true},
        {"SoundHandlerScript", "playerDeadSound", {"player_dead"}, false},
        {"SoundHandlerScript", "btnForwardSFX", {"ui_forward"}, false},
        {"SoundHandlerScript", "btnBackSFX", {"ui_back"}, false},
        {"SoundHandlerScript", "btnAddCoinSFX", {"ui_add_coin"}, false},
        {"SoundHandlerScript", "btnNoSFX", {"ui_no"}, false},
        {"SoundHandlerScript", "btnYesSFX", {"ui_yes"}, false},
        {"SoundHandlerScript", "btnNormalSFX", {"ui_normal"}, false},
        {"SoundHandlerScript", "coinSFX", {"coin"}, false},
        {"SoundHandlerScript", "starSFX", {"star"}, false},
        {"SoundHandlerScript", "typingSFX", {"typing"}, false},
        {"SoundHandlerScript", "timerTik", {"timer_tick"}, false},
        {"SoundHandlerScript", "StampSound", {"stamp"}, false},
        // One per shop entry 0..17, in the shop's order (game/shop/weapon_catalog.cpp): the shot
        // of the rig weapon the entry sells.
        {"SoundHandlerScript", "weaponFireSfx",
         V{"fire_pistol", "fire_revolver", "fire_rifle", "fire_assault_rifle", "fire_battle_rifle",
           "fire_smg", "fire_assault_rifle", "fire_shotgun", "fire_sniper", "fire_heavy_mg",
           "fire_battle_rifle", "fire_rocket", "fire_grenade_launcher", "fire_blaster", "fire_big_energy",
           "fire_shotgun", "fire_smg_compact", "fire_assault_rifle"},
         true},
        {"SoundHandlerScript", "buttonClicks", V{"click_0", "click_1", "click_2", "click_3", "click_4"},
         true},
        {"SoundHandlerScript", "playerFlagCapturedVO", {"vo_you_have_the_flag"}, false},
        {"SoundHandlerScript", "companinFlagCapturedVO", {"vo_team_has_the_flag"}, false},
        {"SoundHandlerScript", "enemyFlagCapturedVO", {"vo_enemy_has_our_flag"}, false},
        {"SoundHandlerScript", "hitCompanionMembersVO", V{"vo_im_hit", "vo_taking_fire", "vo_man_down"},
         true},
        {"SoundHandlerScript", "hitEnemyMembersVO", V{"vo_enemy_hit", "vo_got_one", "vo_hes_down"}, true},
        {"SoundHandlerScript", "matchWinVO", V{"vo_victory", "vo_we_won_the_match", "vo_mission_complete"},
         true},
        {"SoundHandlerScript", "matchLossVO", V{"vo_defeat", "vo_we_lost_the_match", "vo_mission_failed"},
         true},
        {"SoundHandlerScript", "takingLeadVO", V{"vo_you_are_leading", "vo_we_have_the_lead"}, true},
        {"SoundHandlerScript", "losingLeadVO", V{"vo_you_lost_the_lead", "vo_enemy_has_the_lead"}, true},
        {"SoundHandlerScript", "companionDeathVO", V{"vo_we_lost_one", "vo_teammate_down"}, true},
        {"SoundHandlerScript", "reloadingVO", V{"vo_reloading", "vo_cover_me_reloading", "vo_changing_mag"},
         true},
        {"SoundHandlerScript", "atStartVO", V{"vo_eliminate_the_enemy_team", "vo_move_out_team", "vo_fight"},
         true},
        {"SoundHandlerScript", "TDMClips",
         V{"vo_enemy_down", "vo_target_eliminated", "vo_kill_confirmed", "vo_got_him"}, true},
        {"SoundHandlerScript", "CompanionRandomVO",
         V{"vo_stay_sharp", "vo_watch_your_six", "vo_keep_moving", "vo_eyes_open", "vo_cover_the_flank"},
         true},
        {"SoundHandlerScript", "takingLosingLead", V{"vo_you_are_leading", "vo_you_lost_the_lead"}, true},
        {"SoundHandlerScript", "friendHitVO",
         V{"vo_watch_your_fire", "vo_hold_your_fire", "vo_im_on_your_side"}, true},
        {"SoundHandlerScript", "lowHealth", V{"vo_health_low", "vo_need_a_medic"}, true},
        {"SoundHandlerScript", "outOfAmmo", V{"vo_out_of_ammo", "vo_im_out"}, true},
        {"SoundHandlerScript", "atSoloStart", V{"vo_mission_start", "vo_go_go_go", "vo_move_out"}, true},
        {"SoundHandlerScript", "atSoloEnemyKill", V{"vo_enemy_down", "vo_target_down", "vo_nice_shot"}, true},
        {"SoundHandlerScript", "atSoloExplosion", V{"vo_that_was_close", "vo_boom"}, true},
        {"SoundHandlerScript", "atSoloGrenadeThrow", V{"vo_fire_in_the_hole", "vo_grenade_out"}, true},
        {"SoundHandlerScript", "mineVO", V{"vo_mine", "vo_watch_for_mines"}, true},
        {"SoundHandlerScript", "playerDamageVO", V{"vo_hurt_0", "vo_hurt_1", "vo_hurt_2"}, true},
        {"SoundHandlerScript", "gameOverVO", V{"vo_mission_complete", "vo_well_done_soldier"}, true},
        {"SoundHandlerScript", "coinExplosion", {"coin_burst"}, false},
        // Lists of ambience objects: the clip each object plays.
        {"SoundHandlerScript", "tdmAmbianceSound",
         V{"amb_distant_battle", "amb_wind", "amb_distant_explosions"}, true},
        {"SoundHandlerScript", "ambianceSound1Solo",
         V{"amb_distant_battle", "amb_wind", "amb_distant_explosions"}, true},
        {"SoundHandlerScript", "tdmSlam", {"slam"}, false},
        {"SoundHandlerScript", "apperingSFX", V{"window_appear_0", "window_appear_1", "window_appear_2"},
         true},
        {"SoundHandlerScript", "AutoFireBtn", {"ui_toggle"}, false},
        {"SoundHandlerScript", "pickupAudio", {"pickup_weapon"}, false},

        // The player's body and weapons.
        {"playercontroller", "walkloop", {"walk_loop"}, false},
        {"playercontroller", "runloop", {"run_loop"}, false},
        {"playercontroller", "crouchloop", {"crouch_loop"}, false},
        {"playercontroller", "climbloop", {"climb_loop"}, false},
        {"playercontroller", "jumpclip", {"jump"}, false},
        {"playercontroller", "landclip", {"land"}, false},
        {"playercontroller", "hurtsounds", V{"vo_hurt_0", "vo_hurt_1", "vo_hurt_2"}, true},
        {"Headbobber", "footsteps", V{"step_0", "step_1", "step_2", "step_3"}, true},
        {"weaponselector", "switchsound", {"weapon_switch"}, false},
        {"weaponselector", "uiswitchsound", {"ui_row_step"}, false},
        {"weaponselector", "uiswitchsound2", {"ui_column_step"}, false},
        {"throwgrenade", "throwSound", {"grenade_throw"}, false},
        {"explosionForce", "explodeSounds", V{"explosion_0", "explosion_1", "explosion_2"}, true},

        // Level flow and modes. Object fields: the clip of the sound on that object.
        {"GameManagerScript", "timeRunningOut", {"bomb_beep_loop"}, false},
        {"GameManagerScript", "bombDiffuseSound", {"bomb_defused"}, false},
        {"GameManagerScript", "SurvivalModeStartSound", {"vo_survive"}, false},
        {"HelicopterManager", "ExplosiveSound", {"explosion_large"}, false},
        {"StartCounter", "tinsound", {"countdown_beep"}, false},
        {"StartCounter", "go", {"vo_lets_go"}, false},
        {"survivalModeFinishHandler", "GameOverSound", {"vo_game_over"}, false},
        {"survivalModeFinishHandler", "StampSound", {"stamp"}, false},
        {"DancePlayerHandler", "danceSFX", V{"dance_0", "dance_1", "dance_2", "dance_3", "dance_4"}, true},
        {"MMEnemyHandlerScript", "fireSFX", {"fire_assault_rifle"}, false},
        {"MMEnemyHandlerScript", "deathSFX", V{"vo_die_0", "vo_die_1", "vo_die_2"}, true},
        {"MyAnimalController", "CivillianMaleClips", V{"vo_civ_help", "vo_civ_dont_shoot", "vo_civ_run"},
         true},

        // Menus and rewards.
        {"TalentController", "highlighterSound", {"ui_highlight"}, false},
        {"PanelValuesUpdate", "arrowAudio", {"ui_upgrade_arrow"}, false},
        {"CustomDailyReward", "Claim_sound", {"reward_claim"}, false},
        {"TextWriters", "audio source", {"typing"}, false},

        // The side-on physics mode.
        {"SoundController", "ExplosionSound", {"explosion_small"}, false},
        {"SoundController", "GroundHit", {"ground_hit"}, false},
        {"SoundController", "MetalhitSound", {"metal_hit"}, false},
        {"SoundController", "ShootSound", {"laser_shot"}, false},
        {"SoundController", "StickmanhitSound", {"stickman_hit"}, false},
        {"SoundController", "WoodBrokeSound", {"wood_break"}, false},
        {"InGameUI", "clickSound", {"click_0"}, false},
        {"LevelSelection", "clickSound", {"click_0"}, false},
        {"MainMenu", "clickSound", {"click_0"}, false},
    };
    return table;
}

// Each row gives a family's label, then its firing, ready and reload clips. Families may borrow
// clips: the machine gun has the battle rifle's ready and reload sounds, and the grenade launcher
// reloads with the shotgun's. The bow, chainsaw and melee rows use one clip for both ready and
// reload. Some names, such as reload_pistol, fire_bow and whoosh, occur here but in no row of
// cueTable, so a search for the clips in use has to cover both tables.
const std::vector<WeaponSounds>& weaponFamilies() {
    // The first string is a description that may cover several weapons, as in the melee row, so it
    // cannot be matched against a single weapon's name.
    static const std::vector<WeaponSounds> table = {
        {"pistol", "fire_pistol", "ready_pistol_0", "reload_pistol"},
        {"heavy pistol, akimbo", "fire_revolver", "ready_pistol_1", "reload_pistol"},
        {"carbine", "fire_rifle", "ready_rifle_0", "reload_rifle"},
        {"assault rifle", "fire_assault_rifle", "ready_rifle_1", "reload_rifle"},
        {"battle rifle", "fire_battle_rifle", "ready_rifle_2", "reload_rifle"},
        {"sub-machine gun", "fire_smg", "ready_smg_0", "reload_smg"},
        {"compact sub-machine gun", "fire_smg_compact", "ready_smg_1", "reload_smg"},
        {"shotgun", "fire_shotgun", "ready_shotgun_0", "reload_shotgun"},
        {"sniper rifle", "fire_sniper", "ready_sniper_0", "reload_sniper"},
        {"machine gun", "fire_heavy_mg", "ready_rifle_2", "reload_rifle"},
        {"minigun", "fire_minigun", "ready_launcher_1", "reload_launcher"},
        {"rocket launcher", "fire_rocket", "ready_launcher_0", "reload_launcher"},
        {"grenade launcher", "fire_grenade_launcher", "ready_launcher_2", "reload_shotgun"},
        {"blaster", "fire_blaster", "ready_smg_2", "reload_smg"},
        {"big energy gun", "fire_big_energy", "ready_launcher_2", "reload_launcher"},
        {"bow, crossbow", "fire_bow", "whoosh", "whoosh"},
        {"flamethrower", "flamethrower_loop", "ready_launcher_1", "reload_launcher"},
        {"chainsaw", "chainsaw_loop", "chainsaw_rev", "chainsaw_rev"},
        {"melee: knife, bat, flashlight", "melee_swish", "weapon_switch", "weapon_switch"},
    };
    return table;
}

} // namespace sfxgen
