#pragma once
// A step tutorial remembered in the settings store under `tutName` (1 once finished or
// declined, so it shows once per install). Each phase shows its button with an instruction; the
// previous phase's event decides when the next instruction appears: at once, after an input
// field's edit ends, after a tap on one of a scroll list's buttons, or a second after the
// previous phase's button actions ran. A tutorial without phases finishes at once.

#include "engine/core/reflect.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

#include <functional>
#include <string>
#include <vector>

namespace game {

enum class EventObject { none = 0, Button = 1, InputField = 2, scrollRect = 3 };
ENG_ENUM_NAMES(EventObject, "none", "Button", "InputField", "scrollRect")

// One step of a TutorialScript.
struct Phases {
    eng::Handle<eng::Button> phaseBtn;
    eng::Handle<eng::Text> phaseTxt;
    std::string phaseInstruction;
    EventObject eventType = EventObject::none;
    bool executeMethodOnButton = false;
    eng::ObjectHandle eventObj;
};

class TutorialScript : public eng::Component {
public:
    std::string tutName; // its settings key
    std::vector<::game::Phases> Phases;
    eng::ObjectHandle ConfirmationPanel;
    eng::Handle<eng::Button> yesBtn, noBtn;
    int CurrentPhase = 0;

    void Awake() override;

    void PhaseOn(int index);
    void ShowPhase(int index);
    void ShowTask();
    void ShowTask(const std::string& val);
    void HideAllPhases();
    void AddListenersToBtns(eng::ObjectHandle Obj);
    void ShowConfirmationPanel(bool val);
    void OnYesBtnCick();
    void OnNoBtnClick();

    // clang-format off
    ENG_COMPONENT(TutorialScript, eng::Component,
        ENG_FIELDS(tutName, Phases, ConfirmationPanel, yesBtn, noBtn, CurrentPhase),
        (engBuilder.op("PhaseOn", &TutorialScript::PhaseOn),
         engBuilder.op("ShowPhase", &TutorialScript::ShowPhase),
         engBuilder.op("ShowTask", static_cast<void (TutorialScript::*)()>(&TutorialScript::ShowTask)),
         engBuilder.op("HideAllPhases", &TutorialScript::HideAllPhases),
         engBuilder.op("AddListenersToBtns", &TutorialScript::AddListenersToBtns),
         engBuilder.op("ShowConfirmationPanel", &TutorialScript::ShowConfirmationPanel),
         engBuilder.op("OnYesBtnCick", &TutorialScript::OnYesBtnCick),
         engBuilder.op("OnNoBtnClick", &TutorialScript::OnNoBtnClick), 0))
    // clang-format on

private:
    // A listener added for one phase shows the task only while that phase is current.
    std::function<void()> showTaskFor(int phase);
    void showPhaseButton(const ::game::Phases& phase, const std::string& text);
    void store(int value);
};

} // namespace game

namespace eng {

template <>
struct FieldCodec<game::Phases> {
    static std::string typeName() { return "Phases"; }
    static bool read(const Json& j, game::Phases& out, ReadContext& ctx);
    static void write(const game::Phases& v, Json& out, WriteContext& ctx);
    static void remap(game::Phases& v, const CloneMap& m);
};

} // namespace eng
