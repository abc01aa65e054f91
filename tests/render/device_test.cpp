// The graphics device: off-screen frames of any size, and a clear refusal when a window is
// asked for where there is no display.

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/render/render_fixture.h"

namespace eng::gfx::test {
namespace {

// Unsets an environment variable for the scope, restoring it afterwards.
class WithoutEnv {
public:
    explicit WithoutEnv(const char* name) : name_(name) {
        if (const char* v = std::getenv(name)) saved_ = v;
        unsetenv(name);
    }
    ~WithoutEnv() {
        if (saved_) setenv(name_, saved_->c_str(), 1);
    }

private:
    const char* name_;
    std::optional<std::string> saved_;
};

TEST(GraphicsDevice, WindowWithoutDisplayFailsWithOneClearLine) {
    WithoutEnv x("DISPLAY"), wayland("WAYLAND_DISPLAY");
    std::string error;
    DeviceOptions options;
    options.headless = false;
    const auto device = GraphicsDevice::create(options, &error);
    EXPECT_FALSE(device) << "a window nobody can see is not a window";
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

using DeviceTest = RenderTest;

TEST_F(DeviceTest, OffscreenFrameResizesAndCapturesAtItsSize) {
    EXPECT_TRUE(device_->headless());
    EXPECT_EQ(device_->nativeWindow(), nullptr);
    EXPECT_EQ(device_->frameSize(), glm::ivec2(kWidth, kHeight));
    EXPECT_NE(device_->describe().find("OpenGL ES 3"), std::string::npos) << device_->describe();
    device_->setFullscreen(true); // meaningless off-screen, and harmless
    EXPECT_FALSE(device_->fullscreen());

    device_->resize(64, 48);
    Camera camera;
    camera.clear = ClearMode::SolidColor;
    camera.clearColor = {0, 1, 0, 1};
    scene().createCamera(camera);
    const Image frame = renderFrame();
    EXPECT_EQ(frame.width(), 64);
    EXPECT_EQ(frame.height(), 48);
    EXPECT_EQ(renderer().frameSize(), glm::vec2(64, 48));
    EXPECT_EQ(frame.pixel(63, 47), packRgba8({0, 1, 0, 1}));
}

} // namespace
} // namespace eng::gfx::test
