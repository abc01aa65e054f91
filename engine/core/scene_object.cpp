/*
 * Keeps an object's identity, components and place in the tree, and tells the World when a change
 * matters to it. Two flags gate those calls: name and tag changes are passed on only while the
 * object is active in the hierarchy, active changes and new components only once it is committed.
 * Searches and messages walk the transform tree, and message walks allow for receivers that change
 * the tree or the component list under them. reparent keeps the scene and committed flags equal
 * across a moved subtree.
 */
#include "engine/core/scene_object.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

#include <algorithm>

namespace eng {

SceneObject::SceneObject() : transform_(*this), tag_(TagsAndLayers::untagged()) {
    SlotTable::objects().add(*this);
}

// The components leave their table here because components_ destroys them only after this body has
// run.
SceneObject::~SceneObject() {
    for (auto& c : components_)
        SlotTable::components().remove(*c);
    SlotTable::objects().remove(*this);
}

// The World is told after the new name is stored and gets the old one too, so it can see both.
void SceneObject::setName(std::string_view name) {
    const Name old = name_;
    nameText_ = std::string(name);
    name_ = Name(name);
    if (activeInHierarchy_) World::require().onNameChanged(*this, old);
}

void SceneObject::setTag(Name tag) {
    if (tag.empty()) tag = TagsAndLayers::untagged();
    if (tag == tag_) return;
    const Name old = tag_;
    tag_ = tag;
    if (activeInHierarchy_) World::require().onTagChanged(*this, old);
}

void SceneObject::setLayer(int layer) {
    layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
}

// Sets only the object's own flag; activeInHierarchy_ also depends on the parents and is not
// touched here.
void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (committed_) World::require().onActiveChanged(*this);
}

std::string SceneObject::path() const {
    std::string p = nameText_;
    for (const SceneObject* o = parent(); o; o = o->parent())
        p = o->nameText_ + "/" + p;
    return p;
}

Component* SceneObject::addComponent(const TypeInfo& type) {
    Component* c = type.create();
    if (!c) {
        logError("cannot add component '", type.name().str(), "' to '", nameText_, "': the type is abstract");
        return nullptr;
    }
    // Owner and type are filled in before the table and the World see the component. While the
    // object is uncommitted the World is not told about the addition.
    c->object_ = this;
    c->typeInfo_ = &type;
    SlotTable::components().add(*c);
    components_.emplace_back(c);
    if (World* w = World::current()) {
        c->serial_ = w->nextSerial();
        if (committed_) w->onComponentAdded(*c);
    }
    return c;
}

// Returns the first match in the order of adding; derived types match, and disabled components are
// not skipped.
Component* SceneObject::getComponent(const TypeInfo& type) const {
    for (const auto& c : components_)
        if (!c->destroyQueued_ && c->typeInfo().isA(type)) return c.get();
    return nullptr;
}

// Depth first, this object before its children. An inactive object hides its whole subtree, and
// objects being built start out inactive, so searching them needs includeInactive.
Component* SceneObject::getComponentInChildren(const TypeInfo& type, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (Component* c = getComponent(type)) return c;
    for (Transform* t : transform_.children())
        if (Component* c = t->object().getComponentInChildren(type, includeInactive)) return c;
    return nullptr;
}

void SceneObject::collectInChildren(const TypeInfo& type, bool includeInactive,
                                    std::vector<Component*>& out) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
        if (!c->destroyQueued_ && c->typeInfo().isA(type)) out.push_back(c.get());
    for (Transform* t : transform_.children())
        t->object().collectInChildren(type, includeInactive, out);
}

// Starts with this object even when it is inactive; inactive ancestors are passed over, but the
// walk goes on above them.
Component* SceneObject::getComponentInParent(const TypeInfo& type) const {
    for (const SceneObject* o = this; o; o = o->parent())
        if (o->activeInHierarchy_ || o == this)
            if (Component* c = o->getComponent(type)) return c;
    return nullptr;
}

bool SceneObject::callOnOwnComponents(Name op, const Value& arg) {
    bool answered = false;
    // Index loop: a receiver may add components; new ones do not receive this message.
    const size_t n = components_.size();
    // The second bound covers a receiver that shortens the list. The element is fetched anew each
    // round because adding a component can move the vector's storage.
    for (size_t i = 0; i < n && i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyQueued_) continue;
        if (const OpAccess* access = c->typeInfo().findOp(op)) {
            access->call(*c, arg);
            answered = true;
        }
    }
    return answered;
}

static void reportNoReceiver(const SceneObject& o, Name op) {
    logError("message '", op.str(), "' sent to '", o.path(), "' has no receiver");
}

bool SceneObject::sendMessage(Name op, const Value& arg, SendOptions options) {
    const bool answered = activeInHierarchy_ && callOnOwnComponents(op, arg);
    if (!answered && options == SendOptions::RequireReceiver) reportNoReceiver(*this, op);
    return answered;
}

bool SceneObject::sendMessageUpwards(Name op, const Value& arg, SendOptions options) {
    bool answered = false;
    ObjectHandle self(this);
    for (SceneObject* o = this; o; o = o->parent())
        if (o->activeInHierarchy_) answered |= o->callOnOwnComponents(op, arg);
    if (!answered && options == SendOptions::RequireReceiver && self) reportNoReceiver(*this, op);
    return answered;
}

bool SceneObject::broadcastMessage(Name op, const Value& arg, SendOptions options) {
    if (!activeInHierarchy_) {
        if (options == SendOptions::RequireReceiver) reportNoReceiver(*this, op);
        return false;
    }
    // Collect first: receivers may re-parent or destroy objects of this subtree.
    std::vector<ObjectHandle> targets;
    // Children are pushed in reverse so that the first one is popped first: A with children B and
    // C, and D under B, gives A, B, D, C. Each handle is checked again before its call, which
    // skips objects destroyed or deactivated meanwhile.
    std::vector<SceneObject*> stack{this};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy_) continue;
        targets.emplace_back(o);
        const auto& kids = o->transform_.children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            stack.push_back(&(*it)->object());
    }
    bool answered = false;
    for (const ObjectHandle& h : targets)
        if (SceneObject* o = h.get(); o && o->activeInHierarchy_) answered |= o->callOnOwnComponents(op, arg);
    if (!answered && options == SendOptions::RequireReceiver) reportNoReceiver(*this, op);
    return answered;
}

// newParent must lie outside this object's own subtree, because the walk below relies on a tree
// without cycles. The old place is left first, while transform_.parent() still tells where that
// is.
void SceneObject::reparent(SceneObject* newParent) {
    World& w = World::require();
    const bool wasActive = activeInHierarchy_;
    // Leave the old place: a parent's child list or the scene's roots.
    if (Transform* old = transform_.parent()) {
        old->detachChild(&transform_);
    } else if (scene_) {
        auto& roots = scene_->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
    }
    if (newParent) {
        newParent->transform_.attachChild(&transform_, static_cast<size_t>(-1));
        scene_ = newParent->scene_;
        committed_ = newParent->committed_;
    } else if (committed_) {
        // A committed object without a parent must be in a root list; surviveLoads_ picks which
        // scene's.
        scene_ = surviveLoads_ ? &w.persistentScene() : &w.activeScene();
        scene_->roots_.push_back(this);
    }
    // Descendants follow the root's scene.
    std::vector<SceneObject*> stack{this};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->scene_ = scene_;
        o->committed_ = committed_;
        for (Transform* t : o->transform_.children())
            stack.push_back(&t->object());
    }
    // Only a real change is reported: a move between two active parents is silent, while one from
    // an inactive to an active parent activates an object whose own flag is on.
    const bool nowActive = committed_ && activeSelf_ && (!newParent || newParent->activeInHierarchy_);
    if (wasActive != nowActive) w.onActiveChanged(*this);
}

// An object that is not among the roots gets the number of roots, since find then returns the end.
size_t SceneObject::rootIndex() const {
    if (!scene_) return 0;
    const auto& roots = scene_->roots_;
    return static_cast<size_t>(std::find(roots.begin(), roots.end(), this) - roots.begin());
}

void SceneObject::setRootIndex(size_t index) {
    if (!scene_) return;
    auto& roots = scene_->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
    // The index counts positions after the removal and is clamped: in A, B, C, moving A to 2 or to
    // 9 gives B, C, A.
    roots.insert(roots.begin() + static_cast<long>(std::min(index, roots.size())), this);
}

} // namespace eng
