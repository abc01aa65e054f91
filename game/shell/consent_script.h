#pragma once
// The first scene: asks for ad consent once, starts the ad and analytics services and moves
// on to the splash scene.

#include "engine/core/reflect.h"

#include <string>

namespace game {

class ConsentScript : public eng::Component {
public:
    int nextSceneIndex = 1;
    std::string PrivacyPolicyLink;    // empty: the build's link
    std::string TermConditionsLink;   // empty: the build's link
    bool devMode = false;

    void Awake() override;
    void Start() override;

    void Yes();
    void No();
    void openPrivacyPolicy();
    void openTermPolicy();

    ENG_COMPONENT(ConsentScript, eng::Component, ENG_FIELDS(nextSceneIndex, PrivacyPolicyLink, TermConditionsLink, devMode),
                  ENG_OPS(Yes, No, openPrivacyPolicy, openTermPolicy))

private:
    void onAdsInitialized();
    eng::ObjectHandle dialog;  // the first child
};

}  // namespace game
