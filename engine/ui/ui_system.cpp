/*
 * Routes pointers and typed text to UI components and gathers the graphics to draw. Drawing and
 * hit testing share collectGraphics(), so the topmost graphic drawn is the first one tested. A
 * press records its target, moves may turn it into a drag, and the release sends up, end of drag
 * and click in that order before the pointer is forgotten. Text input goes to the field in
 * focused_, which a click sets and a press elsewhere, submit() or a scene load clears.
 */
#include "engine/ui/ui_system.h"

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"

#include <algorithm>

namespace eng {

namespace {
constexpr float kDragThreshold = 10.f;  // pixels before a press becomes a drag

// `content` is the product of the vertical scales from the canvas down to `o`: rects already
// carry it, and texts are drawn that much larger or smaller (a pop-in grows its labels too).
void collectFrom(SceneObject& o, float scale, float content, std::vector<UiDrawItem>& out, bool isRoot) {
    // An inactive object hides its whole subtree.
    if (!o.activeInHierarchy()) return;
    if (!isRoot && o.getComponent<Canvas>()) return;  // a nested canvas draws on its own
    if (!isRoot) content *= o.transform().localScale().y;
    // An object's own graphics go in before its children's, so children are drawn over their
    // parents.
    for (const auto& c : o.components()) {
        if (!c->isActiveAndEnabled() || !c->type().isA(Graphic::staticType())) continue;
        auto* g = static_cast<Graphic*>(c.get());
        if (RectTransform* rt = g->rectTransform()) {
            const UiRect r = rt->rect();
            out.push_back({g, {r.min * scale, r.size * scale}, scale, content, CanvasGroup::alphaOf(o)});
        }
    }
    for (Transform* t : o.transform().children()) collectFrom(t->object(), scale, content, out, false);
}
}  // namespace

// Flips y from a top-left to a bottom-left origin: in a window 600 high, 100 becomes 500.
glm::vec2 UiSystem::toUi(const glm::vec2& p) const { return {p.x, static_cast<float>(Screen::height()) - p.y}; }

void UiSystem::collectGraphics(std::vector<UiDrawItem>& out) const {
    std::vector<Canvas*>& canvases = canvasScratch_;  // kept between frames: no allocation per frame
    canvases.clear();
    world_.findAll(canvases);
    // The stable sort keeps canvases of equal sortingOrder in the order findAll gave them.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* c : canvases)
        if (c->isActiveAndEnabled()) collectFrom(c->object(), c->scaleFactor(), 1.f, out, true);
}

void UiSystem::collectDrawList(std::vector<UiDrawItem>& out) const {
    out.clear();
    collectGraphics(out);
}

Graphic* UiSystem::raycast(const glm::vec2& windowPos) const {
    const glm::vec2 p = toUi(windowPos);
    scratch_.clear();
    collectGraphics(scratch_);
    // Walks from the last drawn item back, so the first match is the topmost. Graphics that are
    // not raycast targets, or whose groups let rays pass, are skipped and what lies beneath can be
    // hit.
    for (auto it = scratch_.rbegin(); it != scratch_.rend(); ++it) {
        Graphic* g = const_cast<Graphic*>(it->graphic);
        if (!g->raycastTarget || !CanvasGroup::blocksRaycastsOf(g->object())) continue;
        if (it->rect.contains(p)) return g;
    }
    return nullptr;
}

PointerHandler* UiSystem::handlerFor(Graphic* hit) const {
    // Climbs from the hit graphic, so a label inside a button reaches the button. On one object,
    // the first enabled handler in component order wins.
    for (SceneObject* o = hit ? &hit->object() : nullptr; o; o = o->parent())
        for (const auto& c : o->components())
            if (c->isActiveAndEnabled() && c->type().isA(PointerHandler::staticType()))
                return static_cast<PointerHandler*>(c.get());
    return nullptr;
}

PointerHandler* UiSystem::dragHandlerFor(PointerHandler* from) const {
    // Starts at the pressed handler itself: a slider in a scroll view keeps its drag, while a
    // handler that does not want drags passes it up to the scroll view.
    for (SceneObject* o = from ? &from->object() : nullptr; o; o = o->parent())
        for (const auto& c : o->components())
            if (c->isActiveAndEnabled() && c->type().isA(PointerHandler::staticType()) &&
                static_cast<PointerHandler*>(c.get())->wantsDrag())
                return static_cast<PointerHandler*>(c.get());
    return nullptr;
}

// The result points into pointers_, so do not hold it across calls that add or erase entries.
UiSystem::Pointer* UiSystem::pointer(int id, bool create) {
    for (auto& p : pointers_)
        if (p.id == id) return &p;
    if (!create) return nullptr;
    pointers_.push_back({});
    pointers_.back().id = id;
    return &pointers_.back();
}

void UiSystem::pointerDown(int id, const glm::vec2& windowPos) {
    Pointer& p = *pointer(id, true);
    const glm::vec2 pos = toUi(windowPos);
    p.pressPos = p.lastPos = pos;
    p.dragging = false;
    Graphic* hit = raycast(windowPos);
    // Decided at the press and not updated by moves; isPointerOverUi() reports this value.
    p.overUi = hit != nullptr;
    PointerHandler* h = handlerFor(hit);
    p.pressTarget = Handle<PointerHandler>(h);
    p.dragTarget.reset();
    // Pressing elsewhere ends an edit in progress.
    if (InputField* f = focused_.get(); f && (!h || &h->object() != &f->object())) {
        f->endEdit();
        focused_.reset();
    }
    // Pressing anything that is not a Selectable clears the selection.
    selected_ = h && h->type().isA(Selectable::staticType()) ? ObjectHandle(&h->object()) : ObjectHandle();
    if (h) {
        PointerEvent e{id, pos, pos, {0, 0}, false};
        h->OnPointerDown(e);
    }
}

void UiSystem::pointerMove(int id, const glm::vec2& windowPos) {
    Pointer* p = pointer(id, false);
    if (!p) return;
    const glm::vec2 pos = toUi(windowPos);
    // The delta has to be taken before lastPos is overwritten.
    PointerEvent e{id, pos, p->pressPos, pos - p->lastPos, p->dragging};
    p->lastPos = pos;
    PointerHandler* press = p->pressTarget.get();
    // The distance is measured from the press, not the last move: from (100, 100) to (106, 108) is
    // exactly 10 and starts a drag. Once started, it lasts until release even if the pointer comes
    // back.
    if (!p->dragging && press && glm::length(pos - p->pressPos) >= kDragThreshold) {
        if (PointerHandler* d = dragHandlerFor(press)) {
            p->dragging = true;
            p->dragTarget = Handle<PointerHandler>(d);
            e.dragging = true;
            // The same event then goes to OnDrag below, so the movement that crosses the threshold
            // is not lost.
            d->OnBeginDrag(e);
        }
    }
    if (p->dragging)
        if (PointerHandler* d = p->dragTarget.get()) d->OnDrag(e);
}

void UiSystem::pointerUp(int id, const glm::vec2& windowPos) {
    Pointer* p = pointer(id, false);
    if (!p) return;
    const glm::vec2 pos = toUi(windowPos);
    PointerEvent e{id, pos, p->pressPos, pos - p->lastPos, p->dragging};
    PointerHandler* press = p->pressTarget.get();
    if (press) press->OnPointerUp(e);
    if (p->dragging) {
        if (PointerHandler* d = p->dragTarget.get()) d->OnEndDrag(e);
    }
    // A click is a release over the element that took the press, without a drag away.
    const bool draggedByOther = p->dragging && p->dragTarget.get() != press;
    if (press && !draggedByOther && handlerFor(raycast(windowPos)) == press) {
        press->OnPointerClick(e);
        // From here on, typed text and backspace go to this field.
        if (press->type().isA(InputField::staticType())) focused_ = Handle<InputField>(static_cast<InputField*>(press));
    }
    pointers_.erase(std::remove_if(pointers_.begin(), pointers_.end(), [id](const Pointer& q) { return q.id == id; }),
                    pointers_.end());
}

void UiSystem::textInput(std::string_view text) {
    if (InputField* f = focused_.get()) f->typeText(text);
}

void UiSystem::backspace() {
    if (InputField* f = focused_.get()) f->backspace();
}

void UiSystem::submit() {
    if (InputField* f = focused_.get()) {
        f->endEdit();
        focused_.reset();
    }
}

bool UiSystem::isPointerOverUi(int id) const {
    // A negative id asks about any pointer that is down.
    for (const auto& p : pointers_)
        if ((id < 0 || p.id == id) && p.overUi) return true;
    return false;
}

SceneObject* UiSystem::selectedObject() const {
    SceneObject* o = selected_.get();
    // A hidden object is reported as no selection, but selected_ is kept, so it shows up again
    // once reactivated.
    return o && o->activeInHierarchy() ? o : nullptr;
}

bool UiSystem::tap(SceneObject& element) {
    RectTransform* rt = element.getComponent<RectTransform>();
    if (!rt || !element.activeInHierarchy()) return false;
    const glm::vec2 c = rt->screenRect().center();
    // Undoes the flip that toUi() applies again inside pointerDown() and pointerUp().
    const glm::vec2 window{c.x, static_cast<float>(Screen::height()) - c.y};
    constexpr int kTapPointer = 1000;  // apart from real fingers
    // The tap takes the normal route through raycast(), so an element covering this one receives
    // it instead, and the result is still true.
    pointerDown(kTapPointer, window);
    pointerUp(kTapPointer, window);
    return true;
}

void UiSystem::sceneLoaded() {
    // Drops presses, selection and focus from before the load. The focused field is released
    // without endEdit().
    pointers_.clear();
    selected_.reset();
    focused_.reset();
}

}  // namespace eng
