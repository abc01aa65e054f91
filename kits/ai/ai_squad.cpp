/*
 * Ties a list of fighters to their squad, gives each a place in formation and spreads targets
 * among them. Update writes the squad's handle into each member, which is how a fighter finds its
 * squad. sharedTarget and alert both walk the squad through forEachFighter and skip fighters that
 * alive rejects.
 */
#include "kits/ai/ai_squad.h"

#include "kits/ai/ai_fighter.h"
#include "kits/ai/ai_target.h"

#include "engine/core/scene_object.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace kit {

namespace {
bool alive(const AIFighter* f) {
    return f && f->isActiveAndEnabled() && !f->isStopped();
}
} // namespace

// Visits the fighter on this object first, then the list. The leader may be listed as a member
// too; the comparison keeps it from being visited twice.
template <class F>
void AISquad::forEachFighter(F&& f) const {
    if (AIFighter* own = getComponent<AIFighter>()) f(*own);
    for (const auto& m : members)
        if (AIFighter* member = m.get(); member && member != getComponent<AIFighter>()) f(*member);
}

AIFighter* AISquad::leader() const {
    AIFighter* f = getComponent<AIFighter>();
    return alive(f) ? f : nullptr;
}

bool AISquad::hasMember(const AIFighter& fighter) const {
    for (const auto& m : members)
        if (m.get() == &fighter) return true;
    return false;
}

void AISquad::setMembers(const std::vector<eng::Handle<AIFighter>>& list) {
    members = list;
    // Links the new members at once instead of leaving them without a squad until the next frame.
    Update();
}

void AISquad::Update() {
    const eng::Handle<AISquad> self(this);
    for (const auto& m : members)
        if (AIFighter* member = m.get()) member->squad_ = self;
}

glm::vec3 AISquad::slotOf(const AIFighter& member) const {
    const eng::Transform& lead = transform();
    int index = -1;
    // The loop runs to the end, so a fighter listed twice gets its later place.
    for (size_t i = 0; i < members.size(); ++i)
        if (members[i].get() == &member) index = static_cast<int>(i);
    if (index < 0) return lead.position();
    // Even indices take the -X file and odd ones the +X file, two to a rank. With spacing 2, index
    // 3 has rank 2 and side 1, an offset of (1, 0, -4) in the leader's heading.
    const int rank = index / 2 + 1;
    const float side = index % 2 == 0 ? -1.f : 1.f;
    // Only the leader's heading counts, not its tilt.
    const glm::vec3 f = lead.forward();
    // The angle about Y that turns +Z onto the forward direction: a forward of (1, 0, 0) gives 90
    // degrees.
    const float yaw = std::atan2(f.x, f.z);
    const glm::quat heading = glm::angleAxis(yaw, glm::vec3(0, 1, 0));
    return lead.position() +
           heading * glm::vec3(side * spacing * 0.5f, 0.f, -spacing * static_cast<float>(rank));
}

AITarget* AISquad::sharedTarget(const AIFighter& asking) const {
    AITarget* found = nullptr;
    forEachFighter([&](AIFighter& f) {
        // The lambda cannot stop the walk, so once a target is found the remaining calls return at
        // once. The first match wins, which puts the leader's target ahead of the members'.
        if (found || &f == &asking || !alive(&f)) return;
        AITarget* t = f.target();
        if (t && t->targetable()) found = t;
    });
    return found;
}

void AISquad::alert(AITarget& target, const AIFighter& from) {
    forEachFighter([&](AIFighter& f) {
        if (&f == &from || !alive(&f) || f.target()) return;
        // Hostility is judged for each fighter by its own team; one without an AITarget has no
        // team to judge by and stays out.
        const AITarget* self = AITarget::of(f.object());
        if (self && self->isHostileTo(target)) f.engage(&target);
    });
}

} // namespace kit
