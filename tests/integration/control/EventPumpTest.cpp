/*
 * Checks how window system events turn into engine input by building SDL events in memory and
 * handing them straight to the pump. Handling an event queues input in the engine, and the next
 * Frame applies it, after which the static Input functions show the result. Focus, pause and quit
 * take effect as soon as the event is handled, with no frame needed. Events the pump must ignore
 * are checked through the engine's count of pending input, which stays at zero.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/Engine.h"
#include "engine/backend/EventPump.h"
#include "engine/input/Input.h"

using engine::Input;
using engine::Key;
using engine::TouchPhase;

namespace {

// SDL events made by hand, fed to the pump of a 540 x 960 window on SDL's dummy video driver (no
// display needed), then one engine frame so the input phase applies them.
class EventPumpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Must come before the video subsystem starts, since SDL picks its driver at that moment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("test", 0, 0, 540, 960, 0);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        eng = std::make_unique<engine::Engine>();
        pump = std::make_unique<engine::EventPump>(*eng, window, nullptr);
    }
    void TearDown() override {
        // The pump was given both the engine and the window, so it goes before either of them.
        pump.reset();
        eng.reset();
        // TearDown runs even when SetUp stopped early, so the window may still be null.
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        unsetenv("SDL_VIDEODRIVER");
    }

    void Frame() { eng->Step(1.0f / 60.0f); }

    void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        pump->Handle(e);
    }
    // SDL gives finger positions as fractions of the window, from 0 to 1, where mouse positions
    // are already pixels.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        pump->Handle(e);
    }
    void KeyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        pump->Handle(e);
    }
    // These events share one SDL type; the window event code inside tells them apart.
    void Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        pump->Handle(e);
    }

    SDL_Window* window = nullptr;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::EventPump> pump;
};

}  // namespace

TEST_F(EventPumpTest, TheLeftMouseButtonIsThePrimaryPointer) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
    // Down and up both arrive before a frame runs. They are spread over two frames, so a click
    // shorter than a frame still shows its press first and its release in the next one.
    Mouse(SDL_MOUSEBUTTONUP, 110, 210);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), engine::Vec2(100, 200));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::MousePosition(), engine::Vec2(110, 210));
}

TEST_F(EventPumpTest, OtherButtonsAndMouseEventsMadeUpFromTouchesAreIgnored) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 200, SDL_BUTTON_RIGHT);
    // SDL can also report a touch as a left mouse press marked with this id; accepting it would
    // count one finger twice.
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 200, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    Frame();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(eng->GetInput().PendingEvents(), 0);
}

TEST_F(EventPumpTest, FingersBecomeTouchesInWindowPixelsWithSmallIds) {
    // Fractions become pixels of the 540 x 960 window: 0.5 x 540 = 270 and 0.25 x 960 = 240. SDL's
    // large finger ids are replaced by 0 and 1 in order of arrival.
    Finger(SDL_FINGERDOWN, 90001, 0.5f, 0.25f);
    Finger(SDL_FINGERDOWN, 90002, 0.25f, 0.5f);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, engine::Vec2(270, 240));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).position, engine::Vec2(135, 480));
    // The first finger lifts; a new finger takes the lowest free id again.
    Finger(SDL_FINGERUP, 90001, 0.5f, 0.25f);
    Frame();
    // Finger 90002 still holds id 1, so the free id is 0. The position is 0.75 x 540 = 405 by 0.75
    // x 960 = 720.
    Finger(SDL_FINGERDOWN, 90003, 0.75f, 0.75f);
    Frame();
    // The new touch is looked up by its phase because the other finger is still listed and the
    // order is not what is tested.
    bool sawNew = false;
    for (int i = 0; i < Input::TouchCount(); ++i) {
        if (Input::GetTouch(i).phase == TouchPhase::Began) {
            sawNew = true;
            EXPECT_EQ(Input::GetTouch(i).fingerId, 0);
            EXPECT_EQ(Input::GetTouch(i).position, engine::Vec2(405, 720));
        }
    }
    EXPECT_TRUE(sawNew);
    // A finger the window never saw go down is ignored.
    Finger(SDL_FINGERMOTION, 777, 0.1f, 0.1f);
    EXPECT_EQ(eng->GetInput().PendingEvents(), 0);
}

TEST_F(EventPumpTest, EscapeIsTheBackKeyAndRepeatsAreDropped) {
    KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE, 1);
    KeyEvent(SDL_KEYDOWN, SDLK_q);
    // No frame has run since these two events, so zero means the pump dropped them, not that they
    // were already applied.
    EXPECT_EQ(eng->GetInput().PendingEvents(), 0);
    KeyEvent(SDL_KEYUP, SDLK_ESCAPE);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
}

TEST_F(EventPumpTest, TheWheelScrolls) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = 1.5f;
    // A flipped wheel reports its movement with the opposite sign, so the pump turns 1.5 into
    // -1.5.
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    pump->Handle(e);
    Frame();
    EXPECT_FLOAT_EQ(Input::MouseScrollDelta(), -1.5f);
}

TEST_F(EventPumpTest, WindowEventsBecomeApplicationFocusPauseAndQuit) {
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    Frame();
    // Confirms the button is held first; otherwise the release checked below would prove nothing.
    ASSERT_TRUE(Input::GetMouseButton(0));
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_FALSE(eng->HasFocus());
    Frame();
    // A button held while focus went away is let go rather than stuck down.
    EXPECT_FALSE(Input::GetMouseButton(0));
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(eng->HasFocus());

    Window(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(eng->IsApplicationPaused());
    // The pump keeps its own minimized flag besides pausing the engine.
    EXPECT_TRUE(pump->IsMinimized());
    Window(SDL_WINDOWEVENT_RESTORED);
    EXPECT_FALSE(eng->IsApplicationPaused());

    EXPECT_FALSE(pump->QuitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    pump->Handle(quit);
    // The pump records the request for its owner to act on.
    EXPECT_TRUE(pump->QuitRequested());
}
