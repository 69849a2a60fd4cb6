// The one start-up: what it sets up before the first frame, and how it refuses what it cannot
// run. The bot's driver boots through it, so the game it plays is the program's game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "PuzzleDriver.h"
#include "TempFolder.h"
#include "boot/Boot.h"
#include "core/TableDigest.h"
#include "engine/storage/Resources.h"
#include "engine/util/Clock.h"
#include "engine/util/Random.h"

namespace {

namespace fs = std::filesystem;

class BootTest : public ::testing::Test {
  protected:
    void SetUp() override { dir = TestScratchFolder("quill-boot"); }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }

    boot::BootOptions Options() const {
        boot::BootOptions options;
        options.run.headless = true;
        options.dataDir = (dir / "data").string();
        options.assetsDir = bot::AssetsFolder();
        options.seed = 5;
        return options;
    }

    // The exit code Boot refuses these options with; 0 when it booted.
    static int RefusalCode(const boot::BootOptions& options) {
        try {
            boot::Boot(options);
        } catch (const boot::BootError& error) {
            return error.ExitCode();
        }
        return 0;
    }

    fs::path dir;
};

TEST_F(BootTest, TheDriversGameAnswersEveryFieldTheProgramsDoes) {
    bot::DriverOptions options;
    options.dataDir = (dir / "data").string();
    bot::PuzzleDriver game(options);
    const bot::Json state = game.State();
    // The core fields are registered by the start-up itself, not by a scene.
    for (const char* field : {"gold", "ruby", "items", "score", "best", "tutorial"})
        EXPECT_FALSE(state[field].is_null()) << field << " in " << state.dump();
    EXPECT_EQ(state["language"], "English");
    EXPECT_EQ(state["active_scene"], "InGameScene");
    EXPECT_TRUE(fs::exists(dir / "data" / "prefs.sqlite"));
}

TEST_F(BootTest, OptionsItCannotRunAreRefusedWithTheProgramsExitCode) {
    struct Case {
        const char* name;
        void (*spoil)(boot::BootOptions&);
        int code;
    };
    const Case cases[] = {
        {"no data folder", [](boot::BootOptions& o) { o.dataDir.clear(); }, 1},
        {"a data folder that cannot be made",
         [](boot::BootOptions& o) { o.dataDir = "/proc/no-such-folder/data"; }, 1},
        {"an unknown start scene", [](boot::BootOptions& o) { o.startScene = "NoSuchScene"; }, 2},
        {"a clock that is no date", [](boot::BootOptions& o) { o.clock = "yesterday"; }, 2},
    };
    for (const Case& c : cases) {
        boot::BootOptions options = Options();
        c.spoil(options);
        EXPECT_EQ(RefusalCode(options), c.code) << c.name;
    }
    // The same options unspoilt boot.
    EXPECT_EQ(RefusalCode(Options()), 0);
}

TEST_F(BootTest, TheClockAndTheSeedAreTheOnesAskedFor) {
    boot::BootOptions options = Options();
    options.clock = "2025-07-01 08:30:00";
    options.seed = 424242;
    std::unique_ptr<boot::RunningGame> game = boot::Boot(options);
    EXPECT_EQ(engine::Clock::Now(), (engine::LocalDateTime{2025, 7, 1, 8, 30, 0}));
    EXPECT_TRUE(engine::Clock::IsFrozen());
    // The generator runs on that seed: its next draw is the first draw of that seed.
    const float drawn = engine::Random::Value();
    engine::Random::Seed(424242);
    EXPECT_EQ(drawn, engine::Random::Value());
    EXPECT_EQ(game->Seed(), 424242u);
}

}  // namespace

// A build that checked its tables when it packed them stamps their digest, and the start trusts
// exactly those bytes: tables that differ from the stamp are checked, and broken ones refused.
TEST_F(BootTest, TablesAreCheckedUnlessTheyAreTheOnesTheBuildChecked) {
    // The game's assets, with a copy of its tables of which one is broken.
    const fs::path assets = dir / "assets";
    fs::create_directories(assets);
    for (const fs::directory_entry& entry : fs::directory_iterator(bot::AssetsFolder()))
        if (entry.path().filename() != "tables")
            fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
    fs::copy(fs::path(bot::AssetsFolder()) / "tables", assets / "tables");
    engine::Resources::SetRoot(bot::AssetsFolder());
    const std::string soundDigest = tablecheck::GameTablesDigest();
    {
        std::ofstream broken(assets / "tables" / "Brick_Chance_Table.csv", std::ios::app);
        broken << "not,a,row,of,numbers\n";
    }

    boot::BootOptions options = Options();
    options.checkedTablesDigest = soundDigest;
    EXPECT_EQ(RefusalCode(options), 0) << "the sound tables with their own digest";
    options.assetsDir = assets.string();
    EXPECT_EQ(RefusalCode(options), 1) << "broken tables under the digest of the sound ones";
    options.checkedTablesDigest.clear();
    EXPECT_EQ(RefusalCode(options), 1) << "broken tables without a digest";
}
