// Fighters on a plain World: idle behaviours (patrol, watch, wander), noticing targets, turning
// on attackers, taking cover, squads, and who counts as an enemy.

#include "ai_fixture.h"

#include "engine/render/line_renderer.h"

#include <glm/gtc/quaternion.hpp>

#include <string>

using namespace eng;

namespace kit::test {
namespace {

// --- Patrol --------------------------------------------------------------------------------------

struct PatrolCase {
    const char* name;
    bool explicitPoints; // patrolPoints instead of a route holder
    int firstWaypoint;
    // Indices count within the fighter's own waypoint list, not among the scene's P0 to P2.
    std::vector<int> expected; // the waypoint indices in the order they are reached
};

class Patrol : public AIWorld, public ::testing::WithParamInterface<PatrolCase> {};

// Walks a route for up to 90 s and logs each arrival. The longest case covers about 125 m, some 31
// s at 4 m/s plus the pauses, so the limit leaves ample slack.
TEST_P(Patrol, VisitsTheWaypointsInOrderAndLoops) {
    const PatrolCase& c = GetParam();
    floor();
    SceneObject* route = object("Route", {0, 0, 0});
    const glm::vec3 corners[] = {{-8, 0, -8}, {8, 0, -8}, {8, 0, 8}};
    std::vector<ObjectHandle> points;
    for (int i = 0; i < 3; ++i)
        points.emplace_back(object(("P" + std::to_string(i)).c_str(), corners[i], route));
    buildNav();
    // Starts on the square's free fourth corner, 16 m from P0 and P2, so no waypoint is reached
    // just by standing there.
    AIFighter* f = fighter("Walker", {{-8, 0, 8}, 0, 1, AIIdleBehaviour::Patrol, 100, [&](AIFighter& a) {
                                          // The explicit list names P2 and then P0, so index 0
                                          // means P2 here; following the holder's child order
                                          // instead would put the walker at the wrong place.
                                          if (c.explicitPoints)
                                              a.patrolPoints = {points[2], points[0]};
                                          else
                                              a.patrolRoute = ObjectHandle(route);
                                          a.firstWaypoint = c.firstWaypoint;
                                          a.waypointPause = 0.3f;
                                          a.walkSpeed = 4.f;
                                      }});
    std::vector<int> reached;
    // Polled after each frame, and at most one arrival is logged per poll. The log relies on
    // currentWaypoint() still naming the point just reached, not the next one, in the frame the
    // count goes up.
    const bool done = runUntil(90.0, [&] {
        if (f->waypointsReached() > static_cast<int>(reached.size())) {
            reached.push_back(f->currentWaypoint());
            const glm::vec3 at = f->waypoints()[f->currentWaypoint()]->transform().position();
            EXPECT_LT(flatDistance(f->transform().position(), at), 1.f) << "reached away from the point";
        }
        return reached.size() >= c.expected.size();
    });
    ASSERT_TRUE(done) << "reached only " << reached.size();
    EXPECT_EQ(reached, c.expected);
}

// Each list runs past the end of its route, so the wrap back to index 0 is tested; the first case
// wraps twice.
INSTANTIATE_TEST_SUITE_P(Routes, Patrol,
                         ::testing::Values(PatrolCase{"HolderFromTheFirst", false, 0, {0, 1, 2, 0, 1, 2, 0}},
                                           PatrolCase{"HolderFromTheSecond", false, 1, {1, 2, 0, 1, 2}},
                                           PatrolCase{"ExplicitPoints", true, 0, {0, 1, 0, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Changes route, display and behaviour on a fighter that is already running, then checks that
// switching it off and on takes up all three.
TEST_F(AIWorld, RestartingTheBehaviourTakesUpANewRouteAndItsDisplay) {
    floor();
    SceneObject* a = object("A", {-6, 0, 0});
    SceneObject* b = object("B", {6, 0, 0});
    buildNav();
    AIFighter* f = fighter("Guard", {{0, 0, -6}});
    seconds(1);
    EXPECT_EQ(f->waypointsReached(), 0);
    EXPECT_LT(flatDistance(f->transform().position(), {0, 0, -6}), 0.5f) << "a watchman stays at its post";

    // What a spawner does: route, display, patrol, then off and on again.
    f->setPatrolPoints({ObjectHandle(a), ObjectHandle(b)});
    f->setShowPatrolPath(true);
    f->setIdleBehaviour(AIIdleBehaviour::Patrol);
    f->setEnabled(false);
    f->setEnabled(true);
    ASSERT_TRUE(runUntil(30.0, [&] { return f->waypointsReached() >= 2; }));
    // The second arrival is at B, index 1, so the new route was walked from its start.
    EXPECT_EQ(f->currentWaypoint(), 1);

    Transform* display = f->transform().find("PatrolPath");
    ASSERT_NE(display, nullptr);
    auto* line = display->object().getComponent<LineRenderer>();
    ASSERT_EQ(line->positionCount(), 2);
    // Compares x and z only, so the line may be drawn at another height than the points.
    EXPECT_LT(flatDistance(line->positions[0], a->transform().position()), 1e-3f);
    EXPECT_LT(flatDistance(line->positions[1], b->transform().position()), 1e-3f);
    EXPECT_TRUE(display->object().activeInHierarchy());
    f->setShowPatrolPath(false);
    // The display gets one frame to follow the flag before the check.
    frames(1);
    EXPECT_FALSE(display->object().activeInHierarchy());
}

TEST_F(AIWorld, AWandererStaysWithinItsRadius) {
    floor();
    buildNav();
    AIFighter* f = fighter("Wanderer", {{5, 0, 5}, 0, 1, AIIdleBehaviour::Wander, 100, [](AIFighter& a) {
                                            a.wanderRadius = 4.f;
                                            a.waypointPause = 0.2f;
                                            a.walkSpeed = 3.f;
                                        }});
    float farthest = 0.f, travelled = 0.f;
    glm::vec3 last = f->transform().position();
    // The condition never holds, so this runs the full 30 s and serves as a per-frame sampler of
    // distance from the post and path length.
    runUntil(30.0, [&] {
        const glm::vec3 p = f->transform().position();
        farthest = std::max(farthest, flatDistance(p, {5, 0, 5}));
        travelled += flatDistance(p, last);
        last = p;
        return false;
    });
    // Half a metre of slack over the radius of 4.
    EXPECT_LE(farthest, 4.5f);
    // Five seconds of walking at 3 m/s are enough, which leaves the rest for pauses and turns.
    EXPECT_GT(travelled, 15.f) << "it keeps walking to new points";
}

// --- Noticing ------------------------------------------------------------------------------------

struct NoticeCase {
    float distance;
    bool wall; // a wall between them
    bool notices;
};

class Notice : public AIWorld, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(Notice, SeesTargetsWithinTheNoticeDistanceOnly) {
    const NoticeCase& c = GetParam();
    // Reaches 60 m each way; the default floor ends at 30 m, short of the 31 m and 45 m targets.
    floor(120.f);
    // Stands halfway, 3 m high and 8 m wide, so it covers the straight line between the two.
    if (c.wall) wall("Wall", {0, 1.5f, c.distance / 2}, {8, 3, 0.5f});
    buildNav();
    AIFighter* f = fighter("Watch", {{0, 0, 0}, 0, 1, AIIdleBehaviour::StandWatch, 100, [](AIFighter& a) {
                                         a.noticeDistance = 30.f;
                                     }});
    AITarget* player = dummy("Player", {0, 0, c.distance});
    seconds(1);
    EXPECT_EQ(f->target() == player, c.notices) << "at " << c.distance << " m";
    EXPECT_EQ(f->state() == AIFighterState::Fighting, c.notices);
}

// 29 and 31 straddle the notice distance of 30. The last case repeats the first one's 10 m with a
// wall, so only the blocked view can change the result.
INSTANTIATE_TEST_SUITE_P(Distances, Notice,
                         ::testing::Values(NoticeCase{10, false, true}, NoticeCase{29, false, true},
                                           NoticeCase{31, false, false}, NoticeCase{45, false, false},
                                           NoticeCase{10, true, false}));

TEST_F(AIWorld, AHunterGoesForTheTargetWhereverItIs) {
    floor(120.f);
    buildNav();
    AIFighter* f = fighter("Hunter", {{0, 0, -40}, 0, 1, AIIdleBehaviour::Hunt, 100, [](AIFighter& a) {
                                          a.noticeDistance = 10.f;
                                      }});
    AITarget* player = dummy("Player", {0, 0, 40});
    frames(30);
    EXPECT_EQ(f->target(), player) << "80 m away, far beyond its notice distance";
    // Closing from 80 m to 26 m takes 54 m of walking; the bound does not ask for contact, so a
    // hunter that stops short to shoot passes too.
    ASSERT_TRUE(runUntil(40.0, [&] { return flatDistance(f->transform().position(), {0, 0, 40}) < 26.f; }));
}

// --- Turning on an attacker ----------------------------------------------------------------------

TEST_F(AIWorld, AHitTurnsTheFighterOnItsAttacker) {
    floor(120.f);
    buildNav();
    // Yaw 0 faces +Z while the sniper stands at -Z. Cover is off so that the hit leads to turning
    // and firing, not to a run for shelter.
    AIFighter* f = fighter("Watch", {{0, 0, 0}, 0, 1, AIIdleBehaviour::StandWatch, 100, [](AIFighter& a) {
                                         a.useCover = false;
                                     }});
    AITarget* sniper = dummy("Sniper", {0, 0, -50}); // behind it and far beyond notice distance
    seconds(1);
    // Without this, a target found by plain noticing would pass for a reaction to the hit.
    ASSERT_EQ(f->target(), nullptr);

    shoot(part(*f, "Body"), 10, &sniper->object());
    // No frame has run since the shot, so the fighter must take its target while the damage is
    // being delivered.
    EXPECT_EQ(f->target(), sniper);
    EXPECT_FLOAT_EQ(health(*f).health, 90.f);
    // 3 is the id that shoot() sends by default.
    EXPECT_EQ(health(*f).lastShooterId(), 3);
    ASSERT_TRUE(runUntil(3.0, [&] {
        return flatAngleBetween(f->transform().forward(), {0, 0, -1}) < 5.f;
    })) << "it turns round to face the shooter";
    seconds(2);
    EXPECT_GT(f->gun->shotsFired(), 0) << "and fires back";
    EXPECT_LT(f->transform().position().z, -3.f) << "closing in on a shooter beyond its attack range";
}

// Three hits in turn: one from a friend, one without a shooter while no enemy is near enough, and
// one without a shooter once an enemy is.
TEST_F(AIWorld, HitsThatNameNobodyOrAFriendTurnNobody) {
    floor(120.f);
    buildNav();
    AIFighter* f = fighter("Watch", {{0, 0, 0}, 0, 1});
    AITarget* mate = dummy("Mate", {0, 0, -20}, 1);
    AITarget* stranger = dummy("Stranger", {0, 0, -70}, 2); // beyond twice the notice distance
    frames(10);

    shoot(part(*f, "Body"), 10, &mate->object());
    EXPECT_EQ(f->target(), nullptr) << "a friend's stray shot";
    EXPECT_FLOAT_EQ(health(*f).health, 100.f) << "friendly fire is off";

    // Sent as a bare message with just the amount, not through sendDamage(), so no DamageInfo goes
    // with it.
    part(*f, "Body").sendMessageUpwards(Name("Damage"), 10.f); // a shot that names no shooter
    EXPECT_FLOAT_EQ(health(*f).health, 90.f);
    EXPECT_EQ(health(*f).lastShooterId(), kNoShooter);
    EXPECT_EQ(f->target(), nullptr) << "nobody hostile within twice its notice distance";

    // 45 m lies within twice the notice distance, where 70 m did not. No frame runs between this
    // move and the check, so the hit itself must have picked the stranger.
    stranger->transform().setPosition({0, 0, -45});
    part(*f, "Body").sendMessageUpwards(Name("Damage"), 10.f);
    EXPECT_EQ(f->target(), stranger) << "the nearest hostile one is blamed";
}

// --- Cover ---------------------------------------------------------------------------------------

TEST_F(AIWorld, AHitFighterRunsToCoverTheShooterCannotSeeInto) {
    floor();
    // Spans x from -3 to 3 and z from -0.5 to 0.5. The soldier starts beside it at x = 4 on the
    // player's side, in plain view, and has to go round to hide.
    wall("Crate", {0, 1.25f, 0}, {6, 2.5f, 1});
    buildNav();
    AIFighter* f =
        fighter("Soldier", {{4, 0, -3}, 180, 1, AIIdleBehaviour::StandWatch, 500, [](AIFighter& a) {
                                a.useCover = true;
                                // Certain, so the test does not hang on a random draw.
                                a.coverChance = 1.f;
                                a.noticeDistance = 40.f;
                            }});
    AITarget* player = dummy("Player", {2, 0, -14});
    seconds(1);
    ASSERT_EQ(f->target(), player) << "in the open, it has seen the player";

    shoot(part(*f, "Body"), 10, &player->object());
    ASSERT_TRUE(runUntil(10.0, [&] { return f->inCover(); }));
    // Lets the fighter settle before its place is measured.
    seconds(0.5);
    const glm::vec3 at = f->transform().position();
    EXPECT_LT(flatDistance(at, f->coverPoint()), 0.8f);
    // The crate's far face is at z = 0.5, so anything past 0.4 is on the side away from the
    // player.
    EXPECT_GT(at.z, 0.4f) << "behind the crate, seen from the player";
    // The direction is not unit length, so the distance is passed on its own and the ray ends at
    // the fighter's cover height. Mask 1 takes in layer 0 alone, which keeps the fighter's own
    // volumes on layer 14 from counting as the obstacle.
    EXPECT_TRUE(Physics::Raycast(player->aimPoint(),
                                 at + glm::vec3(0, f->coverHeight, 0) - player->aimPoint(),
                                 glm::length(at + glm::vec3(0, f->coverHeight, 0) - player->aimPoint()), 1u))
        << "the player's line to it is blocked";
    EXPECT_FALSE(f->seesTarget());

    // Cover time over, it comes out to fight again.
    ASSERT_TRUE(runUntil(10.0, [&] { return f->state() == AIFighterState::Fighting; }));
}

TEST_F(AIWorld, OpenGroundOffersNoCover) {
    floor();
    buildNav();
    AIFighter* f = fighter("Soldier", {{0, 0, 0}});
    AITarget* player = dummy("Player", {0, 0, 12});
    frames(5);
    glm::vec3 p;
    // Asks from the player's aim point directly, so the answer does not depend on what the fighter
    // has noticed.
    EXPECT_FALSE(f->findCoverPoint(player->aimPoint(), p, &player->object()));
    EXPECT_FALSE(f->takeCover()) << "nothing to hide from without a target";
}

// --- Friends and foes ----------------------------------------------------------------------------

struct TeamsCase {
    const char* name;
    int teamA, teamB;
    // Given to A only; B's own list stays empty in every case.
    std::vector<int> alliesOfA;
    bool fight;
};

class Teams : public AIWorld, public ::testing::WithParamInterface<TeamsCase> {};

TEST_P(Teams, OnlyHostileTeamsFight) {
    const TeamsCase& c = GetParam();
    floor();
    buildNav();
    // The setup runs before activation but after fighter() has added the AITarget, so the
    // component is there and the allies are known from the first frame.
    AIFighter* a = fighter("A", {{0, 0, 0}, 0, c.teamA, AIIdleBehaviour::StandWatch, 100, [&](AIFighter& f) {
                                     f.getComponent<AITarget>()->alliedTeams = c.alliesOfA;
                                 }});
    // 6 m apart and face to face, so distance or turning cannot be what keeps a pair from fighting
    // within the 3 s.
    AIFighter* b = fighter("B", {{0, 0, 6}, 180, c.teamB});
    seconds(3);
    EXPECT_EQ(a->target() != nullptr, c.fight);
    EXPECT_EQ(b->target() != nullptr, c.fight);
    EXPECT_EQ(a->gun->shotsFired() > 0, c.fight);
    EXPECT_EQ(b->gun->shotsFired() > 0, c.fight);
    // Fighting pairs have no fixed health after 3 s, so only the peaceful ones are checked for
    // damage.
    if (!c.fight) {
        EXPECT_FLOAT_EQ(health(*a).health, 100.f);
        EXPECT_FLOAT_EQ(health(*b).health, 100.f);
    }
}

// In the last case A lists team 1 while B lists nobody, yet neither may fire: an alliance named by
// one side holds for both.
INSTANTIATE_TEST_SUITE_P(Pairs, Teams,
                         ::testing::Values(TeamsCase{"SameTeam", 1, 1, {}, false},
                                           TeamsCase{"OtherTeams", 1, 2, {}, true},
                                           TeamsCase{"AlliedTeams", 0, 1, {1}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The mates stand 4 m apart and about 12.2 m from the enemy, so picking the nearest fighter
// without regard to team would make them choose each other.
TEST_F(AIWorld, TeamMatesPickTheEnemyBetweenThem) {
    floor();
    buildNav();
    AIFighter* a = fighter("A", {{-2, 0, 0}, 0, 1});
    AIFighter* b = fighter("B", {{2, 0, 0}, 0, 1});
    AIFighter* enemy = fighter("Enemy", {{0, 0, 12}, 180, 2});
    seconds(2);
    ASSERT_NE(a->target(), nullptr);
    ASSERT_NE(b->target(), nullptr);
    // target() gives the AITarget, not the AIFighter, so the objects that own them are compared.
    EXPECT_EQ(&a->target()->object(), &enemy->object());
    EXPECT_EQ(&b->target()->object(), &enemy->object());
    EXPECT_NE(enemy->target(), nullptr);
}

TEST_F(AIWorld, AFighterWithoutATargetComponentJoinsTeamZero) {
    floor();
    buildNav();
    SceneObject* o = world.createObject("Bare");
    o->setActive(false);
    // Built by hand because fighter() would add the AITarget whose absence is tested here; the gun
    // and health are left out too.
    o->addComponent<NavMeshAgent>();
    auto* f = o->addComponent<AIFighter>();
    o->setActive(true);
    ASSERT_NE(o->getComponent<AITarget>(), nullptr);
    EXPECT_EQ(f->team(), 0);
    // The team is stored in the target component, so a change through the fighter must show up
    // there. Team 4 is still hostile to the enemy's team 1.
    f->setTeam(4);
    EXPECT_EQ(o->getComponent<AITarget>()->team, 4);
    AIFighter* enemy = fighter("Enemy", {{0, 0, 10}, 180, 1});
    seconds(1);
    EXPECT_EQ(enemy->target(), o->getComponent<AITarget>()) << "unarmed, but fair game";
}

// --- Squads --------------------------------------------------------------------------------------

TEST_F(AIWorld, SquadMembersFollowTheirLeaderAndShareItsTarget) {
    // The route runs to z = 40, beyond the 30 m edge of the default floor.
    floor(120.f);
    SceneObject* far = object("Far", {0, 0, 40});
    SceneObject* near = object("Near", {0, 0, -10});
    buildNav();
    // Starts on its second waypoint and heads for the far one first, a 50 m walk. Its notice
    // distance of 15 against the members' 5 makes it the only one able to see the target placed
    // later.
    AIFighter* leader =
        fighter("Leader", {{0, 0, -10}, 0, 1, AIIdleBehaviour::Patrol, 100, [&](AIFighter& f) {
                               f.patrolPoints = {ObjectHandle(far), ObjectHandle(near)};
                               f.noticeDistance = 15.f;
                           }});
    std::vector<Handle<AIFighter>> members;
    for (int i = 0; i < 3; ++i)
        members.emplace_back(
            fighter(("Member" + std::to_string(i)).c_str(),
                    {{-6.f + 6.f * i, 0, -20}, 0, 1, AIIdleBehaviour::StandWatch, 100, [](AIFighter& f) {
                         f.noticeDistance = 5.f;
                     }}));
    // Added once all are active, so the squad has to take over members that already stand watch at
    // their posts.
    auto* squad = leader->object().addComponent<AISquad>();
    squad->setMembers(members);

    ASSERT_TRUE(runUntil(30.0, [&] { return leader->transform().position().z > 25.f; }));
    // Gives stragglers time to close up before the distances are measured.
    seconds(3);
    for (const auto& m : members) {
        SCOPED_TRACE(m->object().name());
        EXPECT_GT(m->transform().position().z, 15.f) << "it came along, 40 m from where it stood";
        EXPECT_LT(flatDistance(m->transform().position(), leader->transform().position()), 6.f);
        EXPECT_EQ(m->target(), nullptr);
    }

    // The leader walks into a target the members are too short-sighted to see.
    AITarget* player = dummy("Player", leader->transform().position() + glm::vec3(0, 0, 12));
    seconds(1);
    // The target stood 12 m from the leader, and each member within 6 m of the leader, so a member
    // was at least 6 m from it, outside its own 5 m. It can only know the target through the
    // squad.
    ASSERT_EQ(leader->target(), player);
    for (const auto& m : members)
        EXPECT_EQ(m->target(), player) << m->object().name();

    // Without a leader they stop following: back to their posts.
    leader->getComponent<AIHealth>()->kill();
    // Takes the player out of the fight, so that no target holds the members back from going home.
    player->setEnabled(false);
    seconds(1);
    EXPECT_EQ(squad->leader(), nullptr);
    // Only the first member is followed; its way back to z = -20 is long, hence the 40 s.
    ASSERT_TRUE(runUntil(
        40.0, [&] { return flatDistance(members[0]->transform().position(), members[0]->home()) < 1.2f; }));
}

} // namespace
} // namespace kit::test
