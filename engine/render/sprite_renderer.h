#pragma once
// A textured quad in the world, in the object's XY plane (seen from either side): decals,
// signs, icons, the 2D mini-game's art. Sprites draw after the opaque scene, higher
// sortingOrder on top.

#include "engine/core/assets.h"
#include "engine/core/color.h"
#include "engine/render/render_component.h"
#include "engine/render/sprite.h"
#include "engine/ui/sprite.h"

namespace eng {

class SpriteRenderer : public RenderComponent {
public:
    AssetRef<Sprite> sprite; // a PNG file; none: a plain quad of the colour
    Color color = Color::white();
    glm::vec2 size{1.f, 1.f}; // world units before the object's scale
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;
    bool billboard = false; // turns to face the camera

    void setSprite(AssetRef<Sprite> s);
    void setColor(const Color& c);

    ENG_COMPONENT(SpriteRenderer, RenderComponent,
                  ENG_FIELDS(sprite, color, size, sortingOrder, flipX, flipY, billboard))

protected:
    void createBackend(RenderSystem& system, const glm::mat4& world) override;
    void releaseBackend(RenderSystem& system) override;
    void transformChanged(RenderSystem& system, const glm::mat4& world) override;
    void layerChanged(RenderSystem& system, uint32_t layer) override;
    void syncFields(RenderSystem& system) override;

private:
    void push();

    gfx::SpriteHandle handle_;
    const Sprite* shownSprite_ = nullptr;
};

} // namespace eng
