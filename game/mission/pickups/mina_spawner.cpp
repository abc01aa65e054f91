/*
 * Fills a level's mine and bomb places from per-level count tables, reaching the layout objects by
 * component and field name through peers instead of by type. Awake and Start gather the bomb
 * tables, Start then sets the mines down at once and schedules the bombs, and SpawnBombs later
 * works from the copies held in the fields. randomPicker and totalBombs outlive a call, so a
 * repeated Spawning goes on from the next place and a repeated SpawnBombs goes on counting.
 */
#include "game/mission/pickups/mina_spawner.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/mission/game_manager_script.h"
#include "game/mission/peer_lookup.h"
#include "game/shell/mm_stats_holder.h"

namespace game {

namespace {
const eng::Name kBombInDiffusal("bombInDiffusal");
const eng::Name kLevels("levels");
const eng::Name kBombTransforms("bombTransforms");
const eng::Name kBombId("id");
constexpr int kBombDiffusalMode = 2;
// Upper bound on the entries read from one list, so the loop in objectsOf ends even if the reads
// keep succeeding.
constexpr size_t kMostPlaces = 256;

std::vector<eng::ObjectHandle> objectsOf(const eng::Component* c, eng::Name field) {
    std::vector<eng::ObjectHandle> out;
    for (size_t i = 0; i < kMostPlaces; ++i) {
        eng::SceneObject* o = peers::readObject(c, field, i);
        // The first null read ends the list, so entries after an empty one are not collected.
        if (!o) break;
        out.emplace_back(o);
    }
    return out;
}

// A level outside the table counts as 0, so nothing is placed for it: with {3, 5}, level 1 gives 5
// and level 2 gives 0.
template <class T>
int countAt(const std::vector<T>& perLevel, int level) {
    return level >= 0 && level < static_cast<int>(perLevel.size()) ? perLevel[static_cast<size_t>(level)] : 0;
}
} // namespace

int MinaSpawner::selectedLevel() {
    MMStatsHolder* stats = MMStatsHolder::Instance.get();
    return stats ? stats->selectedLevelID : 0;
}

void MinaSpawner::Awake() {
    copyBombLayout();
}

void MinaSpawner::copyBombLayout() {
    eng::Component* layout = peers::findFirst("LevelPlacemenetManager");
    if (!layout) return;
    totalBombToDiffuse = peers::readInts(layout, kBombInDiffusal);
    // The current level's places; a spawner inside a level holder also finds its own level.
    eng::SceneObject* level = peers::readObject(layout, kLevels, static_cast<size_t>(selectedLevel()));
    // The selected level's own handler wins; the climb through the spawner's parents runs just
    // when that gives none, and stops at the nearest one found.
    eng::Component* handler = level ? peers::on(level, "LevelHandlerScript") : nullptr;
    for (eng::SceneObject* o = object().parent(); !handler && o; o = o->parent())
        handler = peers::on(o, "LevelHandlerScript");
    // Without a handler the places already in the field stay as they are.
    if (handler) bombTransforms = objectsOf(handler, kBombTransforms);
}

void MinaSpawner::Start() {
    // The layout manager may wake after this spawner: take its tables now if they were missed.
    if (totalBombToDiffuse.empty()) copyBombLayout();
    randomPicker = 0;
    Spawning();
    MMStatsHolder* stats = MMStatsHolder::Instance.get();
    // The method is named by text here, so renaming SpawnBombs means changing this string too.
    if (stats && stats->selectedMode == kBombDiffusalMode) invoke("SpawnBombs", kBombDelay);
}

void MinaSpawner::Spawning() {
    eng::World& w = eng::World::require();
    const int wanted = countAt(mineNumbers, selectedLevel());
    for (int i = 0; i < wanted; ++i) {
        // With 5 mines wanted and 3 places, the cursor passes 0, 1 and 2, then the fourth turn
        // warns and returns, which keeps it to one report per call.
        if (randomPicker >= static_cast<int>(mineTransforms.size())) {
            eng::logWarning("MinaSpawner: level ", selectedLevel(), " wants ", wanted, " mines but ",
                            mineTransforms.size(), " places remain");
            return;
        }
        eng::SceneObject* place = mineTransforms[static_cast<size_t>(randomPicker)].get();
        if (place) {
            if (eng::SceneObject* m =
                    w.instantiate(mine, place->transform().position(), glm::quat(1, 0, 0, 0)))
                m->transform().setParent(&place->transform());
        }
        ++randomPicker;
        ++totalMines;
    }
}

void MinaSpawner::SpawnBombs() {
    eng::World& w = eng::World::require();
    const int wanted = countAt(totalBombToDiffuse, selectedLevel());
    if (wanted > 0 && bomb.empty()) {
        eng::logWarning("MinaSpawner: level ", selectedLevel(), " wants bombs but no bomb template is set");
        return;
    }
    if (wanted > static_cast<int>(bombTransforms.size()))
        eng::logWarning("MinaSpawner: level ", selectedLevel(), " wants ", wanted, " bombs but has ",
                        bombTransforms.size(), " places");
    for (int i = 0; i < wanted && i < static_cast<int>(bombTransforms.size()); ++i) {
        eng::SceneObject* place = bombTransforms[static_cast<size_t>(i)].get();
        if (!place) continue;
        eng::SceneObject* b = w.instantiate(bomb, place->transform().position(), glm::quat(1, 0, 0, 0));
        // Skipped places leave before the count goes up, so bomb numbers have no gaps.
        if (!b) continue;
        b->transform().setParent(&place->transform());
        ++totalBombs;
        if (eng::Component* planting = peers::inChildren(b, "PlantingBomb")) {
            float id = 0.f;
            peers::readNumber(planting, kBombId, id);
            // Each copy starts from the template's id: with a template id of 10 the first two
            // bombs become 11 and 12.
            peers::writeNumber(planting, kBombId, id + static_cast<float>(totalBombs));
        }
        if (GameManagerScript* gm = GameManagerScript::Instance.get()) gm->bombs.emplace_back(b);
    }
}

} // namespace game
