#pragma once
// The World runs the object model: it owns the scenes and their objects, the clock, the
// random source, the indices behind look-ups, the scheduler and the engine systems, and it
// runs the frame:
//
//   1. systems' frameBegin (input)
//   2. fixed steps: FixedUpdate, then each system's fixedStep (physics and its contacts)
//   3. Start of newly active components
//   4. systems' beforeUpdate, then Update
//   5. timed sequences, then delayed calls that are due
//   6. systems' afterUpdate (animation), then LateUpdate
//   7. systems' render
//   8. end of frame: due delayed destroys, destroys, scene switch, systems' frameEnd (store)
//
// Within a phase components run in creation order, so a run repeats exactly.
// There is one current World (the app's, or a test's); World::current() reaches it.

#include "engine/core/clock.h"
#include "engine/core/engine_system.h"
#include "engine/core/phase_list.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/scheduler.h"
#include "engine/core/tags_layers.h"

#include <filesystem>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace eng {

class SceneManager;
class Assets;
class Templates;
class TemplateRef;

struct WorldConfig {
    std::filesystem::path contentDir; // empty: $GAME_CONTENT_DIR, else the build's content dir
    uint64_t seed = 1;
};

class World {
public:
    explicit World(WorldConfig config = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* current() { return current_; }
    // The current world; a missing one is a program error.
    static World& require();

    const WorldConfig& config() const { return config_; }
    Clock& clock() { return clock_; }
    Random& random() { return random_; }
    TagsAndLayers& tags() { return tags_; }
    Scheduler& scheduler() { return scheduler_; }
    SceneManager& scenes() { return *scenes_; }
    Assets& assets() { return *assets_; }
    Templates& templates() { return *templates_; }

    // One whole frame. frameDt is the unscaled frame time, realDt the real time that passed.
    void runFrame(double frameDt, double realDt);
    // The platform's pause and quit, passed to every active component and system.
    void applicationPause(bool paused);
    void applicationQuit();
    // Game code asks the app to end (an exit button); the app's loop reads it.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Objects. A new object is active and belongs to the active scene (or to its parent).
    SceneObject* createObject(std::string_view name, SceneObject* parent = nullptr);
    void destroy(SceneObject* object, float delay = 0.f);
    void destroy(Component* component);
    // Marks a root object to survive scene loads (a child is re-rooted first).
    void keepAcrossLoads(SceneObject* object);
    // A copy of an object tree; references inside the tree point into the copy.
    SceneObject* clone(SceneObject& original, SceneObject* parent = nullptr);
    SceneObject* instantiate(const TemplateRef& tmpl, SceneObject* parent = nullptr);
    SceneObject* instantiate(const TemplateRef& tmpl, const glm::vec3& position, const glm::quat& rotation,
                             SceneObject* parent = nullptr);

    // Look-ups over active objects, indexed: O(1) for the first, O(matches) for lists.
    const std::vector<Component*>& findAll(const TypeInfo& type) const;
    Component* findFirst(const TypeInfo& type) const {
        const auto& all = findAll(type);
        return all.empty() ? nullptr : all.front();
    }
    template <class T>
    T* findFirst() const {
        return static_cast<T*>(findFirst(T::staticType()));
    }
    template <class T>
    void findAll(std::vector<T*>& out) const {
        for (Component* c : findAll(T::staticType()))
            out.push_back(static_cast<T*>(c));
    }
    SceneObject* findWithTag(Name tag) const;
    const std::vector<SceneObject*>& findAllWithTag(Name tag) const;
    // By object name, or by a path "Root/Child/Leaf" (a leading "/" anchors it at a root).
    SceneObject* find(std::string_view nameOrPath) const;

    Scene& activeScene() { return *activeScene_; }
    Scene& persistentScene() { return *persistentScene_; }

    // Engine systems, created on first use.
    template <class T>
    T& ensureSystem() {
        auto it = systemsByType_.find(std::type_index(typeid(T)));
        if (it != systemsByType_.end()) return static_cast<T&>(*it->second);
        auto sys = std::make_unique<T>(*this);
        T& ref = *sys;
        addSystem(std::move(sys), std::type_index(typeid(T)));
        return ref;
    }
    template <class T>
    T* system() const {
        auto it = systemsByType_.find(std::type_index(typeid(T)));
        return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Used by SceneObject and Component; not for game code.
    void onComponentAdded(Component& c);
    void onComponentEnabledChanged(Component& c);
    void onActiveChanged(SceneObject& o);
    void onTagChanged(SceneObject& o, Name oldTag);
    void onNameChanged(SceneObject& o, Name oldName);
    SceneObject* newObject(std::string_view name); // not yet committed to any scene
    void commitRoot(SceneObject& root, Scene& scene, size_t index = static_cast<size_t>(-1));
    void discardUncommitted(SceneObject* root);
    void replaceActiveScene(std::unique_ptr<Scene> scene, std::vector<SceneObject*> roots);
    uint64_t nextSerial() { return ++serial_; }

private:
    void addSystem(std::unique_ptr<EngineSystem> sys, std::type_index key);
    void mergePendingSystems();
    template <class F>
    void forEachSystem(F&& f) {
        ++systemHookDepth_;
        for (size_t i = 0; i < systems_.size(); ++i) f(*systems_[i]);
        if (--systemHookDepth_ == 0) mergePendingSystems();
    }
    void runFixedSteps();
    void runStarts();
    void endOfFrame();
    void flushDestroys();
    void destroyNow(SceneObject& o);
    void destroyComponentNow(Component& c);
    void deleteTree(SceneObject* o);

    void attachRoot(SceneObject& root, Scene& scene, size_t index = static_cast<size_t>(-1));
    void activateTree(SceneObject& o);
    void activateTrees(const std::vector<SceneObject*>& roots);
    void deactivateTree(SceneObject& o);
    void indexObject(SceneObject& o);
    void unindexObject(SceneObject& o);
    void indexComponent(Component& c);
    void unindexComponent(Component& c);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    std::vector<Component*>& typeList(const TypeInfo& t);

    static World* current_;

    WorldConfig config_;
    Clock clock_;
    Random random_;
    TagsAndLayers tags_;
    Scheduler scheduler_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<Assets> assets_;
    std::unique_ptr<Templates> templates_;
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> persistentScene_;

    PhaseList fixedUpdate_, update_, lateUpdate_;
    std::vector<Component*> startQueue_;
    std::vector<SceneObject*> destroyQueue_;
    std::vector<ComponentHandle> componentDestroyQueue_;
    struct DelayedDestroy {
        ObjectHandle object;
        double due;
    };
    std::vector<DelayedDestroy> delayedDestroys_;

    std::vector<std::vector<Component*>> typeIndex_;
    std::unordered_map<Name, std::vector<SceneObject*>> tagIndex_;
    std::unordered_map<Name, std::vector<SceneObject*>> nameIndex_;

    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<std::unique_ptr<EngineSystem>> pendingSystems_;
    int systemHookDepth_ = 0;
    std::unordered_map<std::type_index, EngineSystem*> systemsByType_;

    double fixedAccumulator_ = 0.0;
    uint64_t serial_ = 0;
    bool tearingDown_ = false;
    bool quitRequested_ = false;
};

// Shortcuts for game code.
inline Clock& clock() {
    return World::require().clock();
}
template <class T>
T* findObjectOfType() {
    World* w = World::current();
    return w ? w->findFirst<T>() : nullptr;
}
inline void destroy(SceneObject* o, float delay = 0.f) {
    World::require().destroy(o, delay);
}
inline void destroy(Component* c) {
    World::require().destroy(c);
}

} // namespace eng
