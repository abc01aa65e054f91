#pragma once
// The window and its OpenGL ES 3.0 context, or an off-screen context for headless runs.
//
// Windowed: an SDL2 window (resizable, high-DPI aware, optional fullscreen and vsync) whose
// drawable is the frame target. Headless: SDL's off-screen video driver with EGL (Mesa's
// software renderer where there is no GPU) and a framebuffer object of the requested size as
// the frame target. Either way the Renderer draws into frameTarget() and capture reads it back.

#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/image.h"

namespace eng::gfx {

struct DeviceOptions {
    std::string title = "Frontline Strike";
    int width = 1280; // window size in screen units, or the off-screen frame in pixels
    int height = 720;
    bool headless = false;
    bool fullscreen = false;
    bool resizable = true;
    bool highDpi = true;
    bool vsync = true;
};

class GraphicsDevice {
public:
    // Opens the window or the off-screen context and makes its GL context current. On failure
    // returns null and sets error to one line that says what is missing (no display, no GLES 3).
    static std::unique_ptr<GraphicsDevice> create(const DeviceOptions& options, std::string* error);
    ~GraphicsDevice();
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    bool headless() const;
    // Size of the frame target in pixels (the drawable, which is larger than the window on
    // high-DPI screens; or the off-screen framebuffer).
    glm::ivec2 frameSize() const;
    // Window size in screen units (what mouse and touch coordinates use); frameSize headless.
    glm::ivec2 windowSize() const;

    // Window: resizes the window. Headless: reallocates the off-screen frame.
    void resize(int width, int height);
    void setFullscreen(bool fullscreen);
    bool fullscreen() const;
    void toggleFullscreen() { setFullscreen(!fullscreen()); }
    void setVsync(bool vsync);

    // Shows the frame (swaps buffers); headless it only flushes. Capture before presenting.
    void present();
    // Waits until every command so far has finished (timing in benchmarks; otherwise not needed).
    void finish();

    // The current frame target as RGBA, top row first, alpha forced opaque.
    Image captureRgba() const;
    // captureRgba written as a PNG; false with a reason when the file cannot be written.
    bool writePng(const std::string& path, std::string* error = nullptr) const;

    // "OpenGL ES 3.2 Mesa ... / llvmpipe ..." for logs and reports.
    std::string describe() const;

    // For the input layer: the SDL_Window* (null headless).
    void* nativeWindow() const;
    // GL framebuffer name of the frame target (0: the window's).
    uint32_t frameTarget() const;

    struct Impl;

private:
    explicit GraphicsDevice(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace eng::gfx
