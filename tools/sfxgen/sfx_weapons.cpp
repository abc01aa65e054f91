// Weapon sounds: shots per weapon family, handling (ready, reload, empty), melee, the looping
// chainsaw and flamethrower, grenades and explosions.
#include "catalog.h"
#include "sfx_parts.h"

#include <cmath>
#include <cstddef>

namespace sfxgen {
namespace {

constexpr int R = kSfxRate;

// clang-format off
//                                 length  crack: Hz  decay  gain  body: Hz decay gain  thump: hi lo decay gain
//                                 tail: Hz decay gain  drive  echo: delay gain
constexpr ShotParams kPistol     {0.45,   2600, 0.006,  0.8,   5200, 0.045, 1.0,   230, 75,  0.04,  0.7,
                                  1800, 0.12, 0.25,  2.0};
// Heavier than the pistol in each layer: lower corners and longer decays. The unsuffixed literals
// are allowed in these braces because they are constants that fit a float; a runtime double here
// would be a narrowing error.
constexpr ShotParams kRevolver   {0.65,   2000, 0.008,  0.9,   4200, 0.075, 1.0,   170, 55,  0.06,  0.9,
                                  1400, 0.2,  0.3,   2.6};
constexpr ShotParams kRifle      {0.7,    2300, 0.007,  1.0,   4600, 0.08,  1.0,   150, 50,  0.06,  0.9,
                                  1500, 0.25, 0.35,  3.0};
// Sits between the rifle and the sub-machine guns: brighter and shorter than kRifle, with the
// thump pitched a little higher.
constexpr ShotParams kAssault    {0.6,    2900, 0.006,  1.0,   5600, 0.065, 1.0,   175, 58,  0.05,  0.8,
                                  1700, 0.2,  0.3,   3.0};
constexpr ShotParams kBattleRifle{0.8,    1900, 0.009,  1.0,   3800, 0.1,   1.1,   130, 45,  0.07,  1.0,
                                  1300, 0.3,  0.35,  3.2};
// Short decays matter as much as the short length: the body's 0.035 s time constant runs more than
// eight times within 0.3 s, so the shot is over before the buffer ends.
constexpr ShotParams kSmg        {0.3,    3300, 0.004,  0.8,   6200, 0.035, 0.9,   260, 95,  0.03,  0.5,
                                  2200, 0.09, 0.2,   2.2};
constexpr ShotParams kCompactSmg {0.25,   3800, 0.0035, 0.8,   7000, 0.028, 0.9,   300, 110, 0.025, 0.45,
                                  2500, 0.07, 0.18,  2.0};
// Gains above 1 are fine here because gunshot normalises the mix before driving it, so only their
// ratios count. Body and thump at 1.2 outweigh the 0.9 crack.
constexpr ShotParams kShotgun    {0.95,   1500, 0.01,   0.9,   3000, 0.14,  1.2,   110, 40,  0.09,  1.2,
                                  1000, 0.35, 0.45,  3.5};
// The only preset that fills the last two fields, an echo 0.3 s later at gain 0.35. The others
// leave echoGain at its default 0, so gunshot skips the echo.
constexpr ShotParams kSniper     {1.5,    2000, 0.01,   1.2,   4000, 0.12,  1.1,   120, 38,  0.09,  1.2,
                                  1200, 0.5,  0.5,   3.5,  0.3, 0.35};
constexpr ShotParams kHeavyMg    {0.5,    1800, 0.008,  1.0,   3500, 0.09,  1.1,   130, 45,  0.07,  1.1,
                                  1300, 0.22, 0.35,  3.5};
// The shortest preset. The thump's window is 0.025 * 6 = 0.15 s, inside the 0.22 s length, so
// successive shots blur together less.
constexpr ShotParams kMinigun    {0.22,   3000, 0.004,  0.9,   5000, 0.03,  1.0,   200, 80,  0.025, 0.7,
                                  2000, 0.06, 0.2,   2.5};
// clang-format on

Signal rocketLaunch(Rng& rng) {
    // Already trimmed and peaked at -1 dB, because gunshot ends in finish. It serves here as one
    // more layer, and the finish below sets the level of the whole.
    const Signal pop = gunshot(
        rng, {0.3f, 1500, 0.008f, 0.8f, 2500, 0.05f, 1.0f, 140, 60, 0.05f, 1.0f, 900, 0.1f, 0.2f, 2.0f});
    // The whoosh envelope crests at about 37% of its length, so the hiss peaks some 0.4 s after it
    // starts, well behind the pop, and reads as the rocket leaving.
    Signal hiss = whoosh(rng, 1.1f, 500.0f, 2800.0f, 1.2f);
    Signal rumble = whiteNoise(rng, 1.1f, R);
    filter(rumble, R, Filter::LowPass, 300.0f, 150.0f, 0.8f);
    normalize(rumble, 0.0f);
    applyDecay(rumble, R, 0.05f, 0.4f);
    return finish(sequence({{0.0f, &pop, 0.9f}, {0.03f, &hiss, 0.8f}, {0.03f, &rumble, 0.5f}}));
}

Signal grenadeLauncher(Rng& rng) {
    // The fall from 190 to 70 Hz under a 0.09 s decay gives the hollow thump; the band-passed pop
    // on top marks its start.
    Signal thoonk = tone(Wave::Sine, 190.0f, 70.0f, 0.4f, R);
    applyDecay(thoonk, R, 0.001f, 0.09f);
    Signal pop = whiteNoise(rng, 0.2f, R);
    filter(pop, R, Filter::BandPass, 700.0f, 400.0f, 1.5f);
    normalize(pop, 0.0f);
    applyDecay(pop, R, 0.001f, 0.04f);
    const Signal clack = click(rng, 1800.0f, 0.01f);
    Signal out = sequence({{0.0f, &thoonk, 1.0f}, {0.0f, &pop, 0.6f}, {0.16f, &clack, 0.4f}}, 0.5f);
    // There is no normalise before this drive, so the gains in the sequence above also decide how
    // hard the mix is distorted.
    drive(out, 1.5f);
    return finish(std::move(out));
}

Signal blaster(Rng& rng) {
    Signal zap = tone(Wave::Square, 1500.0f, 200.0f, 0.35f, R, 0.3f);
    // The low-pass closes from 5000 to 900 Hz while the pitch drops from 1500 to 200 Hz, so the
    // sound darkens as it falls. Tremolo at 90 Hz is too fast to hear as a wobble and adds
    // roughness instead.
    filter(zap, R, Filter::LowPass, 5000.0f, 900.0f, 2.0f);
    tremolo(zap, R, 90.0f, 0.6f);
    applyDecay(zap, R, 0.001f, 0.1f);
    Signal sub = tone(Wave::Sine, 300.0f, 80.0f, 0.35f, R);
    applyDecay(sub, R, 0.001f, 0.08f);
    Signal fizz = whiteNoise(rng, 0.1f, R);
    filter(fizz, R, Filter::HighPass, 4000.0f, 0.7f);
    applyDecay(fizz, R, 0.0005f, 0.02f);
    Signal out = sequence({{0.0f, &zap, 0.8f}, {0.0f, &sub, 0.7f}, {0.0f, &fizz, 0.4f}}, 0.4f);
    // Applied to the finished mix, so tone, sub and fizz repeat together 70 ms later.
    echo(out, R, 0.07f, 0.3f, 0.3f);
    return finish(std::move(out));
}

Signal bigEnergyGun(Rng& rng) {
    Signal charge = tone(Wave::Saw, 200.0f, 900.0f, 0.25f, R);
    filter(charge, R, Filter::LowPass, 1200.0f, 4000.0f, 3.0f);
    // The fade covers 0.2 of the 0.25 s, so the charge swells nearly until the blast enters at
    // 0.22 s and overlaps its last 30 ms.
    fadeIn(charge, R, 0.2f);
    Signal blast = tone(Wave::Saw, 110.0f, 35.0f, 0.8f, R);
    // A slightly detuned copy: 111.5 against 110 Hz beats at 1.5 Hz, slowing to 0.5 Hz as both
    // fall, and faster in the overtones. They are mixed before the filter and decay, so both share
    // one shape.
    Signal blast2 = tone(Wave::Saw, 111.5f, 35.5f, 0.8f, R);
    mixInto(blast, blast2, 1.0f);
    filter(blast, R, Filter::LowPass, 3000.0f, 200.0f, 1.5f);
    applyDecay(blast, R, 0.002f, 0.25f);
    Signal noise = whiteNoise(rng, 0.8f, R);
    filter(noise, R, Filter::LowPass, 5000.0f, 300.0f, 0.7f);
    applyDecay(noise, R, 0.002f, 0.15f);
    Signal out = sequence({{0.0f, &charge, 0.5f}, {0.22f, &blast, 0.9f}, {0.22f, &noise, 0.6f}}, 1.0f);
    drive(out, 2.0f);
    // The reverb follows the drive so that its tail stays smooth.
    reverb(out, R, 0.7f, 0.4f, 0.2f);
    return finish(std::move(out));
}

Signal bowShot(Rng& rng) {
    // The damping is gentle: 98 passes a second at 0.996 lose only about a third of the level
    // through damping in one second. The short twang therefore comes from the 0.12 s decay two
    // lines down.
    Signal twang = pluck(rng, 98.0f, 0.45f, 0.996f);
    // Softens the start, where the string is still raw noise that the averaging in pluck hasn't
    // smoothed yet.
    filter(twang, R, Filter::LowPass, 2500.0f, 0.7f);
    applyDecay(twang, R, 0.001f, 0.12f);
    const Signal air = whoosh(rng, 0.3f, 1500.0f, 700.0f, 1.2f);
    return finish(sequence({{0.0f, &twang, 1.0f}, {0.02f, &air, 0.5f}}));
}

Signal meleeSwish(Rng& rng) {
    Signal a = whoosh(rng, 0.28f, 500.0f, 2600.0f, 2.0f);
    return finish(std::move(a));
}

// Two-stroke engine: a buzzing saw at the firing rate with its load wobble, plus chain hiss.
Signal chainsawEngine(Rng& rng, float seconds, float rpmStart, float rpmEnd) {
    // Despite their names, rpmStart and rpmEnd go straight to tone as frequencies in hertz. Equal
    // values give a steady engine, different ones a rev. The result is left unfinished because the
    // loop and the one-shot need different endings.
    Signal engine = tone(Wave::Saw, rpmStart, rpmEnd, seconds, R);
    // Slightly off the octave, so this voice drifts against the saw's own overtones instead of
    // locking to them.
    Signal second = tone(Wave::Square, rpmStart * 2.01f, rpmEnd * 2.01f, seconds, R, 0.3f);
    mixInto(engine, second, 0.4f);
    filter(engine, R, Filter::LowPass, 2200.0f, 0.9f);
    // Boosts a body resonance around 700 Hz. Both ends of the glide are the same, so it stays put
    // while the engine's pitch moves.
    filter(engine, R, Filter::Peak, 700.0f, 700.0f, 1.5f, 8.0f);
    tremolo(engine, R, 9.0f, 0.25f);
    Signal chain = whiteNoise(rng, seconds, R);
    filter(chain, R, Filter::BandPass, 3500.0f, 1.0f);
    normalize(chain, 0.0f);
    // The chain flutters at 23 Hz and the engine at 9 Hz, so the two don't pulse in step. Both are
    // whole numbers, giving whole tremolo cycles in a one-second loop.
    tremolo(chain, R, 23.0f, 0.5f);
    Signal out = sequence({{0.0f, &engine, 0.8f}, {0.0f, &chain, 0.25f}}, seconds);
    drive(out, 2.5f);
    return out;
}

// Keeps the last `seconds`: the filters have settled by then, so the end meets the start.
Signal settled(Signal s, float seconds) {
    // Needs a signal at least `seconds` long, or the end of the erased range would fall before the
    // start. From 2 s, or 44100 samples, keeping 1 s erases the first 22050.
    s.erase(s.begin(), s.end() - static_cast<std::ptrdiff_t>(frames(seconds, R)));
    return s;
}

Signal chainsawLoop(Rng& rng) {
    // Whole-number frequencies, so one second holds whole cycles and the loop point falls on one.
    return finishLoop(settled(chainsawEngine(rng, 2.0f, 95.0f, 95.0f), 1.0f), 1.0f, -2.0f);
}

Signal chainsawRev(Rng& rng) {
    // One octave up in a second, from 55 to 110 Hz. The short fade-in hides the abrupt start of an
    // engine already at full level.
    Signal s = chainsawEngine(rng, 1.0f, 55.0f, 110.0f);
    fadeIn(s, R, 0.05f);
    return finish(std::move(s));
}

// Shared by the loop and the burst. Roar, hiss and pops are each normalised after filtering,
// because the filters leave them at very different levels and the gains below would otherwise mean
// little.
Signal flameRoar(Rng& rng, float seconds) {
    Signal roar = whiteNoise(rng, seconds, R);
    filter(roar, R, Filter::LowPass, 900.0f, 0.7f);
    normalize(roar, 0.0f);
    Signal hiss = whiteNoise(rng, seconds, R);
    filter(hiss, R, Filter::BandPass, 2500.0f, 0.8f);
    normalize(hiss, 0.0f);
    tremolo(hiss, R, 7.0f, 0.4f);
    // About 60 impulses a second, the same measure as the debris of an explosion; the band-pass
    // then turns the bare spikes into short pops.
    Signal pops = crackle(rng, seconds, R, 60.0f);
    filter(pops, R, Filter::BandPass, 1800.0f, 1.0f);
    normalize(pops, 0.0f);
    Signal out = sequence({{0.0f, &roar, 0.9f}, {0.0f, &hiss, 0.35f}, {0.0f, &pops, 0.3f}}, seconds);
    drive(out, 1.5f);
    return out;
}

Signal flameLoop(Rng& rng) {
    // Renders two seconds and keeps the second one. The length given to settled and the one given
    // to finishLoop must match.
    return finishLoop(settled(flameRoar(rng, 2.0f), 1.0f), 1.0f, -2.0f);
}

Signal flameBurst(Rng& rng) {
    Signal s = flameRoar(rng, 0.9f);
    fadeIn(s, R, 0.06f);
    // With 0.06 s in and 0.4 s out, the 0.9 s burst holds full level for 0.44 s.
    fadeOut(s, R, 0.4f);
    return finish(std::move(s));
}

// --- handling ---

Signal dryFire(Rng& rng) {
    return finish(click(rng, 2400.0f, 0.012f, 0.6f));
}

// Ready sounds per family, three takes each: the mechanism sound shifted a little in pitch and time.
Signal readySound(Rng& rng, float baseHz, float slideSeconds, float weight) {
    // One draw moves the pull, lock and thud together by up to 12%, so the mechanism keeps its
    // internal tuning from take to take. The cloth stays at its own pitch.
    const float shift = rng.range(0.88f, 1.12f);
    const Signal cloth = whoosh(rng, 0.2f, 400.0f, 1200.0f, 0.8f);
    // The slide varies by 10% but the lock's time does not. With slideSeconds 0.1, the click that
    // ends the slide falls between about 0.163 and 0.181 s, still ahead of the lock at 0.2 s.
    const Signal pull =
        slide(rng, slideSeconds * rng.range(0.9f, 1.1f), baseHz * shift, baseHz * 1.6f * shift);
    const Signal lock = click(rng, baseHz * 0.8f * shift, 0.015f, 0.7f);
    const Signal body = thud(rng, 180.0f * shift, 0.03f, 0.1f);
    return finish(sequence({{0.0f, &cloth, 0.3f},
                            {0.08f, &pull, 0.7f},
                            {0.1f + slideSeconds, &lock, 1.0f},
                            {0.1f + slideSeconds, &body, weight}}));
}

// outAt, inAt and rackAt are seconds from the start of the effect, not gaps between steps, and
// nothing here checks their order. The drop follows outAt by 50 ms, while the click and thud of
// the insert share inAt to sound like one event.
Signal magazineReload(Rng& rng, float baseHz, float outAt, float inAt, float rackAt, float length) {
    const Signal out = click(rng, baseHz, 0.02f, 0.4f);
    const Signal drop = thud(rng, 250.0f, 0.03f, 0.1f);
    const Signal in1 = click(rng, baseHz * 0.8f, 0.025f, 0.6f);
    const Signal in2 = thud(rng, 200.0f, 0.035f, 0.2f);
    // The rack lasts about 0.16 s including the click at its end, so length should leave that much
    // after rackAt. The pistol's 0.8 s start ends near 0.96 of 1.0 s; finish trims the silence
    // that remains.
    const Signal rack = slide(rng, 0.12f, baseHz * 0.9f, baseHz * 1.5f);
    return finish(sequence({{outAt, &out, 0.8f},
                            {outAt + 0.05f, &drop, 0.4f},
                            {inAt, &in1, 1.0f},
                            {inAt, &in2, 0.6f},
                            {rackAt, &rack, 0.9f}},
                           length));
}

Signal shotgunReload(Rng& rng) {
    // Filled completely before the sequence below takes addresses of its elements. A push_back
    // after that could move the signals and leave the pointers dangling.
    std::vector<Signal> shells;
    for (int i = 0; i < 3; ++i)
        shells.push_back(click(rng, 1500.0f * rng.range(0.95f, 1.05f), 0.02f, 0.5f));
    const Signal pumpBack = slide(rng, 0.1f, 900.0f, 1300.0f);
    // Shorter than the back stroke and falling in pitch where that one rises, which lets the ear
    // tell the two directions apart.
    const Signal pumpFwd = slide(rng, 0.08f, 1300.0f, 1000.0f);
    return finish(sequence({{0.1f, &shells[0], 0.9f},
                            {0.38f, &shells[1], 0.9f},
                            {0.66f, &shells[2], 0.9f},
                            {0.95f, &pumpBack, 1.0f},
                            {1.1f, &pumpFwd, 1.0f}},
                           1.3f));
}

Signal boltReload(Rng& rng) {
    const Signal lift = click(rng, 1900.0f, 0.015f);
    const Signal back = slide(rng, 0.14f, 1100.0f, 1700.0f);
    const Signal mag = click(rng, 1400.0f, 0.025f, 0.6f);
    // Mirrors the back stroke with a falling glide. Its own end click comes at about 0.96 s, just
    // before the separate lock at 1.0 s, so the bolt closes with a double tick.
    const Signal fwd = slide(rng, 0.12f, 1700.0f, 1200.0f);
    const Signal lock = click(rng, 1600.0f, 0.02f, 0.8f);
    return finish(sequence({{0.05f, &lift, 0.7f},
                            {0.12f, &back, 0.9f},
                            {0.5f, &mag, 1.0f},
                            {0.85f, &fwd, 0.9f},
                            {1.0f, &lock, 1.0f}},
                           1.2f));
}

Signal launcherReload(Rng& rng) {
    const Signal slideIn = whoosh(rng, 0.35f, 300.0f, 900.0f, 1.0f);
    const Signal clunk = thud(rng, 140.0f, 0.06f, 0.3f);
    const Signal latch = click(rng, 1200.0f, 0.03f, 0.7f);
    // The clunk falls at 0.45 s, exactly when the 0.35 s slide that began at 0.1 s runs out, as if
    // the round had hit its stop.
    return finish(sequence({{0.1f, &slideIn, 0.6f}, {0.45f, &clunk, 1.0f}, {0.6f, &latch, 0.8f}}, 1.0f));
}

Signal grenadeThrow(Rng& rng) {
    const Signal pin = bell(2400.0f, 0.25f, 0.08f, 0.6f);
    const Signal arm = whoosh(rng, 0.3f, 600.0f, 1800.0f, 1.5f);
    // The pin is still ringing when the arm swings at 0.12 s, so the two read as one motion.
    return finish(sequence({{0.0f, &pin, 0.4f}, {0.12f, &arm, 1.0f}}));
}

// Larger sizes last longer, decay more slowly and start the sub lower. Size 0.5 gives 1.9 s, a
// 0.325 s blast decay and an 85 Hz start; size 1.0 gives 2.2 s, 0.4 s and 80 Hz. Debris, drive and
// room stay the same.
Signal explosionVariant(Rng& rng, float size) {
    return explosion(rng, {1.6f + size * 0.6f, 3500.0f, 0.25f + size * 0.15f, 90.0f - size * 10, 30.0f,
                           0.3f + size * 0.1f, 0.7f + size * 0.3f, 35.0f, 3.0f, 0.22f});
}

} // namespace

// The flag is true just for flamethrower_loop and chainsaw_loop, the two recipes that end in
// finishLoop. A new looping recipe needs both, since finish would trim and fade its end.
std::vector<EffectRecipe> weaponEffects() {
    return {
        {"fire_pistol", "pistol shot", false, [](Rng& r) { return gunshot(r, kPistol); }},
        {"fire_revolver", "heavy pistol shot", false, [](Rng& r) { return gunshot(r, kRevolver); }},
        {"fire_rifle", "carbine shot", false, [](Rng& r) { return gunshot(r, kRifle); }},
        {"fire_assault_rifle", "assault rifle shot", false, [](Rng& r) { return gunshot(r, kAssault); }},
        {"fire_battle_rifle", "battle rifle shot", false, [](Rng& r) { return gunshot(r, kBattleRifle); }},
        {"fire_smg", "sub-machine gun shot", false, [](Rng& r) { return gunshot(r, kSmg); }},
        {"fire_smg_compact", "compact sub-machine gun shot", false,
         [](Rng& r) { return gunshot(r, kCompactSmg); }},
        {"fire_shotgun", "shotgun blast", false, [](Rng& r) { return gunshot(r, kShotgun); }},
        {"fire_sniper", "sniper rifle shot with echo", false, [](Rng& r) { return gunshot(r, kSniper); }},
        {"fire_heavy_mg", "heavy machine gun shot", false, [](Rng& r) { return gunshot(r, kHeavyMg); }},
        {"fire_minigun", "minigun shot (fast repeat)", false, [](Rng& r) { return gunshot(r, kMinigun); }},
        {"fire_rocket", "rocket launch", false, rocketLaunch},
        {"fire_grenade_launcher", "grenade launcher thump", false, grenadeLauncher},
        {"fire_blaster", "energy blaster shot", false, blaster},
        {"fire_big_energy", "big energy gun blast", false, bigEnergyGun},
        {"fire_bow", "bow release", false, bowShot},
        {"flamethrower_burst", "flamethrower burst (one-shot)", false, flameBurst},
        {"flamethrower_loop", "flamethrower while firing", true, flameLoop},
        {"chainsaw_rev", "chainsaw rev (one-shot)", false, chainsawRev},
        {"chainsaw_loop", "chainsaw running", true, chainsawLoop},
        {"melee_swish", "knife, bat or empty-gun bash swing", false, meleeSwish},
        {"dry_fire", "trigger on an empty magazine", false, dryFire},
        {"ready_pistol_0", "pistol drawn", false, [](Rng& r) { return readySound(r, 1700, 0.09f, 0.3f); }},
        {"ready_pistol_1", "pistol drawn", false, [](Rng& r) { return readySound(r, 1800, 0.08f, 0.3f); }},
        {"ready_pistol_2", "pistol drawn", false, [](Rng& r) { return readySound(r, 1600, 0.1f, 0.35f); }},
        {"ready_rifle_0", "rifle drawn", false, [](Rng& r) { return readySound(r, 1300, 0.13f, 0.5f); }},
        {"ready_rifle_1", "rifle drawn", false, [](Rng& r) { return readySound(r, 1250, 0.14f, 0.5f); }},
        {"ready_rifle_2", "rifle drawn", false, [](Rng& r) { return readySound(r, 1400, 0.12f, 0.55f); }},
        {"ready_smg_0", "sub-machine gun drawn", false,
         [](Rng& r) { return readySound(r, 1600, 0.1f, 0.4f); }},
        {"ready_smg_1", "sub-machine gun drawn", false,
         [](Rng& r) { return readySound(r, 1700, 0.09f, 0.4f); }},
        {"ready_smg_2", "sub-machine gun drawn", false,
         [](Rng& r) { return readySound(r, 1500, 0.11f, 0.45f); }},
        {"ready_shotgun_0", "shotgun pumped", false, [](Rng& r) { return readySound(r, 1000, 0.16f, 0.7f); }},
        {"ready_shotgun_1", "shotgun pumped", false, [](Rng& r) { return readySound(r, 950, 0.17f, 0.7f); }},
        {"ready_shotgun_2", "shotgun pumped", false,
         [](Rng& r) { return readySound(r, 1050, 0.15f, 0.75f); }},
        {"ready_sniper_0", "sniper bolt worked", false,
         [](Rng& r) { return readySound(r, 1200, 0.18f, 0.5f); }},
        {"ready_sniper_1", "sniper bolt worked", false,
         [](Rng& r) { return readySound(r, 1150, 0.2f, 0.5f); }},
        {"ready_sniper_2", "sniper bolt worked", false,
         [](Rng& r) { return readySound(r, 1250, 0.17f, 0.55f); }},
        {"ready_launcher_0", "launcher shouldered", false,
         [](Rng& r) { return readySound(r, 800, 0.2f, 0.9f); }},
        {"ready_launcher_1", "launcher shouldered", false,
         [](Rng& r) { return readySound(r, 750, 0.22f, 0.9f); }},
        {"ready_launcher_2", "launcher shouldered", false,
         [](Rng& r) { return readySound(r, 850, 0.19f, 0.95f); }},
        {"reload_pistol", "pistol reload", false,
         [](Rng& r) { return magazineReload(r, 1800, 0.1f, 0.55f, 0.8f, 1.0f); }},
        {"reload_rifle", "rifle reload", false,
         [](Rng& r) { return magazineReload(r, 1400, 0.15f, 0.8f, 1.2f, 1.45f); }},
        {"reload_smg", "sub-machine gun reload", false,
         [](Rng& r) { return magazineReload(r, 1650, 0.1f, 0.6f, 0.95f, 1.15f); }},
        {"reload_shotgun", "shotgun shells and pump", false, shotgunReload},
        {"reload_sniper", "sniper bolt and magazine", false, boltReload},
        {"reload_launcher", "launcher reload", false, launcherReload},
        {"grenade_throw", "grenade pin and throw", false, grenadeThrow},
        {"explosion_0", "explosion", false, [](Rng& r) { return explosionVariant(r, 0.5f); }},
        {"explosion_1", "explosion", false, [](Rng& r) { return explosionVariant(r, 0.8f); }},
        {"explosion_2", "explosion", false, [](Rng& r) { return explosionVariant(r, 1.0f); }},
        {"explosion_mine", "mine blast (sharp)", false,
         [](Rng& r) {
             // Sharper than the explosionVariant blasts: the low-pass opens at 5000 instead of
             // 3500 Hz, the blast decays in 0.18 s, and the debris is denser.
             return explosion(r, {1.5f, 5000, 0.18f, 110, 35, 0.25f, 0.6f, 50, 3.5f, 0.18f});
         }},
        {"explosion_large", "helicopter crash or big blast", false,
         [](Rng& r) {
             // The sub's six time constants would take 0.5 * 6 = 3.0 s, so explosion caps it at
             // the 2.6 s length.
             return explosion(r, {2.6f, 3000, 0.45f, 70, 25, 0.5f, 1.1f, 60, 3.0f, 0.3f});
         }},
    };
}

} // namespace sfxgen
