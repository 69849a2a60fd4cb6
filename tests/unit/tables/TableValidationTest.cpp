// The content checker on the shipped tables, and on copies of them with one fault each: every
// fault must be found and named by file, line and column, because that is what a content author
// acts on.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TableValidation.h"

namespace fs = std::filesystem;
using tablecheck::FormatProblem;
using tablecheck::Problem;
using tablecheck::ValidateTables;

namespace {

const fs::path kShippedTables = fs::path(QUILL_SOURCE_DIR) / "assets" / "tables";

std::string Describe(const std::vector<Problem>& problems) {
    std::string out;
    for (const auto& p : problems)
        out += "  " + FormatProblem(p) + "\n";
    return out.empty() ? "  (none)\n" : out;
}

// A private copy of the shipped tables that a test may break.
class TableFolder {
  public:
    explicit TableFolder(const std::string& name)
        : m_root(fs::temp_directory_path() /
                 ("quill_tables_" + name + "_" + std::to_string(::getpid()))) {
        fs::remove_all(m_root);
        fs::create_directories(m_root);
        for (const auto& entry : fs::directory_iterator(kShippedTables)) {
            fs::copy_file(entry.path(), m_root / entry.path().filename());
        }
    }
    ~TableFolder() { fs::remove_all(m_root); }

    std::string Path() const { return m_root.string(); }

    std::vector<std::string> Lines(const std::string& file) const {
        std::ifstream in(m_root / file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    void Write(const std::string& file, const std::string& text) const {
        std::ofstream(m_root / file, std::ios::binary) << text;
    }
    // Appends one line and returns its 1-based line number.
    int Append(const std::string& file, const std::string& line) const {
        auto lines = Lines(file);
        lines.push_back(line);
        std::string text;
        for (const auto& l : lines)
            text += l + "\n";
        Write(file, text);
        return static_cast<int>(lines.size());
    }
    void Remove(const std::string& file) const { fs::remove(m_root / file); }

  private:
    fs::path m_root;
};

}  // namespace

TEST(ShippedTables, HaveNoProblems) {
    const auto problems = ValidateTables(kShippedTables.string());
    EXPECT_TRUE(problems.empty()) << "table_check finds:\n" << Describe(problems);
}

TEST(ShippedTables, AByteOrderMarkIsNoProblem) {
    TableFolder folder("bom");
    std::string text;
    for (const auto& line : folder.Lines("Brick_Chance_Table.csv"))
        text += line + "\n";
    folder.Write("Brick_Chance_Table.csv", "\xEF\xBB\xBF" + text);
    const auto problems = ValidateTables(folder.Path(), {false});
    EXPECT_TRUE(problems.empty()) << Describe(problems);
}

// ---- One fault per case.

struct MalformedCase {
    const char* name;
    const char* file;
    // Either the whole new text of the file, or (when `append` is set) one line added at its end;
    // a null text deletes the file.
    const char* text;
    bool append;
    // Where the fault must be reported; line -1 means "the appended line".
    int line;
    int columnNumber;
    const char* column;
    const char* message;  // a part of the message
};

// Cases print as their names, so test reports (and the test names CTest discovers) stay stable.
void PrintTo(const MalformedCase& c, std::ostream* out) {
    *out << c.name;
}

class MalformedTable : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedTable, IsReportedAtItsFileLineAndColumn) {
    const MalformedCase& c = GetParam();
    TableFolder folder(c.name);
    int line = c.line;
    if (!c.text) {
        folder.Remove(c.file);
    } else if (c.append) {
        const int appended = folder.Append(c.file, c.text);
        if (line == -1) line = appended;
    } else {
        folder.Write(c.file, c.text);
    }

    const auto problems = ValidateTables(folder.Path());
    const Problem* found = nullptr;
    for (const auto& p : problems) {
        if (p.file == c.file && p.line == line && p.columnNumber == c.columnNumber &&
            p.column == c.column && p.message.find(c.message) != std::string::npos) {
            found = &p;
        }
    }
    ASSERT_NE(found, nullptr) << "expected " << c.file << ":" << line << " column "
                              << c.columnNumber << " \"" << c.column << "\": ..." << c.message
                              << "...\nfound:\n"
                              << Describe(problems);

    // The printed line carries the same place, so a reader of the tool's output finds the cell.
    std::string place = std::string(c.file);
    if (line > 0) place += ":" + std::to_string(line);
    if (c.columnNumber > 0 && *c.column) {
        place += ": column " + std::to_string(c.columnNumber) + " \"" + c.column + "\"";
    } else if (c.columnNumber > 0) {
        place += ": column " + std::to_string(c.columnNumber);
    }
    EXPECT_EQ(FormatProblem(*found).rfind(place + ": ", 0), 0u) << FormatProblem(*found);
}

const MalformedCase kMalformedCases[] = {
    // Cells the reader cannot read as the consumer parses them.
    {"text_in_number", "Brick_Chance_Table.csv",
     "No,Min_value,Max_value\n1,0.0,6.0\n2,six,9.0\n3,9.0,10.0\n", false, 3, 2, "Min_value",
     "expected a number, found \"six\""},
    {"decimal_in_whole_number", "quest_building_table.csv",
     "Title,Description,Target_Value,RewardRubyValue,GoldGivenTime,GoldGivenValue\n"
     "Bakery,Lighthouse,500.5,0,1800,20\n",
     false, 2, 3, "Target_Value", "expected a whole number"},
    // Share tables that leave draws without a row.
    {"gap_between_shares", "Brick_Chance_Table.csv",
     "No,Min_value,Max_value\n1,0.0,6.0\n2,6.5,10.0\n", false, 3, 2, "Min_value",
     "previous one ends at 6"},
    {"shares_end_short", "InGame_Ads_Reward_Table.csv",
     "Index,Name,ItemType,Value,Min_value,Max_value\n0,Skip,Skip,1,0.0,50.0\n"
     "1,Magic,Magic,1,50.0,90.0\n",
     false, 3, 6, "Max_value", "upper bound 100"},
    // Enumeration names, matched with case.
    {"enum_case", "Daily_Bonus_Table.csv",
     "No,Bonus Type,Bonus Name,Bonus Value,Remark\n0,Gold,Gold,100,\n", false, 2, 2, "Bonus Type",
     "did you mean \"gold\""},
    {"achievement_without_level", "Achievement_table.csv",
     "No,AchieveType,AchieveTitle,Lv0,Lv1,Lv2,Lv3,Lv4,Reward Lv0,Reward Lv1,Reward Lv2,Reward "
     "Lv3,Reward Lv4\n0,appLaunchCount,Play Games,1,2,3,4,5,5,5,5,5,5\n",
     false, 2, 2, "AchieveType", "have a level"},
    {"unknown_speaker", "tutorial_conversation_text.csv",
     "Speaker,Title,Text,Closing,ButtonText,Answer1,Answer2\n"
     "Danielle,Dear friend,,Close,,Skip,Skip\n",
     false, 2, 1, "Speaker", "e_ConversationAgent"},
    // Columns a reader needs and a row or the header lacks.
    {"short_row", "quest_building_table.csv",
     "Title,Description,Target_Value,RewardRubyValue,GoldGivenTime,GoldGivenValue\n"
     "Bakery,Lighthouse,500,0,1800\n",
     false, 2, 6, "GoldGivenValue", "missing"},
    {"header_without_column", "item_data.csv", "Title,Desc\nSkip,Skip\nMagic,Magic\n", false, 1, 0,
     "Description", "header has no such column"},
    // Line-level slips the reader forgives but the author never meant.
    {"unquoted_comma", "loading_scene_data.csv", "Merge Tip,Land a brick, then merge.", true, -1, 3,
     "", "a text with a comma must be in double quotes"},
    {"unclosed_quote", "loading_scene_data.csv", "Merge Tip,\"Land a brick then merge.", true, -1,
     0, "", "odd number of double quotes"},
    {"empty_first_field", "loading_scene_data.csv", ",Merge Tip", true, -1, 1, "Title",
     "skips this whole line"},
    // Cross-table references.
    {"key_without_language_row", "loading_scene_data.csv", "Merge Tip,A tip nobody translated",
     true, -1, 2, "Description", "has no row in language_table.csv"},
    {"bonus_skin_not_in_catalogue", "Daily_Bonus_Table.csv",
     "No,Bonus Type,Bonus Name,Bonus Value,Remark\n0,skin,Effect Skin,1,BeforeMerge_Rain_Effect\n",
     false, 2, 5, "Remark", "no \"FileName\" of Effect_skin_data"},
    {"effect_skin_without_sound", "Effect_skin_data.csv",
     "SkinType,Number,FileName,HexCode,Title,Subtitle,UnlockCondition,AchieveType,UnlockValue,"
     "PurchaseCashType,Price,GoldBuffValue\n"
     "2,0,BeforeMerge_Rain_Effect,#FFFFFF,Sea Breeze,Sea Breeze,Sea Breeze,none,0,0,0,0.0\n",
     false, 2, 3, "FileName", "BeforeMerge_Rain_Effect_Sound"},
    {"skin_number_out_of_place", "Board_skin_data.csv",
     "SkinType,Number,FileName,HexCode,Title,Subtitle,UnlockCondition,AchieveType,UnlockValue,"
     "PurchaseCashType,Price,GoldBuffValue\n"
     "1,0,board_a,#FFFFFF,Sandy Beach,Sandy Beach,Sandy Beach,none,0,0,0,0.0\n"
     "1,5,board_b,#FFFFFF,Sandy Beach,Sandy Beach,Sandy Beach,none,0,0,0,0.0\n",
     false, 3, 2, "Number", "expected 1, found 5"},
    // Content the tutorial depends on.
    {"tutorial_skin_too_dear", "Brick_skin_data.csv",
     "SkinType,Number,FileName,HexCode,Title,Subtitle,UnlockCondition,AchieveType,UnlockValue,"
     "PurchaseCashType,Price,GoldBuffValue,Lv10,Lv11,Lv12,Lv13,Lv14\n"
     "0,0,brick_a,#FFFFFF,Seashell,Seashell,Seashell,none,0,0,0,0.0,1,1,1,1,1\n"
     "0,1,brick_b,#FFFFFF,Seashell,Seashell,Seashell,tutorialProgressValue,27,2,500,0.0,1,1,1,1,"
     "1\n",
     false, 3, 11, "Price", "ruby gift"},
    {"first_building_beyond_the_bonus", "quest_building_table.csv",
     "Title,Description,Target_Value,RewardRubyValue,GoldGivenTime,GoldGivenValue\n"
     "Bakery,Lighthouse,900,0,1800,20\n",
     false, 2, 3, "Target_Value", "special bonus"},
    // The language table itself.
    {"translation_missing", "language_table.csv", "10009999,\"Lonely\",\"외로운\"", true, -1, 4,
     "Japanese", "missing"},
    {"duplicate_english", "language_table.csv", "10009998,\"Skip\",\"건너뛰기\",\"スキップ\"", true,
     -1, 2, "English", "same English text"},
    {"duplicate_code", "language_table.csv", "10000001,\"Unique words\",\"고유\",\"固有\"", true,
     -1, 1, "code", "already used"},
    {"tags_lost_in_translation", "language_table.csv",
     "10009997,\"<b>Bold</b> move\",\"대담한 수\",\"<b>大胆</b>な一手\"", true, -1, 3, "Korean",
     "tags and placeholders must match"},
    {"glyph_missing", "language_table.csv", "10009996,\"Fish\",\"물고기 🐟\",\"魚\"", true, -1, 3,
     "Korean", "no glyph for U+1F41F"},
    // A table the game loads that is not there at all.
    {"missing_file", "shop_table.csv", nullptr, false, 0, 0, "", "missing"},
};

INSTANTIATE_TEST_SUITE_P(OneFaultEach, MalformedTable, ::testing::ValuesIn(kMalformedCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(ProblemFormat, NamesFileLineAndColumnAsFarAsTheyAreKnown) {
    struct Case {
        Problem problem;
        const char* printed;
    };
    const Case cases[] = {
        {{"a.csv", 4, 2, "Min_value", "bad"}, "a.csv:4: column 2 \"Min_value\": bad"},
        {{"a.csv", 1, 0, "Description", "absent"}, "a.csv:1: column \"Description\": absent"},
        {{"a.csv", 7, 5, "", "extra field"}, "a.csv:7: column 5: extra field"},
        {{"a.csv", 3, 0, "", "unclosed"}, "a.csv:3: unclosed"},
        {{"a.csv", 0, 0, "", "missing"}, "a.csv: missing"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatProblem(c.problem), c.printed);
}
