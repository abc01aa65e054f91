#pragma once

// The engine system that runs navigation for one World: it owns the current navigation mesh and
// the one crowd every NavMeshAgent walks in.
//
// The mesh is built at every scene load from the active NavMeshSource objects, with the scene's
// NavMeshSettings (or the defaults); a scene without sources has no mesh. During play, rebuild()
// builds again from the sources and buildFromTerrain() builds a player-made arena. A run-time
// build takes tens of milliseconds on a large arena, so it belongs behind a loading step; agents
// already walking stay where they are and re-plan their paths on the new mesh.
//
// Each frame, before Update, the crowd advances by the frame's game time (nothing moves at time
// scale 0) and agents that ask for it have their transforms set from the crowd.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/world.h"
#include "engine/nav/nav_build_settings.h"
#include "engine/nav/nav_crowd.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_types.h"

namespace eng {

class NavMeshAgent;

struct NavMeshHit {
    glm::vec3 position{0.0f}; // the point found on the surface
    float distance = 0.0f;    // from the point asked about
    bool hit = false;
};

class NavigationSystem : public EngineSystem {
public:
    explicit NavigationSystem(World& world);
    ~NavigationSystem() override;
    static NavigationSystem& of(World& world) { return world.ensureSystem<NavigationSystem>(); }

    // --- The mesh ---------------------------------------------------------------------------
    // Null while there is none (a scene without sources, or before the first build).
    const std::shared_ptr<const NavMesh>& mesh() const { return crowd_.mesh(); }
    // Builds from the active NavMeshSource objects. A failed build (logged, the reason in
    // lastBuildError()) leaves the current mesh in place.
    bool rebuild();
    // Builds an arena: a terrain and boxes placed on it, plus the scene's sources. With no
    // settings given, the scene's NavMeshSettings (or the defaults) apply.
    bool buildFromTerrain(const NavTerrain& terrain, std::span<const NavBox> boxes,
                          const NavBuildSettings* settings = nullptr);
    // Hands a mesh built elsewhere to the crowd (null: no mesh).
    void setMesh(std::shared_ptr<const NavMesh> mesh);
    // The scene's first active NavMeshSettings, or the defaults.
    NavBuildSettings sceneBuildSettings() const;
    const std::string& lastBuildError() const { return lastBuildError_; }

    NavCrowd& crowd() { return crowd_; }
    const NavCrowd& crowd() const { return crowd_; }
    std::size_t agentCount() const { return agents_.size(); }

    // --- Queries on the current mesh; all false without one -----------------------------------
    // The nearest surface point within maxDistance (a sphere) of `position`.
    bool samplePosition(glm::vec3 position, float maxDistance, NavMeshHit& hit,
                        NavAreaMask areas = kNavAllAreas) const;
    // Uniform by area over the surface, drawn from the World's random source.
    bool randomPoint(glm::vec3& point, NavAreaMask areas = kNavAllAreas) const;
    // Uniform by area over the surface reachable from `center` within `radius` (horizontally).
    bool randomPointInCircle(glm::vec3 center, float radius, glm::vec3& point,
                             NavAreaMask areas = kNavAllAreas) const;
    // True for a complete or a partial path (path.status tells which).
    bool calculatePath(glm::vec3 from, glm::vec3 to, NavPath& path, NavAreaMask areas = kNavAllAreas) const;

    // --- Engine hooks -------------------------------------------------------------------------
    void beforeUpdate() override;
    void sceneLoaded() override;

    // NavMeshAgent joins in OnEnable and leaves in OnDisable.
    void addAgent(NavMeshAgent& agent);
    void removeAgent(NavMeshAgent& agent);

private:
    void gatherSources();
    bool adopt(NavBuildResult result);

    World& world_;
    NavCrowd crowd_;
    std::vector<NavMeshAgent*> agents_; // by creation order; each one while active and enabled
    NavGeometry geometry_;              // reused by every build
    std::string lastBuildError_;
};

} // namespace eng
