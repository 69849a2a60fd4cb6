#include "boot/Boot.h"

#include <BuildConfig.h>

#include <filesystem>
#include <random>
#include <system_error>

#include "core/CLanguageControl.h"
#include "core/CoreControlState.h"
#include "core/StoreNotice.h"
#include "core/TableCheck.h"
#include "core/TableDigest.h"
#include "engine/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/Resources.h"
#include "engine/util/Clock.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "platform/CrashReports.h"
#include "platform/DataFolder.h"
#include "platform/DesktopAnalyticsSdk.h"
#include "scenes/BoardControl.h"
#include "scenes/Scenes.h"

namespace boot {

namespace {

namespace fs = std::filesystem;

void PrepareDataFolder(const std::string& dataDir) {
    if (dataDir.empty()) {
        throw BootError("no data folder: set HOME or XDG_DATA_HOME, or give --data-dir", 1);
    }
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec || !fs::is_directory(dataDir)) {
        throw BootError("cannot create the data folder " + dataDir + ": " +
                            (ec ? ec.message() : std::string("not a folder")),
                        1);
    }
    platform::DataFolder::Set(dataDir);
}

// Without a seed the run is still repeatable afterwards: the seed drawn is logged.
std::uint64_t SeedRandom(const std::optional<std::uint64_t>& seed) {
    const std::uint64_t runSeed =
        seed ? *seed : (std::uint64_t(std::random_device{}()) << 32) ^ std::random_device{}();
    engine::Random::Seed(runSeed);
    engine::log::Info("seed {}", runSeed);
    return runSeed;
}

void FreezeClock(const std::string& clock) {
    if (clock.empty()) return;
    engine::LocalDateTime moment;
    if (!engine::Clock::Parse(clock, moment)) {
        throw BootError("the clock wants \"YYYY-MM-DD HH:MM:SS\", not \"" + clock + "\"", 2);
    }
    engine::Clock::Set(moment);
}

bool TablesCheckedWhenPacked(const std::string& digest) {
    if (digest.empty()) return false;
    const std::string found = tablecheck::GameTablesDigest();
    if (found == digest) return true;
    engine::log::Warn("the tables (digest {}) are not the ones checked when packed ({}): checking",
                      found, digest);
    return false;
}

}  // namespace

RunningGame::~RunningGame() {
    m_loop.reset();
    // What the SDK was still writing (an activated configuration, events) reaches the disk.
    platform::Analytics().WaitForPending();
    engine::PreferenceStore::Install(nullptr);
}

std::unique_ptr<RunningGame> Boot(const BootOptions& options) {
    PrepareDataFolder(options.dataDir);
    engine::Resources::SetRoot(options.assetsDir);
    if (!fs::is_directory(engine::Resources::Root()))
        engine::log::Warn("the assets folder {} is missing", engine::Resources::Root());
    // The game does not start on content it would misread; each fault is in the log. Tables the
    // build checked when it packed them are the same bytes, unless their digest says otherwise.
    if (!TablesCheckedWhenPacked(options.checkedTablesDigest) && !tablecheck::GameTablesAreSound())
        throw BootError("the content tables are broken (see the log for where)", 1);

    std::unique_ptr<RunningGame> game(new RunningGame());
    game->m_seed = SeedRandom(options.seed);
    // From here on a crash leaves a report with the seed that repeats the run.
    platform::CrashReports::InstallAtBoot(build::kVersion, game->m_seed);
    FreezeClock(options.clock);

    if (!options.language.empty()) CLanguageControl::SetDeviceLanguageOverride(options.language);
    // The language is chosen once per run; the start scene asking again later changes nothing.
    CLanguageControl::CheckDevice();

    game->m_prefs = std::make_unique<engine::PreferenceStore>(
        (fs::path(options.dataDir) / "prefs.sqlite").string(),
        options.putOffNewSavedGame ? engine::PreferenceStore::NewFile::WhenAsked
                                   : engine::PreferenceStore::NewFile::AtOnce);
    engine::PreferenceStore::Install(game->m_prefs.get());
    StoreNotice::ShowIfNotSaving(*game->m_prefs);
    CoreControlState::Register();
    // A scripted or headless run moves time only as fast as it steps its frames: the stand-in
    // SDK answers in step with them, so the run repeats exactly.
    if (options.run.control || options.run.headless) {
        platform::DefaultDesktopAnalytics().SetAnswersInline(true);
    }

    game->m_loop = std::make_unique<engine::GameLoop>(options.run);
    std::string error;
    if (!game->m_loop->Open(error)) throw BootError(error, 1);

    engine::SceneManager& scenes = game->m_loop->GetEngine().Scenes();
    scenes::RegisterScenes(scenes);
    if (options.checkBoard) scenes::SetBoardChecks(true);
    const std::string first =
        options.startScene.empty() ? scenes::FirstScene() : options.startScene;
    if (!scenes.HasScene(first)) throw BootError("there is no scene named \"" + first + "\"", 2);
    // The request is carried out by the first frame, so a control client can set preferences
    // and the clock before any scene has read them.
    scenes.LoadScene(first);
    return game;
}

}  // namespace boot
