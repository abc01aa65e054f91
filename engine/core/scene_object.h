#pragma once
// A scene object: a name, a tag, a layer (0..31), an active flag, a transform and components.
// Objects are made and destroyed through the World; destroying is deferred to the end of the
// frame. Keep a Handle<SceneObject> (ObjectHandle), never a raw pointer, across frames.

#include "engine/core/component.h"
#include "engine/core/name.h"
#include "engine/core/transform.h"
#include "engine/core/type_info.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

class Scene;

enum class SendOptions { DontRequireReceiver, RequireReceiver };

class SceneObject : public Referenceable {
public:
    ~SceneObject();

    const std::string& name() const { return nameText_; }
    Name nameId() const { return name_; }
    void setName(std::string_view name);
    Name tag() const { return tag_; }
    void setTag(Name tag);
    bool compareTag(Name tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    SceneObject* parent() const { return transform_.parent() ? &transform_.parent()->object() : nullptr; }
    Scene* scene() const { return scene_; }
    ObjectHandle handle() { return ObjectHandle(this); }
    uint64_t serial() const { return serial_; }
    bool isDestroyQueued() const { return destroyQueued_; }
    // "Root/Child/Leaf" from the scene root.
    std::string path() const;

    template <class T>
    T* addComponent() {
        return static_cast<T*>(addComponent(T::staticType()));
    }
    Component* addComponent(const TypeInfo& type);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    Component* getComponent(const TypeInfo& type) const;
    template <class T>
    T* getComponent() const {
        return static_cast<T*>(getComponent(T::staticType()));
    }
    template <class T>
    void getComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (!c->destroyQueued_ && c->typeInfo().isA(T::staticType())) out.push_back(static_cast<T*>(c.get()));
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        return static_cast<T*>(getComponentInChildren(T::staticType(), includeInactive));
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        collectInChildren(T::staticType(), includeInactive, reinterpret_cast<std::vector<Component*>&>(out));
    }
    template <class T>
    T* getComponentInParent() const {
        return static_cast<T*>(getComponentInParent(T::staticType()));
    }
    Component* getComponentInChildren(const TypeInfo& type, bool includeInactive) const;
    Component* getComponentInParent(const TypeInfo& type) const;

    // Named messages: call the operation of that name on every component of this object
    // (send), of it and its ancestors (upwards) or of it and its descendants (broadcast).
    // Active objects only. Returns whether anything answered.
    bool sendMessage(Name op, const Value& arg = {}, SendOptions options = SendOptions::DontRequireReceiver);
    bool sendMessageUpwards(Name op, const Value& arg = {},
                            SendOptions options = SendOptions::DontRequireReceiver);
    bool broadcastMessage(Name op, const Value& arg = {},
                          SendOptions options = SendOptions::DontRequireReceiver);

private:
    friend class World;
    friend class Transform;
    friend class SceneLoader;
    SceneObject();

    void reparent(SceneObject* newParent);
    size_t rootIndex() const;
    void setRootIndex(size_t index);
    bool callOnOwnComponents(Name op, const Value& arg);
    void collectInChildren(const TypeInfo& type, bool includeInactive, std::vector<Component*>& out) const;

    Transform transform_;
    std::string nameText_;
    Name name_;
    Name tag_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool committed_ = false; // false while a scene or template is still being built
    bool destroyQueued_ = false;
    bool surviveLoads_ = false;
    uint64_t serial_ = 0;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

// Component shortcuts that need the object type.
template <class T>
T* Component::getComponent() const {
    return object_->getComponent<T>();
}
template <class T>
T* Component::getComponentInChildren(bool includeInactive) const {
    return object_->getComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::getComponentInParent() const {
    return object_->getComponentInParent<T>();
}

} // namespace eng
