/*
 * Copies vectors, rotations and poses between the two libraries component by component.
 */
#pragma once

// Conversions between our glm types and Bullet's. Internal to the physics module.

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace eng::physics_detail {

inline btVector3 toBt(const glm::vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline glm::vec3 toGlm(const btVector3& v) {
    return glm::vec3(v.x(), v.y(), v.z());
}
inline btQuaternion toBt(const glm::quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
// glm's constructor takes w first, while Bullet's takes it last.
inline glm::quat toGlm(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}
// Normalizing strips any scale the quaternion has picked up; glm turns a zero-length one into
// identity.
inline btTransform toBt(const glm::vec3& position, const glm::quat& rotation) {
    return btTransform(toBt(glm::normalize(rotation)), toBt(position));
}

} // namespace eng::physics_detail
