// The digest a build stamps on the tables it checked: any change of a table's bytes, a missing
// table or a table that moved gives another digest, so the game checks it again at start.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "TempFolder.h"
#include "core/TableCheck.h"
#include "core/TableDigest.h"

namespace {

using Tables = std::map<std::string, std::string>;

// Serves the tables from memory. A name not in the map gives nullopt, which keeps a missing table
// apart from an empty one.
std::string Digest(const Tables& tables) {
    return tablecheck::TablesDigest(
        [&tables](const std::string& name) -> std::optional<std::string> {
            const auto it = tables.find(name);
            if (it == tables.end()) return std::nullopt;
            return it->second;
        });
}

// Each table contains its own name, so no two are alike; with equal contents, swapping two would
// change nothing.
Tables SomeTables() {
    Tables tables;
    for (const std::string& name : tablecheck::TableNames())
        tables[name] = "Key,Value\n" + name + ",1\n";
    return tables;
}

TEST(TableDigestTest, TheSameTablesGiveTheSameDigestAndAnyChangeAnother) {
    const Tables tables = SomeTables();
    const std::string digest = Digest(tables);
    EXPECT_EQ(digest.size(), 16u);
    EXPECT_EQ(digest.find_first_not_of("0123456789abcdef"), std::string::npos) << digest;
    // The tables are built anew here, so the digest depends on their contents and not on the
    // objects.
    EXPECT_EQ(Digest(SomeTables()), digest);

    const std::string first = tablecheck::TableNames().front();
    const std::string second = tablecheck::TableNames()[1];
    struct Case {
        const char* change;
        void (*apply)(Tables&, const std::string& first, const std::string& second);
    };
    const Case cases[] = {
        {"one byte of a table",
         [](Tables& t, const std::string& a, const std::string&) { t[a][0] = 'k'; }},
        {"a byte added at the end",
         [](Tables& t, const std::string& a, const std::string&) { t[a] += ' '; }},
        {"a missing table",
         [](Tables& t, const std::string& a, const std::string&) { t.erase(a); }},
        {"an empty table instead of a missing one",
         [](Tables& t, const std::string& a, const std::string&) { t[a].clear(); }},
        {"a line moved to the next table",
         [](Tables& t, const std::string& a, const std::string& b) {
             // The heading "Key,Value\n" is 10 bytes, so the cut falls at 10 and the rest goes to
             // the front of the next table. Both tables joined together still give the same bytes,
             // so a digest of the plain joined text would miss this move.
             const std::size_t line = t[a].find('\n') + 1;
             // The copy must come before the erase below, or the line would be lost.
             t[b] = t[a].substr(line) + t[b];
             t[a].erase(line);
         }},
        {"two tables swapped",
         [](Tables& t, const std::string& a, const std::string& b) { std::swap(t[a], t[b]); }},
    };
    // Maps each digest to the change that gave it, so every case is compared with the original and
    // with all earlier cases.
    std::map<std::string, std::string> seen{{digest, "the tables as they were"}};
    for (const Case& c : cases) {
        // Each case starts from a fresh copy, so changes do not add up.
        Tables changed = tables;
        c.apply(changed, first, second);
        // When the digest is already there, emplace adds nothing and points to the earlier entry,
        // which the message then names.
        const auto [it, fresh] = seen.emplace(Digest(changed), c.change);
        EXPECT_TRUE(fresh) << c.change << " gives the digest of " << it->second;
    }
}

// The stamp file is read back as it was written (one line of 16 lower-case hex digits); anything
// else reads as no stamp, so the start checks the tables itself.
TEST(TableDigestTest, AStampFileHoldingAnythingButOneDigestReadsAsNone) {
    const TempFolder folder;
    const struct {
        const char* content;
        // An empty text stands for no stamp. The closing newline is optional, but 15 or 17 digits,
        // upper case, a non-hex letter or a second line all spoil the stamp.
        const char* expected;
    } cases[] = {
        {"0cc72386fcca885b\n", "0cc72386fcca885b"},
        {"0cc72386fcca885b", "0cc72386fcca885b"},
        {"", ""},
        {"0cc72386fcca885", ""},
        {"0cc72386fcca885b0", ""},
        {"0CC72386FCCA885B\n", ""},
        {"0cc72386fcca885z\n", ""},
        {"0cc72386fcca885b\n0cc72386fcca885b\n", ""},
    };
    for (const auto& c : cases) {
        const std::string path = folder.File("tables.digest");
        // The same file is emptied and rewritten for each case, and closed before it is read.
        std::ofstream(path, std::ios::trunc) << c.content;
        EXPECT_EQ(tablecheck::ReadDigestFile(path), c.expected) << '"' << c.content << '"';
    }
    // A missing file reads the same as a spoiled one.
    EXPECT_EQ(tablecheck::ReadDigestFile(folder.File("missing.digest")), "");
}

}  // namespace
