#include <gtest/gtest.h>

#include "TestEnvironment.h"
#include "engine/render/ScreenScale.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/GameEvents.h"
#include "engine/ui/PopupManager.h"
#include "engine/util/Clock.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "platform/AnalyticsSdk.h"
#include "platform/DataFolder.h"

namespace testsupport {

namespace {

// The seed a fresh test starts from when it sets none of its own.
constexpr std::uint64_t kDefaultSeed = 1;

// Runs the reset around every test, before the fixture's SetUp and after its TearDown.
class ResetAroundEachTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { ResetProcessState(); }
    void OnTestEnd(const ::testing::TestInfo&) override { ResetProcessState(); }
};

}  // namespace

void ResetProcessState() {
    engine::Clock::Reset();
    engine::Random::Seed(kDefaultSeed);
    engine::PreferenceStore::Install(nullptr);
    engine::ui::PopupManager::ResetState();
    engine::GameEvents::Clear();
    engine::log::CaptureForTests(false);
    engine::ScreenScale::SetOutputSize(540, 960);
    platform::DataFolder::Set("");
    platform::InstallAnalytics(nullptr);
    ResetGameStatics();
}

}  // namespace testsupport

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new testsupport::ResetAroundEachTest());
    return RUN_ALL_TESTS();
}
