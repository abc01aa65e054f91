// The art kit's contracts that other modules build on: every humanoid has the same rig of
// pivots, so one animation clip poses them all, and a fighter changes team with one override
// per team part, leaving nothing of the old team's colour behind.

#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_rig.h"
#include "engine/core/log.h"
#include "engine/core/scene_loader.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace eng {
namespace {

// The rig as tools/artgen/characters.py builds it.
const char* const kJoints[] = {"Hips",
                               "Hips/LegL",
                               "Hips/LegL/Knee",
                               "Hips/LegL/Knee/Foot",
                               "Hips/LegR",
                               "Hips/LegR/Knee",
                               "Hips/LegR/Knee/Foot",
                               "Hips/Torso",
                               "Hips/Torso/Head",
                               "Hips/Torso/ArmL",
                               "Hips/Torso/ArmL/Elbow",
                               "Hips/Torso/ArmL/Elbow/Hand",
                               "Hips/Torso/ArmR",
                               "Hips/Torso/ArmR/Elbow",
                               "Hips/Torso/ArmR/Elbow/Hand"};
// The two parts whose MeshRenderer colour marks the team. The team test reads the old colours
// through these paths, while its JSON overrides spell the same paths out by hand, so a change here
// has to be made there too.
const char* const kTeamParts[] = {"Hips/Torso/Chest", "Hips/Torso/Head/Headgear"};
// Fighters pass through all three tests. A name listed here must have a template with both team
// parts, each with a MeshRenderer.
const std::vector<std::string> kFighters = {"Soldier",      "EnemyPistol", "EnemyShotgun",
                                            "EnemyAssault", "EnemyRifle",  "EnemyBoss"};
// Bystanders share the rig and the clip test but are left out of the team test, so they need no
// team parts.
const std::vector<std::string> kBystanders = {"Civilian", "Villager"};

// Ends each entry with a newline so a failure message shows one problem per line; an empty list
// gives an empty string.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines)
        out += l + "\n";
    return out;
}

// Warnings and errors logged while it lives (a missing clip target is logged, not thrown).
struct LogCapture {
    // The sink holds this object's address, so the destructor has to remove it before the list
    // dies. It installs an empty sink, not the one that was there before, so two captures must not
    // overlap.
    LogCapture() {
        setLogSink([this](LogLevel level, std::string_view text) {
            if (level >= LogLevel::Warning) lines.emplace_back(text);
        });
    }
    ~LogCapture() { setLogSink({}); }
    std::vector<std::string> lines;
};

class ArtKit : public ::testing::Test {
protected:
    // config() is static because it runs while world_ is still being constructed, before any
    // member could be used.
    ArtKit() : world_(config()) {}
    // Hands back each root the helpers built. The destructor body runs before the members are
    // destroyed, so world_ is still alive here.
    ~ArtKit() override {
        for (SceneObject* r : built_)
            world_.discardUncommitted(r);
    }

    static WorldConfig config() {
        WorldConfig c;
        c.contentDir = GAME_CONTENT_DIR;
        return c;
    }

    // Builds one character template and records it for the destructor. A failed build is reported
    // with the builder's problem list and returns nullptr, so callers skip that name and go on
    // with the next. It uses EXPECT because a gtest ASSERT cannot return from a function that has
    // a result.
    SceneObject* character(const std::string& name) {
        std::vector<std::string> problems;
        SceneObject* root = world_.templates().build("art/characters/" + name, problems);
        EXPECT_NE(root, nullptr) << name << ":\n" << joined(problems);
        if (root) built_.push_back(root);
        return root;
    }

    // An instance as a scene would write it; nullptr (and a failure) when the loader objects.
    SceneObject* instance(const std::string& json) {
        ReadContext ctx("kit_test");
        SceneLoader loader(world_, ctx);
        SceneObject* root = loader.buildObject(Json::parse(json), nullptr);
        EXPECT_TRUE(ctx.ok()) << joined(ctx.errors());
        // The root is recorded even when the loader reported errors, so a partly built object is
        // discarded as well, although the caller then gets nullptr.
        if (root) built_.push_back(root);
        return ctx.ok() ? root : nullptr;
    }

    World world_;
    std::vector<SceneObject*> built_;
};

// Returns a fresh copy, fighters first, so a caller cannot alter the tables.
std::vector<std::string> humanoids() {
    std::vector<std::string> all = kFighters;
    all.insert(all.end(), kBystanders.begin(), kBystanders.end());
    return all;
}

// Checks both directions: the first loop fails for a folder entry that no table lists, and the
// second fails for a listed name whose template cannot be built.
TEST_F(ArtKit, EveryHumanoidHasTheSharedRigOfPlainPivots) {
    // A new humanoid must join the tables above, so it is held to the same rig.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(GAME_CONTENT_DIR) /
                                                                 "templates/art/characters")) {
        // The stem is the file name without its extension, so it can be compared with the table
        // entries. Every entry of the folder counts, whatever its type.
        const std::string name = entry.path().stem().string();
        const auto all = humanoids();
        EXPECT_NE(std::find(all.begin(), all.end(), name), all.end())
            << name << " is not in this test's tables";
    }
    for (const std::string& name : humanoids()) {
        SceneObject* root = character(name);
        if (!root) continue;
        for (const char* path : kJoints) {
            Transform* t = root->transform().find(path);
            // A missing joint ends the whole test, because the lines below dereference the
            // pointer.
            ASSERT_NE(t, nullptr) << name << " has no " << path;
            // Looks hang below a joint: a scaled or drawn joint would stretch what it rotates.
            EXPECT_EQ(t->localScale(), glm::vec3(1.f)) << name << " " << path;
            EXPECT_EQ(t->object().getComponent<MeshRenderer>(), nullptr) << name << " " << path;
        }
    }
}

// Builds one clip with a curve for each joint, turning x from 0 at time 0 to -30 at time 1, then
// binds that same clip to each humanoid in turn. A joint path that differs in one character shows
// up as a wrong angle or a logged line.
TEST_F(ArtKit, OneClipPosesEveryHumanoid) {
    std::string curves;
    for (const char* path : kJoints)
        curves += std::string(curves.empty() ? "" : ",") + R"({"target": ")" + path +
                  R"(:localRotation", "channel": "x", "keys": [[0, 0], [1, -30]]})";
    std::string error;
    auto clip = AnimationClip::parse(R"({"curves": [)" + curves + "]}", "kit_test", "salute", error);
    ASSERT_NE(clip, nullptr) << error;

    // Created after the clip is parsed, so it collects what building, binding and posing log. The
    // check after the loop covers all humanoids together.
    LogCapture log;
    for (const std::string& name : humanoids()) {
        SceneObject* root = character(name);
        if (!root) continue;
        AnimationRig rig;
        const int binding = rig.bind(clip, *root);
        // Time 1.0 is the last key, so the expected angle is exactly -30 with no interpolation to
        // allow for.
        rig.pose(binding, 1.0);
        for (const char* path : kJoints) {
            Transform* t = root->transform().find(path);
            ASSERT_NE(t, nullptr) << name << " has no " << path;
            // The same rotation may be read back as -30 or as 330 degrees. Adding 30 gives 0 or
            // 360, and the remainder by 360 is 0 for both.
            EXPECT_NEAR(std::remainder(t->localEulerAngles().x + 30.f, 360.f), 0.f, 0.01f)
                << name << " " << path;
        }
    }
    EXPECT_TRUE(log.lines.empty()) << joined(log.lines);
}

// Takes the team colours from an untouched copy, builds a second copy with both overrides, then
// searches all its renderers for the old colours. A third part painted in the team colour would
// fail here, since two overrides would no longer be enough.
TEST_F(ArtKit, TwoOverridesMoveAFighterToTheOtherTeam) {
    for (const std::string& name : kFighters) {
        SceneObject* plain = character(name);
        if (!plain) continue;
        // Holds one entry per team part; the two may be equal or different, and neither may
        // survive the swap.
        std::vector<Color> teamColours;
        for (const char* path : kTeamParts) {
            Transform* t = plain->transform().find(path);
            ASSERT_NE(t, nullptr) << name << " has no team part " << path;
            ASSERT_NE(t->object().getComponent<MeshRenderer>(), nullptr) << name << " " << path;
            teamColours.push_back(t->object().getComponent<MeshRenderer>()->color);
        }

        SceneObject* swapped = instance(R"({"template": "art/characters/)" + name + R"(", "name": "Swapped",
            "overrides": {"Hips/Torso/Chest:MeshRenderer.color": "#00FF00",
                          "Hips/Torso/Head/Headgear:MeshRenderer.color": "#00FF00"}})");
        if (!swapped) continue;
        std::vector<MeshRenderer*> renderers;
        swapped->getComponentsInChildren(renderers, true);
        // Colours are compared exactly. The replacement green must therefore differ from the
        // fighter's own team colours, or the overridden parts themselves would count as leftovers.
        for (MeshRenderer* r : renderers)
            EXPECT_EQ(std::count(teamColours.begin(), teamColours.end(), r->color), 0)
                << name << ": " << r->object().path() << " keeps the old team's colour";
        // Confirms that the overrides landed, which the search above cannot tell from some third
        // colour. The paths were asserted on the plain copy of the same template, so they are
        // followed here without a null check.
        for (const char* path : kTeamParts)
            EXPECT_EQ(swapped->transform().find(path)->object().getComponent<MeshRenderer>()->color,
                      Color::green())
                << name << " " << path;
    }
}

} // namespace
} // namespace eng
