#pragma once
// The progress read-out of one environment button: the share of its levels the selected
// mode's ladder has opened, as a bar and a percentage, refreshed on every activation.

#include "engine/core/reflect.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <string>

namespace game {

class EnvironmentProgressBar : public eng::Component {
public:
    int totalLevels = 41;
    eng::Handle<eng::Image> progressBar;
    eng::Handle<eng::Text> progressText;
    // The three ladder keys of this environment ("Env_n", "Env_nn", "Env_nnn").
    std::string environmentIDSolo, environmentIDBombDefusal, environmentIDFlag;
    int mode = 0; // the selected mode when last shown

    void OnEnable() override;

    // "48%" for 20 of 41: whole percent, rounded down, at most 100.
    static std::string percentText(int count, int totalLevels);

    ENG_COMPONENT(EnvironmentProgressBar, eng::Component,
                  ENG_FIELDS(totalLevels, progressBar, progressText, environmentIDSolo,
                             environmentIDBombDefusal, environmentIDFlag, mode))
};

} // namespace game
