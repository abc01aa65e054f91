#pragma once
// Component: the unit of behaviour attached to a scene object. The game's classes are
// components. Callbacks (see World for the order within a frame):
//   Awake       once, when the object is first active in the tree
//   OnEnable    each time the component becomes active-and-enabled
//   Start       once, at the start of the next update phase after its first activation
//   FixedUpdate every fixed step; Update and LateUpdate every frame
//   OnDisable   each time it stops being active-and-enabled
//   OnDestroy   once, at the end of the frame in which it was destroyed
// Per-frame callbacks are opt-in: a type that does not override Update is never called for it.

#include "engine/core/handle.h"
#include "engine/core/name.h"
#include "engine/core/sequence.h"
#include "engine/core/value.h"

#include <cstdint>
#include <vector>

namespace eng {

class SceneObject;
class Transform;
class TypeInfo;
class World;
// Contact data comes from the physics modules.
class Collider;
struct Collision;
class Collider2D;
struct Collision2D;

using SequenceId = uint32_t;

class Component : public Referenceable {
public:
    Component() = default;
    virtual ~Component() = default;

    virtual const TypeInfo& type() const;
    static const TypeInfo& staticType();
    // The same as type(), without the virtual call: recorded when the component was added.
    const TypeInfo& typeInfo() const { return typeInfo_ ? *typeInfo_ : type(); }

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const { return activeAndEnabled_; }
    Handle<Component> handle() { return Handle<Component>(this); }
    uint64_t serial() const { return serial_; }

    // Lifecycle callbacks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Contacts, delivered after the physics step that caused them.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*c*/) {}
    virtual void OnCollisionStay(const Collision& /*c*/) {}
    virtual void OnCollisionExit(const Collision& /*c*/) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*c*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*c*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*c*/) {}

    // Timed sequences run while this component's object stays active.
    SequenceId startSequence(Sequence sequence);
    void stopSequence(SequenceId id);
    void stopAllSequences();

    // Delayed and repeating calls of this component's operations (by reflected name), on game
    // time. They survive deactivation and end with the component.
    void invoke(Name op, float delay);
    void invokeRepeating(Name op, float delay, float period);
    void cancelInvoke(Name op);
    void cancelInvoke();
    bool isInvoking(Name op) const;

    // Calls one of this component's reflected operations now.
    bool call(Name op, const Value& arg = {});

    // Shortcuts to the owning object.
    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;
    bool compareTag(Name tag) const;

private:
    friend class World;
    friend class SceneObject;

    SceneObject* object_ = nullptr;
    const TypeInfo* typeInfo_ = nullptr;
    uint64_t serial_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool activeAndEnabled_ = false;
    bool destroyQueued_ = false;
    bool destroyedCalled_ = false;
};

} // namespace eng
