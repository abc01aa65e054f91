/*
 * Runs the life of a game world: it owns the scenes, systems and lookup indices, advances the
 * frame, and takes objects from creation through activation to destruction. A new tree stays
 * uncommitted, without callbacks, until it is attached to a scene or to a committed parent;
 * activation then indexes it, calls Awake and OnEnable, and queues Start for the next start phase.
 * Destroy requests are queued and carried out at the end of the frame. Callbacks may change the
 * tree at nearly any point, so loops here work on copies, handles or indices and check state again
 * after each call.
 */
#include "engine/core/world.h"

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/templates.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

namespace eng {

World* World::current_ = nullptr;

namespace {

// Keeps v sorted by serial without duplicates. The highest serial is simply appended; otherwise a
// binary search finds the place. With serials 3, 7, 12, inserting 5 puts it before 7, while
// inserting the object with serial 7 again changes nothing.
template <class P>
void insertBySerial(std::vector<P*>& v, P* p) {
    if (v.empty() || v.back()->serial() < p->serial()) {
        v.push_back(p);
        return;
    }
    auto it = std::lower_bound(v.begin(), v.end(), p, [](P* a, P* b) { return a->serial() < b->serial(); });
    if (it == v.end() || *it != p) v.insert(it, p);
}

template <class P>
void eraseBySerial(std::vector<P*>& v, P* p) {
    auto it = std::lower_bound(v.begin(), v.end(), p, [](P* a, P* b) { return a->serial() < b->serial(); });
    if (it != v.end() && *it == p) v.erase(it);
}

// The environment variable wins over the path compiled in, and a folder relative to the working
// directory is the last resort.
std::filesystem::path defaultContentDir() {
    if (const char* env = std::getenv("GAME_CONTENT_DIR")) return env;
#ifdef GAME_CONTENT_DIR
    return GAME_CONTENT_DIR;
#else
    return "content";
#endif
}

// Pre-order list of an object and its descendants.
void collectTree(SceneObject& root, std::vector<SceneObject*>& out) {
    // The list doubles as the work queue, so parents precede their children, level by level: a
    // root with children A and B, where A has child C, gives root, A, B, C. The outer loop uses an
    // index because push_back may move the storage.
    out.push_back(&root);
    for (size_t i = 0; i < out.size(); ++i)
        for (Transform* t : out[i]->transform().children())
            out.push_back(&t->object());
}

} // namespace

World::World(WorldConfig config) : config_(std::move(config)), random_(config_.seed) {
    assert(!current_ && "only one World at a time: destroy the previous one first");
    current_ = this;
    // The path must be settled before Assets and the tags file use it below.
    if (config_.contentDir.empty()) config_.contentDir = defaultContentDir();
    activeScene_ = std::make_unique<Scene>("Untitled", -1);
    persistentScene_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    assets_ = std::make_unique<Assets>(config_.contentDir);
    templates_ = std::make_unique<Templates>(*this);
    scenes_ = std::make_unique<SceneManager>(*this);
    std::string error;
    const auto tagsFile = config_.contentDir / "project" / "tags_layers.json";
    if (std::filesystem::exists(tagsFile) && !tags_.load(tagsFile, error)) logError(error);
}

World::~World() {
    tearingDown_ = true;
    // Objects go first (their OnDisable/OnDestroy may still use systems), then the systems.
    // Objects an OnDestroy makes on the way join the active scene; keep going until none is left.
    while (!activeScene_->roots_.empty() || !persistentScene_->roots_.empty())
        for (Scene* s : {activeScene_.get(), persistentScene_.get()}) {
            // destroyNow removes the root from roots_, so the loop needs its own copy.
            std::vector<SceneObject*> roots = s->roots_;
            for (SceneObject* r : roots)
                destroyNow(*r);
        }
    scheduler_.clear();
    systemsByType_.clear();
    pendingSystems_.clear();
    // systems_ is sorted by order(), so popping from the back destroys the systems in reverse of
    // the order in which they run.
    while (!systems_.empty())
        systems_.pop_back();
    templates_.reset();
    scenes_.reset();
    assets_.reset();
    current_ = nullptr;
}

World& World::require() {
    assert(current_ && "no World exists: create an eng::World (the app or the test fixture does)");
    return *current_;
}

void World::addSystem(std::unique_ptr<EngineSystem> sys, std::type_index key) {
    systemsByType_[key] = sys.get();
    // A system made during a hook (a component enabled by another system) joins after it.
    pendingSystems_.push_back(std::move(sys));
    if (systemHookDepth_ == 0) mergePendingSystems();
}

void World::mergePendingSystems() {
    if (pendingSystems_.empty()) return;
    for (auto& s : pendingSystems_) systems_.push_back(std::move(s));
    pendingSystems_.clear();
    // A stable sort keeps systems of equal order in the sequence in which they were added.
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](const auto& a, const auto& b) { return a->order() < b->order(); });
}

// ---------------------------------------------------------------- the frame

void World::runFrame(double frameDt, double realDt) {
    clock_.beginFrame(frameDt, realDt);
    forEachSystem([&](EngineSystem& s) { s.frameBegin(); });
    // Fixed steps come before the start phase, so a component whose Start runs in this frame gets
    // its first FixedUpdate in a later one.
    runFixedSteps();
    runStarts();
    forEachSystem([&](EngineSystem& s) { s.beforeUpdate(); });
    // A component enabled after the start phase can already be in the update list; started_ holds
    // back its Update until Start has run.
    update_.run([](Component* c) {
        if (c->started_) c->Update();
    });
    scheduler_.runSequences(clock_);
    scheduler_.runDelayedCalls(clock_);
    forEachSystem([&](EngineSystem& s) { s.afterUpdate(); });
    lateUpdate_.run([](Component* c) {
        if (c->started_) c->LateUpdate();
    });
    forEachSystem([&](EngineSystem& s) { s.render(); });
    endOfFrame();
}

void World::runFixedSteps() {
    fixedAccumulator_ += clock_.deltaTime();
    const double step = clock_.fixedDeltaTime();
    // Time left over carries into the next frame. With a step of 0.02 and a frame of 0.05, two
    // steps run and 0.01 remains; another 0.05 then makes 0.06 and three steps. The small
    // tolerance lets a step run when rounding leaves the sum just short of it.
    while (fixedAccumulator_ + 1e-9 >= step) {
        fixedAccumulator_ -= step;
        clock_.enterFixedStep();
        clock_.advanceFixedTime();
        fixedUpdate_.run([](Component* c) {
            if (c->started_) c->FixedUpdate();
        });
        forEachSystem([&](EngineSystem& s) { s.fixedStep(static_cast<float>(step)); });
        clock_.leaveFixedStep();
    }
}

void World::runStarts() {
    // Starts may activate more components; those start in this same phase.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        // Cleared before the checks below, so a component skipped because it is disabled now can
        // be queued again by enableComponent when it is next enabled.
        c->startQueued_ = false;
        if (!c->activeAndEnabled_ || c->started_) continue;
        // One destroyed before its first frame (a duplicate manager destroying itself in
        // Awake) never starts.
        bool dying = c->destroyQueued_;
        for (const SceneObject* o = c->object_; o && !dying; o = o->parent())
            dying = o->destroyQueued_;
        if (dying) continue;
        c->started_ = true;
        c->Start();
    }
    startQueue_.clear();
}

void World::endOfFrame() {
    flushDestroys();
    scenes_->switchIfReady();
    // The scene switch runs callbacks that may queue further destroys; this second pass carries
    // them out in the same frame.
    flushDestroys();
    forEachSystem([&](EngineSystem& s) { s.frameEnd(); });
}

void World::applicationPause(bool paused) {
    // findAll returns the live index, which callbacks can change, so handles are collected first
    // and resolved one by one. The index covers components of active objects, including disabled
    // ones; those on inactive objects are not told.
    std::vector<ComponentHandle> all;
    for (Component* c : findAll(Component::staticType()))
        all.emplace_back(c);
    for (auto& h : all)
        if (Component* c = h.get()) c->OnApplicationPause(paused);
    forEachSystem([&](EngineSystem& s) { s.applicationPause(paused); });
}

void World::applicationQuit() {
    std::vector<ComponentHandle> all;
    for (Component* c : findAll(Component::staticType()))
        all.emplace_back(c);
    for (auto& h : all)
        if (Component* c = h.get()) c->OnApplicationQuit();
    forEachSystem([&](EngineSystem& s) { s.applicationQuit(); });
}

// ---------------------------------------------------------------- objects

SceneObject* World::newObject(std::string_view name) {
    auto* o = new SceneObject();
    o->nameText_ = std::string(name);
    o->name_ = Name(name);
    o->serial_ = nextSerial();
    return o;
}

SceneObject* World::createObject(std::string_view name, SceneObject* parent) {
    SceneObject* o = newObject(name);
    if (parent) {
        o->transform_.setParent(&parent->transform_, false);
    } else {
        commitRoot(*o, *activeScene_);
    }
    return o;
}

void World::commitRoot(SceneObject& root, Scene& scene, size_t index) {
    // Attaching comes first because activation runs Awake, which must find the object committed
    // and its scene set.
    attachRoot(root, scene, index);
    if (root.activeSelf_) activateTree(root);
}

void World::attachRoot(SceneObject& root, Scene& scene, size_t index) {
    std::vector<SceneObject*> tree;
    collectTree(root, tree);
    for (SceneObject* o : tree) {
        o->committed_ = true;
        o->scene_ = &scene;
    }
    // An index beyond the end is clamped, so the root is appended.
    auto& roots = scene.roots_;
    roots.insert(roots.begin() + static_cast<long>(std::min(index, roots.size())), &root);
}

// Frees a tree that never joined a scene. Nothing in it has been woken, so no OnDisable or
// OnDestroy is called.
void World::discardUncommitted(SceneObject* root) {
    if (!root) return;
    assert(!root->committed_);
    deleteTree(root);
}

void World::keepAcrossLoads(SceneObject* o) {
    if (!o || !o->committed_) return;
    // The persistent scene lists roots, so a child is detached from its parent first. If it
    // belonged to a surviving tree, its flag and scene are already set and the next check ends the
    // work.
    if (o->parent()) o->transform_.setParent(nullptr, true);
    if (o->surviveLoads_) return;
    auto& roots = o->scene_->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), o), roots.end());
    std::vector<SceneObject*> tree;
    collectTree(*o, tree);
    for (SceneObject* t : tree) {
        t->surviveLoads_ = true;
        t->scene_ = persistentScene_.get();
    }
    persistentScene_->roots_.push_back(o);
}

void World::destroy(SceneObject* o, float delay) {
    if (!o) return;
    // The entry holds a handle, so an object that dies earlier is no problem. At time 10 a delay
    // of 0.5 gives a due time of 10.5, and the object goes at the end of the first frame whose
    // time has reached that.
    if (delay > 0.f) {
        delayedDestroys_.push_back({ObjectHandle(o), clock_.time() + delay});
        return;
    }
    // The flag keeps an object from being queued twice. Until the flush it remains alive and
    // usable.
    if (o->destroyQueued_) return;
    o->destroyQueued_ = true;
    destroyQueue_.push_back(o);
}

void World::destroy(Component* c) {
    if (!c || c->destroyQueued_) return;
    c->destroyQueued_ = true;
    componentDestroyQueue_.emplace_back(c);
}

void World::flushDestroys() {
    const double now = clock_.time();
    for (auto& d : delayedDestroys_)
        if (now >= d.due) {
            if (SceneObject* o = d.object.get()) destroy(o);
            // An empty handle marks the entry as done for the removal below.
            d.object.reset();
        }
    delayedDestroys_.erase(std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(),
                                          [](const DelayedDestroy& d) { return d.object.isNull(); }),
                           delayedDestroys_.end());
    // OnDestroy may destroy more; keep going until nothing is queued.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<ComponentHandle> comps;
        // Swapping leaves an empty queue for whatever the OnDestroy calls add; the outer loop
        // picks that up on its next round.
        comps.swap(componentDestroyQueue_);
        for (auto& h : comps)
            if (Component* c = h.get()) destroyComponentNow(*c);
        // A queued object may be a descendant of another queued one and be deleted along with it.
        // When parent and child are both queued, the child's handle then yields null and it is
        // skipped, where a raw pointer would dangle.
        std::vector<ObjectHandle> objs;
        for (SceneObject* o : destroyQueue_)
            objs.emplace_back(o);
        destroyQueue_.clear();
        for (auto& h : objs)
            if (SceneObject* o = h.get()) destroyNow(*o);
    }
}

// Order matters: OnDisable precedes OnDestroy, and scheduled work is dropped after OnDestroy
// because that callback may still add some. A component that was never woken gets no OnDestroy.
// The final erase frees c, so nothing may touch it afterwards.
void World::destroyComponentNow(Component& c) {
    SceneObject& o = *c.object_;
    if (c.activeAndEnabled_) disableComponent(c);
    if (o.activeInHierarchy_) unindexComponent(c);
    if (c.awoken_ && !c.destroyedCalled_) {
        c.destroyedCalled_ = true;
        c.OnDestroy();
    }
    scheduler_.stopAllOf(c);
    scheduler_.cancelAll(c);
    startQueue_.erase(std::remove(startQueue_.begin(), startQueue_.end(), &c), startQueue_.end());
    auto& list = o.components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        SlotTable::components().remove(c);
        list.erase(it);
    }
}

void World::destroyNow(SceneObject& root) {
    std::vector<SceneObject*> tree;
    collectTree(root, tree);
    // Deactivating first means the whole tree gets its OnDisable calls before the first OnDestroy.
    // It also stops sequences but leaves delayed calls, which are cancelled further down.
    if (root.activeInHierarchy_) deactivateTree(root);
    for (SceneObject* o : tree)
        for (auto& c : o->components_) {
            if (c->awoken_ && !c->destroyedCalled_) {
                c->destroyedCalled_ = true;
                c->OnDestroy();
            }
        }
    // OnDestroy may have re-parented things; detach whatever the root is attached to now.
    for (SceneObject* o : tree)
        for (auto& c : o->components_) {
            scheduler_.stopAllOf(*c);
            scheduler_.cancelAll(*c);
        }
    if (Transform* p = root.transform_.parent()) {
        p->detachChild(&root.transform_);
    } else if (root.scene_) {
        auto& roots = root.scene_->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), &root), roots.end());
    }
    deleteTree(&root);
}

void World::deleteTree(SceneObject* o) {
    for (Transform* t : o->transform_.children())
        deleteTree(&t->object());
    // These pointers lead to deleted objects by now, so they are cleared before the owner is
    // deleted. The start queue holds raw pointers too and is purged for the same reason.
    o->transform_.children_.clear();
    for (auto& c : o->components_)
        startQueue_.erase(std::remove(startQueue_.begin(), startQueue_.end(), c.get()), startQueue_.end());
    delete o;
}

void World::replaceActiveScene(std::unique_ptr<Scene> scene, std::vector<SceneObject*> roots) {
    // An OnDestroy may make new objects (loot, effects); they join the scene being torn down
    // and go with it, rather than live on outside every scene.
    while (!activeScene_->roots_.empty()) {
        std::vector<SceneObject*> old = activeScene_->roots_;
        for (SceneObject* r : old)
            destroyNow(*r);
    }
    // The old scene is replaced once it has no roots left; objects in the persistent scene are
    // untouched.
    activeScene_ = std::move(scene);
    clock_.markLevelLoaded();
    // Every root joins the scene and the indices before the first Awake, so an Awake finds
    // whatever loads with it, in any root of the scene.
    std::vector<SceneObject*> activeRoots;
    for (SceneObject* r : roots) {
        attachRoot(*r, *activeScene_);
        if (r->activeSelf_) activeRoots.push_back(r);
    }
    activateTrees(activeRoots);
    forEachSystem([&](EngineSystem& s) { s.sceneLoaded(); });
}

SceneObject* World::clone(SceneObject& original, SceneObject* parent) {
    SceneObject* copy = templates_->cloneTree(original);
    if (!copy) return nullptr;
    // Under a committed parent the copy joins the scene (and activates) through re-parenting.
    if (parent)
        copy->transform_.setParent(&parent->transform_, false);
    else
        commitRoot(*copy, *activeScene_);
    return copy;
}

// ---------------------------------------------------------------- activation

void World::onActiveChanged(SceneObject& o) {
    // An uncommitted object just keeps its own flag; attaching it later takes care of activation.
    // For the rest, the parent's activeInHierarchy_ already sums up all ancestors, so one level is
    // enough to decide, and work is done only when the result changes.
    if (!o.committed_) return;
    const SceneObject* p = o.parent();
    const bool shouldBeActive = o.activeSelf_ && (!p || p->activeInHierarchy_);
    if (shouldBeActive && !o.activeInHierarchy_)
        activateTree(o);
    else if (!shouldBeActive && o.activeInHierarchy_)
        deactivateTree(o);
}

void World::activateTree(SceneObject& root) {
    activateTrees({&root});
}

void World::activateTrees(const std::vector<SceneObject*>& roots) {
    // Pass 1: everything in the newly active part of the trees joins the indices first, so
    // an Awake can find any object or component that activates with it.
    std::vector<ObjectHandle> order;
    // Pushing in reverse makes the stack yield roots and children in their natural order, each
    // object before its descendants. An object whose own flag is off is skipped without pushing
    // its children, so its whole subtree stays inactive.
    std::vector<SceneObject*> stack(roots.rbegin(), roots.rend());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->activeSelf_ || o->activeInHierarchy_) continue;
        o->activeInHierarchy_ = true;
        indexObject(*o);
        for (auto& c : o->components_)
            if (!c->destroyQueued_) indexComponent(*c);
        order.emplace_back(o);
        const auto& kids = o->transform_.children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            stack.push_back(&(*it)->object());
    }
    // Pass 2: Awake then OnEnable per component, objects in tree order. Callbacks may change
    // the tree; each step re-checks what it relies on.
    for (const ObjectHandle& h : order) {
        SceneObject* o = h.get();
        if (!o) continue;
        // An index is used because Awake may add components and so move the vector's storage.
        for (size_t i = 0; i < o->components_.size(); ++i) {
            if (!o->activeInHierarchy_) break;
            Component* c = o->components_[i].get();
            if (c->destroyQueued_) continue;
            if (!c->awoken_) {
                // Set before the call, so enabling the component from inside its own Awake does
                // not run Awake a second time.
                c->awoken_ = true;
                c->Awake();
                if (!o->activeInHierarchy_) break;
            }
            // Awake may have switched the component off, had it enabled already, or queued it for
            // destruction; each case is ruled out here.
            if (c->enabled_ && !c->activeAndEnabled_ && !c->destroyQueued_) enableComponent(*c);
        }
    }
}

void World::deactivateTree(SceneObject& root) {
    std::vector<SceneObject*> tree;
    std::vector<SceneObject*> stack{&root};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy_) continue;
        // The whole subtree is marked inactive and leaves the indices before the first OnDisable,
        // so no such callback can find a half-deactivated neighbour through a lookup.
        o->activeInHierarchy_ = false;
        unindexObject(*o);
        for (auto& c : o->components_)
            unindexComponent(*c);
        tree.push_back(o);
        const auto& kids = o->transform_.children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            stack.push_back(&(*it)->object());
    }
    std::vector<ObjectHandle> handles(tree.begin(), tree.end());
    for (const ObjectHandle& h : handles) {
        SceneObject* o = h.get();
        if (!o) continue;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->activeAndEnabled_) disableComponent(*c);
            // Sequences stop with their object's deactivation; delayed calls go on.
            scheduler_.stopAllOf(*c);
        }
    }
}

void World::enableComponent(Component& c) {
    c.activeAndEnabled_ = true;
    const TypeInfo& t = c.type();
    if (t.hasFixedUpdate) fixedUpdate_.add(&c);
    if (t.hasUpdate) update_.add(&c);
    if (t.hasLateUpdate) lateUpdate_.add(&c);
    // started_ is never reset here, so Start runs once in a component's life, however often it is
    // enabled again. OnEnable comes last because it may disable the component at once, and by then
    // all lists are consistent.
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.push_back(&c);
    }
    c.OnEnable();
}

void World::disableComponent(Component& c) {
    // The start queue entry is left in place: runStarts skips it while the component is disabled,
    // and startQueued_ prevents a second entry if it is enabled again before then.
    c.activeAndEnabled_ = false;
    const TypeInfo& t = c.type();
    if (t.hasFixedUpdate) fixedUpdate_.remove(&c);
    if (t.hasUpdate) update_.remove(&c);
    if (t.hasLateUpdate) lateUpdate_.remove(&c);
    c.OnDisable();
}

void World::onComponentAdded(Component& c) {
    SceneObject& o = *c.object_;
    // On an inactive object, Awake waits until activateTrees reaches the component.
    if (!o.activeInHierarchy_) return;
    indexComponent(c);
    c.awoken_ = true;
    c.Awake();
    if (o.activeInHierarchy_ && c.enabled_ && !c.activeAndEnabled_ && !c.destroyQueued_) enableComponent(c);
}

void World::onComponentEnabledChanged(Component& c) {
    if (!c.object_->activeInHierarchy_ || c.destroyQueued_) return;
    if (c.enabled_ && !c.activeAndEnabled_) {
        // This happens while a tree is activating: an earlier Awake enables a component that the
        // second pass has not reached yet. It wakes here, and the pass later finds it done.
        if (!c.awoken_) {
            c.awoken_ = true;
            c.Awake();
        }
        if (c.enabled_ && c.object_->activeInHierarchy_ && !c.activeAndEnabled_) enableComponent(c);
    } else if (!c.enabled_ && c.activeAndEnabled_) {
        disableComponent(c);
    }
}

// ---------------------------------------------------------------- indices

std::vector<Component*>& World::typeList(const TypeInfo& t) {
    // Growing the outer vector may move the inner ones, so a returned reference should not be kept
    // across a call for another type.
    if (t.index() >= typeIndex_.size()) typeIndex_.resize(t.index() + 1);
    return typeIndex_[t.index()];
}

const std::vector<Component*>& World::findAll(const TypeInfo& type) const {
    static const std::vector<Component*> none;
    return type.index() < typeIndex_.size() ? typeIndex_[type.index()] : none;
}

void World::indexComponent(Component& c) {
    // A component is listed under its own type and every ancestor, so a search for a base type
    // also finds derived ones. That is how asking for Component's own type reaches all indexed
    // components.
    for (const TypeInfo* t = &c.type(); t; t = t->parent())
        insertBySerial(typeList(*t), &c);
}

void World::unindexComponent(Component& c) {
    for (const TypeInfo* t = &c.type(); t; t = t->parent())
        eraseBySerial(typeList(*t), &c);
}

void World::indexObject(SceneObject& o) {
    insertBySerial(tagIndex_[o.tag_], &o);
    insertBySerial(nameIndex_[o.name_], &o);
}

void World::unindexObject(SceneObject& o) {
    eraseBySerial(tagIndex_[o.tag_], &o);
    eraseBySerial(nameIndex_[o.name_], &o);
}

void World::onTagChanged(SceneObject& o, Name oldTag) {
    eraseBySerial(tagIndex_[oldTag], &o);
    insertBySerial(tagIndex_[o.tag_], &o);
}

void World::onNameChanged(SceneObject& o, Name oldName) {
    eraseBySerial(nameIndex_[oldName], &o);
    insertBySerial(nameIndex_[o.name_], &o);
}

SceneObject* World::findWithTag(Name tag) const {
    const auto& all = findAllWithTag(tag);
    // Lists are sorted by serial, so the front is the object with the lowest serial.
    return all.empty() ? nullptr : all.front();
}

const std::vector<SceneObject*>& World::findAllWithTag(Name tag) const {
    static const std::vector<SceneObject*> none;
    auto it = tagIndex_.find(tag);
    return it == tagIndex_.end() ? none : it->second;
}

SceneObject* World::find(std::string_view path) const {
    // A leading slash ties the path to a root. For "/Level/Door" the leaf is "Door"; a candidate's
    // parent must be named "Level" and have no parent itself. Without the slash, "Level/Door"
    // matches at any depth, and a bare name takes the first object listed under it.
    const bool anchored = !path.empty() && path.front() == '/';
    if (anchored) path.remove_prefix(1);
    const size_t lastSlash = path.rfind('/');
    const std::string_view leaf = lastSlash == std::string_view::npos ? path : path.substr(lastSlash + 1);
    auto it = nameIndex_.find(Name(leaf));
    if (it == nameIndex_.end()) return nullptr;
    if (lastSlash == std::string_view::npos && !anchored)
        return it->second.empty() ? nullptr : it->second.front();
    // Check each candidate's ancestry against the path, from the leaf upwards.
    for (SceneObject* candidate : it->second) {
        std::string_view rest = path.substr(0, lastSlash == std::string_view::npos ? 0 : lastSlash);
        const SceneObject* o = candidate->parent();
        bool ok = true;
        while (!rest.empty()) {
            const size_t s = rest.rfind('/');
            const std::string_view part = s == std::string_view::npos ? rest : rest.substr(s + 1);
            rest = s == std::string_view::npos ? std::string_view() : rest.substr(0, s);
            if (!o || o->name() != part) {
                ok = false;
                break;
            }
            o = o->parent();
        }
        // After the last part matched, o is the ancestor above it; an anchored path needs that to
        // be null.
        if (ok && (!anchored || !o)) return candidate;
    }
    return nullptr;
}

} // namespace eng

namespace eng {

SceneObject* World::instantiate(const TemplateRef& tmpl, SceneObject* parent) {
    std::vector<std::string> errors;
    // The built tree is still uncommitted, so no callback runs until it is parented or committed
    // below. On failure the collected errors are logged and the caller gets null.
    SceneObject* o = templates_->build(tmpl.name(), errors);
    if (!o) {
        for (const auto& e : errors)
            logError(e);
        return nullptr;
    }
    if (parent)
        o->transform().setParent(&parent->transform(), false);
    else
        commitRoot(*o, *activeScene_);
    return o;
}

SceneObject* World::instantiate(const TemplateRef& tmpl, const glm::vec3& position, const glm::quat& rotation,
                                SceneObject* parent) {
    std::vector<std::string> errors;
    SceneObject* o = templates_->build(tmpl.name(), errors);
    if (!o) {
        for (const auto& e : errors)
            logError(e);
        return nullptr;
    }
    // Place it before it activates, so Awake already sees its pose. Under a parent the pose is
    // turned into local values first: re-parenting is what activates it.
    if (parent) {
        const Transform& p = parent->transform();
        // With an unrotated, unscaled parent at (10, 0, 0), a requested position of (12, 0, 0)
        // becomes local (2, 0, 0). The rotation is likewise expressed relative to the parent's: 90
        // degrees under a parent turned 30 about the same axis leaves 60.
        o->transform().setLocalPosition(p.inverseTransformPoint(position));
        o->transform().setLocalRotation(glm::inverse(p.rotation()) * rotation);
        o->transform().setParent(&parent->transform(), false);
    } else {
        o->transform().setPositionAndRotation(position, rotation);
        commitRoot(*o, *activeScene_);
    }
    return o;
}

} // namespace eng
