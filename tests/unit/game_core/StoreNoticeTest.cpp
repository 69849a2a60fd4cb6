// A run that saves nothing says so on screen, over everything, for as long as it runs.

#include "core/StoreNotice.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "GameCoreFixture.h"
#include "engine/render/RenderPipeline.h"
#include "unit/engine_ui/RecordingDevice.h"

namespace {

namespace fs = std::filesystem;

// The strips drawn along the bottom edge across the whole width.
int BottomStrips(const engine::ui::test::RecordingDevice& device) {
    int strips = 0;
    for (const auto& fill : device.fills) {
        strips += fill.area.y + fill.area.h == 960.0f && fill.area.w == 540.0f &&
                  fill.area.h > 10.0f && fill.area.h < 100.0f;
    }
    return strips;
}

class StoreNoticeTest : public GameCoreTest {};

TEST_F(StoreNoticeTest, ARunThatSavesNothingShowsTheNoticeOverEveryFrame) {
    // A store that saves shows nothing.
    StoreNotice::ShowIfNotSaving(m_store);
    EXPECT_FALSE(StoreNotice::IsShown());
    engine::ui::test::RecordingDevice device;
    engine::RenderPipeline::Render(device);
    EXPECT_EQ(BottomStrips(device), 0);
    device.fills.clear();

    // A store whose folder cannot be made saves nothing, and says so on every frame.
    const fs::path blocker =
        fs::temp_directory_path() / ("quill-notice-" + std::to_string(getpid()));
    std::ofstream(blocker) << "a file where the data folder should be";
    {
        engine::PreferenceStore unsaved((blocker / "prefs.sqlite").string());
        ASSERT_FALSE(unsaved.NotSavedReason().empty());
        StoreNotice::ShowIfNotSaving(unsaved);
        EXPECT_TRUE(StoreNotice::IsShown());
        for (int frame = 1; frame <= 2; ++frame) {
            engine::ui::test::RecordingDevice next;
            engine::RenderPipeline::Render(next);
            EXPECT_EQ(BottomStrips(next), 1) << "frame " << frame;
        }
    }
    // The next start on a store that saves takes the notice away.
    StoreNotice::ShowIfNotSaving(m_store);
    EXPECT_FALSE(StoreNotice::IsShown());
    engine::RenderPipeline::Render(device);
    EXPECT_EQ(BottomStrips(device), 0);
    fs::remove(blocker);
}

}  // namespace
