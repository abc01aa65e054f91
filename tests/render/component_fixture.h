#pragma once
// A World that draws into a small off-screen frame through the render components. Screen is
// the frame's size, so screen points and UI rects are frame pixels.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/render/camera_component.h"
#include "engine/render/light_component.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"

namespace eng::test {

// Box and centre of the pixels a predicate picks.
struct PixelBlob {
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1, count = 0;
    double sumX = 0, sumY = 0;
    bool empty() const { return count == 0; }
    glm::vec2 centre() const { return {static_cast<float>(sumX / count), static_cast<float>(sumY / count)}; }
};

template <class Pick>
PixelBlob blobOf(const gfx::Image& image, Pick pick) {
    PixelBlob b;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (!pick(image.pixelColor(x, y))) continue;
            b.minX = std::min(b.minX, x);
            b.maxX = std::max(b.maxX, x);
            b.minY = std::min(b.minY, y);
            b.maxY = std::max(b.maxY, y);
            b.sumX += x;
            b.sumY += y;
            ++b.count;
        }
    return b;
}

inline bool reddish(const glm::vec4& c) {
    return c.r > 0.35f && c.r > 2.f * c.g && c.r > 2.f * c.b;
}
inline bool greenish(const glm::vec4& c) {
    return c.g > 0.35f && c.g > 2.f * c.r && c.g > 2.f * c.b;
}

class ComponentTest : public ::testing::Test {
public:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;

protected:
    void SetUp() override {
        std::string error;
        gfx::DeviceOptions options;
        options.headless = true;
        options.width = kWidth;
        options.height = kHeight;
        device_ = gfx::GraphicsDevice::create(options, &error);
        ASSERT_TRUE(device_) << "off-screen GLES 3 context: " << error;
        renderer_ = gfx::Renderer::create(*device_, &error);
        ASSERT_TRUE(renderer_) << "renderer: " << error;
        Screen::setSize(kWidth, kHeight);
        WorldConfig config;
        config.contentDir = RENDER_TEST_DATA;
        world_ = std::make_unique<World>(config);
        RenderSystem::of(*world_).attach(*device_, *renderer_);
    }
    void TearDown() override {
        world_.reset(); // its objects give back their backend objects first
        renderer_.reset();
        device_.reset();
    }

    World& world() { return *world_; }
    RenderSystem& render() { return RenderSystem::of(*world_); }
    // One frame of the World, read back.
    gfx::Image frame() {
        world_->runFrame(1.0 / 60, 1.0 / 60);
        return device_->captureRgba();
    }

    // A camera at pos looking along +Z (turned by euler degrees).
    Camera* camera(glm::vec3 pos, glm::vec3 euler = {0, 0, 0}, const char* name = "Camera") {
        SceneObject* o = world_->createObject(name);
        o->transform().setPosition(pos);
        o->transform().setEulerAngles(euler);
        auto* c = o->addComponent<Camera>();
        c->clearFlags = CameraClearFlags::SolidColor;
        c->backgroundColor = Color::black();
        return c;
    }
    // Sunlight travelling along +Z: it lights faces that look back at a camera looking along +Z.
    Light* sun(glm::vec3 euler = {0, 0, 0}) {
        SceneObject* o = world_->createObject("Sun");
        o->transform().setEulerAngles(euler);
        auto* l = o->addComponent<Light>();
        l->lightType = LightType::Directional;
        return l;
    }
    MeshRenderer* shape(PrimitiveType type, glm::vec3 pos, Color color, int layer = 0, bool lit = false) {
        SceneObject* o = world_->createObject("Shape");
        o->setLayer(layer);
        o->transform().setPosition(pos);
        auto* r = o->addComponent<MeshRenderer>();
        r->primitive = type;
        r->color = color;
        r->lit = lit;
        return r;
    }

    std::unique_ptr<gfx::GraphicsDevice> device_;
    std::unique_ptr<gfx::Renderer> renderer_;
    std::unique_ptr<World> world_;
};

} // namespace eng::test

namespace glm {
inline std::ostream& operator<<(std::ostream& os, const vec4& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
inline std::ostream& operator<<(std::ostream& os, const vec2& v) {
    return os << "(" << v.x << ", " << v.y << ")";
}
} // namespace glm
