#include "engine/backend/SdlWindow.h"

#include <SDL.h>

#include "engine/backend/video/SdlRenderDevice.h"
#include "engine/util/Log.h"

namespace engine {

std::unique_ptr<SdlWindow> SdlWindow::Open(const std::string& title, int width, int height,
                                           std::string& error) {
    auto noDisplay = [&error](const std::string& why) {
        error = "there is no display to open the game's window on (" + why +
                ").\nRun it under a virtual display:  xvfb-run -s '-screen 0 1080x1920x24' "
                "quillmere\nor without a window:            quillmere --headless --control";
    };
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    bool chosen = asked && *asked;
#if defined(__linux__) && !defined(__ANDROID__)
    // A Linux desktop names its display in the environment; without one, say so before SDL
    // probes (and complains about) every display system it knows.
    const char* x11 = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    if (!chosen && !(x11 && *x11) && !(wayland && *wayland)) {
        noDisplay("neither DISPLAY nor WAYLAND_DISPLAY is set");
        return nullptr;
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        noDisplay(SDL_GetError());
        return nullptr;
    }
    // SDL falls back to drivers that show nothing when it finds no display; a window nobody can
    // see is no window. Asked for by name (SDL_VIDEODRIVER), they are the user's choice.
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string name = driver ? driver : "";
    if (!chosen && (name == "offscreen" || name == "dummy" || name == "evdev")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        noDisplay("only the \"" + name + "\" video driver is available");
        return nullptr;
    }
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    w->m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!w->m_window) {
        error = std::string("cannot open the game's window: ") + SDL_GetError();
        return nullptr;
    }
    // A phone-shaped window may shrink, but not below a size where buttons stay tappable.
    SDL_SetWindowMinimumSize(w->m_window, 180, 320);
    w->m_device = SdlRenderDevice::ForWindow(w->m_window, true);
    if (!w->m_device) {
        error = std::string("cannot draw into the game's window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info;
    // A software surface is never paced by the display, whatever its renderer claims.
    w->m_vsync = !w->m_device->IsSoftware() &&
                 SDL_GetRendererInfo(w->m_device->Renderer(), &info) == 0 &&
                 (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    log::Info("window: {} x {}, {} renderer{}", width, height,
              w->m_device->IsSoftware() ? "software" : "hardware", w->m_vsync ? " with vsync" : "");
    return w;
}

SdlWindow::~SdlWindow() {
    // The device's textures and renderer go before the window they draw into.
    m_device.reset();
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace engine
