#pragma once

// Internal: turns our shape descriptions into Box2D fixtures.

#include <string>
#include <vector>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include "engine/physics2d/physics2d_types.h"

namespace eng::physics2d_detail {

struct BuiltShape {
    std::vector<b2Fixture*> fixtures;
    bool multiPolygon = false; // a polygon that needed several pieces
};

// Checks the whole shape first; on a degenerate shape creates nothing and says why. Every
// fixture takes friction, restitution, density, sensor flag and user data from base.
bool createShapeFixtures(b2Body* body, const Shape2D& shape, const b2FixtureDef& base, BuiltShape& out,
                         std::string& error);

} // namespace eng::physics2d_detail
