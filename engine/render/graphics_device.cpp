/*
 * Brings up an OpenGL ES 3 context on a visible or hidden SDL window and provides the surface that
 * frames are drawn into and read back from. Creation runs in a fixed order: SDL video, context
 * attributes, window, context, function pointers, version check and, when headless, a framebuffer
 * object. A step that fails undoes the earlier ones before it reports. From then on the headless
 * option decides whether sizes and resizing refer to the framebuffer object or to the SDL window.
 */
#include "engine/render/graphics_device.h"

#include <cstdlib>

#include <SDL.h>

#include "engine/render/internal/gl_api.h"

namespace eng::gfx {

using namespace gl;

// In windowed mode framebuffer stays 0, which is also GL's name for the window's own framebuffer,
// so captureRgba() and frameTarget() need no separate case.
struct GraphicsDevice::Impl {
    DeviceOptions options;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    GLuint framebuffer = 0, colorBuffer = 0, depthBuffer = 0;
    glm::ivec2 offscreenSize{0, 0};
    // Set only when create() started SDL video itself; a subsystem that was already running is
    // left running on teardown.
    bool ownsVideo = false;

    // Serves both creation and resizing. The old objects are deleted first, so a frameTarget()
    // value kept from before a resize must be fetched again, and the new framebuffer is left
    // bound.
    bool createOffscreenTarget(int width, int height, std::string* error) {
        releaseOffscreenTarget();
        // Sizes below 1 are raised, so 0 x 720 becomes 1 x 720; frameSize() reports this clamped
        // size.
        offscreenSize = {std::max(width, 1), std::max(height, 1)};
        glGenFramebuffers(1, &framebuffer);
        glGenRenderbuffers(1, &colorBuffer);
        glGenRenderbuffers(1, &depthBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, offscreenSize.x, offscreenSize.y);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, offscreenSize.x, offscreenSize.y);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            if (error) *error = "off-screen framebuffer incomplete (status " + std::to_string(status) + ")";
            return false;
        }
        return true;
    }

    // Needs the GL context to be current. The names go back to 0, so a second call deletes
    // nothing.
    void releaseOffscreenTarget() {
        if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
        if (colorBuffer) glDeleteRenderbuffers(1, &colorBuffer);
        if (depthBuffer) glDeleteRenderbuffers(1, &depthBuffer);
        framebuffer = colorBuffer = depthBuffer = 0;
    }
};

namespace {

// Only reads the environment and does not try to connect. A variable that is set but empty counts
// as no display.
bool haveDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

} // namespace

GraphicsDevice::GraphicsDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

std::unique_ptr<GraphicsDevice> GraphicsDevice::create(const DeviceOptions& options, std::string* error) {
    // Returns nullptr so that a failing step can record its reason and leave create() in one
    // statement; a null error pointer just drops the text.
    auto fail = [&](const std::string& text) {
        if (error) *error = text;
        return nullptr;
    };
    auto impl = std::make_unique<Impl>();
    impl->options = options;
#if defined(__linux__) && !defined(__ANDROID__)
    // A desktop without X11 or Wayland has no window to give: say so before SDL probes for one
    // (its probes print messages of their own).
    if (!options.headless && !haveDisplay() && !SDL_WasInit(SDL_INIT_VIDEO))
        return fail("cannot open a window: no display (DISPLAY is not set); run with --headless");
#endif

    // If video is already running, its driver is kept and the hints below are not touched.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (options.headless) {
            // No display needed: EGL on Mesa's surfaceless platform, SDL's off-screen driver.
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
            // The final 0 keeps an EGL_PLATFORM value that is already in the environment.
            setenv("EGL_PLATFORM", "surfaceless", 0);
        } else {
            // The override set for an earlier headless device would otherwise still select the
            // off-screen driver for this window.
            SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        }
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            if (!options.headless && !haveDisplay())
                return fail("cannot open a window: no display (DISPLAY is not set); run with --headless");
            return fail(std::string("cannot start SDL video: ") + SDL_GetError());
        }
        impl->ownsVideo = true;
    }
    // With no display SDL falls back to its off-screen driver: a window nobody can see.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!options.headless && (driver == "offscreen" || driver == "dummy")) {
        if (impl->ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail(haveDisplay()
                        ? "cannot open a window: SDL found no usable display; run with --headless"
                        : "cannot open a window: no display (DISPLAY is not set); run with --headless");
    }
    // Impl has no destructor that releases these handles, so each failure from here on must call
    // this before returning. The context goes before its window, and the video subsystem last.
    auto cleanup = [&] {
        if (impl->context) SDL_GL_DeleteContext(impl->context);
        if (impl->window) SDL_DestroyWindow(impl->window);
        if (impl->ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        impl->context = nullptr;
        impl->window = nullptr;
        impl->ownsVideo = false;
    };

    // The attributes must be in place before the window is created, because they determine its
    // pixel format as well as the context version. The reset drops values left by earlier SDL
    // users in the process.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (options.headless) {
        // SDL ties a context to a window, so a headless run still makes one; drawing goes to the
        // framebuffer object instead.
        flags |= SDL_WINDOW_HIDDEN;
    } else {
        if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
        if (options.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    std::max(options.width, 1), std::max(options.height, 1), flags);
    if (!impl->window) {
        // The message is copied before cleanup() because the SDL calls in there may replace the
        // error text.
        std::string text = std::string("cannot open a window: ") + SDL_GetError();
        cleanup();
        return fail(text);
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) {
        std::string text = std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError();
        cleanup();
        return fail(text);
    }
    SDL_GL_MakeCurrent(impl->window, impl->context);

    std::string loadError;
    // The context has to be current by now, and the gl functions used below are available only
    // once this succeeds.
    if (!loadFunctions(&SDL_GL_GetProcAddress, &loadError)) {
        cleanup();
        return fail("cannot use OpenGL ES 3.0: " + loadError);
    }
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // A driver may grant something other than what was requested. The match must start at position
    // 0: "OpenGL ES 3.2 Mesa" passes, while "OpenGL ES 2.0" and "4.6.0" are refused.
    if (!version || std::string(version).rfind("OpenGL ES 3", 0) != 0) {
        cleanup();
        return fail(std::string("cannot use OpenGL ES 3.0: the context is ") +
                    (version ? version : "unknown"));
    }

    if (options.headless) {
        std::string fbError;
        if (!impl->createOffscreenTarget(options.width, options.height, &fbError)) {
            cleanup();
            return fail("cannot render off-screen: " + fbError);
        }
    } else {
        SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<GraphicsDevice>(new GraphicsDevice(std::move(impl)));
}

// GL objects are deleted while their context still exists, then the context, its window and
// finally SDL video if this device started it.
GraphicsDevice::~GraphicsDevice() {
    impl_->releaseOffscreenTarget();
    SDL_GL_DeleteContext(impl_->context);
    SDL_DestroyWindow(impl_->window);
    if (impl_->ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool GraphicsDevice::headless() const {
    return impl_->options.headless;
}

glm::ivec2 GraphicsDevice::frameSize() const {
    if (impl_->options.headless) return impl_->offscreenSize;
    int w = 0, h = 0;
    // Asked afresh on each call, since the drawable can change with a resize or a move to a screen
    // with another scale.
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return {w, h};
}

glm::ivec2 GraphicsDevice::windowSize() const {
    if (impl_->options.headless) return impl_->offscreenSize;
    int w = 0, h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    return {w, h};
}

void GraphicsDevice::resize(int width, int height) {
    if (impl_->options.headless) {
        // An unchanged size keeps the current target and its contents; a new size starts with
        // undefined contents.
        if (glm::ivec2(width, height) != impl_->offscreenSize)
            impl_->createOffscreenTarget(width, height, nullptr);
        return;
    }
    SDL_SetWindowSize(impl_->window, std::max(width, 1), std::max(height, 1));
}

void GraphicsDevice::setFullscreen(bool on) {
    if (impl_->options.headless) return;
    SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool GraphicsDevice::fullscreen() const {
    if (impl_->options.headless) return false;
    // SDL's desktop flag includes the plain fullscreen bit, so either kind of fullscreen gives
    // true.
    return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void GraphicsDevice::setVsync(bool vsync) {
    if (!impl_->options.headless) SDL_GL_SetSwapInterval(vsync ? 1 : 0);
}

void GraphicsDevice::present() {
    if (impl_->options.headless)
        glFlush();
    else
        SDL_GL_SwapWindow(impl_->window);
}

void GraphicsDevice::finish() {
    glFinish();
}

Image GraphicsDevice::captureRgba() const {
    const glm::ivec2 size = frameSize();
    Image image(size.x, size.y);
    // A drawable with no area gives an empty image, and nothing is read from GL.
    if (image.empty()) return image;
    // The frame target stays bound afterwards, so code that was drawing elsewhere must bind its
    // own framebuffer again.
    glBindFramebuffer(GL_FRAMEBUFFER, impl_->framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
    // GL rows start at the bottom; blending leaves the frame's alpha meaningless.
    image.flipVertically();
    uint8_t* p = image.data();
    // Alpha is the fourth byte of each pixel, so i visits 3, 7, 11 and so on.
    for (size_t i = 3; i < image.sizeBytes(); i += 4)
        p[i] = 255;
    return image;
}

bool GraphicsDevice::writePng(const std::string& path, std::string* error) const {
    return captureRgba().writePng(path, error);
}

std::string GraphicsDevice::describe() const {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string(version ? version : "?") + " / " + (renderer ? renderer : "?") +
           (impl_->options.headless ? " (off-screen)" : "");
}

void* GraphicsDevice::nativeWindow() const {
    return impl_->options.headless ? nullptr : impl_->window;
}

uint32_t GraphicsDevice::frameTarget() const {
    return impl_->framebuffer;
}

} // namespace eng::gfx
