#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The structural rules of the content tables, shared by the game (which refuses to start on a
// table that breaks them) and by the table_check tool (which adds the glyph check on top). Every
// rule mirrors what a reader of the table relies on: the columns it reads in every row it reads,
// enumeration names that are members, numbers in their ranges, share tables that cover their
// draw, and the cross-table references (language keys, skin names).
namespace tablecheck {

// One fault found in the content tables. Every fault names where to look: the file, the 1-based
// line of the file and the column (by header position and name) whenever it lies in one.
struct Problem {
    std::string file;      // file name inside the tables folder, "Brick_Chance_Table.csv"
    int line = 0;          // 1-based line of the file; 0 when the fault is the file as a whole
    int columnNumber = 0;  // 1-based position in the header; 0 when the column is not in it
    std::string column;    // column name; empty when the fault is not in one column
    std::string message;   // what is wrong, in words a content author acts on

    bool operator==(const Problem&) const = default;
};

// The one-line form printed by table_check and by the game when it refuses to start:
//   Brick_Chance_Table.csv:4: column 2 "Min_value": expected a number, found "abc"
// (without ":line" for a whole-file fault, without the column part when there is none).
std::string FormatProblem(const Problem& problem);

// The resource names of the fifteen tables the game loads, in catalogue order.
const std::vector<std::string>& TableNames();

// The whole text of one table by resource name, or nothing when the table is missing.
using TableSource = std::function<std::optional<std::string>(const std::string& name)>;

struct LoadedTable;
class Findings;
// A check run after the structural rules, on the same tables (the tool's glyph check).
using ExtraCheck = std::function<void(const LoadedTable& languageTable, Findings& findings)>;

// Checks every table `source` gives against the structural rules. Returns the problems sorted by
// file and line; empty when the content is sound.
std::vector<Problem> CheckTables(const TableSource& source, const ExtraCheck& extra = {});

// Checks the tables the game ships, as the game's resources hold them. On a fault it logs one
// error line per problem and answers false: the game does not start on content it would
// misread. Called once at start, before any scene reads a table.
bool GameTablesAreSound();

// Decodes UTF-8 into code points; false (and `badOffset` set to the byte offset of the first bad
// sequence) when the text is not valid UTF-8.
bool DecodeUtf8(const std::string& text, std::vector<char32_t>& out, size_t* badOffset = nullptr);

}  // namespace tablecheck
