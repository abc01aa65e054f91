#pragma once
// An optional start-up checklist: a splash panel, an asking panel and the checklist itself,
// moved between by three buttons.

#include "engine/core/reflect.h"
#include "engine/ui/button.h"

namespace game {

class _CheckForList : public eng::Component {
public:
    eng::ObjectHandle splashPanel;
    eng::ObjectHandle askingPanel;
    eng::ObjectHandle checklistPanel;
    eng::ObjectHandle parentPanel;
    eng::Handle<eng::Button> yes;
    eng::Handle<eng::Button> no;
    eng::Handle<eng::Button> okay;

    void Awake() override;
    void Start() override;

    ENG_COMPONENT(_CheckForList, eng::Component,
                  ENG_FIELDS(splashPanel, askingPanel, checklistPanel, parentPanel, yes, no, okay))

private:
    void showChecklist();
    void backToSplash();
};

}  // namespace game
