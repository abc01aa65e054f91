// The shooter kit's effects on screen: tracers and impacts from the pool are drawn where they
// are, on their first use and on every reuse.

#include "engine/core/world.h"
#include "engine/render/camera_component.h"
#include "engine/render/graphics_device.h"
#include "engine/render/image.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "kits/shooter/object_pool.h"
#include "kits/shooter/tracer_streak.h"
#include "kits/shooter/weapon_effects.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kWidth = 160, kHeight = 120;

class PooledEffects : public ::testing::Test {
protected:
    // Builds device, renderer and world in that order, since the render system is attached to the
    // first two. A fatal failure here keeps the test body from running, while TearDown still runs
    // and copes with pointers that are null.
    void SetUp() override {
        std::string error;
        eng::gfx::DeviceOptions options;
        options.headless = true;
        options.width = kWidth;
        options.height = kHeight;
        device_ = eng::gfx::GraphicsDevice::create(options, &error);
        ASSERT_TRUE(device_) << "off-screen GLES 3 context: " << error;
        renderer_ = eng::gfx::Renderer::create(*device_, &error);
        ASSERT_TRUE(renderer_) << error;
        eng::Screen::setSize(kWidth, kHeight);
        world_ = std::make_unique<eng::World>();
        eng::RenderSystem::of(*world_).attach(*device_, *renderer_);
        eng::SceneObject* cam = world_->createObject("Camera");
        cam->setTag("MainCamera");
        auto* c = cam->addComponent<eng::Camera>();
        // Clearing to plain black means that a bright pixel must come from something drawn.
        c->clearFlags = eng::CameraClearFlags::SolidColor;
        c->backgroundColor = eng::Color::black();
    }
    // The world goes first because its render system was given the device and renderer by
    // reference.
    void TearDown() override {
        world_.reset();
        renderer_.reset();
        device_.reset();
    }
    // Pixels of the next frame bright enough to be a tracer on black.
    int brightPixels() {
        // Each call also advances the world by a sixtieth of a second, so counting is not free of
        // side effects.
        world_->runFrame(1.0 / 60, 1.0 / 60);
        const eng::gfx::Image image = device_->captureRgba();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y).r > 0.3f) ++n;
        return n;
    }

    std::unique_ptr<eng::gfx::GraphicsDevice> device_;
    std::unique_ptr<eng::gfx::Renderer> renderer_;
    std::unique_ptr<eng::World> world_;
};

} // namespace

TEST_F(PooledEffects, ATracerIsDrawnOnItsFirstFlightAndEveryLaterOne) {
    kit::ObjectPool& pool = kit::ObjectPool::of(*world_);
    const eng::TemplateRef tracer("weapons/effects/Tracer");
    pool.prewarm(tracer, 2);
    // The two prewarmed tracers already exist here, so this shows that parked ones are not drawn.
    EXPECT_EQ(brightPixels(), 0);
    // Across the view, 2 m ahead, held still.
    const glm::quat sideways = kit::lookRotation(glm::vec3(1.f, 0.f, 0.f));
    for (int flight = 0; flight < 4; ++flight) {
        eng::SceneObject* t = pool.spawn(tracer, {1.f, 0.f, 2.f}, sideways);
        ASSERT_TRUE(t);
        // brightPixels runs a frame, in which a moving tracer would leave the spot being checked.
        t->getComponent<kit::TracerStreak>()->speed = 0.f;
        EXPECT_GT(brightPixels(), 20) << "flight " << flight;
        pool.release(*t);
        EXPECT_EQ(brightPixels(), 0) << "parked after flight " << flight;
    }
    // Four flights and still only the two prewarmed objects: every spawn reused one.
    EXPECT_EQ(pool.createdCount(tracer), 2u);
}
