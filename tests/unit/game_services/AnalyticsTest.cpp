/*
 * Drives the analytics, version and crash-report services against a desktop SDK that keeps its
 * output in a folder of its own for each test, then reads that folder back. Events go from a
 * static call on the manager through the installed SDK into analytics.jsonl; remote settings come
 * the other way, from remote_config.json. The managers hold their state in statics, so the tests
 * lean on the fixture to reset it. Start-up has to run before a remote value is read, and a read
 * returns what was known before its own fetch, which is why several tests read twice.
 */
#include <BuildConfig.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ServicesFixture.h"
#include "core/CSingletonMono.h"
#include "core/StatisticsData.h"
#include "engine/scene/GameObject.h"
#include "services/CrashReportManager.h"

namespace {

// A line that is not valid JSON makes the parser throw, and the test then fails at once instead of
// comparing an empty value.
nlohmann::json Parse(const std::string& line) {
    return nlohmann::json::parse(line);
}

// Coroutines start on a component, so the start scene test needs one that adds no behaviour of its
// own.
class RoutineRunner : public engine::Behaviour {};

}  // namespace

TEST_F(ServicesTest, EventsAreAppendedAsOneJsonObjectPerLineWithTheirTypes) {
    // No start-up runs first, so number 1 belongs to this event and not to the login event that
    // start-up sends.
    AnalyticsManager::Log("MainUI_ShowPopup", "ShowPopup", std::string("Popup - Shop"));
    AnalyticsManager::Log("ShowLeaderboard_Main", "Main", 0);
    // 0.1f widened to double is about 0.10000000149, so the text 0.1 expected below holds only if
    // the value is written with float precision.
    AnalyticsManager::Log("Scale", "Value", 0.1f);
    AnalyticsManager::Log("Whole", "Value", 2.0);
    // In overload resolution a string literal converts to bool ahead of std::string, so this call
    // pins that a bare literal is still stored as text.
    AnalyticsManager::Log("Purchase_Skip", "Skip", "Purchased");
    std::vector<std::string> lines = Lines("analytics.jsonl");
    ASSERT_EQ(lines.size(), 5u);
    // Comparing the raw text also fixes the order of the keys and the form of the numbers, which
    // parsing would hide.
    EXPECT_EQ(lines[0],
              R"({"seq":1,"event":"MainUI_ShowPopup","parameter":"ShowPopup","type":"string",)"
              R"("value":"Popup - Shop"})");
    EXPECT_EQ(
        lines[1],
        R"({"seq":2,"event":"ShowLeaderboard_Main","parameter":"Main","type":"int","value":0})");
    // Floats keep a fraction in the file, so a reader can tell 2.0 from the int 2.
    EXPECT_EQ(lines[2],
              R"({"seq":3,"event":"Scale","parameter":"Value","type":"float","value":0.1})");
    EXPECT_EQ(lines[3],
              R"({"seq":4,"event":"Whole","parameter":"Value","type":"float","value":2.0})");
    nlohmann::json last = Parse(lines[4]);
    EXPECT_EQ(last["event"], "Purchase_Skip");
    EXPECT_TRUE(last["value"].is_string());
}

TEST_F(ServicesTest, TheGamesCountersReachTheFileWithTheirExactNames) {
    // Five calls give five lines, but not one each: 7 is logged as a step and 36 as completion,
    // the launch count gives two lines, gaining the item gives none and using it gives the last.
    StatisticsData::SetTutorialProgressCount(7);
    StatisticsData::SetTutorialProgressCount(36);
    StatisticsData::AddTotalAppLaunchCount();
    StatisticsData::AddItem(e_ItemType::Skip, e_ItemGainType::free, 1);
    StatisticsData::UseAnItem(e_ItemType::Skip);
    std::vector<std::string> lines = Lines("analytics.jsonl");
    ASSERT_EQ(lines.size(), 5u);
    struct Expect {
        const char* event;
        const char* parameter;
        // Held as JSON so that one table can expect numbers and texts alike.
        nlohmann::json value;
    };
    const std::vector<Expect> expected = {
        {"Tutorial_7", "Tutorial_step", 7}, {"Tutorial_Completed", "Tutorial_step", "Completed"},
        {"TotalAppLaunch", "Count", 1},     {"ConsecutiveAttend", "Count", 0},
        {"ITEM_USED", "Skip", "Used"},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        nlohmann::json line = Parse(lines[i]);
        EXPECT_EQ(line["event"], expected[i].event);
        EXPECT_EQ(line["parameter"], expected[i].parameter) << expected[i].event;
        EXPECT_EQ(line["value"], expected[i].value) << expected[i].event;
        // The JSON library treats 7 and 7.0 as equal, so the check above would let a float
        // through; this one tells them apart.
        EXPECT_EQ(line["value"].is_number_integer(), expected[i].value.is_number_integer());
    }
}

TEST_F(ServicesTest, WithTheSdkAvailableStartUpInstallsTheDefaults) {
    AnalyticsManager::Init();
    // In test mode the answer arrives inside Init, so nothing has to be waited for here.
    EXPECT_TRUE(AnalyticsManager::b_isDone.load());
    EXPECT_TRUE(AnalyticsManager::IsAvailable());
    // Remote values are read as text whatever their kind, so the number and the bool below also
    // come back as strings.
    EXPECT_EQ(m_sdk->GetRemoteString("new_update_version"), "0.9");
    EXPECT_EQ(m_sdk->GetRemoteString("new_update_version_string"), "default local string");
    EXPECT_EQ(m_sdk->GetRemoteString("new_update_version_int"), "1");
    EXPECT_EQ(m_sdk->GetRemoteString("new_update_version_bool"), "false");
    ASSERT_EQ(Lines("analytics.jsonl").size(), 1u);
    EXPECT_EQ(Parse(Lines("analytics.jsonl")[0])["event"], "login");

    // A fresh install reads 0.9, so every version from 1.0 on needs no update.
    EXPECT_FLOAT_EQ(AnalyticsManager::GetRemoteVersion(), 0.9f);
    // Reading the number also hands its text to VersionManager, so this check has to follow the
    // read.
    EXPECT_EQ(VersionManager::GetRemoteGameVersion(), "0.9");
}

TEST_F(ServicesTest, WithTheSdkUnavailableStartUpStillFinishesAndNothingIsSent) {
    // Must be set before Init, because Init is what asks the question.
    m_sdk->SetDependencyAnswer(platform::DependencyStatus::Unavailable);
    AnalyticsManager::Init();
    // The flag means that the answer came, not that it was good. The start scene waits for it, so
    // a failure that left it false would hold the game there.
    EXPECT_TRUE(AnalyticsManager::b_isDone.load());
    EXPECT_FALSE(AnalyticsManager::IsAvailable());
    EXPECT_TRUE(Logged("unavailable"));
    AnalyticsManager::Log("play2048", "Start", 0);
    EXPECT_TRUE(Lines("analytics.jsonl").empty());
    EXPECT_FLOAT_EQ(AnalyticsManager::GetRemoteVersion(), 0.0f);
    EXPECT_EQ(VersionManager::GetRemoteGameVersion(), "");
}

TEST_F(ServicesTest, AFolderThatCannotBeWrittenMakesTheSdkUnavailable) {
    // A plain file standing where the folder should be blocks writing even for a user with full
    // rights, which permission bits would not.
    WriteFile("not_a_folder", "x");
    platform::DataFolder::Set((m_folder / "not_a_folder").string());
    AnalyticsManager::Init();
    EXPECT_TRUE(AnalyticsManager::b_isDone.load());
    EXPECT_FALSE(AnalyticsManager::IsAvailable());
    platform::DataFolder::Set(m_folder.string());
}

TEST_F(ServicesTest, APublishedVersionCountsFromTheReadAfterItsFetch) {
    AnalyticsManager::Init();
    // The array beside the version shows that an entry of another kind does not keep the version
    // from being read.
    WriteFile("remote_config.json", R"({"new_update_version": 1.3, "other": [1]})");
    // This read returns the installed default and fetches the file; in test mode the fetch ends
    // within the call, so the next read gives 1.3.
    EXPECT_FLOAT_EQ(AnalyticsManager::GetRemoteVersion(), 0.9f);
    EXPECT_FLOAT_EQ(AnalyticsManager::GetRemoteVersion(), 1.3f);
    EXPECT_EQ(VersionManager::GetRemoteGameVersion(), "1.3");
    // Keys the file does not publish keep their defaults.
    EXPECT_EQ(m_sdk->GetRemoteString("new_update_version_string"), "default local string");

    // A damaged file changes nothing; a text value is read like a number.
    WriteFile("remote_config.json", "{ not json");
    // The first read fetches the damaged file and the second would show its effect, so one read
    // alone would prove nothing.
    EXPECT_FLOAT_EQ(AnalyticsManager::GetRemoteVersion(), 1.3f);
    EXPECT_FLOAT_EQ(AnalyticsManager::GetRemoteVersion(), 1.3f);
    WriteFile("remote_config.json", R"({"new_update_version": "2.5"})");
    // The result is ignored because it is still the earlier 1.3; the call is made for its fetch.
    AnalyticsManager::GetRemoteVersion();
    EXPECT_FLOAT_EQ(AnalyticsManager::GetRemoteVersion(), 2.5f);
}

TEST_F(ServicesTest, AVersionThatIsNoNumberAsksForNoUpdate) {
    AnalyticsManager::Init();
    WriteFile("remote_config.json", R"({"new_update_version": "soon"})");
    AnalyticsManager::GetRemoteVersion();
    // Text that is no number reads as 0, below any real version, while the text itself is passed
    // on unchanged.
    EXPECT_FLOAT_EQ(AnalyticsManager::GetRemoteVersion(), 0.0f);
    EXPECT_EQ(VersionManager::GetRemoteGameVersion(), "soon");
    WriteFile("remote_config.json", R"({"new_update_version": ""})");
    AnalyticsManager::GetRemoteVersion();
    EXPECT_FLOAT_EQ(AnalyticsManager::GetRemoteVersion(), 0.0f);
    // An empty text never replaces the last remote version.
    EXPECT_EQ(VersionManager::GetRemoteGameVersion(), "soon");
}

TEST_F(ServicesTest, AnswersOnWorkerThreadsArriveAndAreSeenByTheMainThread) {
    // With test mode off, the answers come from worker threads and no longer inside the call that
    // asked.
    m_sdk->SetTestMode(false);
    WriteFile("remote_config.json", R"({"new_update_version": 1.1})");
    AnalyticsManager::Init();
    // Without this wait the flag would be read while the worker may still be running.
    m_sdk->WaitForPending();
    EXPECT_TRUE(AnalyticsManager::b_isDone.load());
    // The file was there before Init, yet the default is returned: the fetch belongs to the read,
    // not to start-up.
    EXPECT_FLOAT_EQ(AnalyticsManager::GetRemoteVersion(), 0.9f);
    m_sdk->WaitForPending();
    EXPECT_FLOAT_EQ(AnalyticsManager::GetRemoteVersion(), 1.1f);
    // The last read started a fetch too, which has to end before the fixture destroys the SDK and
    // deletes the folder.
    m_sdk->WaitForPending();
}

TEST_F(ServicesTest, TheStartSceneWaitsForTheAnswerThenOneMoreStep) {
    SlowSdk slow;
    platform::InstallAnalytics(&slow);
    engine::Scene& scene = StartEngine();
    auto& runner = scene.CreateObject("Start").AddComponent<RoutineRunner>();
    AnalyticsManager::Init();
    engine::RoutineHandle wait = runner.StartCoroutine(AnalyticsManager::GetDependencyComplete());
    // Several frames pass without an answer, to show that the routine really waits and does not
    // end after a fixed number of steps.
    for (int i = 0; i < 5; ++i)
        m_engine->Step(0.02f);
    EXPECT_TRUE(wait.IsRunning());
    ASSERT_TRUE(slow.Waiting());
    slow.Answer(platform::DependencyStatus::Unavailable);
    EXPECT_TRUE(AnalyticsManager::b_isDone.load());
    int frames = 0;
    // The limit of 10 turns a routine that never ends into a failed check instead of a hanging
    // test.
    while (wait.IsRunning() && frames < 10) {
        m_engine->Step(0.02f);
        ++frames;
    }
    EXPECT_FALSE(wait.IsRunning());
    // The flag is already set when the loop starts, so at least one frame here proves the extra
    // step; more than two would be a needless delay.
    EXPECT_GE(frames, 1);
    EXPECT_LE(frames, 2);
    // The slow SDK is a local object that dies before TearDown runs, so leaving it installed would
    // leave a dangling pointer.
    platform::InstallAnalytics(m_sdk.get());
}

TEST_F(ServicesTest, TheManagerSurvivesSceneLoadsOnceMade) {
    StartEngine();
    // Drops an instance that an earlier test may have left, so that the next call has to make a
    // new one.
    CSingletonMono<AnalyticsManager>::Forget();
    AnalyticsManager* manager = CSingletonMono<AnalyticsManager>::newInstance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetGameObject().GetName(), "AnalyticsManager");
    EXPECT_EQ(manager->GetGameObject().GetScene().Name(),
              engine::SceneManager::kDontDestroyOnLoadName);
    EXPECT_EQ(CSingletonMono<AnalyticsManager>::newInstance(), manager);
    // TearDown destroys the engine and the object with it, so the kept pointer must be dropped
    // first.
    CSingletonMono<AnalyticsManager>::Forget();
}

TEST_F(ServicesTest, TheVersionComesFromTheBuild) {
    VersionManager::SetCurrentGameVersion();
    EXPECT_EQ(VersionManager::GetCurrentGameVersion(), build::kVersion);
    // Cleared so that the next check proves that InitVersionManager fills the text itself.
    VersionManager::currentVersionString.clear();
    VersionManager::InitVersionManager();
    EXPECT_EQ(VersionManager::GetCurrentGameVersion(), build::kVersion);
    VersionManager::SetRemoteGameVersion("1.2");
    EXPECT_EQ(VersionManager::GetRemoteGameVersion(), "1.2");
}

TEST_F(ServicesTest, CrashReportsAreWrittenToTheDataFolderWithoutOverwriting) {
    // Reports are numbered from 1 in the order they are recorded, and the path of the last one is
    // remembered.
    m_sdk->RecordCrash("uncaught exception", "board index 35");
    m_sdk->RecordCrash("uncaught exception", "second");
    std::vector<std::string> first = Lines("crash-1.txt");
    ASSERT_GE(first.size(), 2u);  // the time, version, seed and trail follow
    EXPECT_EQ(first[0], "reason: uncaught exception");
    EXPECT_EQ(first[1], "details: board index 35");
    EXPECT_EQ(Lines("crash-2.txt")[1], "details: second");
    EXPECT_EQ(m_sdk->LastCrashReportPath(), (m_folder / "crash-2.txt").string());
}

TEST_F(ServicesTest, CrashReportingLogsTheOutcomeOfItsCheck) {
    engine::Scene& scene = StartEngine();
    scene.CreateObject("Crash").AddComponent<CrashReportManager>();
    m_engine->Step(0.02f);
    EXPECT_TRUE(Logged("crash reporting is on"));
    // Changed between the two objects: each manager asks for itself, so the second one reports the
    // new answer.
    m_sdk->SetDependencyAnswer(platform::DependencyStatus::Unavailable);
    scene.CreateObject("Crash2").AddComponent<CrashReportManager>();
    m_engine->Step(0.02f);
    EXPECT_TRUE(Logged("crash reporting is unavailable"));
}
