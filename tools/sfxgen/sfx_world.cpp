// Sounds of the world and the bodies in it: steps and movement loops, impacts, the helicopter,
// the bomb, the side-on physics mode's hits and breaks.
#include "catalog.h"
#include "sfx_parts.h"

#include <cmath>

namespace sfxgen {
namespace {

// Sample rate handed to the noise, tone, filter and envelope calls below. Layers built with
// different rates would not line up in one buffer, so the generators here share this one.
constexpr int R = kSfxRate;

Signal step(Rng& rng, float weight) {
    const float hz = rng.range(160.0f, 220.0f);
    Signal heel = thud(rng, hz, 0.03f + 0.02f * weight, 0.35f);
    Signal scuff = whiteNoise(rng, 0.09f, R);
    filter(scuff, R, Filter::BandPass, rng.range(2500.0f, 4000.0f), 1.0f);
    // Levelled after the filter, since the band-pass passes a different amount of noise for each
    // centre frequency drawn; the 0.2 mix gain below then means the same for every step.
    normalize(scuff, 0.0f);
    applyDecay(scuff, R, 0.01f, 0.025f);
    // sequence receives addresses, so each layer must be a named local that stays alive until the
    // call returns.
    return sequence({{0.0f, &heel, 1.0f}, {0.035f, &scuff, 0.2f}});
}

// Gain is used twice: as the mix gain of the steps and to derive the final level. With 1.0 the
// level is -1, with 0.8 it is -2.2 and with 0.5 it is -4, so crouching ends up quieter than
// running.
Signal stepLoop(Rng& rng, float period, float weight, float gain) {
    // Two steps per loop; left and right differ a little.
    const Signal a = step(rng, weight);
    const Signal b = step(rng, weight);
    // The second step sits at half the period, which keeps the gait even across the loop point.
    // For period 0.62 the steps fall at 0 and 0.31, in a 0.92 s buffer whose last 0.3 s is room
    // for tails beyond the loop length.
    Signal out = sequence({{0.0f, &a, gain}, {period / 2, &b, gain * 0.9f}}, period + 0.3f);
    return finishLoop(std::move(out), period, -1.0f - (1.0f - gain) * 6.0f);
}

Signal ladderLoop(Rng& rng) {
    const Signal rung1 = bell(520.0f, 0.3f, 0.05f, 0.3f);
    const Signal rung2 = bell(490.0f, 0.3f, 0.05f, 0.3f);
    const Signal hand1 = thud(rng, 300.0f, 0.02f, 0.3f);
    const Signal hand2 = thud(rng, 280.0f, 0.02f, 0.3f);
    // Each rung rings together with a hand thud, half a second apart, so the spacing stays equal
    // when the one-second loop repeats. The buffer runs 0.3 s past the loop for the ringing.
    Signal out = sequence(
        {{0.0f, &rung1, 0.5f}, {0.0f, &hand1, 0.8f}, {0.5f, &rung2, 0.5f}, {0.5f, &hand2, 0.8f}}, 1.3f);
    return finishLoop(std::move(out), 1.0f, -3.0f);
}

Signal jump(Rng& rng) {
    const Signal push = step(rng, 1.0f);
    const Signal cloth = whoosh(rng, 0.25f, 300.0f, 900.0f, 0.8f);
    return finish(sequence({{0.0f, &push, 1.0f}, {0.03f, &cloth, 0.5f}}), -3.0f);
}

Signal land(Rng& rng) {
    const Signal heavy = thud(rng, 120.0f, 0.07f, 0.4f);
    const Signal gear1 = click(rng, 1700.0f, 0.01f, 0.4f);
    const Signal gear2 = click(rng, 2100.0f, 0.008f, 0.4f);
    return finish(sequence({{0.0f, &heavy, 1.0f}, {0.05f, &gear1, 0.25f}, {0.09f, &gear2, 0.2f}}));
}

// Rotor: blade slaps at a whole number per second, a turbine whine and a low drone, all whole
// periods in one second so the loop joins cleanly.
Signal helicopterLoop(Rng& rng) {
    // The last slap starts at 11/12 s and is 0.09 s long, so it ends near 1.007 s, just past the
    // loop length; the extra 0.3 s gives it room.
    Signal out(frames(1.3f, R), 0.0f);
    for (int i = 0; i < 12; ++i) {
        // Fresh noise for each slap keeps the blades from sounding identical, while the spacing
        // stays exact.
        Signal slap = whiteNoise(rng, 0.09f, R);
        filter(slap, R, Filter::LowPass, 500.0f, 200.0f, 1.0f);
        normalize(slap, 0.0f);
        applyDecay(slap, R, 0.004f, 0.025f);
        mixInto(out, slap, 1.0f, i / 12.0f, R);
    }
    Signal whine = tone(Wave::Sine, 830.0f, 830.0f, 1.3f, R);
    Signal whine2 = tone(Wave::Sine, 1660.0f, 1660.0f, 1.3f, R);
    // The octave is mixed into whine first, so its 0.3 is relative to the whine and is scaled
    // again by 0.06 below, about 0.018 in the final mix.
    mixInto(whine, whine2, 0.3f);
    Signal drone = tone(Wave::Saw, 48.0f, 48.0f, 1.3f, R);
    filter(drone, R, Filter::LowPass, 200.0f, 0.8f);
    mixInto(out, whine, 0.06f);
    mixInto(out, drone, 0.25f);
    return finishLoop(std::move(out), 1.0f, -2.0f);
}

Signal bombBeep(Rng&) {
    // One beep per second; the game raises the pitch when time runs short.
    Signal beep = tone(Wave::Square, 1500.0f, 1500.0f, 0.14f, R);
    filter(beep, R, Filter::LowPass, 4000.0f, 0.7f);
    applyAdsr(beep, R, 0.003f, 0.02f, 0.8f, 0.02f);
    // The beep takes only the first 0.14 s and the rest is silence, so this buffer needs no tail
    // room and is exactly as long as the loop.
    Signal out(frames(1.0f, R), 0.0f);
    mixInto(out, beep, 1.0f);
    return finishLoop(std::move(out), 1.0f, -3.0f);
}

Signal bombTickLoop(Rng& rng) {
    const Signal t1 = click(rng, 3000.0f, 0.006f, 0.3f);
    const Signal t2 = click(rng, 2600.0f, 0.006f, 0.3f);
    const Signal led = blip(Wave::Sine, 2000.0f, 2000.0f, 0.05f, 0.02f);
    // The two clicks differ in pitch and split the second evenly; the LED blip accompanies only
    // the first.
    Signal out = sequence({{0.0f, &t1, 1.0f}, {0.0f, &led, 0.25f}, {0.5f, &t2, 0.8f}}, 1.0f);
    return finishLoop(std::move(out), 1.0f, -6.0f);
}

Signal bombKeypad(Rng&) {
    static const float kKeys[] = {1209, 1336, 1477, 1336, 1209, 1477};
    Signal out(frames(0.9f, R), 0.0f);
    // The bound must match the number of entries in kKeys. The last press starts at 0.02 + 5 *
    // 0.14 = 0.72 s and ends at 0.80 s, inside the 0.9 s buffer; more keys need a longer one.
    for (int i = 0; i < 6; ++i) {
        Signal key = tone(Wave::Sine, kKeys[i], kKeys[i], 0.08f, R);
        Signal low = tone(Wave::Sine, 770.0f, 770.0f, 0.08f, R); // dual-tone like a real keypad
        mixInto(key, low, 0.8f);
        applyAdsr(key, R, 0.003f, 0.01f, 0.9f, 0.01f);
        mixInto(out, key, 1.0f, 0.02f + i * 0.14f, R);
    }
    return finish(std::move(out), -3.0f);
}

Signal bombDefused(Rng&) {
    Signal down = tone(Wave::Square, 1200.0f, 150.0f, 0.6f, R, 0.4f);
    filter(down, R, Filter::LowPass, 3000.0f, 600.0f, 1.0f);
    applyDecay(down, R, 0.005f, 0.3f);
    const Signal ok1 = blip(Wave::Sine, 880.0f, 880.0f, 0.12f, 0.08f);
    const Signal ok2 = blip(Wave::Sine, 1318.5f, 1318.5f, 0.25f, 0.12f);
    // The first confirming blip enters at 0.6 s, just as the falling sweep ends, so the two do not
    // mask each other.
    return finish(sequence({{0.0f, &down, 0.6f}, {0.6f, &ok1, 1.0f}, {0.75f, &ok2, 1.0f}}), -2.0f);
}

Signal playerDead(Rng& rng) {
    // A heavy hit, then the world drains away: a sinking tone and two heartbeats.
    Signal hit = thud(rng, 90.0f, 0.12f, 0.3f);
    Signal sink = tone(Wave::Saw, 220.0f, 55.0f, 1.6f, R);
    filter(sink, R, Filter::LowPass, 1200.0f, 200.0f, 1.0f);
    applyAdsr(sink, R, 0.05f, 0.3f, 0.7f, 0.8f);
    const Signal beat1 = thud(rng, 60.0f, 0.06f, 0.0f);
    const Signal beat2 = thud(rng, 55.0f, 0.07f, 0.0f);
    // The same two beats are used twice, 0.25 s apart within a pair and 0.9 s from pair to pair,
    // with falling gains so that the second pair fades.
    Signal out = sequence({{0.0f, &hit, 1.0f},
                           {0.05f, &sink, 0.35f},
                           {0.7f, &beat1, 0.8f},
                           {0.95f, &beat2, 0.7f},
                           {1.6f, &beat1, 0.5f},
                           {1.85f, &beat2, 0.4f}},
                          2.2f);
    // Applied to the whole mix so that all layers share one space, and before finish because the
    // reverb changes the level.
    reverb(out, R, 0.8f, 0.5f, 0.2f);
    return finish(std::move(out));
}

Signal laserShot(Rng&) {
    Signal pew = tone(Wave::Square, 2200.0f, 300.0f, 0.22f, R, 0.25f);
    filter(pew, R, Filter::LowPass, 6000.0f, 1500.0f, 1.5f);
    applyDecay(pew, R, 0.001f, 0.07f);
    return finish(std::move(pew), -2.0f);
}

Signal groundHit(Rng& rng) {
    const Signal t = thud(rng, 110.0f, 0.08f, 0.5f);
    Signal dirt = crackle(rng, 0.3f, R, 200.0f);
    filter(dirt, R, Filter::BandPass, 1800.0f, 1.0f);
    applyDecay(dirt, R, 0.005f, 0.06f);
    // Normalised after the decay, unlike the scuff in step, so the 0.3 mix gain acts on the peak
    // that remains once the envelope has cut the random grains.
    normalize(dirt, 0.0f);
    return finish(sequence({{0.0f, &t, 1.0f}, {0.01f, &dirt, 0.3f}}));
}

Signal metalHit(Rng& rng) {
    const Signal ring = bell(640.0f, 0.9f, 0.25f, 0.8f);
    const Signal knock = thud(rng, 300.0f, 0.02f, 0.6f);
    return finish(sequence({{0.0f, &ring, 0.7f}, {0.0f, &knock, 0.8f}}));
}

Signal bodyHit(Rng& rng) {
    const Signal punch = thud(rng, 140.0f, 0.05f, 0.2f);
    Signal squish = whiteNoise(rng, 0.15f, R);
    // The band falls from 900 to 500 over the noise, giving the wet layer a downward movement
    // beneath the punch.
    filter(squish, R, Filter::BandPass, 900.0f, 500.0f, 3.0f);
    normalize(squish, 0.0f);
    applyDecay(squish, R, 0.005f, 0.04f);
    return finish(sequence({{0.0f, &punch, 1.0f}, {0.01f, &squish, 0.5f}}));
}

Signal woodBreak(Rng& rng) {
    Signal out(frames(0.7f, R), 0.0f);
    for (int i = 0; i < 7; ++i) {
        Signal crack = whiteNoise(rng, 0.12f, R);
        filter(crack, R, Filter::BandPass, rng.range(600.0f, 1400.0f), 6.0f);
        normalize(crack, 0.0f);
        applyDecay(crack, R, 0.001f, rng.range(0.01f, 0.03f));
        // The first crack always lands at 0 so the break starts at once; the others scatter
        // between 0.02 and 0.37 s. The latest ends by 0.49 s, within the 0.7 s buffer.
        mixInto(out, crack, rng.range(0.4f, 1.0f), i == 0 ? 0.0f : 0.02f + rng.range(0.0f, 0.35f), R);
    }
    const Signal body = thud(rng, 180.0f, 0.05f, 0.2f);
    mixInto(out, body, 0.7f);
    return finish(std::move(out));
}

Signal smallExplosion(Rng& rng) {
    // The parameters are filled by position, so reordering the fields of that struct would change
    // this sound without a compile error.
    return explosion(rng, {1.1f, 4500, 0.15f, 120, 40, 0.15f, 0.4f, 40, 3.0f, 0.12f});
}

} // namespace

std::vector<EffectRecipe> worldEffects() {
    // The true flag goes with generators that end in finishLoop; change the two together. step_0
    // and step_1 run the same code, so they differ only through the Rng the caller passes in.
    return {
        {"step_0", "footstep", false, [](Rng& r) { return finish(step(r, 0.5f), -3.0f); }},
        {"step_1", "footstep", false, [](Rng& r) { return finish(step(r, 0.5f), -3.0f); }},
        {"step_2", "footstep", false, [](Rng& r) { return finish(step(r, 0.6f), -3.0f); }},
        {"step_3", "footstep", false, [](Rng& r) { return finish(step(r, 0.4f), -3.0f); }},
        {"walk_loop", "walking", true, [](Rng& r) { return stepLoop(r, 1.0f, 0.5f, 0.8f); }},
        {"run_loop", "running", true, [](Rng& r) { return stepLoop(r, 0.62f, 1.0f, 1.0f); }},
        {"crouch_loop", "crouch walking", true, [](Rng& r) { return stepLoop(r, 1.4f, 0.2f, 0.5f); }},
        {"climb_loop", "ladder climbing", true, ladderLoop},
        {"jump", "jump take-off", false, jump},
        {"land", "landing", false, land},
        {"helicopter_loop", "helicopter rotor", true, helicopterLoop},
        {"bomb_beep_loop", "bomb timer warning beep (raise pitch when short)", true, bombBeep},
        {"bomb_tick_loop", "planted bomb ticking", true, bombTickLoop},
        {"bomb_keypad", "defusing: keypad presses", false, bombKeypad},
        {"bomb_defused", "bomb powered down", false, bombDefused},
        {"player_dead", "player killed stinger", false, playerDead},
        {"laser_shot", "cannon laser shot", false, laserShot},
        {"ground_hit", "body or ball hits the ground", false, groundHit},
        {"metal_hit", "bullet or ball on steel", false, metalHit},
        {"stickman_hit", "figure hit", false, bodyHit},
        {"wood_break", "wood breaking", false, woodBreak},
        {"explosion_small", "small explosive barrel", false, smallExplosion},
    };
}

} // namespace sfxgen
