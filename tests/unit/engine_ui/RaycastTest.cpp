#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiRaycaster.h"

namespace engine::ui::test {
namespace {

class RaycastTest : public UiFixture {
  protected:
    // Which object's graphic is hit at a canvas point ("" for none).
    std::string HitAt(Vec2 canvasPoint) {
        Graphic* g = UiRaycaster::Raycast(Screen(canvasPoint));
        return g ? g->GetGameObject().GetName() : "";
    }
};

TEST_F(RaycastTest, LaterSiblingsAndChildrenAreOnTop) {
    GameObject& back = MakeImage("Back", {540, 960}, {800, 800}).GetGameObject();
    MakeImage("Front", {700, 960}, {400, 400});
    MakeImage("Child", {-300, 0}, {100, 100}, &back);  // canvas (240, 960)
    EXPECT_EQ(HitAt({700, 960}), "Front");
    EXPECT_EQ(HitAt({400, 960}), "Back");
    EXPECT_EQ(HitAt({240, 960}), "Child");
    EXPECT_EQ(HitAt({100, 100}), "");
    // Moving Back after Front puts Back (and its child) on top.
    back.GetTransform().SetAsLastSibling();
    EXPECT_EQ(HitAt({700, 960}), "Back");
    const std::vector<Graphic*> all = UiRaycaster::RaycastAll(Screen({700, 960}));
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1]->GetGameObject().GetName(), "Front");
}

TEST_F(RaycastTest, CanvasGroupsAndTargetsDecideWhatCatchesThePointer) {
    MakeImage("Back", {540, 960}, {800, 800});
    GameObject& panel = Make("Panel", {540, 960}, {600, 600});
    Image& front = MakeImage("Front", {0, 0}, {200, 200}, &panel);
    EXPECT_EQ(HitAt({540, 960}), "Front");

    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    group.SetBlocksRaycasts(false);
    EXPECT_EQ(HitAt({540, 960}), "Back");
    // A nested group that ignores its parents blocks again.
    GameObject& inner = Make("Inner", {0, 0}, {100, 100}, &panel);
    inner.AddComponent<Image>();
    inner.AddComponent<CanvasGroup>().SetIgnoreParentGroups(true);
    EXPECT_EQ(HitAt({540, 960}), "Inner");
    inner.SetActive(false);

    group.SetBlocksRaycasts(true);
    group.SetAlpha(0.0f);  // invisible still catches
    EXPECT_EQ(HitAt({540, 960}), "Front");
    front.SetRaycastTarget(false);
    EXPECT_EQ(HitAt({540, 960}), "Back");
    front.SetRaycastTarget(true);
    front.SetEnabled(false);
    EXPECT_EQ(HitAt({540, 960}), "Back");
}

TEST_F(RaycastTest, HigherSortOrderCanvasIsOnTopAndOverlaysAboveCameraCanvases) {
    MakeImage("Low", {540, 960}, {400, 400});
    GameObject& c2 = scene->CreateObject("Canvas2");
    Canvas& top = c2.AddComponent<Canvas>();
    top.SetSortingOrder(5);
    GameObject& hi = scene->CreateObject("High", &c2.GetTransform());
    RectTransform::Of(hi).Place({0, 0}, {0, 0}, {540, 960}, {200, 200});
    hi.AddComponent<Image>();
    EXPECT_EQ(HitAt({540, 960}), "High");
    top.SetSortingOrder(-1);
    EXPECT_EQ(HitAt({540, 960}), "Low");
    EXPECT_EQ(Canvas::InDrawOrder().front(), &top);
}

TEST_F(RaycastTest, DestroyedElementsAndCanvasesAreForgotten) {
    MakeImage("Back", {540, 960}, {800, 800});
    Image& front = MakeImage("Front", {540, 960}, {200, 200});
    GameObject& panel = Make("Panel", {540, 960}, {400, 400});
    MakeImage("Inner", {0, 0}, {100, 100}, &panel);
    panel.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    EXPECT_EQ(HitAt({540, 960}), "Front");
    front.Destroy();  // the component alone
    Frames(1);
    EXPECT_EQ(HitAt({540, 960}), "Back");
    // The group's object goes with its child: nothing of it blocks or is hit any more, and new
    // elements made afterwards (perhaps at the same addresses) start clean.
    panel.Destroy();
    Frames(1);
    GameObject& fresh = Make("Fresh", {540, 960}, {300, 300});
    EXPECT_EQ(HitAt({540, 960}), "Back");
    fresh.AddComponent<Image>();
    EXPECT_EQ(HitAt({540, 960}), "Fresh");
    // A second canvas that goes away no longer takes part in the draw order.
    GameObject& c2 = scene->CreateObject("Canvas2");
    c2.AddComponent<Canvas>();
    EXPECT_EQ(Canvas::InDrawOrder().size(), 2u);
    c2.Destroy();
    Frames(1);
    EXPECT_EQ(Canvas::InDrawOrder().size(), 1u);
}

TEST_F(RaycastTest, MasksClipHits) {
    GameObject& viewport = Make("Viewport", {540, 960}, {400, 400});
    viewport.AddComponent<RectMask2D>();
    MakeImage("Row", {300, 0}, {400, 100}, &viewport);  // canvas x 640 to 1040
    EXPECT_EQ(HitAt({700, 960}), "Row");
    EXPECT_EQ(HitAt({800, 960}), "");  // beyond the viewport's right edge (740)
}

TEST_F(RaycastTest, TurnedAndScaledElementsAreHitWhereTheyAreDrawn) {
    Image& bar = MakeImage("Bar", {540, 960}, {600, 50});
    bar.GetTransform().SetLocalRotation(90.0f);  // now 50 wide, 600 tall
    EXPECT_EQ(HitAt({540, 1200}), "Bar");
    EXPECT_EQ(HitAt({700, 960}), "");
    bar.GetTransform().SetLocalRotation(0.0f);
    bar.GetTransform().SetLocalScale({0.5f, 1.0f, 1.0f});  // 300 wide
    EXPECT_EQ(HitAt({680, 960}), "Bar");
    EXPECT_EQ(HitAt({720, 960}), "");
}

TEST_F(RaycastTest, InputAsksTheRaycastWhetherThePointerIsOverUi) {
    MakeImage("Hud", {540, 100}, {1080, 200});
    EXPECT_TRUE(Input::IsPointerOverUi(Screen({540, 100})));
    EXPECT_FALSE(Input::IsPointerOverUi(Screen({540, 960})));
    engine.GetInput().InjectPointerDown(Screen({540, 100}));
    Frames(1);
    EXPECT_TRUE(Input::IsPointerOverUi());
}

}  // namespace
}  // namespace engine::ui::test
