/*
 * Writes small animation clips as JSON text and hands them to the engine's own clip parser. ensure
 * checks the name, curvesFor picks the movement for the kind, and curve turns each key list into
 * one track, scaling its times to the wanted length.
 */
#include "game/player/weapons/weapon_clips.h"

#include "engine/core/log.h"

#include <cstdio>
#include <string>

namespace game::weaponclips {

namespace {

// Keys as "[t, [x, y, z]]" pairs, times as fractions of the length.
struct Key {
    // 0 is the start of the clip and 1 its end: a key at 0.25 in a 2 second clip lands at 0.5
    // seconds.
    float at;
    float x, y, z;
};

std::string curve(const char* target, std::initializer_list<Key> keys, float length) {
    std::string out = std::string("{\"target\": \"Model:") + target + "\", \"keys\": [";
    bool first = true;
    for (const Key& k : keys) {
        // A separator goes before each key but the first, because JSON allows no trailing comma.
        char buf[96];
        std::snprintf(buf, sizeof buf, "%s[%.4f, [%.4f, %.4f, %.4f]]", first ? "" : ", ", k.at * length, k.x,
                      k.y, k.z);
        out += buf;
        first = false;
    }
    return out + "]}";
}

std::string curvesFor(Kind kind, float len) {
    switch (kind) {
    case Kind::Fire:
        return curve("localPosition", {{0, 0, 0, -0.04f}, {1, 0, 0, 0}}, len) + ", " +
               curve("localRotation", {{0, -5, 0, 0}, {1, 0, 0, 0}}, len);
    case Kind::Reload:
        return curve("localPosition",
                     {{0, 0, 0, 0}, {0.25f, 0, -0.08f, 0}, {0.75f, 0, -0.08f, 0}, {1, 0, 0, 0}}, len) +
               ", " +
               curve("localRotation", {{0, 0, 0, 0}, {0.25f, 25, 0, -20}, {0.75f, 25, 0, -20}, {1, 0, 0, 0}},
                     len);
    case Kind::Ready:
        return curve("localPosition", {{0, 0, -0.25f, 0}, {1, 0, 0, 0}}, len) + ", " +
               curve("localRotation", {{0, 35, 0, 0}, {1, 0, 0, 0}}, len);
    // Ready played backwards: it ends 0.25 lower and tilted by 35, exactly where Ready begins.
    case Kind::Hide:
        return curve("localPosition", {{0, 0, 0, 0}, {1, 0, -0.25f, 0}}, len) + ", " +
               curve("localRotation", {{0, 0, 0, 0}, {1, 35, 0, 0}}, len);
    case Kind::Strike:
        return curve("localPosition", {{0, 0, 0, 0}, {0.3f, -0.05f, 0.05f, 0.25f}, {1, 0, 0, 0}}, len) +
               ", " + curve("localRotation", {{0, 0, 0, 0}, {0.3f, 40, -30, 10}, {1, 0, 0, 0}}, len);
    // Strike mirrored left to right: the sideways offset and the second and third angles change
    // sign, the rest is equal.
    case Kind::StrikeBack:
        return curve("localPosition", {{0, 0, 0, 0}, {0.3f, 0.05f, 0.05f, 0.25f}, {1, 0, 0, 0}}, len) + ", " +
               curve("localRotation", {{0, 0, 0, 0}, {0.3f, 40, 30, -10}, {1, 0, 0, 0}}, len);
    case Kind::Throw:
        return curve("localPosition", {{0, 0, -0.1f, -0.1f}, {0.5f, 0, 0.15f, 0.25f}, {1, 0, -0.3f, 0}},
                     len) +
               ", " + curve("localRotation", {{0, -40, 0, 0}, {0.5f, 30, 0, 0}, {1, 50, 0, 0}}, len);
    // Turns a full 360 about one axis, so the end pose matches the start and the loop shows no
    // jump.
    case Kind::Spin:
        return curve("localRotation", {{0, 0, 0, 0}, {1, 0, 0, 360}}, len);
    }
    return {};
}

} // namespace

void ensure(eng::ClipPlayer& player, const std::string& name, Kind kind, float length, bool animateModel) {
    // An existing clip of that name is kept, so a model's own animation wins over the generated
    // one.
    if (name.empty() || player.hasClip(eng::Name(name))) return;
    std::string text = "{\"name\": \"" + name + "\", \"length\": " + std::to_string(length) +
                       ", \"loop\": " + (kind == Kind::Spin ? "true" : "false") + ", \"curves\": [" +
                       (animateModel ? curvesFor(kind, length) : std::string()) + "]}";
    std::string error;
    auto clip = eng::AnimationClip::parse(text, "weapon clip '" + name + "'", name, error);
    // A clip that fails to parse is logged and not added; callers then find no clip of that name.
    if (!clip) {
        eng::logError(error);
        return;
    }
    player.addClip(std::move(clip));
}

} // namespace game::weaponclips
