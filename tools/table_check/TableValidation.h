#pragma once

#include <string>
#include <vector>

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

// The one-line form printed by table_check:
//   Brick_Chance_Table.csv:4: column 2 "Min_value": expected a number, found "abc"
// (without ":line" for a whole-file fault, without the column part when there is none).
std::string FormatProblem(const Problem& problem);

struct ValidationOptions {
    // Look every text up in the font its language is drawn with (needs fontconfig and the two
    // fonts installed); off, only the tables themselves are checked.
    bool checkGlyphs = true;
};

// The resource names of the fifteen tables the game loads, in catalogue order.
const std::vector<std::string>& TableNames();

// Checks every table of `tablesFolder` (the folder holding <name>.csv, assets/tables in the
// repository): each parses cleanly, every column its readers use is in every row they read,
// enumeration names are members, numbers are numbers in their ranges, the cross-table references
// hold (language keys, skin names), and every text has a glyph in its language's font. Returns
// the problems sorted by file and line; empty when the content is sound.
std::vector<Problem> ValidateTables(const std::string& tablesFolder,
                                    const ValidationOptions& options = {});

}  // namespace tablecheck
