#include "UiFixture.h"
#include "engine/ui/Layout.h"

namespace engine::ui::test {
namespace {

class LayoutTest : public UiFixture {
  protected:
    // A 600 x 1000 list box centred at (540, 960): top-left corner at canvas (240, 1460).
    GameObject& List() {
        GameObject& list = Make("List", {540, 960}, {600, 1000});
        return list;
    }
    GameObject& Row(GameObject& list, const std::string& name, Vec2 size) {
        GameObject& row = scene->CreateObject(name, &list.GetTransform());
        RectTransform::Of(row).SetSize(size);
        row.AddComponent<Image>();
        return row;
    }
    // Top-left corner of a box in canvas units.
    static Vec2 TopLeft(GameObject& o) { return RectTransform::Of(o).WorldCorners()[1]; }
};

TEST_F(LayoutTest, VerticalGroupStacksRowsWithPaddingAndSpacing) {
    GameObject& list = List();
    auto& group = list.AddComponent<VerticalLayoutGroup>();
    group.padding = {10, 20, 30, 40};
    group.spacing = 5;
    GameObject& a = Row(list, "A", {100, 50});
    GameObject& b = Row(list, "B", {200, 80});
    GameObject& hidden = Row(list, "Hidden", {100, 100});
    hidden.SetActive(false);
    GameObject& c = Row(list, "C", {300, 60});
    RebuildLayouts();
    EXPECT_EQ(TopLeft(a), (Vec2{250, 1430}));
    EXPECT_EQ(TopLeft(b), (Vec2{250, 1375}));
    EXPECT_EQ(TopLeft(c), (Vec2{250, 1290}));
    EXPECT_EQ(group.PreferredSize(), (Vec2{10 + 300 + 20, 30 + 50 + 5 + 80 + 5 + 60 + 40}));

    // Centred rows, widths controlled and expanded to the inner width.
    group.childAlignment = ChildAlignment::UpperCenter;
    group.childControlWidth = true;
    group.childForceExpandWidth = true;
    RebuildLayouts();
    EXPECT_EQ(RectTransform::Of(b).Size(), (Vec2{570, 80}));
    EXPECT_EQ(TopLeft(b), (Vec2{250, 1375}));
}

TEST_F(LayoutTest, FlexibleRowsShareTheLeftoverHeight) {
    GameObject& list = List();
    auto& group = list.AddComponent<VerticalLayoutGroup>();
    group.childControlHeight = true;
    GameObject& a = Row(list, "A", {100, 100});
    GameObject& b = Row(list, "B", {100, 100});
    auto& flex = b.AddComponent<LayoutElement>();
    flex.preferredHeight = 200;
    flex.flexibleHeight = 1;
    RebuildLayouts();
    // A takes its image's preferred height (no sprite: its size); B takes the rest.
    EXPECT_FLOAT_EQ(RectTransform::Of(a).Size().y, 100.0f);
    EXPECT_FLOAT_EQ(RectTransform::Of(b).Size().y, 900.0f);
}

TEST_F(LayoutTest, HorizontalGroupAlignsTheRowAndFitterGrowsTheContent) {
    GameObject& list = List();
    auto& group = list.AddComponent<HorizontalLayoutGroup>();
    group.childAlignment = ChildAlignment::MiddleRight;
    group.spacing = 10;
    GameObject& a = Row(list, "A", {100, 50});
    GameObject& b = Row(list, "B", {150, 100});
    RebuildLayouts();
    // 260 wide block pushed to the right edge (840), each cell centred vertically.
    EXPECT_EQ(TopLeft(a), (Vec2{580, 985}));
    EXPECT_EQ(TopLeft(b), (Vec2{690, 1010}));

    // With a fitter the box takes the block's size, and the list grows with every new row.
    auto& fitter = list.AddComponent<ContentSizeFitter>();
    fitter.horizontalFit = FitMode::PreferredSize;
    fitter.verticalFit = FitMode::PreferredSize;
    RebuildLayouts();
    EXPECT_EQ(RectTransform::Of(list).Size(), (Vec2{260, 100}));
    Row(list, "C", {40, 120});
    Frames(1);  // the UI lays out every frame
    EXPECT_EQ(RectTransform::Of(list).Size(), (Vec2{310, 120}));
}

}  // namespace
}  // namespace engine::ui::test
