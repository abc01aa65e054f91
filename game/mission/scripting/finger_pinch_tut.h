#pragma once
// A gesture tutorial shown once per install: its pages show one after another as the scene moves
// it on (MoveToNextTut), and once past the last page it stores "FingerTouchTut" = 1 and goes.

#include "engine/core/reflect.h"

#include <vector>

namespace game {

class FingerPinchTut : public eng::Component {
public:
    static constexpr const char* kSeenKey = "FingerTouchTut";

    std::vector<eng::ObjectHandle> Tutorials;
    int currentTut = 0;

    void OnEnable() override;

    void MoveToNextTut(int index);
    void ShowTutorial();
    void HideAllTuts();

    ENG_COMPONENT(FingerPinchTut, eng::Component, ENG_FIELDS(Tutorials, currentTut),
                  ENG_OPS(MoveToNextTut, ShowTutorial, HideAllTuts))
};

} // namespace game
