/*
 * Checks how injected input events turn into per-frame state. Events wait in a queue until a frame
 * is stepped; that frame applies them up to the point where a further press or release would hide
 * one already shown, and leaves the rest for later. The static Input queries then give the same
 * answer throughout the frame. Tests inject first, step next and read last.
 */
#include "CoreFixture.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {
class InputTest : public CoreTest {
  protected:
    // Binding here works because the engine belongs to the base fixture and is built before this
    // member.
    Input& input = engine.GetInput();
    // "D" down, "H" held, "U" up, "-" nothing, for the primary pointer this frame.
    std::string Pointer() const {
        std::string s;
        if (Input::GetMouseButtonDown(0)) s += "D";
        if (Input::GetMouseButton(0)) s += "H";
        if (Input::GetMouseButtonUp(0)) s += "U";
        return s.empty() ? "-" : s;
    }
    // Steps before it reads, so the first entry describes the first frame after the injection.
    std::vector<std::string> PointerOver(int frames) {
        std::vector<std::string> out;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            out.push_back(Pointer());
        }
        return out;
    }
};
using Seq = std::vector<std::string>;
}  // namespace

TEST_F(InputTest, APressAndReleaseInjectedTogetherStillTakeTwoFrames) {
    input.InjectPointerDown({100, 200});
    input.InjectPointerUp({110, 210});
    EXPECT_EQ(Pointer(), "-");  // nothing before the next frame
    // The release waits a frame, since sharing one with the press would make a quick tap easy to
    // miss. The press frame reports both down and held; the release frame no longer reports held.
    EXPECT_EQ(PointerOver(3), (Seq{"DH", "U", "-"}));
    EXPECT_EQ(Input::MousePosition(), (Vec2{110, 210}));
}

TEST_F(InputTest, AHeldPointerMovesWithoutNewTransitions) {
    input.InjectPointerDown({0, 0});
    Frames(1);
    input.InjectPointerMove({5, 5});
    // Moves don't have to wait for each other: all three events are used up in one frame and the
    // last position wins.
    input.InjectPointerMove({7, 9});
    input.InjectPointerDown({8, 9});  // already held: only a move
    EXPECT_EQ(PointerOver(2), (Seq{"H", "H"}));
    EXPECT_EQ(Input::MousePosition(), (Vec2{8, 9}));
    input.InjectPointerUp({8, 9});
    // A release with nothing held is dropped. It causes no second U and leaves nothing in the
    // queue.
    input.InjectPointerUp({8, 9});
    EXPECT_EQ(PointerOver(2), (Seq{"U", "-"}));
    EXPECT_EQ(input.PendingEvents(), 0);
}

TEST_F(InputTest, TouchesReportPhasesDeltasAndDriveThePointer) {
    // A single finger also acts as the primary pointer, so the mouse queries follow it below.
    input.InjectTouch(3, {10, 10}, TouchPhase::Began);
    Frames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Pointer(), "DH");

    input.InjectTouch(3, {14, 13}, TouchPhase::Moved);
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is measured from the previous frame's position: (14, 13) - (10, 10) = (4, 3).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{4, 3}));
    EXPECT_EQ(Input::MousePosition(), (Vec2{14, 13}));

    Frames(1);
    // Without a new event the finger stays listed, but its phase becomes Stationary and its delta
    // goes back to zero.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{0, 0}));

    input.InjectTouch(3, {14, 13}, TouchPhase::Ended);
    // An ended touch stays visible for this one frame so that its end can be read, and is gone in
    // the next.
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Pointer(), "U");
    Frames(1);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);  // out of range: a default touch
}

TEST_F(InputTest, MultiTouchOffReportsOnlyTheFirstFingerAndPinchNeedsTwo) {
    input.InjectTouch(0, {100, 100}, TouchPhase::Began);
    input.InjectTouch(1, {200, 100}, TouchPhase::Began);
    Frames(1);
    EXPECT_EQ(Input::TouchCount(), 2);
    input.InjectTouch(1, {230, 100}, TouchPhase::Moved);
    Frames(1);
    // The distance between the fingers grew from 100 to 130.
    EXPECT_FLOAT_EQ(Input::PinchDelta(), 30.0f);

    Input::SetMultiTouchEnabled(false);
    EXPECT_FALSE(Input::MultiTouchEnabled());
    // Would be another 30 of pinch, but the second finger is now hidden, and a pinch with one
    // visible finger is 0.
    input.InjectTouch(1, {260, 100}, TouchPhase::Moved);
    Frames(1);
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_FLOAT_EQ(Input::PinchDelta(), 0.0f);
}

TEST_F(InputTest, KeysWheelAndTheUiHook) {
    // The wheel first: events behind the key's release wait with it for the next frame.
    input.InjectScroll(1.5f);
    // Scroll events within a frame add up: 1.5 - 0.5 = 1.0. The sum starts from zero again in the
    // next frame.
    input.InjectScroll(-0.5f);
    // One call queues both the press and the release, which then show up in successive frames.
    input.InjectKey(Key::Escape);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Input::GetKey(Key::Escape));
    EXPECT_FLOAT_EQ(Input::MouseScrollDelta(), 1.0f);
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
    EXPECT_FLOAT_EQ(Input::MouseScrollDelta(), 0.0f);

    EXPECT_FALSE(Input::IsPointerOverUi());  // no hook: never over UI
    // The hook decides by position. The query without an argument passes the pointer's own
    // position, y = 50, while the other tests the point it is given.
    Input::SetPointerOverUiHook([](Vec2 p) { return p.y < 100; });
    input.InjectPointerMove({5, 50});
    Frames(1);
    EXPECT_TRUE(Input::IsPointerOverUi());
    EXPECT_FALSE(Input::IsPointerOverUi({5, 500}));
}

TEST_F(InputTest, BehavioursSeeTheSameInputInTheFrameItArrives) {
    struct Reader : Behaviour {
        std::vector<std::int64_t> downs;
        void Update() override {
            if (Input::GetMouseButtonDown(0)) downs.push_back(Time::FrameCount());
        }
    };
    Reader& r1 = Make("R1").AddComponent<Reader>();
    Reader& r2 = Make("R2").AddComponent<Reader>();
    Frames(2);
    input.InjectPointerDown({1, 1});
    input.InjectPointerUp({1, 1});
    input.InjectPointerDown({1, 1});
    Frames(4);
    // Two frames have already run, so the first press arrives in frame 3, the release in 4 and the
    // second press in 5. Reading a press does not use it up, so both behaviours record the same
    // frames.
    EXPECT_EQ(r1.downs, (std::vector<std::int64_t>{3, 5}));
    EXPECT_EQ(r2.downs, r1.downs);
}
