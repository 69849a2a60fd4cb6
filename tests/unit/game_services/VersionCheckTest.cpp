// The version check's two halves: comparing version texts, and the desktop remote configuration
// keeping what a fetch activated for the next start.
#include <string>

#include "ServicesFixture.h"

namespace {

// One pair of version texts and whether the remote one should count as newer.
struct Compare {
    const char* name;
    const char* remote;
    const char* current;
    bool newer;
};

class VersionCompare : public ::testing::TestWithParam<Compare> {};

TEST_P(VersionCompare, PartByPart) {
    const Compare& c = GetParam();
    // The remote text goes first; swapped arguments would report an update to players who are
    // ahead.
    EXPECT_EQ(VersionManager::IsNewer(c.remote, c.current), c.newer)
        << "remote " << c.remote << " current " << c.current;
}

INSTANTIATE_TEST_SUITE_P(Versions, VersionCompare,
                         ::testing::Values(Compare{"later_patch", "1.0.1", "1.0.0", true},
                                           Compare{"later_minor", "1.1", "1.0.0", true},
                                           Compare{"ten_after_nine", "1.10", "1.9", true},
                                           Compare{"nine_before_ten", "1.9", "1.10", false},
                                           Compare{"same", "1.0.0", "1.0.0", false},
                                           Compare{"missing_parts_are_zero", "1.0", "1.0.0", false},
                                           Compare{"extra_part_counts", "1.0.0.1", "1.0", true},
                                           Compare{"older_default", "0.9", "1.0.0", false},
                                           Compare{"spaces_around", " 2.0 ", "1.0.0", true},
                                           Compare{"empty_remote", "", "1.0.0", false},
                                           Compare{"words", "soon", "1.0.0", false},
                                           Compare{"empty_part", "2..0", "1.0.0", false},
                                           Compare{"trailing_dot", "2.", "1.0.0", false},
                                           Compare{"sign", "-2", "1.0.0", false},
                                           Compare{"too_long_a_part", "9999999999", "1.0.0", false},
                                           Compare{"unreadable_current", "2.0", "dev", false}),
                         [](const ::testing::TestParamInfo<Compare>& testCase) {
                             // The test library accepts only letters, digits and underscores in
                             // these names, hence the underscores in the table.
                             return std::string(testCase.param.name);
                         });

TEST_F(ServicesTest, TheAppIsNotOlderThanTheBuiltInDefault) {
    AnalyticsManager::Init();
    VersionManager::SetCurrentGameVersion();
    // Called for its side effect: it hands the remote text to VersionManager, which the comparison
    // below needs besides the current version.
    AnalyticsManager::GetRemoteVersion();
    EXPECT_EQ(VersionManager::GetRemoteGameVersion(), "0.9");
    EXPECT_FALSE(VersionManager::IsRemoteNewer()) << VersionManager::GetCurrentGameVersion();
}

TEST_F(ServicesTest, AnActivatedVersionIsReadAgainByTheNextStart) {
    WriteFile("remote_config.json", R"({"new_update_version": "1.10.0", "flag": true})");
    AnalyticsManager::Init();
    // This start reads the default and fetches; the fetch activates the published value.
    AnalyticsManager::GetRemoteVersion();
    EXPECT_EQ(VersionManager::GetRemoteGameVersion(), "0.9");
    // The SDK already holds the new value while VersionManager still has the text of the read that
    // came before the fetch.
    EXPECT_EQ(m_sdk->GetRemoteString("new_update_version"), "1.10.0");

    // The next start: a fresh SDK state, nothing published any more.
    std::filesystem::remove(m_folder / "remote_config.json");
    // Both resets are needed, one for the values in the SDK and one for the manager's start-up
    // state. With the published file gone too, only the kept copy can supply the version.
    m_sdk->Reset();
    AnalyticsManager::ResetForTests();
    // Nothing is known until Init runs, so the kept value is loaded by start-up and not by the
    // reset.
    EXPECT_EQ(m_sdk->GetRemoteString("new_update_version"), "");
    AnalyticsManager::Init();
    VersionManager::SetCurrentGameVersion();
    AnalyticsManager::GetRemoteVersion();
    EXPECT_EQ(VersionManager::GetRemoteGameVersion(), "1.10.0");
    // Holds only while the build's own version is below 1.10.0; raise the published number above
    // if the build ever reaches it.
    EXPECT_TRUE(VersionManager::IsRemoteNewer());
    // This key has no built-in default, so it must come from the kept copy, where a bool reads
    // back as text.
    EXPECT_EQ(m_sdk->GetRemoteString("flag"), "true");
}

TEST_F(ServicesTest, AKeptFileThatIsDamagedIsIgnored) {
    // Written before Init because start-up is when the kept copy is read.
    WriteFile("remote_config_active.json", "{ half a file");
    AnalyticsManager::Init();
    AnalyticsManager::GetRemoteVersion();
    EXPECT_EQ(VersionManager::GetRemoteGameVersion(), "0.9");
    EXPECT_TRUE(Logged("is not a JSON object"));
}

}  // namespace
