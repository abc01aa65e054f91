#pragma once
// Breaks the visible meshes of an object tree into flying pieces.
//
//   kit::MeshShatter::of(world).shatter(*body, impulse);
//
// Each MeshRenderer at or below the target is hidden and replaced by box pieces that tile its
// bounds (up to maxSplit per axis, by piece size), in its colour. Pieces fly out from the
// target's centre with a random spread, spin, fall under gravity, bounce on the target's
// ground height (its root height at the moment it broke) and shrink away over the last
// fadeFraction of their life, then go back to the pool. burst() throws loose pieces of one
// look (coins, sparks of debris) with the same motion.
//
// The motion is simple ballistics, not the physics engine: pieces do not collide with the
// scene or with each other, which keeps a shatter of a whole body at a few microseconds a
// frame. The pool holds `capacity` pieces (root objects of the scene, destroyed with the
// service), made on first need or all at once by prewarm(); when all are busy the piece nearest
// its end gives way, so steady play allocates nothing.

#include "engine/core/color.h"
#include "engine/core/reflect.h"
#include "engine/render/mesh.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace eng {
class MeshRenderer;
class World;
} // namespace eng

namespace kit {

class MeshShatter : public eng::Component {
public:
    int capacity = 256;        // pieces alive at once, 1 or more
    float pieceSize = 0.12f;   // target edge length of a piece, metres
    int maxSplit = 3;          // pieces per axis of one renderer at most
    float burstSpeed = 3.5f;   // outward speed, metres per second (randomised 50..100 %)
    float upSpeed = 2.5f;      // extra upward speed
    float spinSpeed = 540.f;   // degrees per second at most
    float gravity = 9.81f;     // metres per second squared, downward
    float bounce = 0.3f;       // fraction of the falling speed kept at the ground
    float lifetime = 1.6f;     // seconds of game time (randomised 75..100 %)
    float fadeFraction = 0.4f; // the last part of the life in which a piece shrinks away

    // The service of this world: the first one, or a new object "MeshShatter" holding one.
    static MeshShatter& of(eng::World& world);

    // Hides every enabled MeshRenderer of the target's tree (active objects only), except those
    // at or below `spare` (a held weapon that falls whole), and throws its pieces. `impulse`
    // (metres per second) is added to every piece. Returns the pieces thrown.
    int shatter(eng::SceneObject& target, glm::vec3 impulse = glm::vec3(0.f),
                const eng::SceneObject* spare = nullptr);
    // Throws `count` pieces of one look from a point; `size` is a piece's edge, metres.
    int burst(glm::vec3 at, const eng::Color& color, int count, float size,
              eng::PrimitiveType shape = eng::PrimitiveType::Cube, float speed = -1.f);

    // Makes pool objects up front (up to capacity), so the first shatter allocates nothing.
    void prewarm(int count);
    int liveCount() const;
    int pooledCount() const { return static_cast<int>(pieces_.size()); }

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    ENG_COMPONENT(MeshShatter, eng::Component,
                  ENG_FIELDS(capacity, pieceSize, maxSplit, burstSpeed, upSpeed, spinSpeed, gravity, bounce,
                             lifetime, fadeFraction))

private:
    struct Piece {
        eng::ObjectHandle object;
        eng::Handle<eng::MeshRenderer> renderer;
        glm::vec3 position{0.f}, velocity{0.f}, size{1.f};
        glm::quat rotation{1.f, 0.f, 0.f, 0.f};
        glm::vec3 spinAxis{0.f, 1.f, 0.f};
        float spinRate = 0.f; // radians per second
        float ground = 0.f;
        float age = 0.f, life = 1.f;
        bool live = false;
    };

    Piece* take();
    Piece* make();
    void launch(Piece& p, glm::vec3 position, glm::quat rotation, glm::vec3 size, glm::vec3 velocity,
                float ground, const eng::MeshRenderer* look, const eng::Color& color,
                eng::PrimitiveType shape);
    void shatterRenderer(eng::MeshRenderer& r, glm::vec3 centre, float ground, glm::vec3 impulse,
                         int& thrown);
    void retire(Piece& p);

    std::vector<Piece> pieces_;               // reserved to capacity up front: entries never move
    std::vector<int> free_;                   // indices of pieces not in flight
    std::vector<eng::MeshRenderer*> scratch_; // renderers of the target being broken
};

} // namespace kit
