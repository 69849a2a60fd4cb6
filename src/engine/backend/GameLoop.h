#pragma once

#include <memory>
#include <string>

#include "engine/control/ControlHost.h"

namespace engine {

class ControlServer;
class Engine;
class EventPump;
class AudioDevice;
class HeadlessAudioDevice;
class RenderDevice;
class SdlAudioDevice;
class SdlRenderDevice;
class SdlWindow;
class TextEngine;

// How the program runs (from the command line).
struct RunOptions {
    // No window and no audio device; frames advance on the fixed step.
    bool headless = false;
    // Frames run only when a control command on standard input asks for them.
    bool control = false;
    // Window size, and the size of the headless picture.
    int width = 540;
    int height = 960;
    // The fixed frame step of the headless game and of control commands, in seconds.
    double dt = 1.0 / 60.0;
    std::string title = "Quillmere";
};

// The program's frame loop around one Engine, on either backend:
//   window     SDL window and renderer, SDL audio mixed by the engine, events pumped each frame,
//   frames at the
//              display's refresh (vsync) or paced by a timer at 60 Hz, real frame times
//   headless   an offscreen software surface (drawn only when a picture is asked for), a silent
//              audio device, frames on the fixed step
// With control on, the loop serves the control protocol instead of running freely: nothing moves
// between commands. The game code cannot tell the two backends apart.
class GameLoop final : public ControlHost {
  public:
    explicit GameLoop(RunOptions options);
    ~GameLoop() override;
    GameLoop(const GameLoop&) = delete;
    GameLoop& operator=(const GameLoop&) = delete;

    // Opens the backend: window or offscreen surface, audio, text, and the engine with its
    // render and audio hooks. False with a message for the player when it cannot.
    bool Open(std::string& error);
    // The engine (after Open); the caller registers scenes and asks for the first one here, and
    // the first frame builds it.
    Engine& GetEngine() { return *m_engine; }
    // Runs until the game quits; returns the exit code of the program.
    int Run();

    // For a host that owns the frame loop (the browser calls back once per displayed frame):
    // one windowed frame of dt real seconds (clamped like a stall); false once the game quit.
    bool RunHostFrame(double dt);
    // Serves one control line and returns the answer line (the browser's page calls it).
    std::string HandleControlLine(const std::string& line);

    // ---- ControlHost ----
    void RunFrame() override;
    double FrameStep() const override { return m_options.dt; }
    bool SaveScreenshot(const std::string& path, std::string& error) override;
    void Quit() override;

  private:
    RenderDevice& Device() const;
    // Draws the current state of the game into the device.
    void Draw();
    void Step(double dt);
    int RunWindow();
    int RunHeadless();
    int RunControlled();

    RunOptions m_options;
    std::unique_ptr<SdlWindow> m_window;
    std::unique_ptr<SdlRenderDevice> m_offscreen;
    std::unique_ptr<SdlAudioDevice> m_audio;
    // The browser's output, opened at the player's first tap or key (LateAudioDevice).
    std::unique_ptr<AudioDevice> m_lateAudio;
    std::unique_ptr<HeadlessAudioDevice> m_silent;
    std::unique_ptr<TextEngine> m_text;
    std::unique_ptr<Engine> m_engine;
    std::unique_ptr<EventPump> m_pump;
    std::unique_ptr<ControlServer> m_control;
    bool m_quit = false;
};

}  // namespace engine
