/*
 * Runs a pool of two-layer texts that follow points in the world. show claims an entry, records
 * its start and places it; LateUpdate then ages each live entry and either places it again or
 * retires it. Retiring hides the objects but keeps the entry, so freeEntry can hand it out again.
 * place turns age into height, opacity and scale, and projects the result onto the overlay's rect.
 */
#include "kits/effects/floating_text_overlay.h"

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/camera_component.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include <algorithm>

namespace kit {

namespace {

constexpr float kPopTime = 0.12f; // fraction of the lifetime a critical number pops in
constexpr float kPopScale = 1.6f;
constexpr float kFadeFrom = 2.f / 3.f; // fraction of the lifetime after which it fades
const glm::vec2 kTextSize{240.f, 64.f};
const glm::vec2 kShadowOffset{2.f, -2.f};

eng::Text* addText(eng::SceneObject& o, const std::string& font) {
    auto* rt = o.addComponent<eng::RectTransform>();
    rt->sizeDelta = kTextSize;
    auto* text = o.addComponent<eng::Text>();
    text->font = font;
    text->alignment = eng::TextAnchor::MiddleCenter;
    text->wrap = false;
    text->richText = false;
    text->bold = true;
    // A number drifting over a button must not catch the pointer.
    text->raycastTarget = false;
    return text;
}

} // namespace

FloatingTextOverlay& FloatingTextOverlay::on(eng::SceneObject& parent) {
    if (auto* existing = parent.getComponent<FloatingTextOverlay>()) return *existing;
    return *parent.addComponent<FloatingTextOverlay>();
}

void FloatingTextOverlay::show(eng::SceneObject& anchor, std::string_view text, FloatingTextStyle style) {
    if (text.empty()) return;
    Entry* e = freeEntry();
    if (!e) return;
    eng::Random& rnd = eng::random();
    e->anchor = anchor.handle();
    e->lastAnchor = anchor.transform().position();
    // The jitter is drawn once and stored; drawing it in place would make the number shake every
    // frame.
    e->start =
        anchorOffset + glm::vec3(rnd.range(-sideJitter, sideJitter), 0.f, rnd.range(-sideJitter, sideJitter));
    e->age = 0.f;
    e->style = style;
    e->live = true;
    const bool critical = style == FloatingTextStyle::Critical;
    for (eng::Text* t : {e->shadow.get(), e->face.get()}) {
        if (!t) continue;
        t->text.assign(text);
        t->fontSize = critical ? criticalFontSize : hitFontSize;
    }
    e->object->setActive(true);
    // Placed right away, or a reused entry would show its previous position and colour until the
    // next LateUpdate.
    place(*e);
}

// Tries an idle entry first, then a new one while there is room, then the oldest. It returns null
// when no entry has its object left, and show then gives up.
FloatingTextOverlay::Entry* FloatingTextOverlay::freeEntry() {
    for (Entry& e : entries_)
        if (!e.live && e.object) return &e;
    if (static_cast<int>(entries_.size()) < std::max(capacity, 1)) return makeEntry();
    // All busy: the oldest number gives way.
    Entry* oldest = nullptr;
    // Raw ages can be compared because all entries share one lifetime.
    for (Entry& e : entries_)
        if (e.object && (!oldest || e.age > oldest->age)) oldest = &e;
    return oldest;
}

FloatingTextOverlay::Entry* FloatingTextOverlay::makeEntry() {
    eng::World& world = eng::World::require();
    // Room for the full capacity is reserved at once, so adding later entries does not move the
    // earlier ones.
    if (entries_.capacity() < static_cast<size_t>(std::max(capacity, 1)))
        entries_.reserve(static_cast<size_t>(std::max(capacity, 1)));
    Entry e;
    eng::SceneObject* holder = world.createObject("FloatingText", &object());
    holder->setLayer(object().layer());
    eng::Text* shadow = addText(*holder, font);
    auto* rt = holder->getComponent<eng::RectTransform>();
    // Anchors the text to the parent's minimum corner, because place measures its position from
    // there.
    rt->anchorMin = rt->anchorMax = {0.f, 0.f};
    eng::SceneObject* faceObject = world.createObject("Face", holder);
    faceObject->setLayer(object().layer());
    eng::Text* face = addText(*faceObject, font);
    // place puts the holder at the projected point plus kShadowOffset. The minus cancels that at
    // scale 1, so the face sits on the point and the shadow beside it.
    faceObject->getComponent<eng::RectTransform>()->anchoredPosition = -kShadowOffset;
    holder->setActive(false);
    e.object = holder->handle();
    e.shadow = eng::Handle<eng::Text>(shadow);
    e.face = eng::Handle<eng::Text>(face);
    entries_.push_back(e);
    return &entries_.back();
}

void FloatingTextOverlay::LateUpdate() {
    const float dt = eng::World::require().clock().deltaTime();
    for (Entry& e : entries_) {
        if (!e.live) continue;
        e.age += dt;
        if (e.age >= lifetime || !e.object) {
            retire(e);
            continue;
        }
        place(e);
    }
}

void FloatingTextOverlay::place(Entry& e) const {
    eng::SceneObject* holder = e.object.get();
    eng::Text* face = e.face.get();
    eng::Text* shadow = e.shadow.get();
    if (!holder || !face || !shadow) return;
    // Copied on each call, so the last known position is still there once the anchor is gone.
    if (eng::SceneObject* a = e.anchor.get()) e.lastAnchor = a->transform().position();

    // A lifetime of zero or less counts as finished, which avoids dividing by it.
    const float t = lifetime > 0.f ? std::clamp(e.age / lifetime, 0.f, 1.f) : 1.f;
    // Quadratic ease-out: halfway through its life (t = 0.5) the number has already risen 0.75 of
    // the height.
    const float eased = 1.f - (1.f - t) * (1.f - t);
    const glm::vec3 world = e.lastAnchor + e.start + glm::vec3(0.f, riseHeight * eased, 0.f);

    // Opaque for the first two thirds, then linear down to 0: t = 5/6 gives (1/6) / (1/3) = 0.5.
    float alpha = t < kFadeFrom ? 1.f : std::max(0.f, (1.f - t) / (1.f - kFadeFrom));
    const eng::Camera* cam = eng::Camera::main();
    const eng::RectTransform* area = getComponent<eng::RectTransform>();
    glm::vec2 local{0.f};
    bool onScreen = false;
    if (cam && area) {
        const glm::vec3 screen = cam->worldToScreenPoint(world);
        const eng::UiRect pixels = area->screenRect();
        const eng::UiRect units = area->rect();
        // A point behind the camera can still project to plausible screen coordinates, so its
        // depth has to be checked. The size tests guard the division below.
        if (screen.z > cam->nearClipPlane && pixels.size.x > 0.f && pixels.size.y > 0.f) {
            // Converts pixels to the rect's own units: if 1920 pixels span 960 units, a point 600
            // pixels from the edge lands at 300.
            local = (glm::vec2(screen) - pixels.min) * (units.size / pixels.size);
            onScreen = true;
        }
    }
    // Hidden through alpha while the object stays active, so the number can reappear if it comes
    // back into view.
    if (!onScreen) alpha = 0.f;

    const bool critical = e.style == FloatingTextStyle::Critical;
    float scale = 1.f;
    // Starts at kPopScale and shrinks to 1 over kPopTime: t = 0.06 is halfway and gives 1.3.
    if (critical && t < kPopTime) scale = kPopScale - (kPopScale - 1.f) * (t / kPopTime);
    holder->transform().setLocalScale(glm::vec3(scale, scale, 1.f));
    if (auto* rt = holder->getComponent<eng::RectTransform>()) rt->anchoredPosition = local + kShadowOffset;
    face->color =
        (critical ? criticalColor : hitColor).withAlpha((critical ? criticalColor : hitColor).a * alpha);
    // Multiplies the outline's own alpha, so shadow and face fade in step: 0.65 at half fade
    // becomes 0.325.
    shadow->color = outlineColor.withAlpha(outlineColor.a * alpha);
}

void FloatingTextOverlay::retire(Entry& e) {
    e.live = false;
    e.anchor.reset();
    // OnDisable also comes through here, possibly during teardown, so an object already queued for
    // destruction is left alone.
    if (eng::SceneObject* o = e.object.get(); o && !o->isDestroyQueued()) o->setActive(false);
}

// Without LateUpdate nothing would age the live numbers and they would hang in place, so they end
// here.
void FloatingTextOverlay::OnDisable() {
    for (Entry& e : entries_)
        if (e.live) retire(e);
}

int FloatingTextOverlay::liveCount() const {
    int n = 0;
    for (const Entry& e : entries_)
        if (e.live) ++n;
    return n;
}

// Appends to `out` without clearing it. A number that is off screen or fully faded is still
// listed, with visible false.
void FloatingTextOverlay::collectLive(std::vector<Shown>& out) const {
    for (const Entry& e : entries_) {
        if (!e.live) continue;
        const eng::Text* face = e.face.get();
        out.push_back({face ? face->text : std::string(), e.style, e.age, face && face->color.a > 0.f});
    }
}

} // namespace kit
