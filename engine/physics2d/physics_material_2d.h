#pragma once

// A surface shared by any number of 2D colliders: friction and bounciness. Loaded from
// content/physics/<name>.json ({"friction": 0.4, "bounciness": 0.0}) through
// AssetRef<PhysicsMaterial2D> fields, or made in code. Contacts mix friction as sqrt(a * b) and
// bounciness as max(a, b).
//
// Colliders read the values when they start using the material. After editing friction or
// bounciness of a material in use, call notifyChanged(): every collider using it, in every
// running physics world, takes the new values from the next physics step on.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/assets.h"

namespace eng {

class PhysicsMaterial2D {
public:
    PhysicsMaterial2D() = default;
    PhysicsMaterial2D(float withFriction, float withBounciness)
        : friction(withFriction), bounciness(withBounciness) {}

    float friction = 0.4f;   // 0 = ice
    float bounciness = 0.0f; // 0 = no bounce, 1 = keeps its speed

    void notifyChanged() { ++revision_; }
    uint32_t revision() const { return revision_; }

    // A material asset made in code, for colliders' sharedMaterial.
    static AssetRef<PhysicsMaterial2D> make(float friction, float bounciness);

    // Reads a material file; null with the reason in error when the file does not fit.
    static std::shared_ptr<PhysicsMaterial2D> load(const std::filesystem::path& file, std::string& error);

private:
    uint32_t revision_ = 0;
};

} // namespace eng
