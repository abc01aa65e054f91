/*
 * Loads scenes in two phases: buildScene turns a file into uncommitted roots, and switchIfReady
 * later hands them to the World as the active scene. In between, the roots wait in pendingRoots_,
 * and pendingReady_ says whether the switch may happen. A plain load builds at once and sets that
 * flag; an asynchronous one is moved on by stepAsync, one stage per switchIfReady call. There is a
 * single pending slot, so a newer accepted load discards the roots of the older one.
 */
#include "engine/core/scene_manager.h"

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/scene_loader.h"
#include "engine/core/world.h"

#include <nlohmann/json.hpp>

namespace eng {

SceneManager::SceneManager(World& world) : world_(world) {}

// Roots built but not yet switched to are still held here, so the World must outlive this manager.
SceneManager::~SceneManager() {
    discardPending();
}

bool SceneManager::loadBuildOrder() {
    const auto file = world_.assets().resolve("scenes/build_order.json");
    Json j;
    std::string error;
    if (!SceneLoader::parseFile(file, j, error)) {
        logError(error);
        return false;
    }
    if (!j.is_array()) {
        logError(file.string(), ": must be an array of scene names");
        return false;
    }
    // Cleared only after both checks, so a bad file leaves the previous order in place.
    buildOrder_.clear();
    // Entries that are not strings are dropped and later names move up: ["A", 5, "B"] gives B
    // index 1.
    for (const auto& e : j)
        if (e.is_string()) buildOrder_.push_back(e.get<std::string>());
    return true;
}

// The first of duplicate names wins; -1 means not listed, and such a scene can still be loaded by
// name.
int SceneManager::buildIndexOf(std::string_view name) const {
    for (size_t i = 0; i < buildOrder_.size(); ++i)
        if (buildOrder_[i] == name) return static_cast<int>(i);
    return -1;
}

bool SceneManager::sceneExists(std::string_view name) const {
    const auto file = world_.assets().resolve("scenes/" + std::string(name) + ".json");
    return !file.empty() && std::filesystem::is_regular_file(file);
}

const std::string& SceneManager::activeSceneName() const {
    return world_.activeScene().name();
}
int SceneManager::activeSceneBuildIndex() const {
    return world_.activeScene().buildIndex();
}

void SceneManager::report(const std::string& what) {
    lastErrors_.push_back(what);
    logError(what);
}

// roots should come in empty: on failure everything in it is discarded.
bool SceneManager::buildScene(std::string_view name, std::vector<SceneObject*>& roots) {
    lastErrors_.clear();
    const std::string rel = "scenes/" + std::string(name) + ".json";
    const auto file = world_.assets().resolve(rel);
    if (file.empty() || !std::filesystem::is_regular_file(file)) {
        report("scene '" + std::string(name) + "' does not exist (" + rel + ")");
        return false;
    }
    Json j;
    std::string error;
    if (!SceneLoader::parseFile(file, j, error)) {
        report(error);
        return false;
    }
    ReadContext ctx(rel);
    SceneLoader loader(world_, ctx);
    if (!j.is_object() || !j.contains("objects")) {
        ctx.error("a scene file is an object with an \"objects\" array");
    } else {
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "objects" && it.key() != "settings")
                ctx.error("unknown scene property '" + it.key() + "'");
        loader.buildRoots(j["objects"], roots);
    }
    // Paths are resolved after the roots are built, so an object can refer to a later one. For
    // "/Level/Door" the leading slash goes, slash is 5, first is "Level", and "Door" is looked up
    // below that root. A root of the right name without that child is passed over for the next.
    ctx.resolveDeferred([&roots](std::string_view path) -> SceneObject* {
        if (!path.empty() && path.front() == '/') path.remove_prefix(1);
        const size_t slash = path.find('/');
        const std::string_view first = path.substr(0, slash);
        for (SceneObject* r : roots)
            if (r->name() == first) {
                if (slash == std::string_view::npos) return r;
                if (Transform* t = r->transform().find(path.substr(slash + 1))) return &t->object();
            }
        return nullptr;
    });
    if (!ctx.ok()) {
        for (const auto& e : ctx.errors())
            report(e);
        for (SceneObject* r : roots)
            world_.discardUncommitted(r);
        roots.clear();
        return false;
    }
    return true;
}

void SceneManager::discardPending() {
    for (SceneObject* r : pendingRoots_)
        world_.discardUncommitted(r);
    pendingRoots_.clear();
    pendingReady_ = false;
}

// Builds before discarding, so a failed load leaves an earlier pending one untouched.
bool SceneManager::loadScene(std::string_view name) {
    std::vector<SceneObject*> roots;
    if (!buildScene(name, roots)) return false;
    discardPending();
    if (async_) {
        // A plain load replaces an asynchronous one still under way.
        async_->failed_ = true;
        async_->done_ = true;
        async_->error_ = "replaced by another load";
        async_.reset();
    }
    pendingName_ = std::string(name);
    pendingIndex_ = buildIndexOf(name);
    pendingRoots_ = std::move(roots);
    pendingReady_ = true;
    return true;
}

bool SceneManager::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildOrder_.size())) {
        lastErrors_.clear();
        report("no scene at build index " + std::to_string(buildIndex));
        return false;
    }
    return loadScene(buildOrder_[static_cast<size_t>(buildIndex)]);
}

// loadScene has just set pendingReady_ and dropped async_, so switchIfReady skips the stepping and
// switches in this call.
bool SceneManager::loadSceneNow(std::string_view name) {
    if (!loadScene(name)) return false;
    switchIfReady();
    return true;
}

// A failed request still returns an operation, already done and failed, and leaves any earlier
// load running. A known name replaces the earlier load here, before its own file is read, so
// errors found later do not bring the old one back.
std::shared_ptr<SceneLoadOperation> SceneManager::loadSceneAsync(std::string_view name) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->name_ = std::string(name);
    op->buildIndex_ = buildIndexOf(name);
    if (!sceneExists(name)) {
        lastErrors_.clear();
        report("scene '" + std::string(name) + "' does not exist");
        op->failed_ = op->done_ = true;
        op->error_ = lastErrors_.back();
        return op;
    }
    if (async_) {
        async_->failed_ = async_->done_ = true;
        async_->error_ = "replaced by another load";
    }
    discardPending();
    async_ = op;
    return op;
}

std::shared_ptr<SceneLoadOperation> SceneManager::loadSceneAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildOrder_.size())) {
        auto op = std::make_shared<SceneLoadOperation>();
        lastErrors_.clear();
        report("no scene at build index " + std::to_string(buildIndex));
        op->failed_ = op->done_ = true;
        op->error_ = lastErrors_.back();
        return op;
    }
    return loadSceneAsync(buildOrder_[static_cast<size_t>(buildIndex)]);
}

// Needs async_ to be set. With activation allowed, the first call reports 0.3, the second reads
// and builds the whole file in one go and reports 0.9, and the third sets pendingReady_, so
// switchIfReady switches in that same call.
void SceneManager::stepAsync() {
    SceneLoadOperation& op = *async_;
    if (op.stage_ == 0) {
        // First frame: the request is acknowledged; the file is read and built next.
        op.stage_ = 1;
        op.progress_ = 0.3f;
        return;
    }
    if (op.stage_ == 1) {
        std::vector<SceneObject*> roots;
        if (!buildScene(op.name_, roots)) {
            op.failed_ = op.done_ = true;
            op.error_ = lastErrors_.empty() ? "load failed" : lastErrors_.front();
            // op refers to what async_ holds, so the reset comes after its last use.
            async_.reset();
            return;
        }
        pendingName_ = op.name_;
        pendingIndex_ = op.buildIndex_;
        pendingRoots_ = std::move(roots);
        op.stage_ = 2;
        op.progress_ = 0.9f;
        return;
    }
    if (op.stage_ == 2 && op.allowSceneActivation) pendingReady_ = true;
}

void SceneManager::switchIfReady() {
    if (async_ && !pendingReady_) stepAsync();
    if (!pendingReady_) return;
    // The roots and the operation move into locals before the World is called, so a load requested
    // during the switch finds a free slot and is not wiped afterwards.
    std::vector<SceneObject*> roots = std::move(pendingRoots_);
    pendingRoots_.clear();
    pendingReady_ = false;
    std::shared_ptr<SceneLoadOperation> op = std::move(async_);
    async_.reset();
    world_.replaceActiveScene(std::make_unique<Scene>(pendingName_, pendingIndex_), std::move(roots));
    logInfo("scene '", pendingName_, "' is active");
    if (op) {
        op->progress_ = 1.f;
        op->done_ = true;
    }
}

} // namespace eng
