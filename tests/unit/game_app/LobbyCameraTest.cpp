// The lobby camera over a map of 24 x 32 world units: its bounds, drags, pinches and the wheel,
// driven through injected input on a 540 x 960 screen (60 pixels per unit at size 8).
#include <cmath>

#include "AppFixture.h"
#include "app/Camera2D.h"
#include "core/CDefine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenScale.h"

namespace {

using engine::Vec2;

// Pure arithmetic without a scene: BoundsFor takes the map's centre, its size, the orthographic
// size and the aspect, and gives the range the camera's centre may take.
TEST(Camera2DBounds, KeepTheViewOnTheMap) {
    // Size 8, aspect 9:16: half the view is 4.5 x 8 units.
    Camera2D::Bounds b = Camera2D::BoundsFor({1.0f, -2.0f}, {24.0f, 32.0f}, 8.0f, 0.5625f);
    // The map spans x -11 to 13 and y -18 to 14. Taking half a view off each side leaves x -6.5 to
    // 8.5 and y -10 to 6; y grows upwards, so Top is the larger number.
    EXPECT_FLOAT_EQ(b.Left, 1.0f + 4.5f - 12.0f);
    EXPECT_FLOAT_EQ(b.Right, 1.0f + 12.0f - 4.5f);
    EXPECT_FLOAT_EQ(b.Top, -2.0f + 16.0f - 8.0f);
    EXPECT_FLOAT_EQ(b.Bottom, -2.0f + 8.0f - 16.0f);
    const Vec2 inside = Camera2D::ClampToBounds({3.0f, 1.0f}, b, {1.0f, -2.0f});
    EXPECT_FLOAT_EQ(inside.x, 3.0f);
    EXPECT_FLOAT_EQ(inside.y, 1.0f);
    // Each axis clamps on its own: x 40 stops at 8.5 and y -40 at -10.
    const Vec2 beyond = Camera2D::ClampToBounds({40.0f, -40.0f}, b, {1.0f, -2.0f});
    EXPECT_FLOAT_EQ(beyond.x, b.Right);
    EXPECT_FLOAT_EQ(beyond.y, b.Bottom);
}

TEST(Camera2DBounds, AViewLargerThanTheMapIsCentredInsteadOfClamped) {
    // A 10 x 12 map under a view 13.5 x 24: both pairs of bounds cross.
    Camera2D::Bounds b = Camera2D::BoundsFor({2.0f, 3.0f}, {10.0f, 12.0f}, 12.0f, 0.5625f);
    // Half the view is 6.75 x 12 against half a map of 5 x 6, so Left is 3.75 and Right 0.25,
    // Bottom 9 and Top -3. If the bounds did not cross, the centring checks below would prove
    // nothing.
    ASSERT_GT(b.Left, b.Right);
    ASSERT_GT(b.Bottom, b.Top);
    const Vec2 p = Camera2D::ClampToBounds({-7.0f, 9.0f}, b, {2.0f, 3.0f});
    EXPECT_FLOAT_EQ(p.x, 2.0f);
    EXPECT_FLOAT_EQ(p.y, 3.0f);
    // Only the crossing axis is centred.
    Camera2D::Bounds tall = Camera2D::BoundsFor({0.0f, 0.0f}, {10.0f, 40.0f}, 12.0f, 0.5625f);
    // Half this map is 5 x 20: x still crosses and goes to the centre, while y 30 clamps to 20 -
    // 12 = 8.
    const Vec2 q = Camera2D::ClampToBounds({-7.0f, 30.0f}, tall, {0.0f, 0.0f});
    EXPECT_FLOAT_EQ(q.x, 0.0f);
    EXPECT_FLOAT_EQ(q.y, tall.Top);
}

class LobbyCameraTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        // The output size is static and outlives the test, so it is kept here for TearDown to put
        // back.
        m_previousSize = {static_cast<float>(engine::ScreenScale::OutputWidth()),
                          static_cast<float>(engine::ScreenScale::OutputHeight())};
        engine::ScreenScale::SetOutputSize(540, 960);
        store.SetInt("TUTORAIL_COMPLETE_COUNT", 36);
        // The scene needs the lobby's name and must be the active one; the last test shows that
        // drags are ignored under another active scene.
        lobby = &engine::SceneManager::Current()->CreateScene(CDefine::MainSceneName);
        engine::SceneManager::Current()->SetActiveScene(*lobby);
        engine::GameObject& map = lobby->CreateObject("TownMap");
        engine::GameObject& cameraObject = lobby->CreateObject("Main Camera");
        camera = &cameraObject.AddComponent<engine::Camera>();
        camera->SetOrthographicSize(8.0f);
        control = &cameraObject.AddComponent<Camera2D>();
        // The size is given in pixels: 2400 x 3200 at 100 per unit makes 24 x 32 units.
        control->SetMap(map.GetTransform(), {2400.0f, 3200.0f}, 100.0f);
        // The hook reads uiBox on each call, so a test can set the box after SetUp. It captures
        // this, so TearDown has to clear it before the fixture goes away.
        engine::Input::SetPointerOverUiHook([this](Vec2 screen) { return uiBox.Contains(screen); });
        Frames(1);
    }
    void TearDown() override {
        engine::Input::SetPointerOverUiHook({});
        engine::ScreenScale::SetOutputSize(static_cast<int>(m_previousSize.x),
                                           static_cast<int>(m_previousSize.y));
        AppTest::TearDown();
    }
    engine::Input& input() { return *engine::Input::Current(); }
    Vec2 At() const {
        const engine::Vec3 p = control->GetTransform().WorldPosition();
        return {p.x, p.y};
    }
    // Presses at `from`, moves to `to` in `steps` frames, holds for `hold` frames, releases.
    void Drag(Vec2 from, Vec2 to, int steps, int hold = 60) {
        // The press gets a frame of its own, so the control sees where the drag began before the
        // first move.
        input().InjectPointerDown(from);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            // The last step lands exactly on `to`. From (270, 480) to (390, 600) in 10 steps, each
            // frame moves the finger 12 pixels on both axes.
            input().InjectPointerMove(from + (to - from) * (static_cast<float>(i) / steps));
            Frames(1);
        }
        // The finger rests before it lifts, so the tests read a settled position and not one in
        // mid-glide.
        Frames(hold);
        input().InjectPointerUp(to);
        Frames(1);
    }

    engine::Scene* lobby = nullptr;
    engine::Camera* camera = nullptr;
    Camera2D* control = nullptr;
    engine::Rect uiBox{0.0f, 0.0f, 0.0f, 0.0f};

  private:
    Vec2 m_previousSize;
};

TEST_F(LobbyCameraTest, StartsCentredOnTheMapWithItsSize) {
    EXPECT_FLOAT_EQ(control->Size.x, 24.0f);
    EXPECT_FLOAT_EQ(control->Size.y, 32.0f);
    EXPECT_NEAR(At().x, 0.0f, 1e-4);
    EXPECT_NEAR(At().y, 0.0f, 1e-4);
    EXPECT_FLOAT_EQ(control->CurrentZoom, 8.0f);
}

TEST_F(LobbyCameraTest, ADragMovesTheMapWithTheFinger) {
    // 120 pixels right and down: the map follows, so the camera goes 2 units left and up.
    Drag({270.0f, 480.0f}, {390.0f, 600.0f}, 10);
    // 120 pixels at 60 per unit are 2 units. Screen y grows downwards and world y upwards, hence
    // the opposite signs.
    EXPECT_NEAR(At().x, -2.0f, 0.05f);
    EXPECT_NEAR(At().y, 2.0f, 0.05f);
}

TEST_F(LobbyCameraTest, APressThatStartsOnTheUiNeverPans) {
    // The press at (270, 480) is inside this box and the release at (500, 900) outside it: where
    // the press begins decides, not where the finger goes.
    uiBox = {200.0f, 400.0f, 140.0f, 140.0f};
    Drag({270.0f, 480.0f}, {500.0f, 900.0f}, 10);
    EXPECT_NEAR(At().x, 0.0f, 1e-4);
    EXPECT_NEAR(At().y, 0.0f, 1e-4);
}

TEST_F(LobbyCameraTest, DraggingBeyondTheEdgeIsHeldAtTheBoundsEveryFrame) {
    input().InjectPointerDown({10.0f, 10.0f});
    Frames(1);
    // One jump of 520 x 940 pixels asks for about 8.7 x 15.7 units, more than the 7.5 x 8 the
    // bounds allow.
    input().InjectPointerMove({530.0f, 950.0f});
    for (int i = 0; i < 240; ++i) {
        Frames(1);
        // Checked on each frame, because an overshoot that is corrected later would pass a check
        // of the end position alone.
        ASSERT_GE(At().x, control->Left - 1e-4f) << "frame " << i;
        ASSERT_LE(At().y, control->Top + 1e-4f) << "frame " << i;
    }
    input().InjectPointerUp({530.0f, 950.0f});
    Frames(1);
    EXPECT_NEAR(At().x, -12.0f + 4.5f, 1e-3);
    EXPECT_NEAR(At().y, 16.0f - 8.0f, 1e-3);
}

TEST_F(LobbyCameraTest, PinchAndWheelStayWithinTheZoomLimits) {
    // Fingers spreading far: zoom in down to 5 and no further.
    input().InjectTouch(0, {260.0f, 480.0f}, engine::TouchPhase::Began);
    input().InjectTouch(1, {280.0f, 480.0f}, engine::TouchPhase::Began);
    Frames(1);
    for (int i = 1; i <= 40; ++i) {
        // The gap between the fingers grows by 12 pixels a frame, from 20 to 500.
        input().InjectTouch(0, {260.0f - 6.0f * i, 480.0f}, engine::TouchPhase::Moved);
        input().InjectTouch(1, {280.0f + 6.0f * i, 480.0f}, engine::TouchPhase::Moved);
        Frames(1);
        ASSERT_GE(camera->OrthographicSize(), 5.0f);
    }
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 5.0f);
    EXPECT_TRUE(control->b_zoomInOut);
    // The fingers lift where the last moves left them, at 20 and 520, so the release adds no zoom
    // of its own.
    input().InjectTouch(0, {20.0f, 480.0f}, engine::TouchPhase::Ended);
    input().InjectTouch(1, {520.0f, 480.0f}, engine::TouchPhase::Ended);
    Frames(2);
    EXPECT_FALSE(control->b_zoomInOut);

    // The wheel towards the player zooms out, up to 12; the map then shows more and the bounds
    // narrow, pulling the camera in.
    for (int i = 0; i < 200; ++i) {
        input().InjectScroll(-1.0f);
        Frames(1);
        ASSERT_LE(camera->OrthographicSize(), 12.0f);
    }
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 12.0f);
    // At size 12 half the view is 6.75 units wide, so Right shrinks from 7.5 to 5.25.
    EXPECT_NEAR(control->Right, 12.0f - 12.0f * 0.5625f, 1e-3);
    EXPECT_LE(std::abs(At().x), control->Right + 1e-4f);
}

TEST_F(LobbyCameraTest, TouchesDoNothingWhileAnotherSceneIsActive) {
    engine::Scene& puzzle = engine::SceneManager::Current()->CreateScene(CDefine::InGameSceneName);
    // The lobby and its camera stay loaded; only the active scene changes. The same drag moves the
    // camera by 2 units in the test above.
    engine::SceneManager::Current()->SetActiveScene(puzzle);
    Drag({270.0f, 480.0f}, {390.0f, 600.0f}, 10);
    EXPECT_NEAR(At().x, 0.0f, 1e-4);
    EXPECT_NEAR(At().y, 0.0f, 1e-4);
}

}  // namespace
