#include "engine/nav/nav_detour_config.h"

#include <algorithm>

namespace eng {

void configureDetourAvoidance(dtCrowd& crowd) {
    // Sample patterns from coarse to fine: more divisions, rings and refinement steps cost more
    // velocity samples per agent and update.
    struct Pattern {
        unsigned char divs, rings, depth;
    };
    static constexpr Pattern kPatterns[] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    dtObstacleAvoidanceParams params = *crowd.getObstacleAvoidanceParams(0);
    for (int i = 0; i < 4; ++i) {
        params.velBias = 0.5f;
        params.adaptiveDivs = kPatterns[i].divs;
        params.adaptiveRings = kPatterns[i].rings;
        params.adaptiveDepth = kPatterns[i].depth;
        crowd.setObstacleAvoidanceParams(i, &params);
    }
}

dtCrowdAgentParams detourAgentParams(const NavAgentParams& p, unsigned char filterIndex) {
    dtCrowdAgentParams d{};
    d.radius = std::max(p.radius, 0.01f);
    d.height = std::max(p.height, 0.01f);
    d.maxAcceleration = std::max(p.acceleration, 0.0f);
    d.maxSpeed = std::max(p.speed, 0.0f);
    // Neighbours and walls within this range are steered around.
    d.collisionQueryRange = d.radius * 12.0f;
    d.pathOptimizationRange = d.radius * 30.0f;
    // No separation force: it reaches as far as the query range and can hold an agent short of
    // its goal when another one stands a few metres beyond it. Avoidance and the collision pass
    // keep agents apart without it.
    d.separationWeight = 0.0f;
    d.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (p.avoidance != NavAvoidance::None) {
        d.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        d.obstacleAvoidanceType = static_cast<unsigned char>(static_cast<int>(p.avoidance) - 1);
    }
    d.queryFilterType = filterIndex;
    d.userData = nullptr;
    return d;
}

} // namespace eng
