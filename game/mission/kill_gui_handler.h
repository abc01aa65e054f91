#pragma once
// The TDM kill feed: three slots, each with the killer's and the victim's name and a weapon
// picture. A new kill takes the first hidden slot, or slot 0 when all three are showing.

#include "engine/core/assets.h"
#include "engine/core/reflect.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <string>
#include <vector>

namespace game {

class KillGuiHandler : public eng::Component {
public:
    std::vector<eng::ObjectHandle> killHolder;
    std::vector<eng::Handle<eng::Text>> killBy, killPerson;
    std::vector<eng::Handle<eng::Image>> gunsVectorImage;
    std::vector<eng::AssetRef<eng::Sprite>> gunsVector;

    // Shows a kill; the weapon picture is drawn at random (gunID is not used).
    void ShowKIllSlide(const std::string& killByName, const std::string& killPersonName, int gunID);
    // The slot the next kill takes.
    int nextSlot() const;

    ENG_COMPONENT(KillGuiHandler, eng::Component,
                  ENG_FIELDS(killHolder, killBy, killPerson, gunsVectorImage, gunsVector))
};

} // namespace game
