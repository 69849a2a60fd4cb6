/*
 * Feeds SDL's event queue into the engine. Pump takes events off the queue one by one and Handle
 * sorts them by type: pointer, touch, scroll and key events go into Input, focus and pause changes
 * go to the Engine. Quit and redraw requests are only noted in flags, which the frame loop reads
 * after Pump returns. Positions pass through WindowToOutput on their way, and m_fingers remembers
 * which small id each finger holds between its down and up events.
 */
#include "engine/backend/EventPump.h"

#include <SDL.h>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

// How far one unit of SDL's gesture distance (a fraction of the touch surface) scrolls, so a
// pinch on a touch pad feels about as strong as a wheel notch.
constexpr float kGestureToScroll = 40.0f;

// Two keycodes may share one Key, as both Enter keys do. A keycode not listed becomes
// Key::Unknown, which Handle drops before it reaches Input.
Key KeyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_F1:
            return Key::F1;
        case SDLK_F2:
            return Key::F2;
        case SDLK_F3:
            return Key::F3;
        case SDLK_F4:
            return Key::F4;
        default:
            return Key::Unknown;
    }
}

}  // namespace

EventPump::EventPump(Engine& engine, SDL_Window* window, SDL_Renderer* renderer)
    : m_engine(engine), m_window(window), m_renderer(renderer) {}

// A quit request does not cut the drain short: events queued behind it are still handled, and the
// caller checks QuitRequested afterwards.
void EventPump::Pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        Handle(event);
}

// Scales each axis by output size over window size: in a 540 x 960 window with a 1080 x 1920
// output, (100, 200) becomes (200, 400). Both sizes are asked for on each call, so a resize leaves
// no stale scale behind.
Vec2 EventPump::WindowToOutput(float x, float y) const {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    if (m_window) SDL_GetWindowSize(m_window, &ww, &wh);
    if (m_renderer) SDL_GetRendererOutputSize(m_renderer, &ow, &oh);
    // Without a window, a renderer or a usable size there is no ratio to apply, and a zero window
    // size would divide by zero, so the point passes through unchanged.
    if (ww <= 0 || wh <= 0 || ow <= 0 || oh <= 0) return {x, y};
    return {x * static_cast<float>(ow) / static_cast<float>(ww),
            y * static_cast<float>(oh) / static_cast<float>(wh)};
}

// Looks up the small id of a finger, and gives out a new one only when add is set; -1 means the
// finger is not tracked. With ids 0 and 1 held, lifting the first finger frees 0, and the next
// finger down gets 0 again while the other keeps 1.
int EventPump::FingerSlot(std::int64_t fingerId, bool add) {
    auto it = m_fingers.find(fingerId);
    if (it != m_fingers.end()) return it->second;
    if (!add) return -1;
    // The lowest free id, as a phone numbers its fingers.
    auto taken = [this](int slot) {
        for (const auto& [id, s] : m_fingers)
            if (s == slot) return true;
        return false;
    };
    int slot = 0;
    while (taken(slot))
        ++slot;
    m_fingers[fingerId] = slot;
    return slot;
}

// Several window events can report the same state, such as minimized and hidden; the early return
// makes the engine hear of each change once.
void EventPump::SetPaused(bool paused) {
    if (m_minimized == paused) return;
    m_minimized = paused;
    m_engine.SetApplicationPaused(paused);
}

void EventPump::Handle(const SDL_Event& event) {
    Input& input = m_engine.GetInput();
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            m_quit = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                break;
            if (event.type == SDL_MOUSEBUTTONDOWN)
                input.InjectPointerDown(WindowToOutput(event.button.x, event.button.y));
            else
                input.InjectPointerUp(WindowToOutput(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            input.InjectPointerMove(WindowToOutput(event.motion.x, event.motion.y));
            break;
        // SDL negates the wheel values when the direction is flipped, so negating them again gives
        // the same sign for the same turn of the wheel.
        case SDL_MOUSEWHEEL: {
            float amount = event.wheel.preciseY;
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) amount = -amount;
            input.InjectScroll(amount);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions arrive as fractions of the window, so they become window
            // coordinates first and output pixels second: x = 0.5 in a 540 wide window is 270, or
            // 540 on a 1080 wide output.
            int ww = 0, wh = 0;
            if (m_window) SDL_GetWindowSize(m_window, &ww, &wh);
            Vec2 at = WindowToOutput(event.tfinger.x * static_cast<float>(ww),
                                     event.tfinger.y * static_cast<float>(wh));
            int slot = FingerSlot(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            if (slot < 0) break;  // a finger that went down before the window saw it
            TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                            : TouchPhase::Moved;
            input.InjectTouch(slot, at, phase);
            // The id is released only after the Ended touch has been injected with it.
            if (event.type == SDL_FINGERUP) m_fingers.erase(event.tfinger.fingerId);
            break;
        }
        // A distance change of 0.025 scrolls by 1.0; fingers moving together give a negative
        // amount.
        case SDL_MULTIGESTURE:
            // Touch screens report their fingers too and the engine measures the pinch from
            // them; only a pad that reports no fingers to the window is read from the gesture.
            if (m_fingers.empty()) input.InjectScroll(event.mgesture.dDist * kGestureToScroll);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Holding a key makes SDL send further key-down events; only the first one counts as a
            // press.
            if (event.key.repeat) break;
            Key key = KeyOf(event.key.keysym.sym);
            if (key == Key::Unknown) break;
            if (event.type == SDL_KEYDOWN)
                input.InjectKeyDown(key);
            else
                input.InjectKeyUp(key);
            break;
        }
        case SDL_APP_WILLENTERBACKGROUND:
            SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    m_engine.SetApplicationFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // A button held while the window lost focus would never see its release.
                    input.Clear();
                    // Later motion or release events of these fingers find no slot and are
                    // dropped, until a new finger-down event starts a fresh touch.
                    m_fingers.clear();
                    m_engine.SetApplicationFocus(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    SetPaused(true);
                    break;
                // A minimized window can come back by any of these routes, so each one lifts the
                // pause.
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    SetPaused(false);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    log::Debug("window: {} x {}", event.window.data1, event.window.data2);
                    m_redraw = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    m_redraw = true;
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    m_quit = true;
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

}  // namespace engine
