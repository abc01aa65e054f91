/*
 * Recycles template instances by switching their components off and on instead of destroying and
 * rebuilding them. Spawning takes the last live handle parked under the template's name and builds
 * an object when none is left; releasing puts the handle back under the name stored in the marker.
 * Buckets list parked objects only, so one in use is tied to the pool by its marker alone.
 */
#include "kits/shooter/object_pool.h"

#include "engine/core/log.h"

namespace kit {

void setTreeComponentsEnabled(eng::SceneObject& root, bool enabled) {
    for (const auto& c : root.components())
        if (&c->type() != &PooledObject::staticType()) c->setEnabled(enabled);
    for (eng::Transform* child : root.transform().children())
        setTreeComponentsEnabled(child->object(), enabled);
}

eng::SceneObject* ObjectPool::create(const eng::TemplateRef& tmpl, Bucket& bucket, const glm::vec3& position,
                                     const glm::quat& rotation) {
    eng::SceneObject* o = world_.instantiate(tmpl, position, rotation);
    if (!o) return nullptr;
    PooledObject* marker = o->getComponent<PooledObject>();
    if (!marker) marker = o->addComponent<PooledObject>();
    marker->template_ = eng::Name(tmpl.name());
    ++bucket.created;
    return o;
}

eng::SceneObject* ObjectPool::spawn(const eng::TemplateRef& tmpl, const glm::vec3& position,
                                    const glm::quat& rotation) {
    if (tmpl.empty()) return nullptr;
    Bucket& bucket = buckets_[eng::Name(tmpl.name())];
    while (!bucket.parked.empty()) {
        eng::SceneObject* o = bucket.parked.back().get();
        bucket.parked.pop_back();
        // Dropped handles still count in `created`, which never goes down here.
        if (!o || o->isDestroyQueued()) continue; // gone with the object it was near
        PooledObject* marker = o->getComponent<PooledObject>();
        marker->parked_ = false;
        // The pose comes before the components, so that their OnEnable already sees the new place.
        o->transform().setPositionAndRotation(position, rotation);
        setTreeComponentsEnabled(*o, true);
        return o;
    }
    return create(tmpl, bucket, position, rotation);
}

void ObjectPool::prewarm(const eng::TemplateRef& tmpl, int count) {
    if (tmpl.empty()) return;
    Bucket& bucket = buckets_[eng::Name(tmpl.name())];
    // Room for the whole batch at once: 12 on an empty bucket reserves 12, so release() finds the
    // capacity level with `created` and never regrows it.
    bucket.parked.reserve(bucket.parked.size() + static_cast<size_t>(count > 0 ? count : 0) + bucket.created);
    for (int i = 0; i < count; ++i) {
        eng::SceneObject* o = create(tmpl, bucket, glm::vec3(0.f), glm::quat(1.f, 0.f, 0.f, 0.f));
        if (!o) return;
        release(*o);
    }
}

void ObjectPool::release(eng::SceneObject& object) {
    PooledObject* marker = object.getComponent<PooledObject>();
    if (!marker) {
        world_.destroy(&object);
        return;
    }
    if (marker->parked_) return;
    // Set before the switch-off, so a release() made from a component's OnDisable returns above
    // instead of parking the object twice.
    marker->parked_ = true;
    setTreeComponentsEnabled(object, false);
    Bucket& bucket = buckets_[marker->template_];
    // Grows only past the most instances ever in use at once, so steady play reuses capacity.
    if (bucket.parked.capacity() < bucket.created) bucket.parked.reserve(bucket.created * 2);
    bucket.parked.emplace_back(&object);
}

size_t ObjectPool::parkedCount(const eng::TemplateRef& tmpl) const {
    auto it = buckets_.find(eng::Name(tmpl.name()));
    if (it == buckets_.end()) return 0;
    size_t n = 0;
    // Handles whose object is gone stay listed until a spawn pops them, so they are left out here.
    for (const eng::ObjectHandle& h : it->second.parked)
        n += h.get() != nullptr;
    return n;
}

size_t ObjectPool::createdCount(const eng::TemplateRef& tmpl) const {
    auto it = buckets_.find(eng::Name(tmpl.name()));
    return it == buckets_.end() ? 0 : it->second.created;
}

void PooledObject::ReturnToPool() {
    if (eng::World* w = eng::World::current()) ObjectPool::of(*w).release(object());
}

} // namespace kit
