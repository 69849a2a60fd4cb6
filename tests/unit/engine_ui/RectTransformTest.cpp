#include "UiFixture.h"
#include "engine/render/Camera.h"

namespace engine::ui::test {
namespace {

using RectTransformTest = UiFixture;

TEST_F(RectTransformTest, AnchorsPivotAndSizeDecideTheBox) {
    struct Case {
        Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        engine::Rect canvasBox;  // expected lower-left corner and size in canvas units
    };
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
        {{0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100}, {20, 1790, 200, 100}},
        {{1, 0}, {1, 0}, {1, 0}, {-10, 10}, {50, 50}, {1020, 10, 50, 50}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20, 1040, 1880}},
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 100}, {0, 200}, {0, 100, 1080, 200}},
    };
    for (const Case& c : cases) {
        GameObject& o = scene->CreateObject("Box", &canvas->GetGameObject().GetTransform());
        RectTransform& r = RectTransform::Of(o);
        r.Place(c.anchorMin, c.anchorMax, c.anchored, c.sizeDelta, c.pivot);
        const auto w = r.WorldCorners();  // world = canvas units on an overlay canvas
        EXPECT_NEAR(w[0].x, c.canvasBox.x, 1e-3f);
        EXPECT_NEAR(w[0].y, c.canvasBox.y, 1e-3f);
        EXPECT_NEAR(w[2].x - w[0].x, c.canvasBox.w, 1e-3f);
        EXPECT_NEAR(w[2].y - w[0].y, c.canvasBox.h, 1e-3f);
        EXPECT_EQ(r.AnchoredPosition(), c.anchored);
        o.Destroy();
    }
}

TEST_F(RectTransformTest, ChildrenKeepTheirAnchoringWhenTheParentChanges) {
    GameObject& panel = Make("Panel", {540, 960}, {400, 400});
    GameObject& corner = scene->CreateObject("Corner", &panel.GetTransform());
    RectTransform::Of(corner).Place({1, 1}, {1, 1}, {-10, -10}, {20, 20}, {1, 1});
    GameObject& fill = scene->CreateObject("Fill", &panel.GetTransform());
    RectTransform::Of(fill).Stretch();

    RectTransform::Of(panel).SetSize(800, 600);
    // The corner stays 10 in from the grown top-right corner; the fill fills.
    const auto c = RectTransform::Of(corner).WorldCorners();
    EXPECT_NEAR(c[2].x, 540 + 400 - 10, 1e-3f);
    EXPECT_NEAR(c[2].y, 960 + 300 - 10, 1e-3f);
    EXPECT_EQ(RectTransform::Of(fill).Size(), (Vec2{800, 600}));
    EXPECT_EQ(RectTransform::Of(corner).AnchoredPosition(), (Vec2{-10, -10}));

    // Moving the pivot keeps the anchored position: the box moves, not the pivot point.
    RectTransform::Of(panel).SetPivot({0, 0});
    EXPECT_NEAR(RectTransform::Of(panel).WorldCorners()[0].x, 540.0f, 1e-3f);

    // Offsets of a stretched box read and write the insets.
    RectTransform::Of(fill).SetOffsets({10, 20}, {-30, -40});
    EXPECT_EQ(RectTransform::Of(fill).Size(), (Vec2{760, 540}));
    EXPECT_EQ(RectTransform::Of(fill).OffsetMin(), (Vec2{10, 20}));
    EXPECT_EQ(RectTransform::Of(fill).OffsetMax(), (Vec2{-30, -40}));
}

TEST_F(RectTransformTest, ScreenRectFollowsTheLetterboxForEveryWindow) {
    struct Case {
        int w, h;
        engine::Rect expected;  // the screen rect of a 1080 x 192 strip at the canvas top
    };
    const Case cases[] = {
        {540, 960, {0, 0, 540, 96}},
        {1080, 1920, {0, 0, 1080, 192}},
        {1000, 960, {230, 0, 540, 96}},  // bars left and right
        {540, 1200, {0, 120, 540, 96}},  // bars above and below
    };
    GameObject& strip = Make("Strip", {540, 1824}, {1080, 192});
    for (const Case& c : cases) {
        ScreenScale::SetOutputSize(c.w, c.h);
        const engine::Rect r = RectTransform::Of(strip).ScreenRect();
        EXPECT_NEAR(r.x, c.expected.x, 1e-3f) << c.w << "x" << c.h;
        EXPECT_NEAR(r.y, c.expected.y, 1e-3f) << c.w << "x" << c.h;
        EXPECT_NEAR(r.w, c.expected.w, 1e-3f) << c.w << "x" << c.h;
        EXPECT_NEAR(r.h, c.expected.h, 1e-3f) << c.w << "x" << c.h;
        Vec2 local;
        ASSERT_TRUE(RectTransform::Of(strip).ScreenToLocal({r.x + r.w, r.y}, local));
        EXPECT_NEAR(local.x, 540.0f, 1e-2f);
        EXPECT_NEAR(local.y, 96.0f, 1e-2f);
    }
}

TEST_F(RectTransformTest, CameraCanvasElementsSitAtWorldPoints) {
    GameObject& camObject = scene->CreateObject("Main Camera");
    camObject.SetTag("MainCamera");
    camObject.GetTransform().SetLocalPosition({2.0f, -1.0f, -10.0f});
    camObject.AddComponent<Camera>();  // orthographic size 5: 10 units tall
    canvas->SetRenderMode(CanvasRenderMode::ScreenSpaceCamera);
    GameObject& button = Make("Button", {540, 1920 - 192}, {108, 192});
    // The canvas spans the camera's view: 1920 canvas units are 10 world units.
    const Vec3 world = button.GetTransform().WorldPosition();
    EXPECT_NEAR(world.x, 2.0f, 1e-4f);
    EXPECT_NEAR(world.y, -1.0f + 5.0f - 1.0f, 1e-4f);
    const engine::Rect r = RectTransform::Of(button).ScreenRect();
    EXPECT_NEAR(r.x + r.w * 0.5f, 270.0f, 1e-2f);
    EXPECT_NEAR(r.y, 48.0f, 1e-2f);
    EXPECT_NEAR(r.w, 54.0f, 1e-2f);
}

TEST_F(RectTransformTest, WorldCanvasIsSeenThroughItsCamera) {
    GameObject& camObject = scene->CreateObject("Main Camera");
    Camera& camera = camObject.AddComponent<Camera>();
    GameObject& sign = scene->CreateObject("Sign");
    Canvas& world = sign.AddComponent<Canvas>();
    world.SetRenderMode(CanvasRenderMode::WorldSpace);
    world.SetCamera(&camera);
    // 200 x 100 canvas units at a hundredth of a world unit each: 2 x 1 world units at (1, 2).
    sign.GetTransform().SetLocalPosition({1.0f, 2.0f, 0.0f});
    sign.GetTransform().SetLocalScale({0.01f, 0.01f, 1.0f});
    world.Rect().SetSize(200, 100);
    world.Fit();  // a world canvas keeps its own place and size
    const engine::Rect r = world.Rect().ScreenRect();
    const Vec2 centre = camera.WorldToScreenPoint({1.0f, 2.0f, 0.0f});
    EXPECT_NEAR(r.x + r.w * 0.5f, centre.x, 1e-2f);
    EXPECT_NEAR(r.y + r.h * 0.5f, centre.y, 1e-2f);
    EXPECT_NEAR(r.w, 2.0f * camera.PixelsPerUnit(), 1e-2f);
    EXPECT_NEAR(world.PixelsPerUnit(), camera.PixelsPerUnit() * 0.01f, 1e-4f);
    engine::Rect bounds;
    ASSERT_TRUE(world.WorldBounds(bounds));
    EXPECT_NEAR(bounds.x, 0.0f, 1e-4f);
    EXPECT_NEAR(bounds.w, 2.0f, 1e-4f);
}

}  // namespace
}  // namespace engine::ui::test
