/*
 * Checks that resource names are resolved strictly inside one root folder, and that a refused or
 * missing name gives an empty result and a log line. Resources keeps its root in static state and
 * the log capture is global too, so the fixture saves the old root, builds a small tree in a
 * temporary folder, and after each test puts the root back and ends the capture. The tests go from
 * name checking through text and byte loading to folder listing.
 */
#include "engine/storage/Resources.h"
#include "engine/util/Log.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using engine::Resources;

// Creates the parent folders first, since an ofstream does not make them. Binary mode keeps line
// ends and the odd bytes in the fixtures as given.
void WriteAll(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

bool LogMentions(const std::string& text) {
    for (const std::string& line : engine::log::Captured()) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

// A small assets folder of its own, installed as the root for the test.
class ResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_previousRoot = Resources::Root();
        Resources::SetRoot(m_folder.Path().string());
        engine::log::CaptureForTests(true);
        WriteAll(m_folder.Path() / "tables" / "quest_table.csv", "id,name\n1,Well\n");
        WriteAll(m_folder.Path() / "tables" / "tips.txt", "Tip one\n");
        WriteAll(m_folder.Path() / "tables" / "exact", "no extension\n");
        WriteAll(m_folder.Path() / "tables" / "exact.csv", "shadowed by the exact name\n");
        WriteAll(m_folder.Path() / "tables" / "both.csv", "csv wins\n");
        WriteAll(m_folder.Path() / "tables" / "both.txt", "txt loses\n");
        WriteAll(m_folder.Path() / "tables" / "bom.csv", "\xEF\xBB\xBFkey,value\n");
        // The length 13 is 5 + 1 + 1 + 6: the opening tag, a NUL, the byte 0xff and the closing
        // tag. Without it the string would end at the NUL.
        WriteAll(m_folder.Path() / "art" / "brick.svg", std::string("<svg>\0\xff</svg>", 13));
        std::filesystem::create_directories(m_folder.Path() / "tables" / "nested");
        // Outside the root: no name may reach it.
        WriteAll(m_folder.Path().parent_path() / (m_folder.Path().filename().string() + "-secret"),
                 "secret");
    }
    void TearDown() override {
        engine::log::CaptureForTests(false);
        Resources::SetRoot(m_previousRoot);
        // This file sits beside the temporary folder, not in it, so the removal done by TempFolder
        // does not reach it.
        std::filesystem::remove(m_folder.Path().parent_path() /
                                (m_folder.Path().filename().string() + "-secret"));
    }

    TempFolder m_folder;
    std::string m_previousRoot;
};

TEST_F(ResourcesTest, RefusedNamesAreLoggedAndNeverRead) {
    // Climbs out of the root to a file that does exist, so an empty result comes from the refusal
    // and not from a missing file.
    const std::string outside = "../" + m_folder.Path().filename().string() + "-secret";
    // The last entry is 15 + 1 + 4 = 20 characters long; code that handed it on as a C string
    // would open tips.txt while a check of the ending saw .png.
    const std::string refused[] = {"",
                                   "/etc/passwd",
                                   m_folder.Path().string() + "/tables/tips.txt",
                                   "..",
                                   outside,
                                   "tables/../tables/tips.txt",
                                   "tables/..",
                                   "./tables/tips.txt",
                                   "tables/./tips.txt",
                                   ".",
                                   "tables\\tips.txt",
                                   "..\\secret",
                                   "tables//tips.txt",
                                   "tables/",
                                   "/",
                                   std::string("tables/tips.txt\0.png", 20)};
    for (const std::string& name : refused) {
        EXPECT_FALSE(Resources::IsSafeName(name)) << name;
        // Starts the capture afresh for this name; the count of four below holds only if lines
        // from earlier names are gone.
        engine::log::CaptureForTests(true);
        EXPECT_FALSE(Resources::PathOf(name).has_value()) << name;
        EXPECT_FALSE(Resources::LoadText(name).has_value()) << name;
        EXPECT_FALSE(Resources::LoadBytes(name).has_value()) << name;
        EXPECT_TRUE(Resources::List(name).empty()) << name;
        const auto lines = engine::log::Captured();
        // PathOf, LoadText, LoadBytes and List each log one refusal, which makes four.
        ASSERT_EQ(lines.size(), 4u) << name;
        for (const std::string& line : lines)
            EXPECT_NE(line.find("refused"), std::string::npos);
    }
    // The NUL shows in the log as an escape instead of cutting the line short.
    EXPECT_TRUE(LogMentions("tables/tips.txt\\x00.png"));
}

TEST_F(ResourcesTest, PlainRelativeNamesAreAccepted) {
    // Two dots are refused just as a whole path segment, so "..hidden" and "x..csv" pass. Several
    // of these files do not exist: PathOf builds the path without needing the file.
    const std::string accepted[] = {
        "tables/quest_table.csv", "art/brick.svg",    "a",      "a/b/c.d", "..hidden",
        "tables/x..csv",          "weird name/ü.txt", ".config"};
    for (const std::string& name : accepted) {
        EXPECT_TRUE(Resources::IsSafeName(name)) << name;
        EXPECT_EQ(Resources::PathOf(name), (m_folder.Path() / name).string());
    }
}

TEST_F(ResourcesTest, LoadTextTriesTheNameThenCsvThenTxt) {
    struct Case {
        const char* name;
        const char* content;
    };
    // "exact" exists with and without an extension and the bare name wins; "both" exists only with
    // extensions, and .csv is tried before .txt.
    const Case cases[] = {
        {"tables/quest_table", "id,name\n1,Well\n"},
        {"tables/quest_table.csv", "id,name\n1,Well\n"},
        {"tables/tips", "Tip one\n"},
        {"tables/exact", "no extension\n"},
        {"tables/both", "csv wins\n"},
        {"tables/bom", "key,value\n"},  // the byte-order mark is not content
    };
    for (const Case& c : cases) {
        const std::optional<std::string> text = Resources::LoadText(c.name);
        ASSERT_TRUE(text.has_value()) << c.name;
        EXPECT_EQ(*text, c.content) << c.name;
    }
}

TEST_F(ResourcesTest, MissingResourcesAreLogged) {
    EXPECT_FALSE(Resources::LoadText("tables/nothing").has_value());
    EXPECT_TRUE(LogMentions("tables/nothing"));
    // A folder is not a text, whatever its name.
    EXPECT_FALSE(Resources::LoadText("tables/nested").has_value());
    EXPECT_FALSE(Resources::LoadBytes("art/none.png").has_value());
    EXPECT_TRUE(LogMentions("art/none.png"));
    EXPECT_TRUE(Resources::List("sounds").empty());
    EXPECT_TRUE(LogMentions("sounds"));
}

TEST_F(ResourcesTest, LoadBytesReturnsTheFileExactly) {
    const auto bytes = Resources::LoadBytes("art/brick.svg");
    ASSERT_TRUE(bytes.has_value());
    const std::string expected("<svg>\0\xff</svg>", 13);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), expected);
}

TEST_F(ResourcesTest, ListGivesTheFilesOfAFolderSorted) {
    // The order is by plain characters, so "both.csv" comes before "both.txt" and "exact" before
    // "exact.csv", of which it is the beginning.
    const std::vector<std::string> expected = {"bom.csv",   "both.csv",        "both.txt", "exact",
                                               "exact.csv", "quest_table.csv", "tips.txt"};
    EXPECT_EQ(Resources::List("tables"), expected);  // the nested folder is not a file
    EXPECT_EQ(Resources::List("art"), std::vector<std::string>{"brick.svg"});
}

}  // namespace
