// The game checks its tables when it starts and refuses to play with content it would misread,
// naming the file, line and column; a table it can read (a byte-order mark in front) starts.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "GameProcess.h"

namespace {

using controltest::FreshFolder;
using controltest::Json;
namespace fs = std::filesystem;

// A copy of the game's assets whose brick-chance table the test rewrites.
class BrokenTablesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = FreshFolder("");
        assets = dir / "assets";
        const fs::path source = fs::path(QUILL_SOURCE_DIR) / "assets";
        fs::create_directories(assets / "tables");
        fs::create_directory_symlink(source / "art", assets / "art");
        for (const auto& entry : fs::directory_iterator(source / "tables"))
            fs::copy_file(entry.path(), assets / "tables" / entry.path().filename());
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }

    void WriteChanceTable(const std::string& text) {
        std::ofstream(assets / "tables" / "Brick_Chance_Table.csv", std::ios::binary) << text;
    }

    // Runs the game on the copy until it answers one command or exits; its exit code and log.
    int Run(std::string& log) {
        const fs::path err = dir / "stderr.log";
        const std::string command = "echo '{\"cmd\":\"quit\"}' | QUILL_ASSETS=" + assets.string() +
                                    " " + QUILLMERE_BINARY + " --headless --control --data-dir " +
                                    (dir / "data").string() + " > /dev/null 2> " + err.string();
        const int status = std::system(command.c_str());
        std::ifstream in(err);
        log.assign(std::istreambuf_iterator<char>(in), {});
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path dir;
    fs::path assets;
};

TEST_F(BrokenTablesTest, ALevelNoBrickHasRefusesTheStartNamingTheCell) {
    // Level 31 and 40 overflow a brick's value, -1 draws an empty brick.
    for (const char* level : {"31", "40", "-1"}) {
        WriteChanceTable(std::string("No,Min_value,Max_value\n1,0.0,50.0\n") + level +
                         ",50.0,100.0\n");
        std::string log;
        EXPECT_EQ(Run(log), 1) << level;
        EXPECT_NE(log.find("Brick_Chance_Table.csv:3: column 1 \"No\""), std::string::npos)
            << level << ":\n"
            << log;
        EXPECT_NE(log.find("does not start"), std::string::npos) << log;
    }
}

TEST_F(BrokenTablesTest, ATableWithAByteOrderMarkStarts) {
    std::ifstream in(assets / "tables" / "Brick_Chance_Table.csv", std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    in.close();
    WriteChanceTable("\xEF\xBB\xBF" + text);
    std::string log;
    EXPECT_EQ(Run(log), 0) << log;
}

}  // namespace
