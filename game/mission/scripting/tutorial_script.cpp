/*
 * Walks the player through a list of phases and stores whether the tutorial is over. PhaseOn is
 * the usual way in: it checks the index, hides the phase buttons and hands over to ShowPhase,
 * which lets the previous phase's event decide when ShowTask runs. CurrentPhase is set before any
 * listener is added, because both the listeners and ShowTask depend on it. OnNoBtnClick is the
 * single ending, used for declining and for running past the last phase.
 */
#include "game/mission/scripting/tutorial_script.h"

#include "engine/core/field_codec.h"
#include "engine/core/scene_object.h"
#include "engine/store/store_module.h"
#include "engine/ui/input_field.h"
#include "game/mission/scripting/script_util.h"

#include <nlohmann/json.hpp>

namespace game {

void TutorialScript::Awake() {
    if (eng::prefs().getInt(tutName) == 1) {
        object().setActive(false);
    } else {
        PhaseOn(0);
    }
    // The listeners hold a handle instead of `this`, so a button that outlives the component finds
    // null and does nothing.
    if (eng::Button* yes = yesBtn.get())
        yes->onClick.addListener([h = eng::Handle<TutorialScript>(this)] {
            if (TutorialScript* t = h.get()) t->OnYesBtnCick();
        });
    if (eng::Button* no = noBtn.get())
        no->onClick.addListener([h = eng::Handle<TutorialScript>(this)] {
            if (TutorialScript* t = h.get()) t->OnNoBtnClick();
        });
}

void TutorialScript::PhaseOn(int index) {
    // An index outside the list ends the tutorial. With three phases, PhaseOn(3) stores 1 and
    // closes everything, and an empty list ends the same way at PhaseOn(0).
    if (index < 0 || index >= static_cast<int>(Phases.size())) {
        OnNoBtnClick();
        return;
    }
    HideAllPhases();
    ShowPhase(index);
}

void TutorialScript::ShowPhase(int index) {
    CurrentPhase = index;
    // The first phase has no predecessor to wait for, and index - 1 would fall outside the list.
    if (index == 0) {
        ShowTask(Phases[0].phaseInstruction);
        return;
    }
    const ::game::Phases& previous = Phases[static_cast<size_t>(index - 1)];
    switch (previous.eventType) {
    case EventObject::InputField:
        if (eng::SceneObject* o = previous.eventObj.get())
            if (auto* field = o->getComponent<eng::InputField>()) {
                field->focus();
                field->onEndEdit.addListener(showTaskFor(index));
            }
        break;
    case EventObject::scrollRect:
        AddListenersToBtns(previous.eventObj);
        break;
    case EventObject::Button:
        // The previous button's own handlers run first. The delayed call goes by name to the
        // ShowTask overload without arguments, the one registered as an operation.
        if (previous.executeMethodOnButton) {
            if (eng::Button* b = previous.phaseBtn.get()) b->onClick.invoke();
            invoke("ShowTask", 1.f);
        } else {
            ShowTask();
        }
        break;
    case EventObject::none:
        ShowTask();
        break;
    }
}

// The phase number is captured by value. A listener added for phase 2 stays on its button or
// field, but does nothing once CurrentPhase is 3.
std::function<void()> TutorialScript::showTaskFor(int phase) {
    return [h = eng::Handle<TutorialScript>(this), phase] {
        TutorialScript* t = h.get();
        if (t && t->CurrentPhase == phase) t->ShowTask();
    };
}

void TutorialScript::ShowTask() {
    object().setActive(true);
    // Activating the object undoes the hiding done by AddListenersToBtns. Without phases an empty
    // text is passed on, and the overload below returns at its range check.
    ShowTask(Phases.empty() ? std::string() : Phases[static_cast<size_t>(CurrentPhase)].phaseInstruction);
}

void TutorialScript::ShowTask(const std::string& val) {
    if (CurrentPhase < 0 || CurrentPhase >= static_cast<int>(Phases.size())) return;
    showPhaseButton(Phases[static_cast<size_t>(CurrentPhase)], val);
}

void TutorialScript::showPhaseButton(const ::game::Phases& phase, const std::string& text) {
    if (eng::Button* b = phase.phaseBtn.get()) b->object().setActive(true);
    if (eng::Text* t = phase.phaseTxt.get()) t->setText(text);
}

void TutorialScript::HideAllPhases() {
    for (const ::game::Phases& phase : Phases)
        if (eng::Button* b = phase.phaseBtn.get()) b->object().setActive(false);
}

void TutorialScript::AddListenersToBtns(eng::ObjectHandle Obj) {
    eng::SceneObject* list = Obj.get();
    if (!list) return;
    const int phase = CurrentPhase;
    // Only direct children of the list that carry a button get a listener; deeper buttons are
    // passed over.
    for (eng::Transform* child : list->transform().children())
        if (auto* b = child->object().getComponent<eng::Button>()) b->onClick.addListener(showTaskFor(phase));
    // Out of the way until one of the list's buttons is tapped.
    object().setActive(false);
}

void TutorialScript::ShowConfirmationPanel(bool val) {
    scripting::setActive(ConfirmationPanel, val);
}

// Storing 0 comes before PhaseOn, which may store 1 straight away when there are no phases.
void TutorialScript::OnYesBtnCick() {
    store(0);
    HideAllPhases();
    scripting::setActive(ConfirmationPanel, false);
    PhaseOn(0);
}

void TutorialScript::OnNoBtnClick() {
    store(1);
    scripting::setActive(ConfirmationPanel, false);
    HideAllPhases();
    object().setActive(false);
}

void TutorialScript::store(int value) {
    if (!tutName.empty()) eng::prefs().setInt(tutName, value);
}

} // namespace game

namespace eng {

namespace {

// A missing member counts as success and leaves `out` as it was, so defaults such as
// EventObject::none survive in shorter data.
template <class T>
bool readMember(const Json& j, const char* key, T& out, ReadContext& ctx) {
    const Json* m = jsonv::member(j, key);
    return !m || FieldCodec<T>::read(*m, out, ctx);
}

template <class T>
void writeMember(Json& out, const char* key, const T& v, WriteContext& ctx) {
    Json slot;
    FieldCodec<T>::write(v, slot, ctx);
    out[key] = std::move(slot);
}

} // namespace

bool FieldCodec<game::Phases>::read(const Json& j, game::Phases& out, ReadContext& ctx) {
    if (!jsonv::isObject(j)) {
        ctx.error("expected a phase object, found " + jsonv::describe(j));
        return false;
    }
    bool ok = readMember(j, "phaseBtn", out.phaseBtn, ctx);
    // `&=` does not short-circuit, so the remaining members are still read after one fails.
    ok &= readMember(j, "phaseTxt", out.phaseTxt, ctx);
    ok &= readMember(j, "phaseInstruction", out.phaseInstruction, ctx);
    ok &= readMember(j, "eventType", out.eventType, ctx);
    ok &= readMember(j, "executeMethodOnButton", out.executeMethodOnButton, ctx);
    ok &= readMember(j, "eventObj", out.eventObj, ctx);
    return ok;
}

void FieldCodec<game::Phases>::write(const game::Phases& v, Json& out, WriteContext& ctx) {
    out = Json::object();
    writeMember(out, "phaseBtn", v.phaseBtn, ctx);
    writeMember(out, "phaseTxt", v.phaseTxt, ctx);
    writeMember(out, "phaseInstruction", v.phaseInstruction, ctx);
    writeMember(out, "eventType", v.eventType, ctx);
    writeMember(out, "executeMethodOnButton", v.executeMethodOnButton, ctx);
    writeMember(out, "eventObj", v.eventObj, ctx);
}

// Only the three handles go through the clone map; a handle added to Phases needs a line here as
// well as in read and write.
void FieldCodec<game::Phases>::remap(game::Phases& v, const CloneMap& m) {
    FieldCodec<Handle<Button>>::remap(v.phaseBtn, m);
    FieldCodec<Handle<Text>>::remap(v.phaseTxt, m);
    FieldCodec<ObjectHandle>::remap(v.eventObj, m);
}

} // namespace eng
