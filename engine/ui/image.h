#pragma once
// An image: a sprite or a plain colour, optionally filled partly (health bars, cooldown rings).

#include "engine/core/assets.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace eng {

enum class ImageType { Simple, Sliced, Tiled, Filled };
ENG_ENUM_NAMES(ImageType, "Simple", "Sliced", "Tiled", "Filled")
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
ENG_ENUM_NAMES(FillMethod, "Horizontal", "Vertical", "Radial90", "Radial180", "Radial360")

class Image : public Graphic {
public:
    AssetRef<Sprite> sprite;
    AssetRef<Sprite> overrideSprite;  // shown instead of sprite while set
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.f;
    int fillOrigin = 0;  // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: start side
    bool fillClockwise = true;
    bool preserveAspect = false;

    const AssetRef<Sprite>& activeSprite() const { return overrideSprite ? overrideSprite : sprite; }
    void setFillAmount(float amount) { fillAmount = amount < 0.f ? 0.f : (amount > 1.f ? 1.f : amount); }

    ENG_COMPONENT(Image, Graphic,
                  ENG_FIELDS(sprite, overrideSprite, imageType, fillMethod, fillAmount, fillOrigin, fillClockwise,
                             preserveAspect))
};

}  // namespace eng
