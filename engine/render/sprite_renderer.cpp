/*
 * Mirrors the component's fields into a gfx::Sprite owned by the render scene and reached through
 * handle_. Creation sets the transform and layer itself and leaves the rest to syncFields; the
 * setters reach the same code through push. Each update looks the sprite up again and is skipped
 * if the handle finds none.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace eng {

void SpriteRenderer::createBackend(RenderSystem& system, const glm::mat4& world) {
    gfx::Sprite s;
    s.transform = world;
    s.layer = objectLayer();
    handle_ = system.scene()->createSprite(s);
    shownSprite_ = nullptr;
    syncFields(system);
}

void SpriteRenderer::releaseBackend(RenderSystem& system) {
    system.scene()->destroySprite(handle_);
    handle_ = {};
    shownSprite_ = nullptr;
}

void SpriteRenderer::transformChanged(RenderSystem& system, const glm::mat4& world) {
    if (gfx::Sprite* s = system.scene()->sprite(handle_)) s->transform = world;
}

void SpriteRenderer::layerChanged(RenderSystem& system, uint32_t layer) {
    if (gfx::Sprite* s = system.scene()->sprite(handle_)) s->layer = layer;
}

void SpriteRenderer::syncFields(RenderSystem& system) {
    gfx::Sprite* s = system.scene()->sprite(handle_);
    if (!s) return;
    // Compares asset pointers, so the texture lookup by path is skipped while the same asset stays
    // assigned.
    if (sprite.get() != shownSprite_) {
        shownSprite_ = sprite.get();
        s->texture = shownSprite_ ? system.texture(shownSprite_->path) : gfx::TextureHandle{};
    }
    s->color = {color.r, color.g, color.b, color.a};
    s->size = size;
    s->sortingOrder = sortingOrder;
    s->flipX = flipX;
    s->flipY = flipY;
    s->billboard = billboard;
}

void SpriteRenderer::push() {
    // Without a backend the new value just stays in the field until createBackend syncs it.
    if (!hasBackend()) return;
    if (RenderSystem* system = RenderSystem::find(World::require())) syncFields(*system);
}

void SpriteRenderer::setSprite(AssetRef<Sprite> s) {
    sprite = std::move(s);
    push();
}

void SpriteRenderer::setColor(const Color& c) {
    color = c;
    push();
}

} // namespace eng
