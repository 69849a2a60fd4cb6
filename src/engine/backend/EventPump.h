#pragma once

#include <cstdint>
#include <map>

#include "engine/util/Math.h"

union SDL_Event;
struct SDL_Renderer;
struct SDL_Window;

namespace engine {

class Engine;

// Turns SDL's events into the engine's input and application messages, at the start of each
// frame of the windowed game:
//   left mouse button and motion  -> the primary pointer (the mouse is a finger), window pixels
//   SDL_FINGER*                   -> touches (which drive the primary pointer themselves)
//   Escape (and a phone's back)   -> the back key; Return, Space, arrows, F1-F4 as themselves
//   mouse wheel                   -> scroll, which the game reads as a pinch
//   two-finger gesture            -> scroll too, when no finger events report the fingers
//   focus / minimise / restore    -> OnApplicationFocus / OnApplicationPause
//   quit                          -> QuitRequested (the loop then quits the engine)
// The mouse events SDL makes up from touches are dropped, so one finger is never seen twice.
class EventPump {
  public:
    // A pump for an engine and its window; the renderer's output size maps window coordinates to
    // output pixels when the two differ (a high-density display). Both stay the caller's.
    EventPump(Engine& engine, SDL_Window* window, SDL_Renderer* renderer);

    // Drains every waiting SDL event into the engine.
    void Pump();
    // Applies one event (Pump's step; tests feed events directly).
    void Handle(const SDL_Event& event);

    // True once the window was closed or the system asked the program to quit.
    bool QuitRequested() const { return m_quit; }
    // True while the window is minimised (the loop then waits instead of drawing).
    bool IsMinimized() const { return m_minimized; }
    // True once after the window was uncovered or resized: a loop that is not drawing every
    // frame (the control protocol waiting for a command) draws the picture again.
    bool TakeRedraw() {
        bool redraw = m_redraw;
        m_redraw = false;
        return redraw;
    }

  private:
    Vec2 WindowToOutput(float x, float y) const;
    int FingerSlot(std::int64_t fingerId, bool add);
    void SetPaused(bool paused);

    Engine& m_engine;
    SDL_Window* m_window;
    SDL_Renderer* m_renderer;
    // SDL's finger ids are device-wide 64-bit numbers; the game sees small ids from 0.
    std::map<std::int64_t, int> m_fingers;
    bool m_quit = false;
    bool m_minimized = false;
    bool m_redraw = false;
};

}  // namespace engine
