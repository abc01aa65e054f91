// NavCrowd drives Detour's crowd and adds what it lacks: stopping distance, braking that ends
// at that distance, arrival, a stop flag that keeps the path, warping, body rotation and agents
// that exist before there is a mesh.
//
// Each agent is in one of four modes:
//   Idle        no destination; Detour holds it still.
//   Following   Detour follows the corridor to the destination; we only set its top speed
//               (0 while stopped, the braking speed near the end).
//   Approaching the end is in plain sight and close: we steer straight at it by velocity, since
//               Detour's own end-of-path slowdown ignores braking and stopping distance.
//   Arrived     within the stopping distance of the end; held at zero velocity.

#include "engine/nav/nav_crowd.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/nav/nav_detour_config.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_impl.h"

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979f;
// Arrival tolerance when the stopping distance is 0: close enough to count as there.
constexpr float kArriveEpsilon = 0.02f;
// An arrived agent shoved further than this beyond its stopping distance (plus two radii) walks
// back; nearer than that it stays put, so agents sharing a destination do not jostle forever.
constexpr float kReturnSlack = 0.25f;
// Bit 0 is dropped, so two masks that differ in that bit alone end up sharing one filter.
constexpr NavAreaMask kUsableAreaBits = 0xFFFEu;

// An agent enters Following through requestPath, moves on to Approaching or straight to Arrived,
// and returns to Following when it is pushed too far from the end. A failed or reset path leads to
// Idle.
enum class Mode : std::uint8_t { Idle, Following, Approaching, Arrived };

// The crowd's own record of one agent. It outlives the Detour agent, which is dropped and
// recreated on a mesh change or a warp, so whatever must survive those is kept here.
struct Slot {
    bool used = false;
    // Raised each time the slot is handed out, so an id made for an earlier occupant stops
    // matching.
    std::uint16_t generation = 0;
    // Index in Detour's crowd, or -1 while the agent is off the mesh. A value of 0 or more implies
    // that the crowd exists.
    int crowdIndex = -1;
    NavAgentParams params;
    unsigned char filter = 0;
    glm::vec3 position{0.0f}; // where the agent is while it is not in Detour's crowd
    float yaw = 0.0f;         // radians about +y; 0 faces +z

    bool hasDestination = false;
    glm::vec3 destination{0.0f};
    // Polygon of the snapped destination. It has meaning only in the mesh it was looked up in.
    dtPolyRef destinationRef = 0;
    // True from an announced request until Detour reports a valid target or the path is lost.
    bool requestPending = false;
    bool hasPath = false;
    NavPathStatus status = NavPathStatus::None;
    Mode mode = Mode::Idle;
    bool stopped = false;
    bool arrived = false;

    glm::vec3 pathEnd{0.0f};
    // Horizontal unit vector toward the end, fixed when Approaching begins. approach() compares
    // against it to notice that the agent has gone past.
    glm::vec3 approachDirection{0.0f};
    float remaining = 0.0f;
    bool remainingExact = true;           // false: only the nearest corners were summed
    std::uint64_t remainingFrame = ~0ull; // update whose full remaining distance is cached
};

glm::vec3 toVec3(const float* v) {
    return glm::vec3(v[0], v[1], v[2]);
}

glm::vec3 flat(glm::vec3 v) {
    return glm::vec3(v.x, 0.0f, v.z);
}

// Brings an angle into [-pi, pi], so that differences take the short way round: -340 degrees
// becomes 20.
float wrapAngle(float radians) {
    return std::remainder(radians, 2.0f * kPi);
}

// params() returns a reference, so an unknown id needs an object with static lifetime to refer to.
const NavAgentParams kNoParams{};

} // namespace

struct NavCrowd::Impl {
    NavCrowdSettings settings;
    dtCrowd* crowd = nullptr;
    NavMesh::Impl* mesh = nullptr;
    std::vector<Slot> slots;
    std::array<NavAreaMask, DT_CROWD_MAX_QUERY_FILTER_TYPE> filterMasks{};
    int filterCount = 1; // filter 0 lets every area through
    std::uint64_t frame = 0;

    explicit Impl(const NavCrowdSettings& s) : settings(s) {
        // The slot number plus one has to fit in the low 16 bits of an id, which caps the count at
        // 65535.
        settings.maxAgents = std::clamp(settings.maxAgents, 1, 0xFFFF);
        settings.maxAgentRadius = std::max(settings.maxAgentRadius, 0.01f);
        // The slots are sized once here, so Slot pointers and the references params() returns stay
        // valid for the crowd's lifetime.
        slots.resize(static_cast<std::size_t>(settings.maxAgents));
        filterMasks[0] = kUsableAreaBits;
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    ~Impl() { dtFreeCrowd(crowd); }

    // --- ids ---
    Slot* find(NavAgentId id) {
        // If the low half is 0, the subtraction wraps to the largest unsigned value and the range
        // check below rejects it. For 0x00020005 the index is 4 and the generation must be 2.
        const std::uint32_t index = (id.value & 0xFFFFu) - 1u;
        if (id.value == 0 || index >= slots.size()) return nullptr;
        Slot& s = slots[index];
        return s.used && s.generation == (id.value >> 16) ? &s : nullptr;
    }
    const Slot* find(NavAgentId id) const { return const_cast<Impl*>(this)->find(id); }
    // Packs the generation into the high half and the slot number plus one into the low half. The
    // plus one keeps a real id from being 0: the first agent of a new crowd has generation 1 in
    // slot 0 and gets 0x00010001.
    NavAgentId idOf(const Slot& s) const {
        return NavAgentId{(static_cast<std::uint32_t>(s.generation) << 16) |
                          static_cast<std::uint32_t>(&s - slots.data() + 1)};
    }

    dtCrowdAgent* agent(const Slot& s) const {
        return s.crowdIndex >= 0 ? crowd->getEditableAgent(s.crowdIndex) : nullptr;
    }

    // --- filters ---
    unsigned char filterFor(NavAreaMask areas) {
        // Agents with equal masks share a filter, because Detour offers a small fixed number of
        // them per crowd and each agent stores just an index.
        const NavAreaMask mask = areas & kUsableAreaBits;
        for (int i = 0; i < filterCount; ++i)
            if (filterMasks[static_cast<std::size_t>(i)] == mask) return static_cast<unsigned char>(i);
        if (filterCount == DT_CROWD_MAX_QUERY_FILTER_TYPE) return 0; // out of slots: all areas
        filterMasks[static_cast<std::size_t>(filterCount)] = mask;
        configureFilter(filterCount);
        return static_cast<unsigned char>(filterCount++);
    }
    void configureFilter(int index) {
        // Without a mesh only the mask is remembered; setMesh() configures every filter in use
        // once there is a crowd to hold them.
        if (crowd && mesh)
            *crowd->getEditableFilter(index) = mesh->filter(filterMasks[static_cast<std::size_t>(index)]);
    }
    // Needs a mesh. Callers get here only when the crowd exists, and setMesh() sets both or
    // neither.
    dtQueryFilter queryFilter(const Slot& s) const { return mesh->filter(filterMasks[s.filter]); }

    // Finds the nearest polygon this agent may use inside the box around the point. A result of 0
    // means there was none, and then `snapped` must not be used.
    dtPolyRef snapTo(const Slot& s, glm::vec3 point, glm::vec3 halfExtents, glm::vec3& snapped) const {
        const dtQueryFilter f = queryFilter(s);
        dtPolyRef ref = 0;
        mesh->query->findNearestPoly(detourVec(point), detourVec(halfExtents), &f, &ref, detourVec(snapped));
        return ref;
    }

    // --- placement ---
    bool place(Slot& s, glm::vec3 position) {
        // Any earlier Detour agent must already be gone, either removed by the caller or freed
        // with its crowd, since its index is forgotten here.
        s.crowdIndex = -1;
        // The requested position is stored before anything can fail, so an agent that cannot be
        // placed waits there and setMesh() tries again from the same spot.
        s.position = position;
        if (!crowd) return false;
        glm::vec3 snapped;
        if (!snapTo(s, position, settings.placementHalfExtents, snapped)) return false;
        const dtCrowdAgentParams p = detourAgentParams(s.params, s.filter);
        s.crowdIndex = crowd->addAgent(detourVec(snapped), &p);
        if (s.crowdIndex >= 0) s.position = snapped;
        return s.crowdIndex >= 0;
    }

    // Resets the path state in the slot but does not touch Detour. The stopped flag, yaw and
    // parameters survive.
    void clearPath(Slot& s) {
        s.hasDestination = false;
        s.destinationRef = 0;
        s.requestPending = false;
        s.hasPath = false;
        s.status = NavPathStatus::None;
        s.mode = Mode::Idle;
        s.arrived = false;
        s.remaining = 0.0f;
        s.remainingExact = true;
    }

    // Asks Detour for the path to the stored destination. `announced` marks a request the caller
    // made (it shows as pending); re-plans of our own do not.
    void requestPath(Slot& s, bool announced) {
        // This also replaces a velocity request left over from Approaching or Arrived, putting
        // Detour back in charge of the route.
        crowd->requestMoveTarget(s.crowdIndex, s.destinationRef, detourVec(s.destination));
        s.mode = Mode::Following;
        s.arrived = false;
        // The stored distance belongs to the previous path. Marking it inexact keeps speedFor()
        // from braking on it until corners of the new path are measured.
        s.remainingExact = false;
        if (announced) {
            s.requestPending = true;
            s.hasPath = false;
            s.status = NavPathStatus::None;
        }
        // Sets the top speed right away; otherwise the next step would run with the braking speed
        // of the old path.
        command(s);
    }

    // The destination stays set, so hasDestination() still reports true next to an Invalid status.
    void losePath(Slot& s) {
        crowd->resetMoveTarget(s.crowdIndex);
        s.requestPending = false;
        s.hasPath = false;
        s.status = NavPathStatus::Invalid;
        s.mode = Mode::Idle;
    }

    // --- steering ---
    float arriveDistance(const Slot& s) const { return std::max(s.params.stoppingDistance, kArriveEpsilon); }

    // Top speed for the next step: zero when stopped; when braking, the speed from which the
    // agent's acceleration stops it right at the stopping distance.
    float speedFor(const Slot& s, float remaining, bool endKnown) const {
        // Stopping wins over everything else. In Following this becomes a top speed of 0, which
        // leaves the corridor intact for when the flag is cleared.
        if (s.stopped) return 0.0f;
        float speed = std::max(s.params.speed, 0.0f);
        if (s.params.autoBraking && endKnown) {
            // Solves v² = 2·a·d for v. With acceleration 8 and speed 3.5, 1 m of room gives 4 and
            // is capped at 3.5, while 0.25 m gives 2. Braking therefore starts about 0.77 m before
            // the stopping distance.
            const float room = std::max(remaining - s.params.stoppingDistance, 0.0f);
            speed = std::min(speed, std::sqrt(2.0f * std::max(s.params.acceleration, 0.0f) * room));
        }
        return speed;
    }

    // Tells Detour how to move the agent next, from its current state.
    void command(Slot& s) {
        dtCrowdAgent* ag = agent(s);
        // Off the mesh there is nothing to steer. The slot keeps its flags, and requestPath()
        // calls this again once the agent has a path.
        if (!ag) return;
        switch (s.mode) {
        case Mode::Following: {
            // Braking needs the distance to the real end. If only the nearest corners were summed
            // the total is too short, and the agent would slow down at ordinary bends.
            const bool endKnown =
                !s.requestPending && ag->targetState == DT_CROWDAGENT_TARGET_VALID && s.remainingExact;
            ag->params.maxSpeed = speedFor(s, s.remaining, endKnown);
            break;
        }
        case Mode::Approaching: {
            const glm::vec3 to = flat(s.pathEnd - toVec3(ag->npos));
            const float distance = glm::length(to);
            glm::vec3 velocity(0.0f);
            // Scales the horizontal offset to the wanted speed. The length check avoids dividing
            // by zero when the agent stands on the end point.
            if (distance > 1e-6f) velocity = to * (speedFor(s, s.remaining, true) / distance);
            // The speed is already in the requested velocity, so the limit goes back to the
            // agent's full speed in place of the lowered one Following may have left.
            ag->params.maxSpeed = std::max(s.params.speed, 0.0f);
            crowd->requestMoveVelocity(s.crowdIndex, detourVec(velocity));
            break;
        }
        case Mode::Arrived:
        case Mode::Idle:
            // Lifts a lowered limit left from Following. The agent does not set off, because it
            // has no target or a zero velocity request.
            ag->params.maxSpeed = std::max(s.params.speed, 0.0f);
            break;
        }
    }

    void arrive(Slot& s) {
        s.mode = Mode::Arrived;
        s.arrived = true;
        // Requesting zero velocity, rather than dropping the target, has Detour brake the agent
        // and hold it while it still avoids others.
        const glm::vec3 still(0.0f);
        crowd->requestMoveVelocity(s.crowdIndex, detourVec(still));
    }

    // Sums the corners Detour found this update; exact when the last one is the path's end.
    void measureCorners(Slot& s, const dtCrowdAgent& ag) {
        const glm::vec3 here = toVec3(ag.npos);
        // With no corners between the agent and the end, the straight line is the whole remaining
        // path.
        if (ag.ncorners == 0) {
            s.remaining = glm::length(s.pathEnd - here);
            s.remainingExact = true;
            return;
        }
        float total = glm::length(toVec3(ag.cornerVerts) - here);
        for (int i = 1; i < ag.ncorners; ++i)
            total += glm::length(toVec3(&ag.cornerVerts[i * 3]) - toVec3(&ag.cornerVerts[(i - 1) * 3]));
        s.remaining = total;
        // Detour keeps only the next few corners. If the last one lacks the end flag the sum stops
        // short, and fullRemaining() does the longer walk on request.
        s.remainingExact = (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
    }

    // Runs after each step in Following: waits for the search, then refreshes status, end point
    // and distance, and decides between arriving, steering directly and walking on.
    void follow(Slot& s, dtCrowdAgent& ag) {
        const unsigned char target = ag.targetState;
        // A missing target counts as failure too, since an agent in Following has to have a
        // request behind it.
        const bool failed = target == DT_CROWDAGENT_TARGET_FAILED || target == DT_CROWDAGENT_TARGET_NONE;
        if (failed) return losePath(s);
        if (target != DT_CROWDAGENT_TARGET_VALID) return command(s); // still searching
        // The first valid target after an announced request ends the pending state. Quiet re-plans
        // from holdArrival() skip this, so hasPath() stays true throughout them.
        if (s.requestPending) {
            s.requestPending = false;
            s.hasPath = true;
        }
        // Partial if Detour says so, or if the corridor does not yet end on the destination's
        // polygon.
        s.status = (ag.partial || ag.corridor.getLastPoly() != ag.targetRef) ? NavPathStatus::Partial
                                                                             : NavPathStatus::Complete;
        // For a partial path this is the nearest reachable end, not the destination, so arrival is
        // judged against a point the agent can get to.
        s.pathEnd = toVec3(ag.corridor.getTarget());
        measureCorners(s, ag);
        if (s.remainingExact) {
            if (s.remaining <= arriveDistance(s)) return arrive(s);
            const glm::vec3 here = toVec3(ag.npos);
            // Takes over within two radii, 1 m for a radius of 0.5, and only when no other corner
            // lies before the end, because a straight velocity command would ignore a bend.
            if (ag.ncorners <= 1 && glm::length(flat(s.pathEnd - here)) < 2.0f * ag.params.radius) {
                s.mode = Mode::Approaching;
                const glm::vec3 to = flat(s.pathEnd - here);
                const float length = glm::length(to);
                // Directly above or below the end there is no horizontal direction. The zero
                // vector makes the overshoot test in approach() succeed, so the agent arrives at
                // once.
                s.approachDirection = length > 1e-6f ? to / length : glm::vec3(0.0f);
                return approach(s, ag);
            }
        }
        command(s);
    }

    void approach(Slot& s, const dtCrowdAgent& ag) {
        const glm::vec3 to = s.pathEnd - toVec3(ag.npos);
        s.remaining = glm::length(to);
        s.remainingExact = true;
        // Past the end along the approach line counts as there (an agent without braking
        // overshoots and coasts to a stop beyond it).
        if (s.remaining <= arriveDistance(s) || glm::dot(flat(to), s.approachDirection) <= 0.0f)
            return arrive(s);
        command(s);
    }

    void holdArrival(Slot& s, const dtCrowdAgent& ag) {
        const glm::vec3 to = s.pathEnd - toVec3(ag.npos);
        s.remaining = glm::length(to);
        s.remainingExact = true;
        // With stopping distance 0 and radius 0.5 the leash is 0.02 + 1 + 0.25 = 1.27 m, measured
        // horizontally.
        const float leash = arriveDistance(s) + 2.0f * ag.params.radius + kReturnSlack;
        if (glm::length(flat(to)) > leash) requestPath(s, false);
    }

    void turn(Slot& s, const dtCrowdAgent& ag, float dt) {
        const float vx = ag.vel[0];
        const float vz = ag.vel[2];
        // Below 0.01 m/s the direction of the velocity is mostly noise, so the body keeps its
        // facing.
        if (vx * vx + vz * vz < 1e-4f) return;
        // The arguments are x then z, so that 0 faces +z as yaw requires. A yaw of 170 degrees and
        // a heading of -170 give a turn of +20, not -340.
        const float delta = wrapAngle(std::atan2(vx, vz) - s.yaw);
        // At 120 degrees per second and a dt of 1/60 s the body turns at most 2 degrees, and the
        // clamp below keeps it from swinging past the heading.
        const float step = glm::radians(std::max(s.params.angularSpeed, 0.0f)) * dt;
        s.yaw = wrapAngle(s.yaw + std::clamp(delta, -step, step));
    }

    void afterStep(Slot& s, float dt) {
        dtCrowdAgent& ag = *agent(s);
        s.position = toVec3(ag.npos);
        // Detour marks an agent invalid when it no longer stands on a usable polygon; its corridor
        // and velocity then say nothing worth reading.
        if (ag.state == DT_CROWDAGENT_STATE_INVALID) return;
        switch (s.mode) {
        case Mode::Following:
            follow(s, ag);
            break;
        case Mode::Approaching:
            approach(s, ag);
            break;
        case Mode::Arrived:
            holdArrival(s, ag);
            break;
        case Mode::Idle:
            break;
        }
        turn(s, ag, dt);
    }

    // The full distance along the corridor, for when the corners Detour keeps do not reach the end.
    float fullRemaining(Slot& s) {
        const dtCrowdAgent* ag = agent(s);
        // The search runs at most once per update and agent. The frame counter moves on with each
        // update, which makes the stored value stale.
        if (!ag || s.remainingFrame == frame) return s.remaining;
        s.remainingFrame = frame;
        int count = 0;
        auto& corners = mesh->cornerVerts;
        mesh->query->findStraightPath(ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(),
                                      ag->corridor.getPathCount(), corners.data(), nullptr, nullptr, &count,
                                      NavMesh::Impl::kMaxPathCorners);
        if (count == 0) return s.remaining;
        float total = glm::length(toVec3(corners.data()) - toVec3(ag->npos));
        for (int i = 1; i < count; ++i)
            total += glm::length(toVec3(&corners[static_cast<std::size_t>(i) * 3]) -
                                 toVec3(&corners[static_cast<std::size_t>(i - 1) * 3]));
        // More corners than the buffer holds: finish in a straight line.
        total += glm::length(toVec3(ag->corridor.getTarget()) -
                             toVec3(&corners[static_cast<std::size_t>(count - 1) * 3]));
        // The corners already summed are a lower bound, so the larger value is kept.
        s.remaining = std::max(s.remaining, total);
        return s.remaining;
    }
};

NavCrowd::NavCrowd(const NavCrowdSettings& settings) : impl_(std::make_unique<Impl>(settings)) {}
NavCrowd::~NavCrowd() = default;

void NavCrowd::setMesh(std::shared_ptr<const NavMesh> mesh) {
    Impl& m = *impl_;
    // Positions have to be read out before the crowd is freed, since the Detour agents go with it.
    for (Slot& s : m.slots)
        if (s.used && s.crowdIndex >= 0) s.position = toVec3(m.agent(s)->npos);
    // The crowd holds a raw pointer into the old mesh, so it must go before mesh_ is reassigned
    // and possibly destroys that mesh.
    dtFreeCrowd(m.crowd);
    m.crowd = nullptr;
    m.mesh = nullptr;
    mesh_ = std::move(mesh);
    if (mesh_) {
        m.crowd = dtAllocCrowd();
        if (m.crowd && m.crowd->init(m.settings.maxAgents, m.settings.maxAgentRadius, mesh_->impl().mesh)) {
            m.mesh = &mesh_->impl();
            configureDetourAvoidance(*m.crowd);
            for (int i = 0; i < m.filterCount; ++i)
                m.configureFilter(i);
        } else {
            dtFreeCrowd(m.crowd);
            m.crowd = nullptr;
        }
    }
    for (Slot& s : m.slots) {
        if (!s.used) continue;
        // The wish is saved first because clearPath() below erases it.
        const bool hadDestination = s.hasDestination;
        const glm::vec3 destination = s.destination;
        const bool placed = m.place(s, s.position);
        m.clearPath(s);
        // The old destination's polygon belongs to the old mesh: snap it again on the new one.
        glm::vec3 snapped;
        if (placed && hadDestination) {
            if (const dtPolyRef ref = m.snapTo(s, destination, m.mesh->snapHalfExtents, snapped)) {
                s.hasDestination = true;
                s.destination = snapped;
                s.destinationRef = ref;
                m.requestPath(s, true);
            } else {
                s.status = NavPathStatus::Invalid;
            }
        } else if (hadDestination) {
            // Keep the wish for when a mesh reaches this agent.
            s.hasDestination = true;
            s.destination = destination;
        }
    }
}

NavAgentId NavCrowd::addAgent(glm::vec3 position, const NavAgentParams& params) {
    Impl& m = *impl_;
    // Takes the first free slot, so slots are reused and an agent's slot number says nothing about
    // its age.
    auto it = std::find_if(m.slots.begin(), m.slots.end(), [](const Slot& s) { return !s.used; });
    if (it == m.slots.end()) return {};
    const std::uint16_t generation =
        static_cast<std::uint16_t>(it->generation + 1 == 0 ? 1 : it->generation + 1);
    *it = Slot{};
    it->used = true;
    // Resetting the slot wiped its generation, which is why the new one was worked out beforehand
    // and is put back here.
    it->generation = generation;
    it->params = params;
    it->filter = m.filterFor(params.areas);
    // The result is ignored on purpose: an agent that found no surface is still valid and waits
    // off the mesh.
    m.place(*it, position);
    return m.idOf(*it);
}

void NavCrowd::removeAgent(NavAgentId id) {
    Impl& m = *impl_;
    Slot* s = m.find(id);
    if (!s) return;
    if (s->crowdIndex >= 0) m.crowd->removeAgent(s->crowdIndex);
    // Only the flag and the crowd index change. The generation stays, so the next agent in this
    // slot gets a different id.
    s->used = false;
    s->crowdIndex = -1;
}

bool NavCrowd::isValid(NavAgentId id) const {
    return impl_->find(id) != nullptr;
}

int NavCrowd::agentCount() const {
    return static_cast<int>(
        std::count_if(impl_->slots.begin(), impl_->slots.end(), [](const Slot& s) { return s.used; }));
}

void NavCrowd::update(float dt) {
    Impl& m = *impl_;
    // Written as a negated comparison so that a NaN dt is turned away along with zero and negative
    // ones.
    if (!m.crowd || !(dt > 0.0f)) return;
    // Detour: path requests, corners, steering, avoidance, movement, collisions.
    m.crowd->update(dt, nullptr);
    ++m.frame;
    // Ours: path state, arrival, braking and stop speeds for the next step, body rotation.
    for (Slot& s : m.slots)
        if (s.used && s.crowdIndex >= 0) m.afterStep(s, dt);
}

bool NavCrowd::setDestination(NavAgentId id, glm::vec3 destination) {
    Impl& m = *impl_;
    Slot* s = m.find(id);
    // Being on the mesh implies that crowd and mesh exist, which snapTo() and requestPath() rely
    // on.
    if (!s || !isOnNavMesh(id)) return false;
    glm::vec3 snapped;
    const dtPolyRef ref = m.snapTo(*s, destination, m.mesh->snapHalfExtents, snapped);
    if (!ref) return false;
    s->hasDestination = true;
    s->destination = snapped;
    s->destinationRef = ref;
    m.requestPath(*s, true);
    return true;
}

glm::vec3 NavCrowd::destination(NavAgentId id) const {
    const Slot* s = impl_->find(id);
    if (!s) return glm::vec3(0.0f);
    return s->hasDestination ? s->destination : position(id);
}

bool NavCrowd::hasDestination(NavAgentId id) const {
    const Slot* s = impl_->find(id);
    return s && s->hasDestination;
}

void NavCrowd::resetPath(NavAgentId id) {
    Impl& m = *impl_;
    Slot* s = m.find(id);
    if (!s) return;
    // Detour's target is dropped first, then the slot's state; command() then lifts any braking
    // limit. A stopped agent remains stopped.
    if (s->crowdIndex >= 0) m.crowd->resetMoveTarget(s->crowdIndex);
    m.clearPath(*s);
    m.command(*s);
}

bool NavCrowd::pathPending(NavAgentId id) const {
    const Slot* s = impl_->find(id);
    return s && s->requestPending;
}

bool NavCrowd::hasPath(NavAgentId id) const {
    const Slot* s = impl_->find(id);
    return s && s->hasPath;
}

NavPathStatus NavCrowd::pathStatus(NavAgentId id) const {
    const Slot* s = impl_->find(id);
    return s ? s->status : NavPathStatus::None;
}

float NavCrowd::remainingDistance(NavAgentId id) const {
    Impl& m = *impl_;
    Slot* s = m.find(id);
    if (!s || !s->hasDestination) return 0.0f;
    // Without a corridor there is no path to measure, and position() covers agents that are not in
    // the crowd.
    if (s->requestPending || s->crowdIndex < 0) return glm::length(s->destination - position(id));
    if (s->mode == Mode::Following && !s->remainingExact) return m.fullRemaining(*s);
    return s->remaining;
}

bool NavCrowd::arrived(NavAgentId id) const {
    const Slot* s = impl_->find(id);
    return s && s->arrived;
}

glm::vec3 NavCrowd::steeringTarget(NavAgentId id) const {
    const Impl& m = *impl_;
    const Slot* s = m.find(id);
    if (!s) return glm::vec3(0.0f);
    const dtCrowdAgent* ag = m.agent(*s);
    // In Following the first corner is the next point walked to. While steering directly or
    // holding, it is the path's end; otherwise, the agent's own position.
    if (ag && s->mode == Mode::Following && ag->ncorners > 0) return toVec3(ag->cornerVerts);
    if (s->mode == Mode::Approaching || s->mode == Mode::Arrived) return s->pathEnd;
    return position(id);
}

void NavCrowd::setStopped(NavAgentId id, bool stopped) {
    Impl& m = *impl_;
    Slot* s = m.find(id);
    if (!s) return;
    s->stopped = stopped;
    // Applied right away so that the next update already uses it. An idle agent just remembers the
    // flag for its next path.
    m.command(*s);
}

bool NavCrowd::isStopped(NavAgentId id) const {
    const Slot* s = impl_->find(id);
    return s && s->stopped;
}

bool NavCrowd::warp(NavAgentId id, glm::vec3 position) {
    Impl& m = *impl_;
    Slot* s = m.find(id);
    if (!s || !m.crowd) return false;
    glm::vec3 snapped;
    // Tested before the old agent is removed, so a failed warp leaves the agent and its path as
    // they were.
    if (!m.snapTo(*s, position, m.settings.placementHalfExtents, snapped)) return false;
    // Re-adding the agent gives it a new corridor and zero velocity. Its Detour index may change,
    // but slot, id, yaw and stopped flag do not.
    if (s->crowdIndex >= 0) m.crowd->removeAgent(s->crowdIndex);
    m.place(*s, snapped);
    m.clearPath(*s);
    return s->crowdIndex >= 0;
}

bool NavCrowd::isOnNavMesh(NavAgentId id) const {
    const Impl& m = *impl_;
    const Slot* s = m.find(id);
    const dtCrowdAgent* ag = s ? m.agent(*s) : nullptr;
    // Being in the crowd is not enough: Detour may keep an agent whose state has become invalid.
    return ag && ag->state != DT_CROWDAGENT_STATE_INVALID;
}

glm::vec3 NavCrowd::position(NavAgentId id) const {
    const Impl& m = *impl_;
    const Slot* s = m.find(id);
    if (!s) return glm::vec3(0.0f);
    const dtCrowdAgent* ag = m.agent(*s);
    return ag ? toVec3(ag->npos) : s->position;
}

glm::vec3 NavCrowd::velocity(NavAgentId id) const {
    const Impl& m = *impl_;
    const Slot* s = m.find(id);
    const dtCrowdAgent* ag = s ? m.agent(*s) : nullptr;
    return ag ? toVec3(ag->vel) : glm::vec3(0.0f);
}

glm::vec3 NavCrowd::desiredVelocity(NavAgentId id) const {
    const Impl& m = *impl_;
    const Slot* s = m.find(id);
    const dtCrowdAgent* ag = s ? m.agent(*s) : nullptr;
    return ag ? toVec3(ag->dvel) : glm::vec3(0.0f);
}

glm::quat NavCrowd::rotation(NavAgentId id) const {
    const Slot* s = impl_->find(id);
    return glm::angleAxis(s ? s->yaw : 0.0f, glm::vec3(0.0f, 1.0f, 0.0f));
}

void NavCrowd::setRotation(NavAgentId id, glm::quat rotation) {
    Slot* s = impl_->find(id);
    if (!s) return;
    const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    // A forward axis pointing almost straight up or down has no usable heading, so the old yaw is
    // kept.
    if (forward.x * forward.x + forward.z * forward.z > 1e-8f) s->yaw = std::atan2(forward.x, forward.z);
}

const NavAgentParams& NavCrowd::params(NavAgentId id) const {
    const Slot* s = impl_->find(id);
    return s ? s->params : kNoParams;
}

void NavCrowd::setParams(NavAgentId id, const NavAgentParams& params) {
    Impl& m = *impl_;
    Slot* s = m.find(id);
    if (!s) return;
    s->params = params;
    s->filter = m.filterFor(params.areas);
    // Off the mesh the new values just wait in the slot, and place() passes them on when the agent
    // joins a crowd.
    if (s->crowdIndex >= 0) {
        const dtCrowdAgentParams p = detourAgentParams(s->params, s->filter);
        m.crowd->updateAgentParameters(s->crowdIndex, &p);
    }
    // Updating the parameters overwrites the top speed in Detour's agent. Without this call a
    // stopped or braking agent would run one step at the wrong limit.
    m.command(*s);
}

namespace {

// Copies the parameters, changes one field and hands the whole set to setParams(), so every
// single-value setter also refreshes the filter, Detour's copy and the current speed.
template <class Field, class Value>
void setField(NavCrowd& crowd, NavAgentId id, Field NavAgentParams::*field, Value value) {
    if (!crowd.isValid(id)) return;
    NavAgentParams p = crowd.params(id);
    p.*field = value;
    crowd.setParams(id, p);
}

} // namespace

void NavCrowd::setSpeed(NavAgentId id, float speed) {
    setField(*this, id, &NavAgentParams::speed, speed);
}
void NavCrowd::setAcceleration(NavAgentId id, float a) {
    setField(*this, id, &NavAgentParams::acceleration, a);
}
void NavCrowd::setAngularSpeed(NavAgentId id, float d) {
    setField(*this, id, &NavAgentParams::angularSpeed, d);
}
void NavCrowd::setStoppingDistance(NavAgentId id, float d) {
    setField(*this, id, &NavAgentParams::stoppingDistance, d);
}
void NavCrowd::setAutoBraking(NavAgentId id, bool on) {
    setField(*this, id, &NavAgentParams::autoBraking, on);
}
void NavCrowd::setUpdatePosition(NavAgentId id, bool on) {
    setField(*this, id, &NavAgentParams::updatePosition, on);
}
void NavCrowd::setUpdateRotation(NavAgentId id, bool on) {
    setField(*this, id, &NavAgentParams::updateRotation, on);
}
void NavCrowd::setAlignUp(NavAgentId id, bool on) {
    setField(*this, id, &NavAgentParams::alignUp, on);
}

std::uint64_t NavCrowd::userId(NavAgentId id) const {
    const Slot* s = impl_->find(id);
    return s ? s->params.userId : 0;
}

} // namespace eng
