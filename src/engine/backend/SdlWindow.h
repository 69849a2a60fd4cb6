#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

class SdlRenderDevice;

// The game's window: portrait, resizable, with its render device (hardware renderer with vsync
// when there is one, else SDL's software renderer). The picture is letterboxed into whatever
// size the window has by the render pass (see ScreenScale).
class SdlWindow {
  public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    // Opens SDL's video, a window of the given size and its renderer; null with a reason (the
    // message tells how to run without a display) when there is no display or no renderer.
    static std::unique_ptr<SdlWindow> Open(const std::string& title, int width, int height,
                                           std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* Window() const { return m_window; }
    // The window's render device; owned by the window.
    SdlRenderDevice& Device() const { return *m_device; }
    // True when presenting waits for the display's refresh (otherwise the loop paces itself).
    bool HasVsync() const { return m_vsync; }

  private:
    SdlWindow() = default;
    SDL_Window* m_window = nullptr;
    std::unique_ptr<SdlRenderDevice> m_device;
    bool m_vsync = false;
};

}  // namespace engine
