#pragma once
// An off-screen GLES 3 device and renderer for tests. Creating them must work on every machine
// the tests run on (Mesa's software renderer needs no display); if it does not, the test fails
// with the reason instead of skipping.

#include <memory>
#include <ostream>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/render/renderer.h"

namespace eng::gfx::test {

class RenderTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;

    void SetUp() override {
        std::string error;
        DeviceOptions options;
        options.headless = true;
        options.width = kWidth;
        options.height = kHeight;
        device_ = GraphicsDevice::create(options, &error);
        ASSERT_TRUE(device_) << "off-screen GLES 3 context: " << error;
        renderer_ = Renderer::create(*device_, &error);
        ASSERT_TRUE(renderer_) << "renderer: " << error;
    }
    void TearDown() override {
        scene_.reset();
        renderer_.reset();
        device_.reset();
    }

    RenderScene& scene() {
        if (!scene_) scene_ = std::make_unique<RenderScene>();
        return *scene_;
    }
    Renderer& renderer() { return *renderer_; }

    // Renders the scene (and the UI, if given) once and reads the frame back.
    Image renderFrame(const UiDrawList* ui = nullptr) {
        renderer_->beginFrame();
        if (scene_) renderer_->render(*scene_);
        if (ui) renderer_->renderUi(*ui);
        renderer_->endFrame();
        return device_->captureRgba();
    }

    MaterialHandle unlit(const Color& c) {
        Material m;
        m.color = c;
        m.lit = false;
        return renderer_->createMaterial(m);
    }

    // A camera at eye looking at target.
    static Camera lookAt(glm::vec3 eye, glm::vec3 target, Camera c = {}) {
        c.transform = glm::inverse(glm::lookAt(eye, target, glm::vec3(0, 1, 0)));
        return c;
    }

    std::unique_ptr<GraphicsDevice> device_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<RenderScene> scene_;
};

inline bool near(const Color& a, const Color& b, float tolerance = 0.06f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

} // namespace eng::gfx::test

// Prints colours readably in assertion messages.
namespace glm {
inline std::ostream& operator<<(std::ostream& os, const vec4& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
} // namespace glm
