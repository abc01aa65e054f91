#pragma once
// A squad: sits on its leader's object, next to the leader's AIFighter, and lists the members.
// While the leader lives, idle members walk in formation behind it (two files, `spacing`
// metres apart, in list order) instead of their own idle behaviour, and the squad shares what
// it sees: when one of them starts fighting a target, every other one that is not fighting
// yet takes the same target. Once the leader is dead the members go back to their own idle
// behaviours (and keep sharing targets among themselves).
//
// The member list can be written at any time (a scene file, a spawner); the squad links the
// members to itself every frame.

#include "kits/ai/ai_fighter.h"

#include "engine/core/reflect.h"

#include <glm/vec3.hpp>

#include <vector>

namespace kit {

class AITarget;

class AISquad : public eng::Component {
public:
    std::vector<eng::Handle<AIFighter>> members;
    float spacing = 2.f; // metres between files and between ranks

    // The fighter on this object while it is alive.
    AIFighter* leader() const;
    bool hasMember(const AIFighter& fighter) const;
    void setMembers(const std::vector<eng::Handle<AIFighter>>& list);
    // Where `member` walks: its place in the formation behind the leader (the leader's own
    // position for a fighter that is not a member, or without a leader).
    glm::vec3 slotOf(const AIFighter& member) const;
    // A target that another living fighter of the squad is fighting, for `asking`.
    AITarget* sharedTarget(const AIFighter& asking) const;
    // `from` has started fighting `target`: every other idle fighter of the squad joins in.
    void alert(AITarget& target, const AIFighter& from);

    void Update() override;

    ENG_COMPONENT(AISquad, eng::Component, ENG_FIELDS(members, spacing))

private:
    template <class F>
    void forEachFighter(F&& f) const;
};

} // namespace kit
