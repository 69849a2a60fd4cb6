// Design notes. The rules read each table with the game's own reader (CSVReader::ParseTable), so
// they see exactly the rows and cells the game sees, plus where each row came from. On top of
// that this file looks at the raw lines for what the reader silently forgives but a content author
// never means: a line that splits into more fields than the header has (an unquoted comma), an
// unclosed quote, a line dropped because its first field is empty, bytes that are not UTF-8. The
// rules of each table (TableRules.cpp) then check the cells the readers use, and this file checks
// the language table against the keys those rules collected.
//
// Where the texts come from is the caller's: the game reads its resources, the tool a folder.
// Glyph coverage needs the fonts and stays in the tool, off the game's start path.

#include "core/TableCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <set>

#include "core/CDefine.h"
#include "core/CSVReader.h"
#include "core/TableRules.h"
#include "engine/storage/Resources.h"
#include "engine/util/Log.h"

namespace tablecheck {

namespace {

constexpr const char* kCodeColumn = "code";
const std::vector<std::string_view> kLanguageColumns = {"English", "Korean", "Japanese"};

// Texts the game looks up by code rather than by English text: the daily reminder's title and
// body.
struct CodedText {
    int code;
    const char* use;
};
constexpr CodedText kCodedTexts[] = {{10000411, "the daily reminder's title"},
                                     {10000412, "the daily reminder's body"}};

std::string ColumnName(const LoadedTable& table, size_t index) {
    return index < table.table.columns.size() ? table.table.columns[index] : std::string();
}

Problem At(const LoadedTable& table, int line, size_t fieldIndex) {
    Problem p;
    p.file = table.fileName;
    p.line = line;
    p.columnNumber = static_cast<int>(fieldIndex) + 1;
    p.column = ColumnName(table, fieldIndex);
    return p;
}

// What the reader forgives on the raw lines; see the design notes.
void CheckStructure(const LoadedTable& table, std::string_view text, Findings& findings) {
    // The reader drops a byte-order mark, and so do the rules.
    text = CSVReader::WithoutByteOrderMark(text);
    const auto lines = CSVReader::SplitLines(text);
    const auto header = CSVReader::SplitFields(lines[0]);
    if (header.size() == 1 && header[0].empty()) {
        Problem p = At(table, 1, 0);
        p.message = "the first line is empty: it must name the columns";
        findings.Add(std::move(p));
    }
    std::set<std::string_view> names;
    for (size_t k = 0; k < header.size(); ++k) {
        if (!names.insert(header[k]).second) {
            Problem p = At(table, 1, k);
            p.message = "this column name appears twice in the header; readers find one of them";
            findings.Add(std::move(p));
        }
    }

    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const int number = static_cast<int>(i) + 1;
        if (CSVReader::IsComment(line)) continue;
        const auto pieces = CSVReader::SplitFields(line);
        if (pieces[0].empty()) {
            const bool hasContent = line.find_first_not_of(", \t\"") != std::string_view::npos;
            if (hasContent) {
                Problem p = At(table, number, 0);
                p.message =
                    "the first field is empty, so the game skips this whole line (and "
                    "every later row moves up by one)";
                findings.Add(std::move(p));
            }
            continue;
        }
        if (std::count(line.begin(), line.end(), '"') % 2 != 0) {
            Problem p = At(table, number, 0);
            p.column.clear();
            p.columnNumber = 0;
            p.message =
                "an odd number of double quotes: a quoted field is not closed, so the "
                "commas of this line split in the wrong places";
            findings.Add(std::move(p));
        }
        if (pieces.size() > header.size()) {
            Problem p = At(table, number, header.size());
            p.message = fmt::format(
                "{} fields but the header has {} columns: a text with a comma must be in double "
                "quotes (or write the comma as </ comma>)",
                pieces.size(), header.size());
            findings.Add(std::move(p));
        }
        for (size_t k = 0; k < pieces.size(); ++k) {
            std::vector<char32_t> decoded;
            size_t bad = 0;
            if (!DecodeUtf8(std::string(pieces[k]), decoded, &bad)) {
                Problem p = At(table, number, k);
                p.message = fmt::format("not valid UTF-8 (byte {} of the field)", bad + 1);
                findings.Add(std::move(p));
            }
        }
    }
}

// The markup a translation must carry over unchanged: rich-text tags <...> and placeholders {...}.
std::vector<std::string> Markup(const std::string& text) {
    std::vector<std::string> found;
    for (size_t i = 0; i < text.size(); ++i) {
        const char open = text[i];
        if (open != '<' && open != '{') continue;
        const char close = open == '<' ? '>' : '}';
        const size_t end = text.find(close, i + 1);
        if (end == std::string::npos) break;
        found.push_back(text.substr(i, end - i + 1));
        i = end;
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::string JoinMarkup(const std::vector<std::string>& markup) {
    if (markup.empty()) return "none";
    std::string out;
    for (const auto& m : markup)
        out += (out.empty() ? "" : " ") + m;
    return out;
}

void CheckLanguageTable(const LoadedTable& table, Findings& findings) {
    TableView t(table, findings);
    t.ExpectRows(1);
    std::map<std::string, int> englishRows;  // text -> first row
    std::map<int, int> codeRows;             // code -> first row
    for (int r = 0; r < t.Rows(); ++r) {
        if (auto code = t.Int(r, kCodeColumn)) {
            auto [it, fresh] = codeRows.emplace(*code, r);
            if (!fresh) {
                t.Fail(r, kCodeColumn,
                       fmt::format("code {} is already used on line {}", *code,
                                   table.table.lineNumbers[it->second]));
            }
        }
        auto english = t.Text(r, "English");
        if (english) {
            auto [it, fresh] = englishRows.emplace(*english, r);
            if (!fresh) {
                t.Fail(r, "English",
                       fmt::format("the same English text as line {}: lookups find only the first "
                                   "row",
                                   table.table.lineNumbers[it->second]));
            }
        }
        for (size_t k = 1; k < kLanguageColumns.size(); ++k) {
            auto translation = t.Text(r, kLanguageColumns[k]);
            if (english && translation && Markup(*english) != Markup(*translation)) {
                t.Fail(r, kLanguageColumns[k],
                       fmt::format("tags and placeholders must match the English text: English "
                                   "has {}, this has {}",
                                   JoinMarkup(Markup(*english)), JoinMarkup(Markup(*translation))));
            }
        }
    }
    // Without the table every key would be reported; its absence already is.
    if (!t.Present()) return;
    for (const auto& coded : kCodedTexts) {
        if (!codeRows.count(coded.code)) {
            t.FailTable(fmt::format("no row with code {}, {}", coded.code, coded.use));
        }
    }

    for (const auto& use : findings.Keys()) {
        if (englishRows.count(use.key)) continue;
        Problem p = use.where;
        p.message = fmt::format(
            "\"{}\" has no row in {}, so it shows in English whatever the "
            "language",
            use.key, table.fileName);
        findings.Add(std::move(p));
    }
}

}  // namespace

std::string FormatProblem(const Problem& problem) {
    std::string out = problem.file;
    if (problem.line > 0) out += fmt::format(":{}", problem.line);
    out += ": ";
    if (!problem.column.empty() && problem.columnNumber > 0) {
        out += fmt::format("column {} \"{}\": ", problem.columnNumber, problem.column);
    } else if (!problem.column.empty()) {
        out += fmt::format("column \"{}\": ", problem.column);
    } else if (problem.columnNumber > 0) {
        out += fmt::format("column {}: ", problem.columnNumber);
    }
    return out + problem.message;
}

const std::vector<std::string>& TableNames() {
    static const std::vector<std::string> names = {
        CDefine::LANGUAGE_TABLE,     CDefine::TUTORIAL_TABLE,      CDefine::DAILY_BONUS_TABLE,
        CDefine::Today_Mission,      CDefine::ACHIEVEMENT_TABLE,   CDefine::QUEST_BUDILING_TALBE,
        CDefine::BRICK_SKIN_DATA,    CDefine::BOARD_SKIN_DATA,     CDefine::EFFECT_SKIN_DATA,
        CDefine::ITEM_TABLE,         CDefine::INGAME_ITEM_TABLE,   CDefine::INGAME_AD_REWARD_TABLE,
        CDefine::BRICK_CHANCE_TABLE, CDefine::LOADING_SCENE_TABLE, CDefine::SHOP_TABLE};
    return names;
}

std::vector<Problem> CheckTables(const TableSource& source, const ExtraCheck& extra) {
    Findings findings;
    TableSet tables;
    for (const auto& name : TableNames()) {
        LoadedTable table;
        table.name = name;
        table.fileName = name + ".csv";
        const auto text = source(name);
        if (text) {
            table.present = true;
            table.table = CSVReader::ParseTable(*text);
            CheckStructure(table, *text, findings);
        } else {
            findings.Add({table.fileName, 0, 0, "", "missing: the game loads this table"});
        }
        tables.emplace(name, std::move(table));
    }

    CheckContentTables(tables, findings);
    const LoadedTable& language = tables.at(CDefine::LANGUAGE_TABLE);
    CheckLanguageTable(language, findings);
    if (extra && language.present) extra(language, findings);

    auto problems = std::move(findings.Problems());
    std::stable_sort(problems.begin(), problems.end(), [](const Problem& a, const Problem& b) {
        if (a.file != b.file) return a.file < b.file;
        if (a.line != b.line) return a.line < b.line;
        return a.columnNumber < b.columnNumber;
    });
    return problems;
}

bool GameTablesAreSound() {
    const auto problems = CheckTables(
        [](const std::string& name) { return engine::Resources::LoadText("tables/" + name); });
    for (const auto& problem : problems)
        engine::log::Error("{}", FormatProblem(problem));
    if (problems.empty()) return true;
    engine::log::Error(
        "the game's tables in {} break {} rule(s) (listed above); the game does not start on "
        "content it would misread",
        engine::Resources::Root(), problems.size());
    return false;
}

bool DecodeUtf8(const std::string& text, std::vector<char32_t>& out, size_t* badOffset) {
    out.clear();
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t size = text.size();
    size_t i = 0;
    while (i < size) {
        const unsigned char lead = bytes[i];
        int length = 0;
        char32_t value = 0;
        if (lead < 0x80) {
            length = 1;
            value = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            value = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            value = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            value = lead & 0x07;
        }
        bool ok = length > 0 && i + length <= size;
        for (int k = 1; ok && k < length; ++k) {
            const unsigned char next = bytes[i + k];
            if ((next & 0xC0) != 0x80) ok = false;
            value = (value << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        static constexpr char32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (ok && (value < kMinimum[length] || value > 0x10FFFF ||
                   (value >= 0xD800 && value <= 0xDFFF))) {
            ok = false;
        }
        if (!ok) {
            if (badOffset) *badOffset = i;
            return false;
        }
        out.push_back(value);
        i += length;
    }
    return true;
}

}  // namespace tablecheck
