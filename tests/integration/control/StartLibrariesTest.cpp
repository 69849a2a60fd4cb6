// What the shipped program loads as it starts: the SVG rasterizer module (and librsvg's libraries
// behind it) only when a picture is missing from both sprite caches, and a start without the
// module still plays, on placeholder pictures, saying why.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>

#include "GameProcess.h"

namespace {

using controltest::FreshFolder;
using controltest::Json;
namespace fs = std::filesystem;

// Each test gets its own folder, which holds the game's data, its log and its sprite cache, so no
// test sees pictures cached by another. A failed test leaves the folder behind for inspection.
class StartLibrariesTest : public ::testing::Test {
  protected:
    void SetUp() override { dir = FreshFolder(""); }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }

    // Starts the game in its own first scene with these variables set (an empty optional
    // removes one), runs a few frames and returns the libraries mapped into it by then.
    std::string RunAndReadMaps(const std::map<std::string, std::optional<std::string>>& env) {
        // ChildProcess takes no environment, so the child inherits this process's own. The
        // variables are therefore changed here, and the old values are kept so that later tests in
        // the same process are not affected.
        std::map<std::string, std::optional<std::string>> saved;
        for (const auto& [name, value] : env) {
            const char* old = std::getenv(name.c_str());
            // The old value is copied into a string because the pointer from getenv may not
            // survive the setenv or unsetenv below. A variable that was not set is kept as
            // nullopt, which differs from one set to an empty text.
            saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        // The constructor forks, and the child takes its copy of the environment at that moment:
        // the variables must be set before this line and can be put back right after it.
        ChildProcess game(
            QUILLMERE_BINARY,
            {"--headless", "--control", "--data-dir", (dir / "data").string(), "--seed", "7"},
            (dir / "stderr.log").string());
        for (const auto& [name, value] : saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        EXPECT_TRUE(game.Started());
        EXPECT_TRUE(game.Send(R"({"cmd":"frames","count":20})"));
        // Waiting for the answer holds the test until the frames have been handled, so the maps
        // below include what those frames loaded.
        const std::optional<std::string> answer = game.ReadLine();
        EXPECT_TRUE(answer && Json::parse(*answer, nullptr, false).value("ok", false))
            << (answer ? *answer : "no answer") << "\n"
            << Log();
        // The kernel lists mappings only for a living process, so this read has to come before the
        // quit command.
        std::ifstream in("/proc/" + std::to_string(game.Pid()) + "/maps");
        std::string maps(std::istreambuf_iterator<char>(in), {});
        game.Send(R"({"cmd":"quit"})");
        // Once the child has ended, its log and cache no longer change, and the tests can examine
        // both after this method returns.
        game.Wait();
        return maps;
    }

    std::string Log() const {
        std::ifstream in(dir / "stderr.log");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string Cache() const { return (dir / "cache").string(); }
    int CachedPictures() const {
        const fs::path sprites = dir / "cache" / "quillmere" / "sprites";
        // Iterating over a missing folder would throw; a start that cached nothing may not have
        // created it, and that counts as 0.
        if (!fs::exists(sprites)) return 0;
        return static_cast<int>(std::distance(fs::directory_iterator(sprites), {}));
    }

    fs::path dir;
};

TEST_F(StartLibrariesTest, AStartOnBakedPicturesLoadsNoSvgRasterizer) {
    const std::string maps = RunAndReadMaps({{"XDG_CACHE_HOME", Cache()},
                                             {"QUILL_BAKED_SPRITES", std::nullopt},
                                             {"QUILL_SVG_MODULE", std::nullopt}});
    // An empty text would satisfy every "not found" check below, so the test first demands a
    // library the game is bound to have mapped, and stops here without it.
    ASSERT_NE(maps.find("libSDL2"), std::string::npos) << "the maps were not read";
    EXPECT_EQ(maps.find("libquill_svg"), std::string::npos);
    EXPECT_EQ(maps.find("librsvg"), std::string::npos);
    EXPECT_EQ(maps.find("libcairo"), std::string::npos);
    EXPECT_EQ(maps.find("libSDL2_mixer"), std::string::npos);
    EXPECT_EQ(CachedPictures(), 0) << "every picture of the first screen comes baked";
}

TEST_F(StartLibrariesTest, APictureInNoCacheLoadsTheModuleAndIsCached) {
    const std::string maps = RunAndReadMaps({{"XDG_CACHE_HOME", Cache()},
                                             {"QUILL_BAKED_SPRITES", ""},
                                             {"QUILL_SVG_MODULE", std::nullopt}});
    EXPECT_NE(maps.find("libquill_svg"), std::string::npos);
    EXPECT_NE(maps.find("librsvg"), std::string::npos);
    EXPECT_GT(CachedPictures(), 0);
    EXPECT_EQ(Log().find("cannot be drawn"), std::string::npos) << Log();
}

TEST_F(StartLibrariesTest, WithoutTheModuleTheGamePlaysOnPlaceholdersAndSaysWhy) {
    // Nothing creates the "nowhere" folder, so loading from this path has to fail.
    const std::string missing = (dir / "nowhere" / "libquill_svg.so").string();
    const std::string maps = RunAndReadMaps(
        {{"XDG_CACHE_HOME", Cache()}, {"QUILL_BAKED_SPRITES", ""}, {"QUILL_SVG_MODULE", missing}});
    EXPECT_EQ(maps.find("librsvg"), std::string::npos);
    const std::string log = Log();
    EXPECT_NE(log.find("the SVG rasterizer module cannot be loaded"), std::string::npos) << log;
    EXPECT_NE(log.find(missing), std::string::npos) << "the log names where it looked\n" << log;
    EXPECT_NE(log.find("cannot be drawn"), std::string::npos) << log;
    // A placeholder is not a picture: nothing is cached that a later start would show.
    EXPECT_EQ(CachedPictures(), 0);
}

}  // namespace
