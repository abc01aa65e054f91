/*
 * Builds the navigation mesh from the scene's active sources, hands it to the crowd and answers
 * queries on it. A build gathers sources into geometry_, picks settings and passes the result
 * through adopt(), which installs the mesh or records the error. Each frame the agents push their
 * state to the crowd, the crowd advances once, and the agents pull the outcome back. Agents are
 * held as plain pointers, so each must be removed before it is destroyed.
 */
#include "engine/nav/navigation_system.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_settings.h"
#include "engine/nav/nav_mesh_source.h"

namespace eng {

NavigationSystem::NavigationSystem(World& world) : world_(world) {
    agents_.reserve(64);
}

NavigationSystem::~NavigationSystem() = default;

// --- Building --------------------------------------------------------------------------------

NavBuildSettings NavigationSystem::sceneBuildSettings() const {
    for (Component* c : world_.findAll(NavMeshSettings::staticType()))
        if (c->isActiveAndEnabled()) return static_cast<const NavMeshSettings*>(c)->buildSettings();
    return NavBuildSettings{};
}

// Refills geometry_ from scratch. A source that cannot be used is logged and skipped, and the
// others still go into the build.
void NavigationSystem::gatherSources() {
    geometry_.clear();
    std::string problem;
    for (Component* c : world_.findAll(NavMeshSource::staticType())) {
        if (!c->isActiveAndEnabled()) continue;
        if (!static_cast<const NavMeshSource*>(c)->appendTo(geometry_, problem))
            logWarning("navigation source '", c->object().path(), "' left out: ", problem);
    }
}

// On failure setMesh() is not reached, so the mesh in use before the build stays in place.
bool NavigationSystem::adopt(NavBuildResult result) {
    if (!result) {
        lastBuildError_ = result.error;
        logError("navigation mesh build failed: ", result.error);
        return false;
    }
    lastBuildError_.clear();
    setMesh(std::move(result.mesh));
    return true;
}

// Having no sources is an error here, unlike at scene load, and the current mesh is kept.
bool NavigationSystem::rebuild() {
    gatherSources();
    if (geometry_.empty()) {
        lastBuildError_ = "no active navigation sources to build from";
        logError("navigation mesh build failed: ", lastBuildError_);
        return false;
    }
    return adopt(NavMesh::build(geometry_, sceneBuildSettings()));
}

bool NavigationSystem::buildFromTerrain(const NavTerrain& terrain, std::span<const NavBox> boxes,
                                        const NavBuildSettings* settings) {
    gatherSources();
    // Settings given by the caller replace the scene's completely; the two are not merged.
    const NavBuildSettings used = settings ? *settings : sceneBuildSettings();
    // Scene sources are optional extras here: with none gathered the builder gets null, and the
    // terrain alone is enough to go on.
    return adopt(NavMesh::buildFromTerrain(terrain, boxes, used, geometry_.empty() ? nullptr : &geometry_));
}

void NavigationSystem::setMesh(std::shared_ptr<const NavMesh> mesh) {
    crowd_.setMesh(std::move(mesh));
}

void NavigationSystem::sceneLoaded() {
    // The old scene's mesh goes whatever happens; a scene without sources simply has none.
    setMesh(nullptr);
    // A scene without sources therefore ends with no mesh and no error, and a failed build leaves
    // no mesh, as the old one is already gone.
    lastBuildError_.clear();
    gatherSources();
    if (!geometry_.empty()) adopt(NavMesh::build(geometry_, sceneBuildSettings()));
}

// --- The frame -------------------------------------------------------------------------------

void NavigationSystem::beforeUpdate() {
    // Game code may have changed fields or moved bodies since the last step.
    for (NavMeshAgent* agent : agents_)
        agent->pushToCrowd(crowd_);
    // Game time: at time scale 0 this is 0 and the crowd stands still.
    crowd_.update(world_.clock().deltaTime());
    // A second loop, so that agents read results only after the whole crowd has moved. Neither
    // loop may add or remove agents, since changing agents_ would invalidate the iteration.
    for (NavMeshAgent* agent : agents_)
        agent->pullFromCrowd(crowd_);
}

void NavigationSystem::addAgent(NavMeshAgent& agent) {
    // Keeps agents_ sorted by serial, so the update order does not depend on the order of
    // registration. With serials 3 and 7 present, 5 goes in before 7.
    auto at = std::lower_bound(
        agents_.begin(), agents_.end(), &agent,
        [](const NavMeshAgent* a, const NavMeshAgent* b) { return a->serial() < b->serial(); });
    // An agent already registered is found at its own place, so adding it twice has no effect.
    if (at != agents_.end() && *at == &agent) return;
    agents_.insert(at, &agent);
}

void NavigationSystem::removeAgent(NavMeshAgent& agent) {
    // Searches by pointer, keeps the order of the rest and does nothing for an agent that was not
    // registered.
    agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
}

// --- Queries ---------------------------------------------------------------------------------

bool NavigationSystem::samplePosition(glm::vec3 position, float maxDistance, NavMeshHit& hit,
                                      NavAreaMask areas) const {
    hit = NavMeshHit{};
    const NavMesh* m = mesh().get();
    if (!m) return false;
    const std::optional<glm::vec3> found = m->nearestPoint(position, maxDistance, areas);
    if (!found) return false;
    hit.position = *found;
    // Straight-line distance including height: a point 1 m directly above the surface point found
    // gives 1.
    hit.distance = glm::length(*found - position);
    hit.hit = true;
    return true;
}

bool NavigationSystem::randomPoint(glm::vec3& point, NavAreaMask areas) const {
    const NavMesh* m = mesh().get();
    if (!m) return false;
    Random& random = world_.random();
    // The lambda lives until this function returns, as a non-owning NavRandomSource needs.
    auto draw = [&random] { return random.value(); };
    const std::optional<glm::vec3> found = m->randomPoint(draw, areas);
    // `point` is written only on success, so a failed draw leaves the caller's value alone.
    if (found) point = *found;
    return found.has_value();
}

bool NavigationSystem::randomPointInCircle(glm::vec3 center, float radius, glm::vec3& point,
                                           NavAreaMask areas) const {
    const NavMesh* m = mesh().get();
    if (!m) return false;
    Random& random = world_.random();
    auto draw = [&random] { return random.value(); };
    const std::optional<glm::vec3> found = m->randomPointInCircle(center, radius, draw, areas);
    if (found) point = *found;
    return found.has_value();
}

bool NavigationSystem::calculatePath(glm::vec3 from, glm::vec3 to, NavPath& path, NavAreaMask areas) const {
    const NavMesh* m = mesh().get();
    if (!m) {
        path.status = NavPathStatus::Invalid;
        path.corners.clear();
        return false;
    }
    const NavPathStatus status = m->findPath(from, to, path, areas);
    // A partial path counts as success, so a caller that must reach `to` has to check path.status
    // as well.
    return status == NavPathStatus::Complete || status == NavPathStatus::Partial;
}

} // namespace eng
