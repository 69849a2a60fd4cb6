/*
 * Turns a queue of injected events into the state that the static getters read during a frame. The
 * Inject methods only append to m_queue; BeginFrame clears the last frame's transitions, feeds
 * events to Apply until one has to wait, and lets RebuildTouches derive the touch report and the
 * pinch. It must therefore run before the game reads input in a frame. The getters go through the
 * installed Input and give neutral answers when there is none.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Not owned here: Install only swaps the pointer, so whoever installs an Input must install null
// before destroying it.
Input* g_current = nullptr;

// Channels that may change at most once per frame: the pointer, each finger, each key.
constexpr std::int64_t kPointerChannel = -1;
// The offsets keep fingers and keys apart in one list of channels: finger 3 is 1000003 and key 3
// is 2000003. This holds for finger ids from 0 to 999999.
std::int64_t FingerChannel(int id) {
    return 1000000 + id;
}
std::int64_t KeyChannel(int key) {
    return 2000000 + key;
}

bool Changed(const std::vector<std::int64_t>& changed, std::int64_t channel) {
    return std::find(changed.begin(), changed.end(), channel) != changed.end();
}

float Distance(Vec2 a, Vec2 b) {
    return (a - b).Length();
}
}  // namespace

// ---- Static view ----

Input* Input::Current() {
    return g_current;
}
void Input::Install(Input* input) {
    g_current = input;
}

// Only button 0 exists; any other index reads as not pressed.
bool Input::GetMouseButtonDown(int button) {
    return button == 0 && g_current && g_current->m_mouse.down;
}
bool Input::GetMouseButton(int button) {
    return button == 0 && g_current && g_current->m_mouse.held;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && g_current && g_current->m_mouse.up;
}
Vec2 Input::MousePosition() {
    return g_current ? g_current->m_mousePosition : Vec2{};
}
float Input::MouseScrollDelta() {
    return g_current ? g_current->m_scroll : 0.0f;
}
int Input::TouchCount() {
    return g_current ? static_cast<int>(g_current->m_touches.size()) : 0;
}

Touch Input::GetTouch(int i) {
    if (!g_current || i < 0 || i >= TouchCount()) return {};
    return g_current->m_touches[static_cast<size_t>(i)];
}

float Input::PinchDelta() {
    return g_current ? g_current->m_pinchDelta : 0.0f;
}

// The enum value is the array index, so kKeyCount must stay one past the last Key.
bool Input::GetKeyDown(Key key) {
    return g_current && g_current->m_keys[static_cast<int>(key)].down;
}
bool Input::GetKey(Key key) {
    return g_current && g_current->m_keys[static_cast<int>(key)].held;
}
bool Input::GetKeyUp(Key key) {
    return g_current && g_current->m_keys[static_cast<int>(key)].up;
}

bool Input::MultiTouchEnabled() {
    return !g_current || g_current->m_multiTouch;
}

// Takes effect at the next RebuildTouches, so the current frame's report stays as it is. All
// fingers go on being tracked while this is off.
void Input::SetMultiTouchEnabled(bool on) {
    if (g_current) g_current->m_multiTouch = on;
}

bool Input::IsPointerOverUi() {
    return IsPointerOverUi(MousePosition());
}

bool Input::IsPointerOverUi(Vec2 screen) {
    // The hook is tested before the call because calling an empty std::function throws.
    return g_current && g_current->m_overUiHook && g_current->m_overUiHook(screen);
}

// The hook is stored in the installed Input, so it has to be set after Install and does not carry
// over to another Input.
void Input::SetPointerOverUiHook(std::function<bool(Vec2)> hook) {
    if (g_current) g_current->m_overUiHook = std::move(hook);
}

// ---- Injection ----

void Input::InjectPointerDown(Vec2 p) {
    m_queue.push_back({EventKind::PointerDown, p});
}
void Input::InjectPointerMove(Vec2 p) {
    m_queue.push_back({EventKind::PointerMove, p});
}
void Input::InjectPointerUp(Vec2 p) {
    m_queue.push_back({EventKind::PointerUp, p});
}

void Input::InjectTouch(int fingerId, Vec2 p, TouchPhase phase) {
    m_queue.push_back({EventKind::Touch, p, fingerId, phase});
}

void Input::InjectKey(Key key) {
    InjectKeyDown(key);
    InjectKeyUp(key);
}

void Input::InjectKeyDown(Key key) {
    m_queue.push_back({EventKind::KeyDown, {}, static_cast<int>(key)});
}
void Input::InjectKeyUp(Key key) {
    m_queue.push_back({EventKind::KeyUp, {}, static_cast<int>(key)});
}

void Input::InjectScroll(float delta) {
    Event e{EventKind::Scroll, {}};
    e.amount = delta;
    m_queue.push_back(e);
}

// Held buttons, keys and fingers vanish without an "up" or Ended frame, so game code waiting for a
// release will not see one. The pointer position, the multi-touch setting and the hook are kept.
void Input::Clear() {
    m_queue.clear();
    m_mouse = {};
    m_mouseFinger = -1;
    m_scroll = 0.0f;
    for (Button& k : m_keys)
        k = {};
    m_fingers.clear();
    m_touches.clear();
    m_pinchDelta = 0.0f;
}

// ---- The input phase ----

void Input::BeginFrame() {
    m_mouse.down = m_mouse.up = false;
    for (Button& k : m_keys)
        k.down = k.up = false;
    m_scroll = 0.0f;
    // Lifted fingers stayed in the list for one frame so that the game could see them end; now
    // they go.
    m_fingers.erase(std::remove_if(m_fingers.begin(), m_fingers.end(),
                                   [](const Finger& f) {
                                       return f.phase == TouchPhase::Ended ||
                                              f.phase == TouchPhase::Canceled;
                                   }),
                    m_fingers.end());
    for (Finger& f : m_fingers) {
        // Done before any event is applied, so several moves in one frame add up to a single
        // delta. A finger without events reports Stationary and no movement.
        f.previous = f.position;
        f.phase = TouchPhase::Stationary;
    }

    // Apply events in order until one would be a second transition of the same channel; it and
    // everything after it wait for the next frame, so no transition is ever lost or reordered.
    std::vector<std::int64_t> changed;
    // A refused event has changed nothing, so it stays at the front and is tried again next frame.
    // Down, up and down of one key queued together take three frames.
    while (!m_queue.empty() && Apply(m_queue.front(), changed))
        m_queue.pop_front();

    RebuildTouches();
}

// Returns true when the event is used up, which includes events that are ignored, and false when
// it must wait. Each refusal has to come before the first change of state, or the retry would
// apply the event twice.
bool Input::Apply(const Event& e, std::vector<std::int64_t>& changed) {
    switch (e.kind) {
        case EventKind::PointerMove:
            if (m_mouseFinger < 0) m_mousePosition = e.position;
            return true;
        case EventKind::Scroll:
            m_scroll += e.amount;
            return true;
        case EventKind::PointerDown:
        case EventKind::PointerUp: {
            const bool down = e.kind == EventKind::PointerDown;
            if (m_mouseFinger >= 0) return true;  // a finger drives the pointer right now
            if (m_mouse.held == down) {
                m_mousePosition = e.position;  // no transition: only a move
                return true;
            }
            if (Changed(changed, kPointerChannel)) return false;
            changed.push_back(kPointerChannel);
            m_mousePosition = e.position;
            m_mouse.held = down;
            (down ? m_mouse.down : m_mouse.up) = true;
            return true;
        }
        case EventKind::KeyDown:
        case EventKind::KeyUp: {
            // Key::Unknown (0) and ids outside the array are used up without effect; this also
            // guards the index below.
            if (e.id <= 0 || e.id >= kKeyCount) return true;
            const bool down = e.kind == EventKind::KeyDown;
            Button& k = m_keys[e.id];
            // A repeated "down" for a held key is swallowed, so it causes no second GetKeyDown.
            if (k.held == down) return true;
            if (Changed(changed, KeyChannel(e.id))) return false;
            changed.push_back(KeyChannel(e.id));
            k.held = down;
            (down ? k.down : k.up) = true;
            return true;
        }
        case EventKind::Touch:
            break;
    }

    auto it = std::find_if(m_fingers.begin(), m_fingers.end(),
                           [&](const Finger& f) { return f.fingerId == e.id; });
    const bool lifting = e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled;
    if (e.phase == TouchPhase::Moved || e.phase == TouchPhase::Stationary) {
        // A move for a finger that is not down is dropped, not kept for later.
        if (it == m_fingers.end() || it->phase == TouchPhase::Ended ||
            it->phase == TouchPhase::Canceled)
            return true;
        it->position = e.position;
        // Began outlasts moves in the same frame, or the game would miss the landing. A finger
        // landing at (10, 10) and moving to (15, 10) reports Began with a delta of (5, 0).
        if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
        if (m_mouseFinger == e.id) m_mousePosition = e.position;
        return true;
    }
    if (e.phase == TouchPhase::Began && it != m_fingers.end() && it->phase != TouchPhase::Ended &&
        it->phase != TouchPhase::Canceled) {
        return true;  // already down
    }
    if (lifting && it == m_fingers.end()) return true;  // never went down
    // The first finger drives the pointer (as a phone's touch does), unless a real pointer is held.
    const bool drivesPointer =
        lifting ? m_mouseFinger == e.id : (m_mouseFinger < 0 && !m_mouse.held);
    // A finger that drives the pointer needs both channels free. If finger 1 lifts and finger 2
    // lands in the same frame, finger 2 would take the pointer over, but its channel has just
    // changed, so the landing waits and the "up" frame is seen first.
    if (Changed(changed, FingerChannel(e.id)) ||
        (drivesPointer && Changed(changed, kPointerChannel)))
        return false;
    changed.push_back(FingerChannel(e.id));
    if (e.phase == TouchPhase::Began) {
        if (it != m_fingers.end()) m_fingers.erase(it);
        m_fingers.push_back({e.id, e.position, e.position, TouchPhase::Began});
    } else {
        it->position = e.position;
        it->phase = e.phase;
    }
    if (drivesPointer) {
        changed.push_back(kPointerChannel);
        m_mousePosition = e.position;
        m_mouse.held = !lifting;
        (lifting ? m_mouse.up : m_mouse.down) = true;
        // Only a landing finger takes the pointer. A second finger that is already down does not
        // inherit it when the first one lifts.
        m_mouseFinger = lifting ? -1 : e.id;
    }
    return true;
}

void Input::RebuildTouches() {
    m_touches.clear();
    // m_fingers is in landing order, so with multi-touch off the oldest finger is the one
    // reported, and the pinch below stays 0.
    const size_t count = m_multiTouch ? m_fingers.size() : std::min<size_t>(1, m_fingers.size());
    for (size_t i = 0; i < count; ++i) {
        const Finger& f = m_fingers[i];
        m_touches.push_back({f.fingerId, f.position, f.position - f.previous, f.phase});
    }
    // The pinch compares the first two fingers with where they were a frame ago.
    m_pinchDelta = 0.0f;
    if (m_touches.size() >= 2) {
        const Finger& a = m_fingers[0];
        const Finger& b = m_fingers[1];
        // A finger that began in this frame has its landing point as its previous position, so
        // comparing distances would mean nothing. With both older, 100 pixels apart before and 130
        // now gives a pinch of 30.
        const bool bothOld = a.phase != TouchPhase::Began && b.phase != TouchPhase::Began;
        if (bothOld)
            m_pinchDelta = Distance(a.position, b.position) - Distance(a.previous, b.previous);
    }
}

}  // namespace engine
