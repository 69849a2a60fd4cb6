#pragma once

#include <string>

namespace engine {

// What the control protocol needs from the program it drives. The backend's run loop implements
// it: the protocol decides when frames run, the host knows how to run one.
class ControlHost {
  public:
    virtual ~ControlHost() = default;

    // Runs one whole frame (input, the game's updates, audio, render) at the fixed step.
    virtual void RunFrame() = 0;
    // The fixed frame step in seconds of unscaled time.
    virtual double FrameStep() const = 0;
    // Renders the current frame and writes it as a PNG; false with a reason when it cannot.
    virtual bool SaveScreenshot(const std::string& path, std::string& error) = 0;
    // Quits as the app does: the quit callbacks run, and the program ends with code 0 once the
    // answer to "quit" has been written.
    virtual void Quit() = 0;
};

}  // namespace engine
