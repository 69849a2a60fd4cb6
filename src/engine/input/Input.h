#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/util/Math.h"

namespace engine {

// Keys the game reads. Escape is the phone's back key.
enum class Key {
    Unknown,
    Escape,
    Return,
    Space,
    Backspace,
    Tab,
    Left,
    Right,
    Up,
    Down,
    F1,
    F2,
    F3,
    F4
};

// The phase of one touch in the current frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen, as seen in the current frame (screen pixels, origin top left, y down).
struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// Pointer, touch, key and wheel input, owned by the Engine and read statically
// (Input::GetMouseButtonDown(0)). Backends and tests inject events; injected events are applied
// in the input phase of the next frame, one transition per button, finger or key per frame, so a
// press and a release injected before the same frame still give a "down" frame and then an "up"
// frame. Touches also drive the primary pointer (the first finger acts as mouse button 0), so the
// game's pointer code works on phones and on the desktop alike.
class Input {
  public:
    Input() = default;

    // ---- The game's view (static; nothing pressed when no Engine is running) ----
    // True in the frame the button went down / is held / went up (0 is the primary pointer).
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    // The primary pointer's position in screen pixels (origin top left, y down).
    static Vec2 MousePosition();
    // The wheel movement of this frame (positive away from the user); also the desktop's pinch.
    static float MouseScrollDelta();
    // Touches of this frame; only the first finger when multi-touch is off.
    static int TouchCount();
    // The i-th touch of this frame; a default Touch when i is out of range.
    static Touch GetTouch(int i);
    // Change of the distance between the first two touches this frame, in pixels (0 unless two
    // fingers are down in both frames); positive when the fingers spread.
    static float PinchDelta();
    // True in the frame the key went down / while it is held / in the frame it went up.
    static bool GetKeyDown(Key key);
    static bool GetKey(Key key);
    static bool GetKeyUp(Key key);
    // Multi-touch on (default) or off; when off only the first finger is reported.
    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool on);
    // True when the primary pointer is over a UI element, as answered by the UI layer's hook
    // (false when no hook is set).
    static bool IsPointerOverUi();
    // The same question for any screen point.
    static bool IsPointerOverUi(Vec2 screen);
    // The UI layer's answer to "is this screen point over a UI element", kept by the running
    // engine's Input (ignored when none runs); empty to clear.
    static void SetPointerOverUiHook(std::function<bool(Vec2 screen)> hook);

    // The Input the statics read, installed by the Engine for its lifetime; null when none.
    static Input* Current();
    static void Install(Input* input);

    // ---- Injection (backends and tests); applied from the next frame's input phase ----
    void InjectPointerDown(Vec2 screen);
    void InjectPointerMove(Vec2 screen);
    void InjectPointerUp(Vec2 screen);
    // One finger event; Began adds the finger, Moved moves it, Ended / Canceled lift it.
    void InjectTouch(int fingerId, Vec2 screen, TouchPhase phase);
    // A key press: a down frame, then an up frame.
    void InjectKey(Key key);
    void InjectKeyDown(Key key);
    void InjectKeyUp(Key key);
    // Wheel movement, added up over the frame.
    void InjectScroll(float delta);
    // Forgets queued events and everything held (focus lost, tests).
    void Clear();
    // Events waiting for a later frame.
    int PendingEvents() const { return static_cast<int>(m_queue.size()); }

    // ---- The engine's side ----
    // The input phase: ends the previous frame's transitions and applies queued events.
    void BeginFrame();

  private:
    enum class EventKind { PointerDown, PointerMove, PointerUp, Touch, KeyDown, KeyUp, Scroll };
    struct Event {
        EventKind kind;
        Vec2 position;
        int id = 0;  // finger id or key
        TouchPhase phase = TouchPhase::Began;
        float amount = 0.0f;
    };
    struct Finger {
        int fingerId;
        Vec2 position;
        Vec2 previous;
        TouchPhase phase;
    };
    struct Button {
        bool held = false, down = false, up = false;
    };
    static constexpr int kKeyCount = static_cast<int>(Key::F4) + 1;

    bool Apply(const Event& e, std::vector<std::int64_t>& changed);
    void RebuildTouches();

    std::deque<Event> m_queue;
    Button m_mouse;
    int m_mouseFinger = -1;
    Vec2 m_mousePosition;
    float m_scroll = 0.0f;
    Button m_keys[kKeyCount];
    std::vector<Finger> m_fingers;  // in the order they went down
    std::vector<Touch> m_touches;   // this frame's report
    float m_pinchDelta = 0.0f;
    bool m_multiTouch = true;
    std::function<bool(Vec2)> m_overUiHook;
};

}  // namespace engine
