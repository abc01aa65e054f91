/*
 * Connects a World to a renderer, drives its drawn frames and shares GPU resources between
 * components. attach creates the scene and then the components' objects; detach undoes this in
 * reverse, with renderer_ cleared near the end because the release steps still use it. A frame
 * syncs live components, advances particles, then draws the scene and the UI over it. Meshes and
 * textures are cached by path, materials by value with a user count.
 */
#include "engine/render/render_system.h"

#include "engine/core/log.h"
#include "engine/render/render_component.h"
#include "engine/render/ui_list_builder.h"
#include "engine/ui/canvas.h"

namespace eng {

RenderSystem::RenderSystem(World& world) : world_(world), ui_(std::make_unique<UiListBuilder>()) {}

RenderSystem::~RenderSystem() {
    detach();
}

void RenderSystem::attach(gfx::GraphicsDevice& device, gfx::Renderer& renderer) {
    // Attaching the same renderer again keeps the scene and caches as they are.
    if (renderer_ == &renderer) return;
    detach();
    device_ = &device;
    renderer_ = &renderer;
    scene_ = std::make_unique<gfx::RenderScene>();
    // renderer_ and scene_ are set by now: components may ask for shared resources while creating
    // their objects, and those calls return null handles without a renderer.
    for (Component* c : world_.findAll(RenderComponent::staticType()))
        if (c->isActiveAndEnabled()) static_cast<RenderComponent*>(c)->attachBackend(*this);
    renderer_->prepare(*scene_);
}

void RenderSystem::detach() {
    if (!renderer_) return;
    // Components let go first, while the scene and shared handles they refer to still exist. Those
    // without a backend are skipped by their live_ flag.
    for (Component* c : world_.findAll(RenderComponent::staticType()))
        static_cast<RenderComponent*>(c)->detachBackend(*this);
    releaseResources();
    scene_.reset();
    renderer_ = nullptr;
    device_ = nullptr;
}

void RenderSystem::releaseResources() {
    for (gfx::MeshHandle& h : primitives_) {
        if (h) renderer_->destroyMesh(h);
        h = {};
    }
    for (auto& [path, h] : meshes_)
        renderer_->destroyMesh(h);
    meshes_.clear();
    // Failed loads are cached as null handles, so they are skipped here.
    for (auto& [path, h] : textures_)
        if (h) renderer_->destroyTexture(h);
    textures_.clear();
    for (SharedMaterial& m : materials_)
        renderer_->destroyMaterial(m.handle);
    materials_.clear();
    ui_->reset();
}

// ---------------------------------------------------------------- the frame

void RenderSystem::render() {
    if (!renderer_) return;
    syncComponents();
    // redraw leaves this step out, so a repaint does not move particles.
    scene_->update(world_.clock().deltaTime());
    draw();
}

void RenderSystem::redraw() {
    if (!renderer_) return;
    syncComponents();
    draw();
}

void RenderSystem::syncComponents() {
    // Components only: syncing creates and destroys nothing in the World, so the list holds.
    for (Component* c : world_.findAll(RenderComponent::staticType())) {
        auto* rc = static_cast<RenderComponent*>(c);
        if (rc->live_) rc->sync(*this);
    }
}

void RenderSystem::draw() {
    renderer_->beginFrame();
    renderer_->render(*scene_);
    ui_->build(world_, *this, uiList_);
    renderer_->renderUi(uiList_);
    renderer_->endFrame();
    stats_ = renderer_->stats();
    ++framesDrawn_;
}

void RenderSystem::sceneLoaded() {
    if (renderer_) renderer_->prepare(*scene_);
}

// ---------------------------------------------------------------- shared resources

gfx::MeshHandle RenderSystem::primitiveMesh(PrimitiveType type) {
    const auto i = static_cast<size_t>(type);
    // A value outside the primitive table gives a null handle instead of indexing past its end.
    if (!renderer_ || i >= std::size(primitives_)) return {};
    if (!primitives_[i]) primitives_[i] = renderer_->createMesh(makePrimitive(type));
    return primitives_[i];
}

gfx::MeshHandle RenderSystem::meshOf(const Mesh& mesh) {
    if (!renderer_) return {};
    auto it = meshes_.find(mesh.path);
    if (it == meshes_.end()) it = meshes_.emplace(mesh.path, renderer_->createMesh(mesh.data)).first;
    return it->second;
}

gfx::TextureHandle RenderSystem::texture(const std::string& pngFile) {
    if (!renderer_ || pngFile.empty()) return {};
    auto it = textures_.find(pngFile);
    if (it != textures_.end()) return it->second;
    std::string error;
    const gfx::TextureHandle h = renderer_->loadTexture(pngFile, {}, &error);
    if (!h) logError("render: texture ", pngFile, " cannot be used: ", error);
    textures_.emplace(pngFile, h); // a failure too, so it is reported once
    return h;
}

gfx::MaterialHandle RenderSystem::acquireMaterial(const gfx::Material& values) {
    if (!renderer_) return {};
    SharedMaterial* unused = nullptr;
    for (SharedMaterial& m : materials_) {
        // Entries without users are not matched here, even with equal values; they are only
        // candidates for reuse below.
        if (m.users > 0 && m.values == values) {
            ++m.users;
            return m.handle;
        }
        if (m.users == 0 && !unused) unused = &m;
    }
    if (unused) {
        // Writes the new look into the existing renderer material, so its handle stays valid. The
        // stored copy must change too, since later lookups compare against it.
        unused->values = values;
        *renderer_->material(unused->handle) = values;
        unused->users = 1;
        return unused->handle;
    }
    materials_.push_back({values, renderer_->createMaterial(values), 1});
    return materials_.back().handle;
}

void RenderSystem::releaseMaterial(gfx::MaterialHandle h) {
    if (!h) return;
    for (SharedMaterial& m : materials_)
        if (m.handle == h) {
            // At zero the entry stays in the list with its handle, ready for acquireMaterial to
            // refill.
            if (m.users > 0) --m.users;
            return;
        }
}

} // namespace eng
