/*
 * Breaks an object's visible meshes into flying blocks and throws loose bursts of pieces. shatter
 * and burst draw pieces from a pool with take and start them with launch; Update then moves them
 * with its own simple integration, without rigidbodies. free_ holds indices into pieces_, which
 * only grows until OnDestroy, so those indices stay valid. A piece normally ends in retire, which
 * returns its index, but take may reuse one that is still flying.
 */
#include "kits/effects/mesh_shatter.h"

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"

#include <algorithm>
#include <cmath>

namespace kit {

namespace {

constexpr float kDegToRad = 0.01745329252f;

// Draws points in a cube and keeps those inside the unit ball, since normalizing the corners too
// would favour diagonal directions. About 52% of draws pass, so all eight fail roughly 0.3% of the
// time and the result is straight up. Very short vectors are refused because dividing by their
// length is imprecise.
glm::vec3 randomUnit(eng::Random& rnd) {
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 v(rnd.range(-1.f, 1.f), rnd.range(-1.f, 1.f), rnd.range(-1.f, 1.f));
        const float len2 = glm::dot(v, v);
        if (len2 > 1e-4f && len2 <= 1.f) return v / std::sqrt(len2);
    }
    return {0.f, 1.f, 0.f};
}

} // namespace

MeshShatter& MeshShatter::of(eng::World& world) {
    if (auto* existing = world.findFirst<MeshShatter>()) return *existing;
    return *world.createObject("MeshShatter")->addComponent<MeshShatter>();
}

// Returns null at capacity. The new piece is not entered in free_: take hands it out directly,
// while prewarm adds the index itself.
MeshShatter::Piece* MeshShatter::make() {
    const size_t cap = static_cast<size_t>(std::max(capacity, 1));
    if (pieces_.size() >= cap) return nullptr;
    // Reserving both lists up front keeps launches and retirements from reallocating them during
    // play.
    if (pieces_.capacity() < cap) pieces_.reserve(cap);
    if (free_.capacity() < cap) free_.reserve(cap);
    eng::World& world = eng::World::require();
    // Roots, so that moving a piece is a local write with no parent to undo. Pieces stay active
    // and only their renderer is switched: activating an object costs ten times more.
    eng::SceneObject* o = world.createObject("ShatterPiece");
    auto* r = o->addComponent<eng::MeshRenderer>();
    r->setEnabled(false);
    Piece p;
    p.object = o->handle();
    p.renderer = eng::Handle<eng::MeshRenderer>(r);
    pieces_.push_back(p);
    return &pieces_.back();
}

// Creates pieces early so the first shatter does not pay for it. `count` is the pool's total size,
// not an addition: with 10 pieces made, prewarm(16) makes 6 more, capacity permitting.
void MeshShatter::prewarm(int count) {
    const int target = std::min(count, std::max(capacity, 1));
    while (static_cast<int>(pieces_.size()) < target) {
        if (!make()) break;
        free_.push_back(static_cast<int>(pieces_.size()) - 1);
    }
}

MeshShatter::Piece* MeshShatter::take() {
    while (!free_.empty()) {
        Piece& p = pieces_[static_cast<size_t>(free_.back())];
        free_.pop_back();
        if (p.object) return &p; // a piece destroyed from outside is dropped from the pool
    }
    if (Piece* p = make()) return p;
    // All busy: the piece closest to its end gives way.
    Piece* oldest = nullptr;
    // Lives differ, so the used fraction is compared: 0.5 s of a 0.6 s life (0.83) gives way
    // before 0.6 s of a 1 s life (0.6). The chosen piece is not in free_, so its index cannot be
    // handed out twice.
    for (Piece& p : pieces_)
        if (p.object && (!oldest || p.age / p.life > oldest->age / oldest->life)) oldest = &p;
    return oldest;
}

int MeshShatter::liveCount() const {
    int n = 0;
    for (const Piece& p : pieces_)
        n += p.live ? 1 : 0;
    return n;
}

// Resets the whole state of motion and the look, because the piece may have been taken in
// mid-flight. `look` is null for bursts, which have no source renderer to copy from.
void MeshShatter::launch(Piece& p, glm::vec3 position, glm::quat rotation, glm::vec3 size, glm::vec3 velocity,
                         float ground, const eng::MeshRenderer* look, const eng::Color& color,
                         eng::PrimitiveType shape) {
    eng::Random& rnd = eng::random();
    eng::SceneObject* o = p.object.get();
    eng::MeshRenderer* r = p.renderer.get();
    if (!o || !r) return;
    p.position = position;
    p.rotation = rotation;
    p.size = size;
    p.velocity = velocity;
    p.spinAxis = randomUnit(rnd);
    p.spinRate = rnd.range(0.3f, 1.f) * spinSpeed * kDegToRad;
    p.ground = ground;
    p.age = 0.f;
    // Lives vary between 75% and 100% of lifetime so the pieces do not all vanish together. The
    // 0.05 floor keeps the divisions by life away from zero.
    p.life = std::max(0.05f, lifetime * rnd.range(0.75f, 1.f));
    p.live = true;
    // Fields written directly are picked up at the next drawn frame, in one backend rebuild.
    r->primitive = shape;
    r->color = color;
    r->emission = look ? look->emission : eng::Color::black();
    r->lit = look ? look->lit : true;
    r->transparent = look ? look->transparent : false;
    r->texture = {};
    r->mesh = {};
    eng::Transform& t = o->transform();
    t.setLocalPosition(position);
    t.setLocalRotation(rotation);
    t.setLocalScale(size);
    o->setLayer(object().layer());
    r->setEnabled(true);
}

void MeshShatter::shatterRenderer(eng::MeshRenderer& r, glm::vec3 centre, float ground, glm::vec3 impulse,
                                  int& thrown) {
    eng::Random& rnd = eng::random();
    const eng::Transform& t = r.transform();
    // The world scale serves as the size, which fits shapes one unit across. A mirrored object has
    // negative scale, and abs keeps the cells positive.
    const glm::vec3 size = glm::abs(t.lossyScale());
    const glm::quat rot = t.rotation();
    const float edge = std::max(pieceSize, 0.01f);
    const int cap = std::max(maxSplit, 1);
    glm::ivec3 split;
    // Size (0.5, 1.8, 0.3) with pieceSize 0.25 and maxSplit 4 gives 2, 7 cut to 4, and 1: eight
    // blocks of 0.25 x 0.45 x 0.3. At least 1 per axis keeps the cell division valid.
    for (int i = 0; i < 3; ++i)
        split[i] = std::clamp(static_cast<int>(std::lround(size[i] / edge)), 1, cap);
    const glm::vec3 cell = size / glm::vec3(split);
    // A sphere or capsule breaks into blocks of its own look; the blocks tile its bounds.
    for (int x = 0; x < split.x; ++x)
        for (int y = 0; y < split.y; ++y)
            for (int z = 0; z < split.z; ++z) {
                Piece* p = take();
                if (!p) return;
                // Centre of the cell, measured from the middle of the box: two cells across 0.5 m
                // sit at -0.125 and 0.125.
                const glm::vec3 local = (glm::vec3(x, y, z) + 0.5f) * cell - 0.5f * size;
                const glm::vec3 at = t.position() + rot * local;
                glm::vec3 out = at - centre;
                // Blocks below the centre fly sideways instead of into the ground. One at the
                // centre or straight below it has no direction left and gets a random one.
                out.y = std::max(out.y, 0.f);
                const float len = glm::length(out);
                out = len > 1e-3f ? out / len : randomUnit(rnd);
                const glm::vec3 v = out * burstSpeed * rnd.range(0.5f, 1.f) +
                                    glm::vec3(0.f, upSpeed * rnd.range(0.3f, 1.f), 0.f) + impulse;
                // Blocks are a little smaller than their cells, which leaves gaps between
                // neighbours.
                launch(*p, at, rot, cell * 0.92f, v, ground, &r, r.color, eng::PrimitiveType::Cube);
                ++thrown;
            }
}

// Returns the number of pieces launched, which can exceed liveCount() when the pool had to reuse
// flying ones. The target's renderers are switched off but its objects stay.
int MeshShatter::shatter(eng::SceneObject& target, glm::vec3 impulse, const eng::SceneObject* spare) {
    scratch_.clear();
    target.getComponentsInChildren(scratch_);
    if (spare)
        std::erase_if(scratch_, [spare](const eng::MeshRenderer* r) {
            // Walks up the parents, so the whole branch under `spare` stays intact, not just its
            // own renderer.
            for (const eng::SceneObject* o = &r->object(); o; o = o->parent())
                if (o == spare) return true;
            return false;
        });
    // Its height becomes the ground the pieces bounce on, which suits targets whose origin is at
    // their feet.
    const glm::vec3 root = target.transform().position();
    // The centre is the middle of the visible parts, so a standing body bursts from its chest.
    glm::vec3 centre(0.f);
    int n = 0;
    for (eng::MeshRenderer* r : scratch_)
        if (r->enabled()) {
            centre += r->transform().position();
            ++n;
        }
    // With nothing visible there is nothing to throw, and the average below would divide by zero.
    if (n == 0) return 0;
    centre /= static_cast<float>(n);
    int thrown = 0;
    for (eng::MeshRenderer* r : scratch_) {
        if (!r->enabled()) continue;
        shatterRenderer(*r, centre, root.y, impulse, thrown);
        r->setEnabled(false);
    }
    scratch_.clear();
    return thrown;
}

int MeshShatter::burst(glm::vec3 at, const eng::Color& color, int count, float size, eng::PrimitiveType shape,
                       float speed) {
    eng::Random& rnd = eng::random();
    // A negative speed selects burstSpeed; 0 is taken literally and leaves only the upward throw.
    const float s = speed >= 0.f ? speed : burstSpeed;
    // Cylinders become flat discs: size 0.2 gives a height of 0.03.
    const glm::vec3 dims(size, shape == eng::PrimitiveType::Cylinder ? size * 0.15f : size, size);
    int thrown = 0;
    for (int i = 0; i < count; ++i) {
        Piece* p = take();
        if (!p) break;
        glm::vec3 dir = randomUnit(rnd);
        // Mirrors downward directions upwards, which keeps the spread even over the upper half.
        dir.y = std::abs(dir.y);
        const glm::vec3 v =
            dir * s * rnd.range(0.5f, 1.f) + glm::vec3(0.f, upSpeed * rnd.range(0.5f, 1.f), 0.f);
        const glm::quat rot = glm::angleAxis(rnd.range(0.f, 6.2831853f), randomUnit(rnd));
        // The launch height doubles as the ground, so pieces come to rest level with the burst
        // point.
        launch(*p, at, rot, dims, v, at.y, nullptr, color, shape);
        ++thrown;
    }
    return thrown;
}

void MeshShatter::Update() {
    const float dt = eng::World::require().clock().deltaTime();
    if (dt <= 0.f) return;
    const float fadeFrom = 1.f - std::clamp(fadeFraction, 0.f, 1.f);
    for (Piece& p : pieces_) {
        if (!p.live) continue;
        eng::SceneObject* o = p.object.get();
        p.age += dt;
        // retire changes free_ and the piece but not the size of pieces_, so it can be called
        // inside this loop.
        if (!o || p.age >= p.life) {
            retire(p);
            continue;
        }
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
        const float halfHeight = 0.5f * p.size.y;
        // Only a falling piece bounces; without the velocity test, one still rising from below the
        // ground would be turned back down. Falling at 4 m/s with bounce 0.3, it leaves at 1.2
        // m/s.
        if (p.position.y < p.ground + halfHeight && p.velocity.y < 0.f) {
            p.position.y = p.ground + halfHeight;
            p.velocity.y = -p.velocity.y * bounce;
            p.velocity.x *= 0.6f;
            p.velocity.z *= 0.6f;
            p.spinRate *= 0.5f;
        }
        // The step is multiplied on the left, so the piece turns about an axis fixed in the world.
        p.rotation = glm::angleAxis(p.spinRate * dt, p.spinAxis) * p.rotation;
        const float t = p.age / p.life;
        // Full size until the last fadeFraction of life, then linear to 0: with 0.25, t = 0.9
        // gives 0.1 / 0.25 = 0.4. A fraction of 0 makes fadeFrom 1, and that test avoids dividing
        // by zero.
        const float shrink =
            t <= fadeFrom || fadeFrom >= 1.f ? 1.f : std::max(0.f, (1.f - t) / (1.f - fadeFrom));
        eng::Transform& tr = o->transform();
        tr.setLocalPosition(p.position);
        tr.setLocalRotation(p.rotation);
        tr.setLocalScale(p.size * shrink);
    }
}

// `p` must be an element of pieces_, not a copy, because its index comes from its address. Call it
// only for a live piece, or the index would enter free_ twice.
void MeshShatter::retire(Piece& p) {
    p.live = false;
    free_.push_back(static_cast<int>(&p - pieces_.data()));
    if (eng::MeshRenderer* r = p.renderer.get()) r->setEnabled(false);
}

void MeshShatter::OnDestroy() {
    // The pieces are root objects and do not go down with this one, so they are destroyed
    // explicitly.
    for (Piece& p : pieces_)
        if (eng::SceneObject* o = p.object.get(); o && !o->isDestroyQueued()) eng::destroy(o);
    pieces_.clear();
    free_.clear();
}

// With Update stopped, pieces in flight would hang in the air, so they go back to the pool.
void MeshShatter::OnDisable() {
    for (Piece& p : pieces_)
        if (p.live) retire(p);
}

} // namespace kit
