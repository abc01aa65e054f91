#pragma once

#include <cstdint>

#include "engine/nav/nav_types.h"

namespace eng {

// How hard an agent works at steering around others; higher costs more time per update.
enum class NavAvoidance : std::uint8_t { None, Low, Medium, Good, High };

// One walking agent. Metres, seconds, degrees.
struct NavAgentParams {
    float radius = 0.5f;
    float height = 2.0f;
    float speed = 3.5f;            // top speed along the path [>= 0]
    float acceleration = 8.0f;     // also the braking rate [>= 0]
    float angularSpeed = 120.0f;   // degrees per second the body turns toward its velocity
    float stoppingDistance = 0.0f; // the agent stops this far (along the path) from the end
    bool autoBraking = true;       // slow down so as to stop at the stopping distance
    bool updatePosition = true;    // for the component: copy the agent's position to the body
    bool updateRotation = true;    // for the component: copy the agent's rotation to the body
    bool alignUp = true;           // for the component: keep the body upright (its up axis on +y)
    NavAvoidance avoidance = NavAvoidance::High;
    NavAreaMask areas = kNavAllAreas;
    std::uint64_t userId = 0; // the component layer's own id for this agent

    friend bool operator==(const NavAgentParams&, const NavAgentParams&) = default;
};

} // namespace eng
