/*
 * Checks the timing, events and resting positions of sliding drawers and animated views by
 * stepping simulated time. Both fixtures append callback names to a list, so a test can compare
 * what was raised and in which order. Drawers are checked at their open and closed anchored
 * positions; views at their alpha, scale, rotation and active flag. Time steps are chosen just
 * short of and just past the configured durations, so changing a duration in a fixture means
 * revisiting those steps. Tests that set the global time scale put it back at the end.
 */
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiDrawer.h"
#include "engine/ui/UiView.h"

namespace engine::ui::test {
namespace {

using Events = std::vector<std::string>;

class DrawerTest : public UiFixture {
  protected:
    DrawerTest() {
        // A result panel at the middle of the screen that slides in from the bottom.
        GameObject& o = Make("ResultDrawer", {540, 960}, {1000, 1400});
        o.AddComponent<Image>();
        drawer = &o.AddComponent<UiDrawer>();
        drawer->SetDuration(0.3f);
        drawer->OnOpenStarted().AddListener([this] { events.push_back("open"); });
        drawer->OnOpened().AddListener([this] { events.push_back("opened"); });
        drawer->OnCloseStarted().AddListener([this] { events.push_back("close"); });
        drawer->OnClosed().AddListener([this] { events.push_back("closed"); });
    }
    Vec2 Position() const { return RectTransform::Of(drawer->GetGameObject()).AnchoredPosition(); }

    UiDrawer* drawer;
    Events events;
};

TEST_F(DrawerTest, StartsClosedBelowTheCanvasAndOpensWithEvents) {
    EXPECT_FALSE(drawer->IsOpen());
    // Its top edge (960 + 700) sits at the canvas bottom edge when closed.
    EXPECT_FLOAT_EQ(Position().y, 960.0f - 1660.0f);
    // Screen pixels are half a canvas unit and y grows downwards here, so the 1920 unit canvas
    // ends at pixel 960 and the closed panel's top edge must lie at or below it.
    EXPECT_TRUE(RectTransform::Of(drawer->GetGameObject()).ScreenRect().y >= 960.0f - 0.01f);

    drawer->Open();
    // The start event is raised inside Open() itself, before a frame has run.
    EXPECT_EQ(events, (Events{"open"}));
    Seconds(0.25f);
    EXPECT_EQ(events, (Events{"open"}));
    // 0.25 s + 0.1 s = 0.35 s, just past the 0.3 s duration, so the arrival event falls in this
    // step.
    Seconds(0.1f);
    EXPECT_EQ(events, (Events{"open", "opened"}));
    EXPECT_FLOAT_EQ(Position().y, 960.0f);

    drawer->Open();  // already open: nothing
    Seconds(0.5f);
    EXPECT_EQ(events, (Events{"open", "opened"}));

    drawer->Close();
    Seconds(0.5f);
    EXPECT_EQ(events, (Events{"open", "opened", "close", "closed"}));
    EXPECT_FLOAT_EQ(Position().y, 960.0f - 1660.0f);
}

TEST_F(DrawerTest, TogglingMidwayTurnsAroundAndOnlyTheLastArrivalIsTold) {
    drawer->Open();
    Seconds(0.1f);
    drawer->Toggle();  // back to closed from part way
    EXPECT_FALSE(drawer->IsOpen());
    Seconds(0.5f);
    // "opened" is missing because the drawer never reached the open position before it turned
    // around.
    EXPECT_EQ(events, (Events{"open", "close", "closed"}));
    EXPECT_FALSE(drawer->IsMoving());
}

TEST_F(DrawerTest, DrawersMoveWhileTheGameIsPaused) {
    Time::SetTimeScale(0.0f);
    drawer->Open();
    Seconds(0.5f);
    EXPECT_EQ(events, (Events{"open", "opened"}));
    // The time scale is global and would carry over into later tests. A failed EXPECT does not
    // return early, so this line still runs.
    Time::SetTimeScale(1.0f);
}

TEST_F(DrawerTest, SidesTable) {
    struct Case {
        DrawerSide side;
        Vec2 closed;  // anchored position of a 200 x 100 box whose open centre is (300, 500)
    };
    // The closed offset is the distance from the open centre to the canvas edge plus half the box.
    // Left: 300 + 100 = 400; Right: 1080 - 300 + 100 = 880; Bottom: 500 + 50 = 550; Top: 1920 -
    // 500 + 50 = 1470. The box then just touches the edge from outside.
    const Case cases[] = {
        {DrawerSide::Left, {300.0f - 400.0f, 500.0f}},
        {DrawerSide::Right, {300.0f + 880.0f, 500.0f}},
        {DrawerSide::Bottom, {300.0f, 500.0f - 550.0f}},
        {DrawerSide::Top, {300.0f, 500.0f + 1470.0f}},
    };
    for (const Case& c : cases) {
        GameObject& o = Make("Side", {300, 500}, {200, 100});
        o.AddComponent<UiDrawer>().SetSide(c.side);
        // The side is set after the drawer woke: it still closes towards it.
        UiDrawer& d = *o.GetComponent<UiDrawer>();
        // With a zero duration Open() and Close() land within the call, so the positions can be
        // read without stepping frames.
        d.SetDuration(0.0f);
        d.Open();
        EXPECT_EQ(RectTransform::Of(o).AnchoredPosition(), (Vec2{300, 500}));
        d.Close();
        const Vec2 p = RectTransform::Of(o).AnchoredPosition();
        EXPECT_NEAR(p.x, c.closed.x, 0.01f) << int(c.side);
        EXPECT_NEAR(p.y, c.closed.y, 0.01f) << int(c.side);
    }
}

class ViewTest : public UiFixture {
  protected:
    ViewTest() {
        GameObject& o = Make("Overlay", {540, 960}, {1080, 1920});
        o.AddComponent<Image>();
        view = &o.AddComponent<UiView>();
        view->SetAnimation(ViewAnimation::Scale);
        // Showing takes 0.2 s and hiding 0.1 s; the 0.25 s and 0.15 s waits in the tests overshoot
        // these slightly.
        view->SetDurations(0.2f, 0.1f);
        view->OnShown().AddListener([this] { events.push_back("shown"); });
        view->OnHidden().AddListener([this] { events.push_back("hidden"); });
    }
    UiView* view;
    Events events;
};

TEST_F(ViewTest, HideDeactivatesAfterTheAnimationAndShowComesBackHome) {
    GameObject& o = view->GetGameObject();
    view->Hide();
    EXPECT_FALSE(view->IsVisible());
    EXPECT_TRUE(o.ActiveSelf());  // still fading out
    Seconds(0.15f);
    EXPECT_FALSE(o.ActiveSelf());
    EXPECT_EQ(events, (Events{"hidden"}));

    view->Show();
    EXPECT_TRUE(o.ActiveSelf());
    // Show() reactivates the object and starts from fully transparent at once, so it does not
    // flash at full alpha before the first animated frame.
    EXPECT_FLOAT_EQ(o.GetComponent<CanvasGroup>()->Alpha(), 0.0f);
    Seconds(0.25f);
    EXPECT_EQ(events, (Events{"hidden", "shown"}));
    EXPECT_FLOAT_EQ(o.GetComponent<CanvasGroup>()->Alpha(), 1.0f);
    EXPECT_EQ(o.GetTransform().LocalScale(), (Vec3{1, 1, 1}));
}

TEST_F(ViewTest, HideAfterADelayAndAShowCancelsIt) {
    view->HideAfter(0.5f);
    Seconds(0.4f);
    EXPECT_TRUE(view->IsVisible());
    Seconds(0.3f);
    EXPECT_FALSE(view->IsVisible());

    // The view is brought back first, then a new delayed hide is set. The plain Show() that
    // follows must cancel it even though the view is already visible, and 1 s is twice the delay.
    view->Show(true);
    view->HideAfter(0.5f);
    view->Show();
    Seconds(1.0f);
    EXPECT_TRUE(view->IsVisible());
    EXPECT_TRUE(view->GetGameObject().ActiveSelf());
}

TEST_F(ViewTest, AttentionLoopPulsesOnItsTimerAndStopsAtHome) {
    view->SetLoop(LoopAnimation::Pulse, 0.4f, 1.0f, 0.1f);
    view->StartLoopAnimation();
    EXPECT_TRUE(view->IsLoopPlaying());
    Transform& t = view->GetTransform();
    float biggest = 0.0f;
    // One loop is 0.4 s of pulse then 1 s of rest; watch two loops.
    for (int frame = 0; frame < 84; ++frame) {
        Frames(1);
        const double time = (frame + 1) * kFrame;
        // Takes the time modulo the 1.4 s loop: at 1.9 s the quotient truncates to 1, leaving 0.5
        // s into the second loop. The window checked next stays 0.05 s inside the rest period at
        // both ends, so frame rounding cannot put a pulse frame in it.
        const double inLoop = time - 1.4 * static_cast<int>(time / 1.4);
        if (inLoop > 0.45 && inLoop < 1.35) {
            EXPECT_NEAR(t.LocalScale().x, 1.0f, 1e-4f) << frame;
        }
        biggest = std::max(biggest, t.LocalScale().x);
    }
    // Frames may step over the exact peak of 1 + 0.1, hence the loose tolerance.
    EXPECT_NEAR(biggest, 1.1f, 0.01f);
    Seconds(0.1f);  // mid-pulse of the third loop
    view->StopLoopAnimation();
    EXPECT_FALSE(view->IsLoopPlaying());
    // Stopping restores the scale at once and exactly, without waiting for the pulse to finish.
    EXPECT_EQ(t.LocalScale(), (Vec3{1, 1, 1}));
    Seconds(1.0f);
    EXPECT_EQ(t.LocalScale(), (Vec3{1, 1, 1}));
}

TEST_F(ViewTest, ShakeLoopWobblesTheRotationAndRunsWhilePaused) {
    Time::SetTimeScale(0.0f);
    view->SetLoop(LoopAnimation::Shake, 0.5f, 0.5f);
    view->StartLoopAnimation();
    float widest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        // The wobble can go either way, so the absolute angle is tracked.
        widest = std::max(widest, std::fabs(view->GetTransform().LocalRotation()));
    }
    EXPECT_GT(widest, 3.0f);
    view->StopLoopAnimation();
    EXPECT_EQ(view->GetTransform().LocalRotation(), 0.0f);
    Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace engine::ui::test
