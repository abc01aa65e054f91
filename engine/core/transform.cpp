/*
 * Stores a local pose per node and derives world values from it through the parent chain. Setters
 * mark the subtree dirty, and localToWorld rebuilds a matrix when it is next read, bringing dirty
 * ancestors up to date first. World setters convert their input into the parent's space and end in
 * the local setters. setParent leaves the relinking to SceneObject::reparent, while attachChild
 * and detachChild keep the parent and child pointers in step.
 */
#include "engine/core/transform.h"

#include "engine/core/scene_object.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace eng {

void Transform::markDirty() {
    // Invariant: a dirty node has only dirty descendants, so the walk stops early.
    if (dirty_) return;
    dirty_ = true;
    for (Transform* c : children_)
        c->markDirty();
}

void Transform::setLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    markDirty();
}
void Transform::setLocalRotation(const glm::quat& q) {
    // Normalised on each write, so repeated rotate calls do not drift away from unit length.
    localRotation_ = glm::normalize(q);
    markDirty();
}
void Transform::setLocalScale(const glm::vec3& s) {
    localScale_ = s;
    markDirty();
}

glm::vec3 Transform::localEulerAngles() const {
    return toEuler(localRotation_);
}
void Transform::setLocalEulerAngles(const glm::vec3& degrees) {
    setLocalRotation(fromEuler(degrees));
}

const glm::mat4& Transform::localToWorld() const {
    if (dirty_) {
        // Scale applies first, then rotation, then translation. With scale 2, no rotation and
        // position (5,0,0), the local point (1,0,0) lands at (7,0,0).
        glm::mat4 local = glm::translate(glm::mat4(1.f), localPosition_) * glm::toMat4(localRotation_) *
                          glm::scale(glm::mat4(1.f), localScale_);
        // Reading the parent through localToWorld cleans it before this node, which keeps the
        // invariant in markDirty: no clean node sits below a dirty one.
        world_ = parent_ ? parent_->localToWorld() * local : local;
        dirty_ = false;
        ++worldVersion_;
    }
    return world_;
}

// Multiplies quaternions up to the root instead of reading the matrix, whose columns also carry
// scale. The result is not cached.
glm::quat Transform::rotation() const {
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

glm::vec3 Transform::eulerAngles() const {
    return toEuler(rotation());
}

// Takes the lengths of the matrix columns, so a negative scale comes back positive, and shear from
// a rotated child under uneven scale is not represented.
glm::vec3 Transform::lossyScale() const {
    const glm::mat4& m = localToWorld();
    return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

// The inverse matrix undoes the parent's position, rotation and scale. Under a parent at (10,0,0)
// with scale 2, world (14,0,0) is stored as local (2,0,0).
void Transform::setPosition(const glm::vec3& p) {
    setLocalPosition(parent_ ? glm::vec3(parent_->worldToLocal() * glm::vec4(p, 1.f)) : p);
}

void Transform::setRotation(const glm::quat& q) {
    // World rotation is parent * local, so the parent's inverse goes on the left.
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::setEulerAngles(const glm::vec3& degrees) {
    setRotation(fromEuler(degrees));
}

void Transform::setPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    setPosition(p);
    setRotation(q);
}

// In Self space the delta turns with the object but is not scaled.
void Transform::translate(const glm::vec3& delta, Space space) {
    if (space == Space::Self)
        setPosition(position() + rotation() * delta);
    else
        setPosition(position() + delta);
}

// Multiplying on the right turns about the object's own axes, on the left about the world axes.
void Transform::rotate(const glm::vec3& eulerDegrees, Space space) {
    const glm::quat r = fromEuler(eulerDegrees);
    if (space == Space::Self)
        setLocalRotation(localRotation_ * r);
    else
        setRotation(r * rotation());
}

void Transform::rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    // A zero axis cannot be normalised, so the call does nothing.
    if (glm::length(axis) < 1e-6f) return;
    const glm::quat r = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // Turns the offset from point, then the object itself by the same angle. About the origin, 90
    // degrees around +Y takes (1,0,0) to (0,0,-1).
    setPosition(point + r * (position() - point));
    setRotation(r * rotation());
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 f = target - position();
    if (glm::length(f) < 1e-6f) return;
    f = glm::normalize(f);
    glm::vec3 up = worldUp;
    // When f is almost parallel to up, their cross product vanishes and gives no right axis.
    // Looking straight up with the default worldUp therefore uses +Z.
    if (std::abs(glm::dot(f, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    const glm::vec3 r = glm::normalize(glm::cross(up, f));
    const glm::vec3 u = glm::cross(f, r);
    // The columns are the images of +X, +Y and +Z, so +Z ends up pointing at the target.
    setRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

// A node counts as a child of itself, which is how setParent also refuses to make a node its own
// parent.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

bool Transform::setParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return true;
    if (newParent && newParent->isChildOf(*this)) return false;
    if (worldPositionStays) {
        // The local pose under the new parent is set before re-parenting, which may activate
        // the object: its Awake and OnEnable already see the world pose it keeps.
        const glm::vec3 p = position();
        const glm::quat q = rotation();
        const glm::vec3 s = lossyScale();
        const glm::vec3 ps = newParent ? newParent->lossyScale() : glm::vec3(1.f);
        localPosition_ = newParent ? newParent->inverseTransformPoint(p) : p;
        localRotation_ = newParent ? glm::normalize(glm::inverse(newParent->rotation()) * q) : q;
        // World scale 6 under a parent of scale 2 becomes local 3. The lower bound avoids dividing
        // by a zero parent scale.
        localScale_ = s / glm::max(ps, glm::vec3(1e-6f));
    }
    object_->reparent(newParent ? &newParent->object() : nullptr);
    // The pose above was written straight to the fields, bypassing the setters that mark the
    // subtree.
    markDirty();
    return true;
}

void Transform::attachChild(Transform* c, size_t index) {
    c->parent_ = this;
    if (index >= children_.size())
        children_.push_back(c);
    else
        children_.insert(children_.begin() + static_cast<long>(index), c);
    c->dirty_ = false; // force the walk below to reach it
    c->markDirty();
}

void Transform::detachChild(Transform* c) {
    children_.erase(std::remove(children_.begin(), children_.end(), c), children_.end());
    c->parent_ = nullptr;
    // As in attachChild, markDirty would return at once on a node that is already dirty.
    c->dirty_ = false;
    c->markDirty();
}

// Empty parts and "." are skipped and ".." climbs, so "A//B" equals "A/B" and an empty path gives
// this node. Among children of the same name the first wins; a missing part or a climb past the
// root gives null.
Transform* Transform::find(std::string_view path) const {
    const Transform* node = this;
    while (!path.empty() && node) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        // Consumed before the branches below, so each continue still moves forward and the loop
        // ends.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            node = node->parent_;
            continue;
        }
        const Transform* next = nullptr;
        for (Transform* c : node->children_)
            if (c->object().name() == part) {
                next = c;
                break;
            }
        node = next;
    }
    return const_cast<Transform*>(node);
}

size_t Transform::siblingIndex() const {
    if (!parent_) return object_->rootIndex();
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<size_t>(it - parent_->children_.begin());
}

void Transform::setSiblingIndex(size_t index) {
    if (!parent_) {
        object_->setRootIndex(index);
        return;
    }
    auto& list = parent_->children_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // The index applies to the list after removal: moving A in [A,B,C] to 1 gives [B,A,C].
    // Clamping lets setAsLastSibling pass the largest size_t.
    list.insert(list.begin() + static_cast<long>(std::min(index, list.size())), this);
}

void Transform::detachChildren() {
    // Ends only because setParent takes the child out of children_, so the list must not be walked
    // with an iterator here.
    while (!children_.empty())
        children_.back()->setParent(nullptr, true);
}

glm::quat Transform::fromEuler(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    // The rightmost factor acts first: Z, then X, then Y. toEuler depends on this order.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::toEuler(const glm::quat& q) {
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // The Y component of the rotated forward axis is -sin(x), hence the sign.
    const float sx = -m[2][1];
    float x, y, z;
    if (std::abs(sx) < 0.99999f) {
        x = std::asin(sx);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near 90 degrees of pitch, yaw and roll turn about the same line and cannot be told
        // apart. Roll is set to 0 and yaw takes the whole turn.
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        // asin and atan2 give signed angles: -30 becomes 330.
        if (deg[i] < 0.f) deg[i] += 360.f;
        // A tiny negative angle plus 360 rounds to 360 in float: keep the result in [0, 360).
        if (deg[i] >= 360.f) deg[i] -= 360.f;
    }
    return deg;
}

} // namespace eng
