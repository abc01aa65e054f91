// render_demo: shows the renderer's test scene in a window, or renders it off-screen.
//
//   render_demo [--headless] [--size WxH] [--frames N] [--screenshot out.png]
//
// In a window: Esc quits, F11 toggles fullscreen, F12 writes render_demo.png. With --frames the
// demo stops after N frames (and writes --screenshot from the last one). Headless it renders
// 120 frames of 1/60 s unless told otherwise.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <SDL.h>

#include "engine/render/demo/demo_scene.h"

namespace {

// A negative `frames` means no limit, and an empty `screenshot` means no picture is written at the
// end.
struct Args {
    eng::gfx::DeviceOptions device;
    int frames = -1;
    std::string screenshot;
};

bool parse(int argc, char** argv, Args& a) {
    a.device.title = "Render demo";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the option's value by moving `i` onto it, so the loop doesn't read it again as an
        // option. Gives null when the option is the last argument.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--headless") {
            a.device.headless = true;
        } else if (arg == "--size") {
            const char* v = value();
            // Both numbers must convert: 1280x720 fills width and height, while a lone 1280
            // converts just one and fails the parse.
            if (!v || std::sscanf(v, "%dx%d", &a.device.width, &a.device.height) != 2) return false;
        } else if (arg == "--frames") {
            const char* v = value();
            if (!v) return false;
            a.frames = std::atoi(v);
        } else if (arg == "--screenshot") {
            const char* v = value();
            if (!v) return false;
            a.screenshot = v;
        } else if (arg == "--fullscreen") {
            a.device.fullscreen = true;
        } else {
            return false;
        }
    }
    // Done after the loop so that --headless and --frames work in either order. An explicit count
    // of 0 or more is kept.
    if (a.device.headless && a.frames < 0) a.frames = 120;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Args args;
    if (!parse(argc, argv, args)) {
        std::fprintf(stderr,
                     "usage: render_demo [--headless] [--size WxH] [--frames N] [--screenshot out.png] "
                     "[--fullscreen]\n");
        // Exit code 2 marks a bad command line, 1 a failure while starting or writing a picture.
        return 2;
    }
    std::string error;
    auto device = eng::gfx::GraphicsDevice::create(args.device, &error);
    if (!device) {
        std::fprintf(stderr, "render_demo: %s\n", error.c_str());
        return 1;
    }
    auto renderer = eng::gfx::Renderer::create(*device, &error);
    if (!renderer) {
        std::fprintf(stderr, "render_demo: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s\n", device->describe().c_str());

    {
        // The scene keeps a reference to the renderer, so this block ends its life before the
        // renderer and device go away.
        eng::gfx::demo::DemoScene demo(*renderer);
        eng::gfx::UiDrawList ui;
        // Scene time moves by this fixed step, whatever the real frame time, so frame 60 shows
        // about t = 1 s on a slow or a fast machine. The clock below feeds only the fps figure.
        const float dt = 1.0f / 60.0f;
        float t = 0.0f, fps = 0.0f;
        auto last = std::chrono::steady_clock::now();
        bool running = true;
        for (int frame = 0; running && (args.frames < 0 || frame < args.frames); ++frame) {
            SDL_Event e;
            bool capture = false;
            while (SDL_PollEvent(&e)) {
                // Quitting doesn't leave the loop at once: the current frame is still drawn and
                // presented.
                if (e.type == SDL_QUIT) running = false;
                if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE) running = false;
                if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) device->toggleFullscreen();
                if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F12) capture = true;
            }
            demo.update(t, dt);
            // Copied before beginFrame, so the HUD shows the counts of the frame before this one.
            const eng::gfx::RenderStats previous = renderer->stats();
            demo.buildUi(ui, previous, fps);
            renderer->beginFrame();
            renderer->render(demo.scene());
            renderer->renderUi(ui);
            renderer->endFrame();
            // Frames count from 0, so --frames 120 ends on frame 119. Without a limit there is no
            // last frame.
            const bool lastFrame = args.frames >= 0 && frame == args.frames - 1;
            if (capture || (lastFrame && !args.screenshot.empty())) {
                const std::string path = capture ? "render_demo.png" : args.screenshot;
                if (!device->writePng(path, &error)) {
                    std::fprintf(stderr, "render_demo: %s\n", error.c_str());
                    return 1;
                }
                std::printf("wrote %s\n", path.c_str());
            }
            device->present();
            const auto now = std::chrono::steady_clock::now();
            const float seconds = std::chrono::duration<float>(now - last).count();
            last = now;
            // The first measurement is taken as it is, later ones are blended in at a tenth. At 60
            // fps, one frame of 1/30 s gives 54 + 3 = 57.
            fps = fps == 0.0f ? 1.0f / seconds : fps * 0.9f + 0.1f / seconds;
            t += dt;
        }
        const eng::gfx::RenderStats& s = renderer->stats();
        std::printf(
            "last frame: %u draw calls (%u UI), %u triangles, %u static batches, %u instances (%u culled)\n",
            s.drawCalls, s.uiDrawCalls, s.triangles, s.staticBatchesDrawn, s.instancesDrawn,
            s.instancesCulled);
    }
    return 0;
}
