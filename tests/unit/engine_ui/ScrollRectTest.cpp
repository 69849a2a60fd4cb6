#include <cmath>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"

namespace engine::ui::test {
namespace {

// A horizontal scroll view 800 x 600 in the middle of the screen (canvas x 140 to 940) whose
// content is a row of `count` cells of `cell` width, laid out by a layout group and grown by a
// content size fitter.
class ScrollRectTest : public UiFixture {
  protected:
    void Build(int count, float cell) {
        GameObject& view = Make("Scroll", {540, 960}, {800, 600});
        view.AddComponent<Image>();
        scroll = &view.AddComponent<ScrollRect>();
        scroll->SetVertical(false);
        GameObject& content = scene->CreateObject("Content", &view.GetTransform());
        RectTransform& cr = RectTransform::Of(content);
        cr.Place({0.0f, 0.5f}, {0.0f, 0.5f}, {0, 0}, {0, 600}, {0.0f, 0.5f});
        auto& row = content.AddComponent<HorizontalLayoutGroup>();
        row.childControlHeight = true;
        row.childForceExpandHeight = true;
        content.AddComponent<ContentSizeFitter>().horizontalFit = FitMode::PreferredSize;
        for (int i = 0; i < count; ++i) {
            GameObject& c =
                scene->CreateObject("Cell" + std::to_string(i), &content.GetTransform());
            RectTransform::Of(c).SetSize(cell, 600);
            c.AddComponent<Image>();
        }
        scroll->SetContent(&cr);
        RebuildLayouts();
    }
    // Canvas x of the content's left edge.
    float ContentLeft() const { return scroll->Content()->WorldCorners()[0].x; }
    // A slow drag along x: 10 canvas units a frame.
    void SlowDrag(float fromX, float toX) {
        const float step = toX > fromX ? 10.0f : -10.0f;
        engine.GetInput().InjectPointerDown(Screen({fromX, 960}));
        Frames(1);
        for (float x = fromX + step; std::fabs(x - fromX) <= std::fabs(toX - fromX); x += step) {
            engine.GetInput().InjectPointerMove(Screen({x, 960}));
            Frames(1);
        }
        Frames(10);  // hold still before letting go
        engine.GetInput().InjectPointerUp(Screen({toX, 960}));
        Frames(1);
    }

    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, NormalizedPositionMapsToTheContentEdges) {
    Build(5, 800);
    EXPECT_FLOAT_EQ(scroll->Content()->Size().x, 4000.0f);
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0.0f);
    for (float x : {0.0f, 0.25f, 0.5f, 0.8f, 1.0f}) {
        scroll->SetHorizontalNormalizedPosition(x);
        EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), x, 1e-5f);
        EXPECT_NEAR(ContentLeft(), 140.0f - x * 3200.0f, 1e-3f);
    }
    // Content shorter than the viewport has nothing to scroll.
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.0f);
}

TEST_F(ScrollRectTest, ReleasedDragSnapsToTheNearestPage) {
    Build(5, 800);
    scroll->SetSnap(SnapMode::Pages);
    EXPECT_EQ(scroll->PageCount(), 5);
    SlowDrag(800, 300);  // 500 units: past half a page
    EXPECT_TRUE(scroll->IsSnapping());
    Seconds(0.5f);
    EXPECT_FALSE(scroll->IsSnapping());
    EXPECT_EQ(scroll->CurrentPage(), 1);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.25f, 1e-4f);

    SlowDrag(300, 500);  // 200 units back: not enough to change page
    Seconds(0.5f);
    EXPECT_EQ(scroll->CurrentPage(), 1);
    EXPECT_NEAR(ContentLeft(), 140.0f - 800.0f, 1e-2f);

    // A quick flick of a short distance still turns the page.
    Drag({{800, 960}, {740, 960}, {680, 960}, {620, 960}});
    Seconds(0.5f);
    EXPECT_EQ(scroll->CurrentPage(), 2);

    scroll->SnapToPage(9, false);  // clamped to the last page
    EXPECT_EQ(scroll->CurrentPage(), 4);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 1.0f, 1e-4f);
}

TEST_F(ScrollRectTest, SnapToChildCentresItWithinTheEnds) {
    Build(10, 400);
    scroll->SetMovement(MovementType::Clamped);
    scroll->SnapToChild(3, false);
    EXPECT_EQ(scroll->NearestChild(), 3);
    // Child 3 spans content x 1200 to 1600; its centre sits on the viewport centre (540).
    EXPECT_NEAR(ContentLeft() + 1400.0f, 540.0f, 1e-2f);
    // The first child cannot be centred: the list stops at its left end.
    scroll->SnapToChild(0, true);
    Seconds(0.5f);
    EXPECT_NEAR(ContentLeft(), 140.0f, 1e-2f);
    scroll->SetSnap(SnapMode::Children);
    SlowDrag(900, 500);  // one cell's width to the left
    Seconds(0.5f);
    EXPECT_NEAR(ContentLeft() + 400.0f * scroll->NearestChild() + 200.0f, 540.0f, 1e-2f);
}

TEST_F(ScrollRectTest, ElasticEdgeStretchesWhileDraggedAndSpringsBack) {
    Build(5, 800);
    engine.GetInput().InjectPointerDown(Screen({300, 960}));
    Frames(1);
    for (float x = 320; x <= 600; x += 20) {
        engine.GetInput().InjectPointerMove(Screen({x, 960}));
        Frames(1);
    }
    // Dragged 300 past the left end: it shows less than that, but some.
    const float stretched = ContentLeft() - 140.0f;
    EXPECT_GT(stretched, 20.0f);
    EXPECT_LT(stretched, 300.0f);
    engine.GetInput().InjectPointerUp(Screen({600, 960}));
    Frames(1);
    Seconds(1.0f);
    EXPECT_NEAR(ContentLeft(), 140.0f, 0.5f);
    EXPECT_EQ(scroll->Velocity(), (Vec2{0, 0}));
}

TEST_F(ScrollRectTest, InertiaGlidesOnAndComesToRest) {
    Build(20, 800);
    Drag({{900, 960}, {850, 960}, {800, 960}, {750, 960}, {700, 960}});
    const float released = ContentLeft();
    EXPECT_LT(scroll->Velocity().x, -1000.0f);
    Seconds(0.5f);
    EXPECT_LT(ContentLeft(), released - 100.0f);
    Seconds(5.0f);
    EXPECT_EQ(scroll->Velocity().x, 0.0f);
    const float rest = ContentLeft();
    Seconds(0.5f);
    EXPECT_EQ(ContentLeft(), rest);
}

TEST_F(ScrollRectTest, ScrollbarFollowsAndMovesTheContent) {
    Build(5, 800);
    GameObject& barObject = Make("Bar", {540, 600}, {800, 40});
    barObject.AddComponent<Image>();
    GameObject& handle = scene->CreateObject("Handle", &barObject.GetTransform());
    handle.AddComponent<Image>();
    Scrollbar& bar = barObject.AddComponent<Scrollbar>();
    bar.SetHandleRect(&RectTransform::Of(handle));
    scroll->SetHorizontalScrollbar(&bar);

    scroll->SetHorizontalNormalizedPosition(0.5f);
    EXPECT_NEAR(bar.Value(), 0.5f, 1e-5f);
    EXPECT_NEAR(bar.Size(), 0.2f, 1e-5f);
    // The handle covers the middle fifth of the bar.
    const engine::Rect h = RectTransform::Of(handle).ScreenRect();
    EXPECT_NEAR(h.x, Screen({140 + 320, 0}).x, 0.01f);
    EXPECT_NEAR(h.w, 80.0f, 0.01f);

    bar.SetValue(1.0f);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 1.0f, 1e-5f);
    Drag({{540, 600}, {600, 600}, {140, 600}});  // drag the handle to the far left
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.0f, 1e-5f);
}

TEST_F(ScrollRectTest, TheViewportClipsTapsOnHiddenRows) {
    Build(5, 800);
    Button& b = scroll->Content()->GetGameObject().FindChild("Cell1")->AddComponent<Button>();
    int clicks = 0;
    b.AddListener([&] { ++clicks; });
    EXPECT_NE(scroll->GetGameObject().GetComponent<RectMask2D>(), nullptr);
    Tap({1000, 960});  // where Cell1 lies, outside the viewport
    EXPECT_EQ(clicks, 0);
    scroll->SnapToPage(1, false);
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollRectTest, VerticalListStartsAtTheTopAndPagesDownwards) {
    GameObject& view = Make("List", {540, 960}, {600, 800});
    view.AddComponent<Image>();
    ScrollRect& list = view.AddComponent<ScrollRect>();
    list.SetHorizontal(false);
    GameObject& content = scene->CreateObject("Content", &view.GetTransform());
    RectTransform& cr = RectTransform::Of(content);
    cr.Place({0.5f, 1.0f}, {0.5f, 1.0f}, {0, 0}, {600, 0}, {0.5f, 1.0f});
    content.AddComponent<VerticalLayoutGroup>();
    content.AddComponent<ContentSizeFitter>();
    for (int i = 0; i < 12; ++i) {
        GameObject& row = scene->CreateObject("Row", &content.GetTransform());
        RectTransform::Of(row).SetSize(600, 200);
        row.AddComponent<Image>();
    }
    list.SetContent(&cr);
    RebuildLayouts();
    EXPECT_FLOAT_EQ(cr.Size().y, 2400.0f);
    EXPECT_NEAR(list.VerticalNormalizedPosition(), 1.0f, 1e-5f);  // the top
    EXPECT_EQ(list.PageCount(), 3);
    EXPECT_EQ(list.CurrentPage(), 0);
    list.SetSnap(SnapMode::Pages);
    engine.GetInput().InjectPointerDown(Screen({540, 700}));
    Frames(1);
    for (float y = 720; y <= 1200; y += 10) {
        engine.GetInput().InjectPointerMove(Screen({540, y}));
        Frames(1);
    }
    Frames(10);
    engine.GetInput().InjectPointerUp(Screen({540, 1200}));
    Seconds(0.5f);
    EXPECT_EQ(list.CurrentPage(), 1);
    EXPECT_NEAR(list.VerticalNormalizedPosition(), 0.5f, 1e-4f);
    list.SetVerticalNormalizedPosition(0.0f);
    EXPECT_EQ(list.CurrentPage(), 2);
    // The last row's bottom edge sits on the viewport's bottom edge.
    Transform& last = content.GetTransform().GetChild(11);
    EXPECT_NEAR(RectTransform::Of(last.GetGameObject()).WorldCorners()[0].y, 560.0f, 1e-2f);
}

}  // namespace
}  // namespace engine::ui::test
