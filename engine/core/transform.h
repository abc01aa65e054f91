#pragma once
// Position, rotation and scale of a scene object, local to its parent, and the hierarchy.
//
// Conventions: +Y up, +Z forward, +X right; angles in degrees. Euler angles apply Z, then X,
// then Y (roll, pitch, yaw), so a positive X angle pitches the forward axis down.
// World matrices are cached: a change marks the node and its subtree dirty, and the matrix is
// rebuilt on the next read.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace eng {

class SceneObject;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(SceneObject& owner) : object_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return *object_; }

    // Local values, relative to the parent.
    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalPosition(const glm::vec3& p);
    void setLocalRotation(const glm::quat& q);
    void setLocalScale(const glm::vec3& s);
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& degrees);

    // World values.
    glm::vec3 position() const { return glm::vec3(localToWorld()[3]); }
    glm::quat rotation() const;
    glm::vec3 eulerAngles() const;
    glm::vec3 lossyScale() const;
    void setPosition(const glm::vec3& p);
    void setRotation(const glm::quat& q);
    void setEulerAngles(const glm::vec3& degrees);
    void setPositionAndRotation(const glm::vec3& p, const glm::quat& q);

    const glm::mat4& localToWorld() const;
    glm::mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
    // Grows each time the world matrix is rebuilt; systems compare it to see movement.
    uint32_t worldVersion() const {
        localToWorld();
        return worldVersion_;
    }

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::vec3 transformPoint(const glm::vec3& p) const { return glm::vec3(localToWorld() * glm::vec4(p, 1)); }
    glm::vec3 transformDirection(const glm::vec3& d) const { return rotation() * d; }
    glm::vec3 inverseTransformPoint(const glm::vec3& p) const {
        return glm::vec3(worldToLocal() * glm::vec4(p, 1));
    }
    glm::vec3 inverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }

    void translate(const glm::vec3& delta, Space space = Space::Self);
    void rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    void rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
    // Turns +Z toward target, keeping worldUp as close to +Y as possible.
    void lookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    // Hierarchy.
    Transform* parent() const { return parent_; }
    Transform* root();
    // Re-parents; with worldPositionStays the world pose is kept, otherwise the local one.
    // A parent inside this node's own subtree is refused.
    bool setParent(Transform* newParent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    Transform* child(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    const std::vector<Transform*>& children() const { return children_; }
    // "A/B/C" below this node, by object names; inactive children included.
    Transform* find(std::string_view path) const;
    bool isChildOf(const Transform& ancestor) const;
    size_t siblingIndex() const;
    void setSiblingIndex(size_t index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling() { setSiblingIndex(static_cast<size_t>(-1)); }
    void detachChildren();

    // Euler helpers in the same convention, for code that works with raw rotations.
    static glm::quat fromEuler(const glm::vec3& degrees);
    static glm::vec3 toEuler(const glm::quat& q);

private:
    friend class SceneObject;
    friend class World;
    void markDirty();
    void attachChild(Transform* c, size_t index);
    void detachChild(Transform* c);

    SceneObject* object_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.f};
    glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
    glm::vec3 localScale_{1.f};
    mutable glm::mat4 world_{1.f};
    mutable bool dirty_ = true;
    mutable uint32_t worldVersion_ = 0;
};

} // namespace eng
