#pragma once

// Small value types shared by the navigation mesh, its builder and the crowd.
// Units are metres and seconds; the world is y-up.

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include <glm/vec3.hpp>

namespace eng {

// Area ids label kinds of surface. 0 is never walkable; 1..kNavMaxArea are walkable kinds that a
// query or an agent can include or leave out with an area mask.
using NavArea = std::uint8_t;
inline constexpr NavArea kNavAreaNotWalkable = 0;
inline constexpr NavArea kNavAreaWalkable = 1;
inline constexpr NavArea kNavMaxArea = 15;

// Bit i set: area i may be used.
using NavAreaMask = std::uint32_t;
inline constexpr NavAreaMask kNavAllAreas = 0xFFFFFFFFu;

enum class NavPathStatus : std::uint8_t {
    None,     // nothing asked for yet
    Complete, // the path ends at the destination
    Partial,  // the destination cannot be reached; the path ends at the closest reachable point
    Invalid,  // the start or the destination is not on the mesh
};

// A path as its corners: the start, every turn, the end.
struct NavPath {
    NavPathStatus status = NavPathStatus::None;
    std::vector<glm::vec3> corners;

    float length() const;
};

struct NavRaycastHit {
    bool hit = false;         // the walkable surface ends before the target
    glm::vec3 position{0.0f}; // where the ray stopped: the hit point, or the target when clear
    glm::vec3 normal{0.0f};   // horizontal normal of the boundary edge that was hit
    float distance = 0.0f;    // horizontal distance from the start to `position`
};

// A caller's random source: every call returns a uniform draw in [0, 1). A non-owning view of a
// callable (a lambda over the engine's seeded random, say), so random queries repeat in a seeded
// run and cost no allocation. The callable must outlive the call it is passed to.
class NavRandomSource {
public:
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, NavRandomSource> &&
             std::is_invocable_r_v<float, std::remove_reference_t<F>&>) NavRandomSource(F&& source)
    noexcept
        : object_(const_cast<void*>(static_cast<const void*>(std::addressof(source)))),
          call_([](void* object) -> float {
              return static_cast<float>((*static_cast<std::remove_reference_t<F>*>(object))());
          }) {}

    // The next draw, forced into [0, 1) so a misbehaving source cannot push a point off a polygon.
    float next() const;

private:
    void* object_;
    float (*call_)(void*);
};

} // namespace eng
