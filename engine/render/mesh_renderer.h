#pragma once
// Draws a mesh at its object: a built-in primitive, or an OBJ file when `mesh` is set. The look
// is a plain material: colour times texture, lit or not, opaque or transparent, with an emission
// added after lighting. Renderers with the same look share one material.
//
// Static renderers (isStatic) are baked with the other static ones of the same look and layer
// into one buffer when the scene loads: scenery then costs a few draw calls in all. Moving one
// afterwards works but rebuilds the batches, so leave them in place. The object's layer is
// tested against each camera's culling mask.
//
// Setters apply at once; fields written directly are picked up at the next drawn frame.

#include "engine/core/assets.h"
#include "engine/core/color.h"
#include "engine/render/mesh.h"
#include "engine/render/render_component.h"
#include "engine/ui/sprite.h"

namespace eng {

class MeshRenderer : public RenderComponent {
public:
    PrimitiveType primitive = PrimitiveType::Cube;
    AssetRef<Mesh> mesh; // an OBJ file; drawn instead of the primitive when set
    Color color = Color::white();
    AssetRef<Sprite> texture;         // a PNG file; none: plain colour
    glm::vec2 textureScale{1.f, 1.f}; // tiling
    bool lit = true;                  // false: colour x texture, no lighting
    bool transparent = false;         // alpha blended (colour and texture alpha)
    Color emission = Color::black();  // added after lighting (rgb)
    bool doubleSided = false;         // back faces drawn too
    bool isStatic = false;            // baked into static batches

    void setPrimitive(PrimitiveType type);
    void setMesh(AssetRef<Mesh> newMesh);
    void setColor(const Color& c);
    void setTexture(AssetRef<Sprite> newTexture);
    void setEmission(const Color& c);
    void setLit(bool on);
    void setTransparent(bool on);
    void setDoubleSided(bool on);
    void setStatic(bool on);

    gfx::InstanceHandle backendHandle() const { return instance_; }

    ENG_COMPONENT(MeshRenderer, RenderComponent,
                  ENG_FIELDS(primitive, mesh, color, texture, textureScale, lit, transparent, emission,
                             doubleSided, isStatic))

protected:
    void createBackend(RenderSystem& system, const glm::mat4& world) override;
    void releaseBackend(RenderSystem& system) override;
    void transformChanged(RenderSystem& system, const glm::mat4& world) override;
    void layerChanged(RenderSystem& system, uint32_t layer) override;
    void syncFields(RenderSystem& system) override;

private:
    // What the backend was last given, to see fields written directly.
    struct Applied {
        PrimitiveType primitive = PrimitiveType::Cube;
        const Mesh* mesh = nullptr;
        Color color;
        const Sprite* texture = nullptr;
        glm::vec2 textureScale{1.f};
        bool lit = true, transparent = false, doubleSided = false, isStatic = false;
        Color emission;
        friend bool operator==(const Applied&, const Applied&) = default;
    };
    Applied current() const;
    void apply();

    gfx::InstanceHandle instance_;
    gfx::MaterialHandle material_;
    Applied applied_;
};

} // namespace eng
