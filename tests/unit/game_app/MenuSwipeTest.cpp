// Snapping pages of a horizontal list: the bar glides to the page nearest to where the finger
// left it, and that page grows while the others shrink.
#include "AppFixture.h"
#include "app/MenuSwipeManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace {

class MenuSwipeTest : public AppTest {
  protected:
    // Builds a bar and a list with `pages` children. The bar and the callback are set before the
    // first frame runs, so the manager has both when it first updates.
    MenuSwipeManager& MakeList(int pages) {
        engine::GameObject& canvas = scene->CreateObject("Canvas");
        canvas.AddComponent<engine::ui::Canvas>();
        engine::GameObject& barObject = scene->CreateObject("Scrollbar", &canvas.GetTransform());
        engine::ui::RectTransform::Of(barObject).Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -400.0f},
                                                       {600.0f, 40.0f});
        bar = &barObject.AddComponent<engine::ui::Scrollbar>();
        engine::GameObject& list = scene->CreateObject("Pages", &canvas.GetTransform());
        for (int i = 0; i < pages; ++i)
            scene->CreateObject("Page " + std::to_string(i), &list.GetTransform());
        auto& swipe = list.AddComponent<MenuSwipeManager>();
        swipe.scrollBar = engine::Ref<engine::ui::Scrollbar>(*bar);
        // Records each page the manager announces, in order, so a test can check both the last
        // page and the number of calls.
        swipe.unlockedSkinPopupManager = [this](int page) { shown.push_back(page); };
        return swipe;
    }
    float ScaleOf(MenuSwipeManager& swipe, int page) {
        return swipe.GetTransform().GetChild(page).LocalScale().x;
    }
    engine::ui::Scrollbar* bar = nullptr;
    std::vector<int> shown;
};

TEST_F(MenuSwipeTest, TheBarGlidesToTheNearestPageWhichGrowsWhileTheOthersShrink) {
    MenuSwipeManager& swipe = MakeList(3);
    Frames(1);
    // The bar and the manager's own position are set together, as a finger would leave them. 0.62
    // is 0.12 from page 1 and 0.38 from page 2.
    swipe.f_scrollPos = 0.62f;  // left between pages 1 (0.5) and 2 (1.0), nearer page 1
    bar->SetValue(0.62f);
    Frames(120);
    EXPECT_NEAR(bar->Value(), 0.5f, 1e-3);
    EXPECT_NEAR(ScaleOf(swipe, 1), 1.0f, 1e-3);
    EXPECT_NEAR(ScaleOf(swipe, 0), MenuSwipeManager::kSmallScale, 1e-3);
    EXPECT_NEAR(ScaleOf(swipe, 2), MenuSwipeManager::kSmallScale, 1e-3);
    ASSERT_FALSE(shown.empty());
    // Only the last announcement counts, since other pages may be announced before the bar
    // settles.
    EXPECT_EQ(shown.back(), 1);
    // The borders lie halfway between pages, at 0.25 and 0.75, so 0.76 belongs to page 2 and 0.24
    // to page 0.
    EXPECT_EQ(swipe.PageAt(0.76f), 2);
    EXPECT_EQ(swipe.PageAt(0.24f), 0);
}

TEST_F(MenuSwipeTest, ASinglePageShowsItsTextsOnceAndNeverMoves) {
    MenuSwipeManager& swipe = MakeList(1);
    Frames(30);
    // Comparing the whole list proves that 30 frames made one call and not one per frame.
    EXPECT_EQ(shown, std::vector<int>{0});
    // A single page has no neighbour to measure a distance to, so there is no page to snap to and
    // the result is -1, which must not be used as a child index.
    EXPECT_EQ(swipe.PageAt(0.0f), -1);
    EXPECT_FLOAT_EQ(ScaleOf(swipe, 0), 1.0f);
}

}  // namespace
