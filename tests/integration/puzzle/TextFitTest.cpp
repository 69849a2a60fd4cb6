// The HUD's numbers stay on one line inside their plates and badges, whatever the stored values:
// item counts above 99 read "99+" and below 0 read 0, a ten-digit score shrinks to fit, and a
// stored preview timer no countdown could leave reads as a fresh 150 seconds.
#include "PuzzleFixture.h"
#include "engine/control/ObjectQuery.h"
#include "engine/scene/GameObject.h"
#include "engine/text/TextEngine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// The label of the first object a control-protocol path names.
engine::ui::Text* Label(const std::string& path) {
    const std::vector<engine::GameObject*> found = engine::control::FindMatching(path, false);
    return found.empty() ? nullptr : found.front()->GetComponent<engine::ui::Text>();
}

// The label laid out in its own box as it is drawn: one line that fits.
::testing::AssertionResult OnOneLine(const std::string& path) {
    engine::ui::Text* text = Label(path);
    if (!text) return ::testing::AssertionFailure() << "no label " << path;
    const engine::Vec2 box = text->Rect().Size();
    const engine::TextLayout layout =
        engine::TextEngine::Current()->Layout(text->GetText(), text->StyleAt(1.0f), box);
    if (layout.lines.size() == 1 && layout.fits && layout.size.x <= box.x + 0.5f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << path << " \"" << text->GetText() << "\" takes " << layout.lines.size() << " lines, "
           << layout.size.x << " of " << box.x << " wide";
}

TEST_F(PuzzleTest, ItemCountsShowTwoDigitsAtMost) {
    struct Case {
        int stored;
        const char* shown;
    };
    const Case cases[] = {{100, "99+"}, {65000, "99+"}, {99, "99"}, {-3, "0"}, {7, "7"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        SavedGame saved;
        saved.Cell(30, 2).Int("SKIP_ITEM_KEY", c.stored);
        Open(saved);
        game->Advance(0.3);
        const std::string path = "SkipItemButton/Badge/Count";
        ASSERT_NE(Label(path), nullptr);
        EXPECT_EQ(Label(path)->GetText(), c.shown);
        EXPECT_TRUE(OnOneLine(path));
    }
}

TEST_F(PuzzleTest, ATenDigitScoreFitsItsPlate) {
    SavedGame saved;
    saved.Cell(30, 2);
    saved.extra.push_back(
        {{"key", "_CURRENT_SCORE_KEY"}, {"type", "string"}, {"value", "2147483647"}});
    Open(saved);
    game->Advance(0.3);
    EXPECT_EQ(Label("ScorePlate/CurrentScore")->GetText(), "2,147,483,647");
    EXPECT_TRUE(OnOneLine("ScorePlate/CurrentScore"));
}

TEST_F(PuzzleTest, AStoredPreviewTimerOutOfRangeReadsAsAFreshPreview) {
    for (int stored : {100000, -20}) {
        SCOPED_TRACE(stored);
        SavedGame saved;
        saved.Cell(30, 2).Int("SHOWING_PREVIEW", 1).Int("PREV_TIMER_KEY", stored);
        Open(saved);
        game->Advance(1.5);
        const int left = IntPref("PREV_TIMER_KEY");
        EXPECT_GE(left, 147);
        EXPECT_LE(left, 150);
        const std::string shown = Label("PreviewArea/PreviewTimer")->GetText();
        EXPECT_EQ(shown.rfind("-2:", 0), 0u) << shown;
        EXPECT_TRUE(OnOneLine("PreviewArea/PreviewTimer"));
    }
}

}  // namespace
