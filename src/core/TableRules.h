#pragma once

// Internal to table_validation: the per-table rules and the small reading helpers they share.

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/CSVReader.h"
#include "core/EnumNames.h"
#include "core/TableCheck.h"

namespace tablecheck {

// One table as loaded from the folder.
struct LoadedTable {
    std::string name;      // resource name, "Brick_Chance_Table"
    std::string fileName;  // "Brick_Chance_Table.csv"
    bool present = false;
    CSVTable table;
};

// A language key named by a table cell, kept with its place so a missing row is reported there.
struct KeyUse {
    std::string key;
    Problem where;  // file, line and column of the cell; message unused
};

// Collects the problems and language keys found while the rules walk the tables.
class Findings {
  public:
    void Add(Problem problem);
    void UseKey(std::string key, Problem where);

    std::vector<Problem>& Problems() { return m_problems; }
    const std::vector<KeyUse>& Keys() const { return m_keys; }

  private:
    std::vector<Problem> m_problems;
    std::vector<KeyUse> m_keys;
};

// Reads one table for a rule: every accessor reports what it finds wrong (with file, line and
// column) and answers nothing, so a rule states what it expects and moves on.
class TableView {
  public:
    TableView(const LoadedTable& table, Findings& findings);

    bool Present() const { return m_table.present; }
    int Rows() const { return static_cast<int>(m_table.table.rows.size()); }
    const CSVRow& Row(int row) const { return m_table.table.rows[row]; }
    const std::string& FileName() const { return m_table.fileName; }

    // The cell, or nothing after reporting that the header or the row lacks the column.
    const CSVValue* Cell(int row, std::string_view column);
    // A whole number within [min, max].
    std::optional<int> Int(int row, std::string_view column,
                           int min = std::numeric_limits<int>::min(),
                           int max = std::numeric_limits<int>::max());
    // Any number (whole or decimal).
    std::optional<float> Number(int row, std::string_view column);
    // The cell's text; an empty text is reported unless allowed.
    std::optional<std::string> Text(int row, std::string_view column, bool allowEmpty = false);
    // A text the game shows through the language table; it must have a row there. Empty keys are
    // reported unless allowed (and then not looked up).
    std::optional<std::string> Key(int row, std::string_view column, bool allowEmpty = false);
    // A text that must be one of `names`; `what` names the set in the message.
    std::optional<std::string> OneOf(int row, std::string_view column,
                                     const std::vector<std::string_view>& names,
                                     std::string_view what);
    // The name of a member of enumeration E (exact case).
    template <typename E>
    std::optional<E> Enum(int row, std::string_view column, std::string_view enumName);

    // Reports a fault of one cell, of one row (empty column), or of the whole file (row -1).
    void Fail(int row, std::string_view column, std::string message);
    // Reports a fault of the table as a whole (too few rows, a missing kind).
    void FailTable(std::string message);
    // Reports unless the table has between min and max rows.
    void ExpectRows(int min, int max = std::numeric_limits<int>::max());

    // The rows of a share table tile (lower, upper]: the first row starts at lower, each row
    // starts where the previous ended and the last ends at upper, so every draw finds a row.
    void ExpectTiling(std::string_view minColumn, std::string_view maxColumn, float lower,
                      float upper);

  private:
    Problem At(int row, std::string_view column) const;
    int ColumnNumber(std::string_view column) const;

    const LoadedTable& m_table;
    Findings& m_findings;
    std::vector<std::string> m_reportedHeaderGaps;
};

// The member names of an enumeration, as the tables must spell them.
template <typename E>
std::vector<std::string_view> MemberNames() {
    std::vector<std::string_view> names;
    for (const auto& member : EnumNames<E>::kMembers)
        names.push_back(member.name);
    return names;
}

template <typename E>
std::optional<E> TableView::Enum(int row, std::string_view column, std::string_view enumName) {
    auto name = OneOf(row, column, MemberNames<E>(), enumName);
    if (!name) return std::nullopt;
    for (const auto& member : EnumNames<E>::kMembers) {
        if (member.name == *name) return member.value;
    }
    return std::nullopt;
}

// The tables by resource name.
using TableSet = std::map<std::string, LoadedTable, std::less<>>;

// Runs the rules of every table except the language table, which TableValidation checks against
// the keys these rules collect.
void CheckContentTables(const TableSet& tables, Findings& findings);

}  // namespace tablecheck
