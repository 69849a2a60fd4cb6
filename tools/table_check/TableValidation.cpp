// Design notes. The tool adds one check to the rules the game applies at start: every text of the
// language table must have a glyph in the font its language is drawn with. That needs fontconfig
// and the installed fonts, so it stays here, off the game's start path. The tool reads the folder
// it is given (the repository's assets/tables or a test's fixtures) directly, not through the
// game's resource layer.

#include "TableValidation.h"

#include <fmt/format.h>

#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "GlyphCoverage.h"
#include "core/CSVReader.h"
#include "core/TableRules.h"

namespace tablecheck {

namespace {

const std::vector<std::string_view> kLanguageColumns = {"English", "Korean", "Japanese"};

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void CheckGlyphs(const LoadedTable& table, Findings& findings, GlyphCoverage* glyphs) {
    TableView t(table, findings);
    std::set<std::string> usableFamilies;
    for (auto language : kLanguageColumns) {
        const std::string family = GlyphCoverage::FamilyForLanguage(std::string(language));
        std::string matched;
        if (glyphs->HasFamily(family, &matched)) {
            usableFamilies.insert(family);
        } else if (!usableFamilies.count(family)) {
            t.FailTable(
                fmt::format("the font family \"{}\" that {} texts use is not installed "
                            "(fontconfig offers \"{}\"), so their glyphs cannot be checked",
                            family, language, matched));
        }
    }
    for (int r = 0; r < t.Rows(); ++r) {
        for (auto language : kLanguageColumns) {
            const CSVValue* cell = t.Row(r).Find(language);
            if (!cell) continue;
            const std::string family = GlyphCoverage::FamilyForLanguage(std::string(language));
            if (!usableFamilies.count(family)) continue;
            const auto missing = glyphs->MissingGlyphs(family, cell->ToString());
            if (missing.empty()) continue;
            std::string list;
            for (char32_t c : missing)
                list += (list.empty() ? "" : ", ") + DescribeCodePoint(c);
            t.Fail(r, language, fmt::format("the font \"{}\" has no glyph for {}", family, list));
        }
    }
}

}  // namespace

std::vector<Problem> ValidateTables(const std::string& tablesFolder,
                                    const ValidationOptions& options) {
    std::unique_ptr<GlyphCoverage> glyphs;
    if (options.checkGlyphs) glyphs = std::make_unique<GlyphCoverage>();
    ExtraCheck extra;
    if (glyphs) {
        extra = [&glyphs](const LoadedTable& language, Findings& findings) {
            CheckGlyphs(language, findings, glyphs.get());
        };
    }
    return CheckTables(
        [&tablesFolder](const std::string& name) {
            return ReadFile(tablesFolder + "/" + name + ".csv");
        },
        extra);
}

}  // namespace tablecheck
