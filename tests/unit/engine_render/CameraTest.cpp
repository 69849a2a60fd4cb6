// The camera's screen / world mapping with letterboxing, over a table of window sizes.

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace rendertest {
namespace {

using engine::Camera;
using engine::Vec2;
using engine::Vec3;

// Builds cameras in the scene that the render fixture provides.
class CameraTest : public RenderFixture {
  protected:
    // The object has no parent, so its local position is also its world position. The size is half
    // the visible height in world units.
    Camera& MakeCamera(const std::string& name, Vec3 position, float size = 5.0f) {
        auto& object = scene->CreateObject(name);
        object.GetTransform().SetLocalPosition(position);
        auto& camera = object.AddComponent<Camera>();
        camera.SetOrthographicSize(size);
        return camera;
    }
};

TEST_F(CameraTest, ScreenAndWorldRoundTripAtEveryWindowSize) {
    Camera& camera = MakeCamera("Main Camera", {1.5f, -2.0f, -10.0f}, 6.0f);
    // The viewport is the largest centred 9:16 rectangle that fits the window. For 800x960 the
    // width is 960 * 9 / 16 = 540 and the bars are (800 - 540) / 2 = 130 each; for 333x777 the
    // height is 333 * 16 / 9 = 592 and the bars are 92.5.
    const struct {
        int w, h;
        float viewX, viewY, viewW, viewH;  // expected letterboxed viewport
    } sizes[] = {
        {540, 960, 0, 0, 540, 960},
        {1080, 1920, 0, 0, 1080, 1920},
        {800, 960, 130, 0, 540, 960},
        {540, 1200, 0, 120, 540, 960},
        {1920, 1080, 656.25f, 0, 607.5f, 1080},
        {333, 777, 0, 92.5f, 333, 592},
    };
    // The last two points lie outside the view, which spans x -1.875 to 4.875 and y -8 to 4, so
    // the mapping must not clamp to the viewport.
    const Vec3 points[] = {{0, 0, 0}, {1.5f, -2.0f, 0}, {-3.25f, 4.5f, 0}, {10, -10, 0}};
    for (const auto& s : sizes) {
        const engine::Rect viewport = engine::ScreenScale::ViewportFor(s.w, s.h);
        EXPECT_NEAR(viewport.x, s.viewX, 0.01f) << s.w << "x" << s.h;
        EXPECT_NEAR(viewport.y, s.viewY, 0.01f) << s.w << "x" << s.h;
        EXPECT_NEAR(viewport.w, s.viewW, 0.01f) << s.w << "x" << s.h;
        EXPECT_NEAR(viewport.h, s.viewH, 0.01f) << s.w << "x" << s.h;
        for (const Vec3& p : points) {
            const Vec2 screen = camera.WorldToScreenPoint(p, s.w, s.h);
            const Vec3 back = camera.ScreenToWorldPoint(screen, s.w, s.h);
            EXPECT_NEAR(back.x, p.x, 1e-3f) << s.w << "x" << s.h;
            EXPECT_NEAR(back.y, p.y, 1e-3f) << s.w << "x" << s.h;
        }
        // The camera's position is the viewport's centre; size is half its height.
        const Vec2 centre = camera.WorldToScreenPoint({1.5f, -2.0f, 0}, s.w, s.h);
        EXPECT_NEAR(centre.x, viewport.x + viewport.w / 2, 1e-3f);
        EXPECT_NEAR(centre.y, viewport.y + viewport.h / 2, 1e-3f);
        // World y 4 is the centre -2 plus the size 6, the top edge. Screen y grows downwards, so
        // it lands on the viewport's smallest y.
        const Vec2 top = camera.WorldToScreenPoint({1.5f, 4.0f, 0}, s.w, s.h);
        EXPECT_NEAR(top.y, viewport.y, 1e-3f);
        // The visible world keeps the 9:16 shape whatever the window.
        const engine::Rect view = camera.ViewRect(s.w, s.h);
        EXPECT_NEAR(view.h, 12.0f, 1e-4f);
        EXPECT_NEAR(view.w, 12.0f * 9.0f / 16.0f, 1e-3f);
    }
}

TEST_F(CameraTest, PointsOnTheBarsLieOutsideTheView) {
    Camera& camera = MakeCamera("Main Camera", {0, 0, 0});
    const engine::Rect view = camera.ViewRect(800, 960);
    // The viewport starts at x = 130, so pixel 20 is on the left bar. At 96 pixels per unit it
    // maps to (20 - 400) / 96, about -3.96, left of the view's edge at -2.81.
    const Vec3 left = camera.ScreenToWorldPoint({20, 480}, 800, 960);
    EXPECT_LT(left.x, view.x);
    const Vec3 inside = camera.ScreenToWorldPoint({400, 480}, 800, 960);
    EXPECT_TRUE(view.Contains(inside.XY()));
}

TEST_F(CameraTest, MainIsTheTaggedLiveCameraElseTheFirst) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& first = MakeCamera("First", {0, 0, 0});
    Camera& tagged = MakeCamera("Tagged", {0, 0, 0});
    EXPECT_EQ(Camera::Main(), &first);
    tagged.GetGameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), &tagged);
    // An inactive object takes its camera out of the choice even though it still carries the tag.
    tagged.GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, OrthographicSizeRefusesNonPositiveValues) {
    Camera& camera = MakeCamera("Main Camera", {0, 0, 0});
    camera.SetOrthographicSize(0.0f);
    camera.SetOrthographicSize(-3.0f);
    // Both refused calls leave the size that MakeCamera set.
    EXPECT_EQ(camera.OrthographicSize(), 5.0f);
    camera.SetOrthographicSize(2.5f);
    // The view is 2 * 2.5 = 5 units high, so 960 pixels give 192 per unit.
    EXPECT_EQ(camera.PixelsPerUnit(540, 960), 960.0f / 5.0f);
}

}  // namespace
}  // namespace rendertest
