// Interface sounds: clicks, confirmations, coins, ticks and beeps, screen whooshes, the
// result-screen stamps, pickups and rewards.
#include "catalog.h"
#include "sfx_parts.h"

#include <cmath>

namespace sfxgen {
namespace {

constexpr int R = kSfxRate;

// Mixes a resonant tick with a soft sine an octave below it. Since finish sets the same peak each
// time, body changes the balance between the two, not the overall level: higher values sound
// rounder, lower ones sharper.
Signal uiClick(Rng& rng, float hz, float body) {
    const Signal tick = click(rng, hz, 0.006f, 0.3f);
    const Signal tone_ = blip(Wave::Sine, hz * 0.5f, hz * 0.45f, 0.06f, 0.015f);
    return finish(sequence({{0.0f, &tick, 0.8f}, {0.0f, &tone_, body}}), -3.0f);
}

// Two steady notes, rising or falling with the order of hz0 and hz1. The first lasts 0.09 s, so a
// gap of 0.06 overlaps them by 30 ms, while 0.1 leaves 10 ms of silence between them.
Signal twoTone(float hz0, float hz1, float gap, Wave wave = Wave::Sine) {
    const Signal a = blip(wave, hz0, hz0, 0.09f, 0.04f);
    const Signal b = blip(wave, hz1, hz1, 0.14f, 0.06f);
    Signal out = sequence({{0.0f, &a, 1.0f}, {gap, &b, 1.0f}});
    // A pure sine has no overtones to soften; the other waves do, and the low-pass takes the edge
    // off them.
    if (wave != Wave::Sine) filter(out, R, Filter::LowPass, 3500.0f, 0.7f);
    return finish(std::move(out), -4.0f);
}

// Notes are MIDI numbers, each entering `spacing` seconds after the one before. The result is
// unfinished, so callers can mix it further before calling finish.
Signal chord(std::initializer_list<float> notes, float spacing, float length, Wave wave, float decay) {
    Signal out(frames(length, R), 0.0f);
    int i = 0;
    for (float note : notes) {
        // Later notes are shortened by their own delay so that all end together. With length 0.35
        // and spacing 0.05, three notes last 0.35, 0.30 and 0.25 s. The last note's delay must
        // stay below length.
        Signal n = blip(wave, midiToHz(note), midiToHz(note), length - spacing * i, decay);
        mixInto(out, n, 1.0f, spacing * i, R);
        ++i;
    }
    if (wave != Wave::Sine) filter(out, R, Filter::LowPass, 4000.0f, 0.7f);
    return out;
}

// Takes an Rng it doesn't use, so that it has the same signature as the other recipes and can go
// straight into the table.
Signal coin(Rng&) {
    // The classic two-step coin: a short note, then a brighter one that rings out.
    Signal a = tone(Wave::Square, 987.8f, 987.8f, 0.07f, R);
    Signal b = tone(Wave::Square, 1318.5f, 1318.5f, 0.33f, R);
    applyDecay(b, R, 0.001f, 0.12f);
    // The second note starts at 0.07 s, exactly where the first ends. The first has no decay, so
    // the pitch steps up without a dip in level.
    Signal out = sequence({{0.0f, &a, 1.0f}, {0.07f, &b, 1.0f}});
    filter(out, R, Filter::LowPass, 6000.0f, 0.7f);
    return finish(std::move(out), -6.0f);
}

Signal coinBurst(Rng& rng) {
    Signal out(frames(0.9f, R), 0.0f);
    // Pings sit on a 60 ms grid with up to 30 ms of random delay, so they sound loose but never
    // swap order. The last starts by 0.51 s and lasts 0.3 s, which fits in the 0.9 s buffer.
    for (int i = 0; i < 9; ++i) {
        Signal ping = bell(rng.range(2200.0f, 3200.0f), 0.3f, 0.06f, 0.7f);
        mixInto(out, ping, rng.range(0.5f, 1.0f), i * 0.06f + rng.range(0.0f, 0.03f), R);
    }
    return finish(std::move(out));
}

Signal star(Rng&) {
    Signal out = chord({84, 88, 91, 96}, 0.06f, 0.7f, Wave::Sine, 0.15f);
    // Two octaves above the first chord note (MIDI 84, about 1046.5 Hz). Its slow 0.1 s attack
    // lets the notes speak first, and the 14 Hz tremolo makes it sparkle.
    Signal shimmer = tone(Wave::Sine, 4186.0f, 4186.0f, 0.7f, R);
    tremolo(shimmer, R, 14.0f, 0.9f);
    applyDecay(shimmer, R, 0.1f, 0.2f);
    mixInto(out, shimmer, 0.15f);
    reverb(out, R, 0.5f, 0.3f, 0.2f);
    return finish(std::move(out), -3.0f);
}

Signal typing(Rng& rng) {
    Signal key = whiteNoise(rng, 0.04f, R);
    filter(key, R, Filter::BandPass, 3200.0f, 2.0f);
    // Normalised between filter and envelope, as in click, so the mix gains below act on a known
    // level rather than on whatever the filter let through.
    normalize(key, 0.0f);
    applyDecay(key, R, 0.0005f, 0.006f);
    const Signal body = click(rng, 1100.0f, 0.005f, 0.2f);
    return finish(sequence({{0.0f, &key, 1.0f}, {0.0f, &body, 0.5f}}), -4.0f);
}

Signal timerTick(Rng& rng) {
    // Wood block.
    const Signal block = bell(1050.0f, 0.12f, 0.025f, 0.2f);
    const Signal knock = click(rng, 2200.0f, 0.004f, 0.2f);
    return finish(sequence({{0.0f, &block, 1.0f}, {0.0f, &knock, 0.4f}}), -2.0f);
}

// The pop starts at 0.24 s and lasts 0.08 s, so it ends together with the 0.32 s of air. Passing
// hz0 above hz1 makes the air fall instead of rise; the pop follows hz1 in either case.
Signal windowAppear(Rng& rng, float hz0, float hz1) {
    Signal air = whoosh(rng, 0.32f, hz0, hz1, 1.2f);
    const Signal pop = blip(Wave::Sine, hz1 * 0.4f, hz1 * 0.5f, 0.08f, 0.03f);
    Signal out = sequence({{0.0f, &air, 1.0f}, {0.24f, &pop, 0.3f}});
    return finish(std::move(out), -3.0f);
}

Signal stamp(Rng& rng) {
    const Signal hit = thud(rng, 150.0f, 0.05f, 0.5f);
    Signal paper = whiteNoise(rng, 0.12f, R);
    filter(paper, R, Filter::BandPass, 2000.0f, 0.8f);
    normalize(paper, 0.0f);
    applyDecay(paper, R, 0.001f, 0.03f);
    return finish(sequence({{0.0f, &hit, 1.0f}, {0.0f, &paper, 0.6f}}));
}

Signal slam(Rng& rng) {
    const Signal boom = thud(rng, 70.0f, 0.18f, 0.3f);
    Signal crash = whiteNoise(rng, 1.0f, R);
    filter(crash, R, Filter::HighPass, 3000.0f, 0.7f);
    applyDecay(crash, R, 0.002f, 0.25f);
    Signal out = sequence({{0.0f, &boom, 1.0f}, {0.0f, &crash, 0.35f}}, 1.1f);
    // Drive comes before the reverb, so it thickens the hit itself and leaves the reverb tail
    // undistorted.
    drive(out, 1.5f);
    reverb(out, R, 0.8f, 0.4f, 0.25f);
    return finish(std::move(out));
}

Signal ironSight(Rng& rng) {
    const Signal cloth = whoosh(rng, 0.2f, 350.0f, 800.0f, 0.8f);
    const Signal tick = click(rng, 2000.0f, 0.008f, 0.5f);
    // The tick lands at 0.14 s, while the cloth is already fading, and is over before the cloth's
    // 0.2 s end.
    return finish(sequence({{0.0f, &cloth, 0.7f}, {0.14f, &tick, 0.6f}}), -4.0f);
}

Signal weaponSwitch(Rng& rng) {
    const Signal cloth = whoosh(rng, 0.25f, 300.0f, 1000.0f, 0.8f);
    const Signal clack = click(rng, 1500.0f, 0.015f, 0.7f);
    const Signal clack2 = click(rng, 1900.0f, 0.01f, 0.5f);
    return finish(sequence({{0.0f, &cloth, 0.6f}, {0.18f, &clack, 1.0f}, {0.26f, &clack2, 0.6f}}));
}

Signal pickupWeapon(Rng& rng) {
    const Signal clack = click(rng, 1400.0f, 0.02f, 0.7f);
    // Used straight from chord, without its own finish, so the trim, fade and peak are applied
    // once to the whole mix.
    const Signal ding = chord({76, 83}, 0.07f, 0.4f, Wave::Triangle, 0.1f);
    return finish(sequence({{0.0f, &clack, 0.8f}, {0.05f, &ding, 0.7f}}), -2.0f);
}

} // namespace

// Each entry pairs a name and a description with a recipe. The flag is false throughout, since
// these are one-shots that end in finish. Recipes taking just an Rng are listed by name; the rest
// are wrapped in lambdas that fix their parameters.
std::vector<EffectRecipe> interfaceEffects() {
    return {
        {"click_0", "plain button", false, [](Rng& r) { return uiClick(r, 2400.0f, 0.4f); }},
        {"click_1", "environment choice", false, [](Rng& r) { return uiClick(r, 1500.0f, 0.8f); }},
        {"click_2", "level, difficulty, shop arrows", false,
         [](Rng& r) { return uiClick(r, 3000.0f, 0.5f); }},
        {"click_3", "list opens", false, [](Rng&) { return twoTone(660.0f, 990.0f, 0.06f); }},
        {"click_4", "list closes", false, [](Rng&) { return twoTone(990.0f, 660.0f, 0.06f); }},
        {"ui_back", "back button", false,
         [](Rng&) { return twoTone(880.0f, 587.3f, 0.07f, Wave::Triangle); }},
        {"ui_forward", "forward button", false,
         [](Rng&) { return twoTone(587.3f, 880.0f, 0.07f, Wave::Triangle); }},
        {"ui_yes", "confirm", false,
         [](Rng&) {
             // A rising major triad, C5, E5 and G5, entering 50 ms apart.
             return finish(chord({72, 76, 79}, 0.05f, 0.35f, Wave::Triangle, 0.1f), -3.0f);
         }},
        {"ui_no", "refuse or not enough coins", false,
         [](Rng&) { return twoTone(220.0f, 185.0f, 0.1f, Wave::Square); }},
        {"ui_normal", "soft button", false, [](Rng& r) { return uiClick(r, 1800.0f, 0.6f); }},
        {"ui_add_coin", "get-coins button", false,
         [](Rng&) {
             // A square wave sounds louder than a sine or triangle at the same peak, so its peak
             // is set lower, at -5 dB.
             return finish(chord({84, 91}, 0.05f, 0.3f, Wave::Square, 0.08f), -5.0f);
         }},
        {"ui_store", "store button", false,
         [](Rng&) {
             return finish(chord({79, 83, 86, 91}, 0.04f, 0.45f, Wave::Triangle, 0.12f), -3.0f);
         }},
        {"ui_level_click", "level button", false, [](Rng& r) { return uiClick(r, 2700.0f, 0.7f); }},
        {"ui_env_click", "environment button", false, [](Rng& r) { return uiClick(r, 1300.0f, 0.9f); }},
        {"ui_pause", "pause", false, [](Rng&) { return twoTone(784.0f, 523.3f, 0.08f); }},
        {"ui_ok_appear", "button pops up", false,
         [](Rng&) { return finish(blip(Wave::Sine, 400.0f, 900.0f, 0.12f, 0.05f), -3.0f); }},
        {"ui_toggle", "auto-fire toggle", false,
         [](Rng& r) { return finish(click(r, 1600.0f, 0.012f, 0.8f), -3.0f); }},
        {"ui_dialogue", "dialogue box appears", false,
         [](Rng&) { return finish(blip(Wave::Triangle, 600.0f, 1200.0f, 0.15f, 0.06f), -4.0f); }},
        {"ui_inventory", "inventory opens", false, [](Rng& r) { return windowAppear(r, 400.0f, 1400.0f); }},
        {"ui_row_step", "inventory row step", false, [](Rng& r) { return uiClick(r, 2000.0f, 0.3f); }},
        {"ui_column_step", "inventory column step", false, [](Rng& r) { return uiClick(r, 2600.0f, 0.3f); }},
        {"ui_highlight", "upgrade card highlight", false,
         [](Rng&) { return finish(bell(1760.0f, 0.45f, 0.12f, 0.5f), -4.0f); }},
        {"ui_upgrade_arrow", "upgrade arrow", false,
         [](Rng&) { return finish(blip(Wave::Sine, 1000.0f, 1500.0f, 0.1f, 0.04f), -4.0f); }},
        {"window_appear_0", "screen change", false, [](Rng& r) { return windowAppear(r, 300.0f, 1600.0f); }},
        {"window_appear_1", "screen change", false, [](Rng& r) { return windowAppear(r, 500.0f, 2200.0f); }},
        {"window_appear_2", "screen change", false, [](Rng& r) { return windowAppear(r, 1800.0f, 500.0f); }},
        {"whoosh", "generic fast movement", false,
         [](Rng& r) { return finish(whoosh(r, 0.45f, 400.0f, 1800.0f), -2.0f); }},
        {"coin", "coin counted", false, coin},
        {"coin_burst", "shower of coins", false, coinBurst},
        {"star", "star earned", false, star},
        {"typing", "one typed letter", false, typing},
        {"timer_tick", "clock tick in the last seconds", false, timerTick},
        {"countdown_beep", "start countdown 3, 2, 1", false,
         [](Rng&) { return finish(blip(Wave::Sine, 880.0f, 880.0f, 0.2f, 0.08f), -2.0f); }},
        {"countdown_go", "start countdown go", false,
         [](Rng&) {
             // Zero spacing starts all three notes together, each lasting the full 0.6 s, which
             // sets this apart from the arpeggios elsewhere in the table.
             return finish(chord({81, 88, 93}, 0.0f, 0.6f, Wave::Triangle, 0.2f), -2.0f);
         }},
        {"stamp", "result stamp", false, stamp},
        {"slam", "result slam", false, slam},
        {"iron_sight", "aim down sights", false, ironSight},
        {"weapon_switch", "weapon changed", false, weaponSwitch},
        {"pickup_weapon", "weapon picked up", false, pickupWeapon},
        {"pickup_item", "ammo, grenade or health picked up", false,
         [](Rng&) {
             return finish(chord({79, 84, 88}, 0.05f, 0.4f, Wave::Sine, 0.1f), -3.0f);
         }},
        {"reward_claim", "daily reward claimed", false,
         [](Rng&) {
             // The longest run in the table: the fifth note enters at 4 * 0.07 = 0.28 s and still
             // has 0.62 s to ring.
             return finish(chord({72, 76, 79, 84, 88}, 0.07f, 0.9f, Wave::Triangle, 0.2f), -2.0f);
         }},
    };
}

} // namespace sfxgen
