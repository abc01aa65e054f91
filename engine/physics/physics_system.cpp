/*
 * Keeps scene transforms and the physics backend in step. Each fixed step pushes script changes
 * in, runs the simulation, writes body poses back and only then calls game code. Static colliders
 * and moving bodies sit in separate lists, whose entries remember the last transform version and
 * layer seen, so unchanged poses are not pushed again. Each component stores its index in its
 * list, and these must be updated together. Project settings are read at construction.
 */
#include "engine/physics/physics_system.h"

#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace eng {

PhysicsSystem* PhysicsSystem::current_ = nullptr;

namespace {

bool changed(glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = glm::abs(a - b);
    // A difference of 0.00002 on one axis counts as a change, while 0.000005 on all three does
    // not, which filters out rounding noise.
    return d.x > 1e-5f || d.y > 1e-5f || d.z > 1e-5f;
}

// A layer named in physics.json: its name from tags_layers.json or its number.
int layerFrom(const nlohmann::json& j, const TagsAndLayers& tags) {
    // Only JSON integers count as layer numbers: 3 is accepted, but 3.0 is neither an integer nor
    // a string and gives -1.
    if (j.is_number_integer()) {
        const int layer = j.get<int>();
        return layer >= 0 && layer < int(kPhysicsLayerCount) ? layer : -1;
    }
    return j.is_string() ? tags.layerFromName(j.get<std::string>()) : -1;
}

} // namespace

PhysicsSystem::PhysicsSystem(World& world) : world_(world) {
    current_ = this;
    const auto file = world.config().contentDir / "project" / "physics.json";
    std::error_code ec;
    // The settings file is optional, so a missing one is not an error. Passing ec keeps the check
    // from throwing.
    if (std::filesystem::exists(file, ec)) {
        std::string error;
        if (!loadSettings(file, error)) logError(error);
    }
}

PhysicsSystem::~PhysicsSystem() {
    // A system created later may have taken over as current, and destroying this one must not
    // clear it.
    if (current_ == this) current_ = nullptr;
}

bool PhysicsSystem::loadSettings(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file.string() + ": cannot be opened";
        return false;
    }
    // With exceptions off, a syntax error yields a discarded value, which is tested next.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = file.string() + ": malformed JSON (expected an object)";
        return false;
    }
    std::string problems;
    auto report = [&](const std::string& problem) {
        // The first problem gets the file name in front and later ones follow after "; ", so a
        // single message covers the whole file.
        problems += (problems.empty() ? file.string() + ": " : "; ") + problem;
    };
    if (auto it = j.find("gravity"); it != j.end()) {
        if (it->is_array() && it->size() == 3 && (*it)[0].is_number() && (*it)[1].is_number() &&
            (*it)[2].is_number())
            backend_.setGravity({(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()});
        else
            report("gravity must be an array of three numbers");
    }
    if (auto it = j.find("queriesHitTriggers"); it != j.end()) {
        if (it->is_boolean())
            queriesHitTriggers_ = it->get<bool>();
        else
            report("queriesHitTriggers must be true or false");
    }
    if (auto it = j.find("ignoreLayerCollisions"); it != j.end()) {
        if (!it->is_array()) {
            report("ignoreLayerCollisions must be an array of layer pairs");
        } else {
            for (const auto& pair : *it) {
                // A malformed pair gives -1 for both layers and so ends in the same report as an
                // unknown name.
                const int a = pair.is_array() && pair.size() == 2 ? layerFrom(pair[0], world_.tags()) : -1;
                const int b = pair.is_array() && pair.size() == 2 ? layerFrom(pair[1], world_.tags()) : -1;
                if (a < 0 || b < 0)
                    report("ignoreLayerCollisions entry " + pair.dump() + " does not name two known layers");
                else
                    backend_.setLayerCollision(uint32_t(a), uint32_t(b), false);
            }
        }
    }
    // Settings that were good have already been applied, even when the result is false.
    error = problems;
    return problems.empty();
}

void PhysicsSystem::setLayersCollide(int layerA, int layerB, bool collide) {
    // Tested before the cast, which would turn -1 into 4294967295.
    if (layerA < 0 || layerB < 0) return;
    backend_.setLayerCollision(uint32_t(layerA), uint32_t(layerB), collide);
}

bool PhysicsSystem::layersCollide(int layerA, int layerB) const {
    return layerA >= 0 && layerB >= 0 && backend_.layersCollide(uint32_t(layerA), uint32_t(layerB));
}

bool PhysicsSystem::hitsTriggers(QueryTriggerInteraction q) const {
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers_);
}

// --- the fixed step ----------------------------------------------------------------------------

void PhysicsSystem::fixedStep(float dt) {
    // 1. What scripts changed since the last step.
    syncTransforms();
    // 2. Joints whose bodies appeared or were remade, then the step itself.
    if (jointsDirty_) makePendingJoints();
    backend_.step(dt);
    touchingStale_ = true;
    // 3. Poses back into the scene.
    writeBackPoses();
    // 4. Game code: broken joints, then contacts.
    handleJointBreaks();
    // Callbacks come after the write-back, so they see transforms from this step.
    deliverContacts();
}

void PhysicsSystem::syncTransforms() {
    for (StaticEntry& e : statics_) {
        const uint32_t version = e.object->transform().worldVersion();
        if (version != e.version) {
            // Recorded before the push so that one change is sent once.
            e.version = version;
            pushStatic(e);
        }
        // Tested apart from the version, so a change of layer alone does not push the pose again.
        if (e.object->layer() != e.layer) {
            e.layer = e.object->layer();
            backend_.setLayer(e.collider->body_, uint32_t(e.layer));
        }
    }
    for (MoverEntry& e : movers_) {
        // Called even when the transform is unchanged, because a requested move is kept on the
        // rigid body and not in the transform.
        pushMover(e);
        if (e.object->layer() != e.layer) {
            e.layer = e.object->layer();
            backend_.setLayer(e.body->body_, uint32_t(e.layer));
        }
    }
}

void PhysicsSystem::pushStatic(StaticEntry& e) {
    Collider& c = *e.collider;
    const Transform& t = e.object->transform();
    const glm::vec3 scale = t.lossyScale();
    if (e.character) {
        auto& character = static_cast<CharacterController&>(c);
        // Turning the character does not move its upright capsule; only a new place does.
        if (changed(backend_.getTransform(c.body_).position, t.position()))
            backend_.setPosition(c.body_, t.position(), true);
        if (changed(scale, c.builtScale_)) character.pushShape();
        return;
    }
    backend_.setTransform(c.body_, t.position(), t.rotation());
    if (changed(scale, c.builtScale_)) {
        // Same body, new shape: the static list is being walked and must not change.
        ShapeDesc desc;
        if (describe(c, desc)) {
            // The collider must take the new shape id, as the old one ends here. If describe
            // fails, the body keeps its former shape.
            backend_.removeShape(c.body_, c.shape_);
            c.shape_ = backend_.addShape(c.body_, desc);
        }
    }
}

void PhysicsSystem::pushMover(MoverEntry& e) {
    Rigidbody& rb = *e.body;
    const Transform& t = e.object->transform();
    const uint32_t version = t.worldVersion();
    const bool moved = version != e.version;
    // Recorded even when a requested move wins below, so a transform edit made in the same
    // interval is overridden and not applied a step late.
    e.version = version;
    if (rb.hasMovePosition_ || rb.hasMoveRotation_) {
        // Starting from the body's own pose means a request for position alone keeps the rotation,
        // and the reverse.
        BodyPose pose = backend_.getTransform(rb.body_);
        if (rb.hasMovePosition_) pose.position = rb.movePosition_;
        if (rb.hasMoveRotation_) pose.rotation = rb.moveRotation_;
        rb.hasMovePosition_ = rb.hasMoveRotation_ = false;
        // A kinematic body carries what it touches along the move; a dynamic one is placed.
        backend_.setTransform(rb.body_, pose.position, pose.rotation, false);
        e.written = true; // the transform takes the pose after the step
        // Clearing this makes the next write-back treat the body as awake before, so its new pose
        // is not skipped.
        e.sleeping = false;
    } else if (moved) {
        backend_.setTransform(rb.body_, t.position(), t.rotation(), false);
        e.sleeping = false;
    }
}

void PhysicsSystem::writeBackPoses() {
    // Parents come first in movers_, so a child body's pose is set after its parent moved it.
    for (MoverEntry& e : movers_) {
        const BodyId body = e.body->body_;
        // Bodies placed by a requested move are already marked and bypass both tests, which is how
        // a kinematic one gets its transform updated.
        if (!e.written) {
            if (backend_.isKinematic(body)) continue;
            // A body that slept through the whole step has nothing new.
            const bool sleeping = backend_.isSleeping(body);
            // The step in which a body falls asleep still writes its final pose: sleeping is true
            // but e.sleeping is false. From the next step both are true and it is skipped.
            const bool skip = sleeping && e.sleeping;
            e.sleeping = sleeping;
            if (skip) continue;
        }
        const BodyPose pose = backend_.getTransform(body);
        e.object->transform().setPositionAndRotation(pose.position, pose.rotation);
        e.written = true;
    }
    // Versions are read after the poses are set, so the next sync does not mistake these writes
    // for script moves. A skipped entry keeps its old version, and if its transform has changed
    // meanwhile it is pushed then.
    for (MoverEntry& e : movers_) {
        if (!e.written) continue;
        e.written = false;
        e.version = e.object->transform().worldVersion();
    }
}

// --- registries --------------------------------------------------------------------------------

void PhysicsSystem::addStaticEntry(Collider& c, bool character) {
    c.entry_ = uint32_t(statics_.size());
    statics_.push_back({&c, &c.object(), c.transform().worldVersion(), c.object().layer(), character});
}

void PhysicsSystem::removeStaticEntry(Collider& c) {
    // An index outside the list means the collider is not registered, so removing it twice does
    // nothing.
    if (c.entry_ >= statics_.size()) return;
    const uint32_t index = c.entry_;
    // The last entry fills the gap: removing B from A, B, C moves C to index 1 and sets its entry_
    // to 1. The order of statics_ is therefore not stable.
    statics_[index] = statics_.back();
    statics_[index].collider->entry_ = index;
    statics_.pop_back();
    // Must come last: when c is itself the final entry, the lines above write its index back into
    // it.
    c.entry_ = Collider::kNoEntry;
}

// Call this after movers_ changes at position from. Its order matters, parents before children, so
// later entries shift and need new indexes while earlier ones keep theirs.
void PhysicsSystem::reindexMovers(size_t from) {
    for (size_t i = from; i < movers_.size(); ++i)
        movers_[i].body->entry_ = uint32_t(i);
}

} // namespace eng
