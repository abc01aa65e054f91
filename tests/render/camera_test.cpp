// Camera maths the game uses for aiming and screen markers, and the frustum used for culling.

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/frustum.h"

namespace eng::gfx {
namespace {

// glm::lookAt gives the world-to-camera matrix, so its inverse is the camera's own placement in
// the world. Up is fixed at +Y: an eye straight above or below its target would make the matrix
// degenerate.
Camera lookingAt(glm::vec3 eye, glm::vec3 target, Projection projection = Projection::Perspective) {
    Camera c;
    c.projection = projection;
    c.transform = glm::inverse(glm::lookAt(eye, target, glm::vec3(0, 1, 0)));
    return c;
}

// A round trip: each world point is projected to a pixel and the ray cast back through that pixel
// must meet the point, in both projections.
TEST(Camera, ScreenPointsAndRaysAgree) {
    const glm::vec2 target(1280, 720);
    for (Projection projection : {Projection::Perspective, Projection::Orthographic}) {
        Camera c = lookingAt({3, 4, 10}, {0, 1, 0}, projection);
        // On a 1280 x 720 target this covers x 320 to 960 at full height, so its middle is (640,
        // 360), as checked below.
        c.viewport = {0.25f, 0.0f, 0.5f, 1.0f};
        for (glm::vec3 world : {glm::vec3(0, 1, 0), glm::vec3(1.5f, 0.2f, -2.0f), glm::vec3(-2, 3, 1)}) {
            const glm::vec3 screen = worldToScreenPoint(c, target, world);
            EXPECT_GT(screen.z, 0.0f) << "in front";
            const Ray ray = screenPointToRay(c, target, glm::vec2(screen));
            // The ray passes through the point.
            const glm::vec3 toPoint = world - ray.origin;
            // Distance along the ray to the spot nearest the point. What remains after subtracting
            // it is the perpendicular miss, which holds only for a unit direction, hence the
            // length check.
            const float along = glm::dot(toPoint, ray.direction);
            EXPECT_LT(glm::length(toPoint - ray.direction * along), 1e-3f);
            EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        }
        // The look-at target is in the middle of the viewport.
        const glm::vec3 centre = worldToScreenPoint(c, target, {0, 1, 0});
        EXPECT_NEAR(centre.x, 640.0f, 0.5f);
        EXPECT_NEAR(centre.y, 360.0f, 0.5f);
    }
    const Camera c = lookingAt({0, 0, 0}, {0, 0, -1});
    // The sign of z is what tells a point behind the camera from one in front.
    EXPECT_LT(worldToScreenPoint(c, target, {0, 0, 5}).z, 0.0f) << "behind the camera";
    EXPECT_EQ(c.forward(), glm::vec3(0, 0, -1));
}

TEST(Camera, ViewportPixelsClampToTheTarget) {
    Camera c;
    c.viewport = {0.5f, 0.5f, 1.0f, 1.0f};
    // The rect starts at (100, 50) and would run 200 x 100 pixels, so it is cut to the 100 x 50
    // left on the target.
    EXPECT_EQ(viewportPixels(c, {200, 100}), (Rect{100, 50, 100, 50}));
    c.viewport = {-1, 0, 0.5f, 1};
    // This one spans x -200 to -100, wholly off the target, and must give zero width, not a
    // negative one.
    EXPECT_EQ(viewportPixels(c, {200, 100}).width, 0.0f);
}

TEST(Frustum, KeepsWhatIsInViewAndDropsTheRest) {
    Camera c = lookingAt({0, 0, 0}, {0, 0, -1});
    c.farPlane = 100;
    // Projection times view takes world points to clip space, so the planes come out in world
    // space and can be tested against world bounds.
    const Frustum f = Frustum::fromMatrix(c.projectionMatrix(16.0f / 9.0f) * c.viewMatrix());
    struct Case {
        glm::vec3 centre;
        // Serves as both the box's half-size and the sphere's radius. The sphere fits inside the
        // box, so each case is chosen to give the same answer for both.
        float half;
        bool visible;
    };
    // With the far plane at 100, the box at -150 starts at -149 and is out, while the one at
    // -100.5 reaches back to -99.5 and is kept.
    const Case cases[] = {
        {{0, 0, -10}, 1, true},   {{0, 0, 10}, 1, false},     // ahead, behind
        {{0, 0, -150}, 1, false}, {{0, 0, -100.5f}, 1, true}, // beyond far, straddling it
        {{40, 0, -10}, 1, false}, {{0, 30, -10}, 1, false},   // far off to a side
        {{0, 0, 0.5f}, 1, true},                              // around the eye
        {{11, 0, -10}, 1, true},                              // just inside the right edge
    };
    for (const Case& k : cases) {
        Bounds b;
        b.grow(k.centre - glm::vec3(k.half));
        b.grow(k.centre + glm::vec3(k.half));
        EXPECT_EQ(f.intersects(b), k.visible) << k.centre.x << " " << k.centre.y << " " << k.centre.z;
        EXPECT_EQ(f.intersectsSphere(k.centre, k.half), k.visible) << k.centre.z;
    }
    EXPECT_FALSE(f.intersects(Bounds{})) << "an empty box is nowhere";
}

TEST(Bounds, TransformedBoxHoldsTheTransformedCorners) {
    Bounds b;
    b.grow({-1, -2, -3});
    b.grow({1, 2, 3});
    // Applied right to left: uneven scale, then a turn of 0.7 radians about a tilted axis, then
    // the move, so the box no longer lines up with the axes.
    const glm::mat4 m = glm::translate(glm::mat4(1), {5, 0, 0}) * glm::rotate(glm::mat4(1), 0.7f, {0, 1, 1}) *
                        glm::scale(glm::mat4(1), {2, 1, 0.5f});
    const Bounds t = b.transformed(m);
    for (int i = 0; i < 8; ++i) {
        // The three bits of i pick the signs of x, y and z; i = 5 gives (1, -2, 3).
        const glm::vec3 corner(i & 1 ? 1 : -1, i & 2 ? 2 : -2, i & 4 ? 3 : -3);
        const glm::vec3 p = glm::vec3(m * glm::vec4(corner, 1));
        // Tests containment only, with slack for float rounding, so a looser box would also pass.
        EXPECT_TRUE(glm::all(glm::greaterThanEqual(p, t.min - 1e-4f)) &&
                    glm::all(glm::lessThanEqual(p, t.max + 1e-4f)));
    }
}

} // namespace
} // namespace eng::gfx
