#pragma once
// Pools of template instances for things a level spawns all the time (shot lines, tracers,
// impacts, projectiles), so that once a level runs a spawn allocates nothing.
//
// A pooled object is never deactivated or re-parented (both allocate inside the engine): it
// stays a live root object of the scene, and parking it switches off every component of its
// tree except the PooledObject marker. Spawning it again moves it to the new pose and switches
// its components back on, so each spawn runs their OnEnable (their Awake and Start ran once,
// at the first spawn). Components of a pooled template are therefore all enabled while in use.
//
// The pool belongs to the World; a scene load destroys the parked objects with the scene and
// the pool starts empty again.

#include "engine/core/engine_system.h"
#include "engine/core/name.h"
#include "engine/core/reflect.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <unordered_map>
#include <vector>

namespace kit {

class ObjectPool : public eng::EngineSystem {
public:
    explicit ObjectPool(eng::World& world) : world_(world) {}
    static ObjectPool& of(eng::World& world) { return world.ensureSystem<ObjectPool>(); }

    // An instance of the template at the pose, in use: a parked one when there is one, else a
    // new one. nullptr (with the errors logged) when the template does not build.
    eng::SceneObject* spawn(const eng::TemplateRef& tmpl, const glm::vec3& position,
                            const glm::quat& rotation);
    // Parks `count` instances beyond those parked now (at level start, so later spawns reuse).
    // Each is made active at the origin first, so its OnEnable runs there once: leave out
    // templates that act on the world when they appear (explosions).
    void prewarm(const eng::TemplateRef& tmpl, int count);
    // Parks a pooled object; any other object is destroyed. Parking twice does nothing.
    void release(eng::SceneObject& object);

    size_t parkedCount(const eng::TemplateRef& tmpl) const;
    // Instances this pool has made of the template (in use or parked) since the last scene load.
    size_t createdCount(const eng::TemplateRef& tmpl) const;

    void sceneLoaded() override { buckets_.clear(); }

private:
    struct Bucket {
        std::vector<eng::ObjectHandle> parked;
        size_t created = 0;
    };
    eng::SceneObject* create(const eng::TemplateRef& tmpl, Bucket& bucket, const glm::vec3& position,
                             const glm::quat& rotation);

    eng::World& world_;
    std::unordered_map<eng::Name, Bucket> buckets_;
};

// Marks an object as belonging to a pool: the template it came from and whether it is parked.
class PooledObject : public eng::Component {
public:
    eng::Name templateName() const { return template_; }
    bool parked() const { return parked_; }

    // Returns the object to its pool (a delayed call target: invoke("ReturnToPool", t)).
    void ReturnToPool();

    ENG_COMPONENT(PooledObject, eng::Component, ENG_OPS(ReturnToPool))

private:
    friend class ObjectPool;
    eng::Name template_;
    bool parked_ = false;
};

// Switches every component of the tree except PooledObject markers on or off (no allocation).
void setTreeComponentsEnabled(eng::SceneObject& root, bool enabled);

} // namespace kit
