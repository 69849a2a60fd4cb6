#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The reader of the game's comma-separated content tables (assets/tables/<name>.csv).
//
// Format, fixed by the shipped tables:
//   - a UTF-8 byte-order mark at the start of the text is dropped;
//   - line breaks are CR LF, LF CR, a lone LF or a lone CR, tried in that order (LINE_SPLIT_RE);
//   - line 0 is the header: its pieces, unchanged, are the column names;
//   - a field separator is a comma followed by an even number of double quotes up to the end of
//     the line (SPLIT_RE), so commas inside a quoted field do not split it;
//   - a line whose text without spaces begins with "//" is a comment, a line whose first piece is
//     empty (an empty line too) is skipped;
//   - every cell loses its leading and trailing double quotes and every backslash, then
//     "</ br>" becomes a line feed and "</ comma>" a comma;
//   - a cell that reads as a 32-bit integer is an int, else one that reads as a finite float is a
//     float, else it is text;
//   - a line with fewer pieces than columns yields a row without the missing columns; extra
//     pieces are ignored.
// Nothing is cached: every Read builds a fresh list.

// One cell: an int, a float or a text, tagged by the reader.
class CSVValue {
  public:
    using Storage = std::variant<int, float, std::string>;

    CSVValue() : m_value(std::string()) {}
    CSVValue(int value) : m_value(value) {}
    CSVValue(float value) : m_value(value) {}
    CSVValue(std::string value) : m_value(std::move(value)) {}

    bool IsInt() const { return std::holds_alternative<int>(m_value); }
    bool IsFloat() const { return std::holds_alternative<float>(m_value); }
    bool IsText() const { return std::holds_alternative<std::string>(m_value); }
    const Storage& Raw() const { return m_value; }

    // The cell's text form: an int in decimal, a float in its shortest round-trip form (0.5, 2),
    // a text as it is.
    std::string ToString() const;
    // The cell as an int: an int as it is, a float truncated toward zero, a text parsed as an
    // integer (or as a float, then truncated); fallback when a text does not parse.
    int ToInt(int fallback = 0) const;
    // The cell as a float: a number as it is, a text parsed as a float; fallback when it does not.
    float ToFloat(float fallback = 0.0f) const;

    bool operator==(const CSVValue& other) const = default;

  private:
    Storage m_value;
};

// One data line of a table: column name -> cell. Rows are values, owned by the caller of Read.
class CSVRow {
  public:
    using Cells = std::map<std::string, CSVValue, std::less<>>;

    // True when the row has a cell under that column.
    bool Has(std::string_view column) const;
    // The cell under the column, or null when the row lacks it.
    const CSVValue* Find(std::string_view column) const;
    // The cell under the column; a missing column logs an error (naming the column) and gives
    // an empty text cell, so a content fault never crashes the game.
    const CSVValue& operator[](std::string_view column) const;
    // Shorthands for operator[](column).ToString() / ToInt() / ToFloat().
    std::string GetString(std::string_view column) const;
    int GetInt(std::string_view column, int fallback = 0) const;
    float GetFloat(std::string_view column, float fallback = 0.0f) const;

    // Puts a cell under a column (the reader and tests build rows with it).
    void Set(const std::string& column, CSVValue value);
    std::size_t size() const { return m_cells.size(); }
    bool empty() const { return m_cells.empty(); }
    Cells::const_iterator begin() const { return m_cells.begin(); }
    Cells::const_iterator end() const { return m_cells.end(); }
    bool operator==(const CSVRow& other) const = default;

  private:
    Cells m_cells;
};

// A parsed table with where each row came from, for tools that report faults by line.
struct CSVTable {
    std::vector<std::string> columns;  // header pieces, unchanged
    std::vector<CSVRow> rows;          // data rows in file order
    std::vector<int> lineNumbers;      // 1-based source line of each row (same size as rows)
    std::vector<int> pieceCounts;      // pieces the source line split into (same size as rows)
};

class CSVReader {
  public:
    // The field separator: a comma followed by an even number of double quotes to the line end.
    static constexpr const char* SPLIT_RE = ",(?=(?:[^\"]*\"[^\"]*\")*(?![^\"]*\"))";
    // A line break: CR LF, LF CR, LF or CR, tried in that order.
    static constexpr const char* LINE_SPLIT_RE = "\r\n|\n\r|\n|\r";
    // The characters stripped from both ends of every cell.
    static constexpr const char* TRIM_CHARS = "\"";

    // Loads the table resource "tables/<file>" and returns its rows in file order. A missing
    // resource is a packaging fault: it is logged and the result is empty.
    static std::vector<CSVRow> Read(const std::string& file);
    // True when a table resource of that name exists.
    static bool FileExist(const std::string& file);

    // The rows of a table's whole text (what Read does after loading).
    static std::vector<CSVRow> Parse(std::string_view text);
    // The same, with the header and each row's source line, for validation tools.
    static CSVTable ParseTable(std::string_view text);

    // The text without a leading UTF-8 byte-order mark, which some editors put in front of a
    // table and which is never part of the first column's name.
    static std::string_view WithoutByteOrderMark(std::string_view text);
    // Splits a text into lines at LINE_SPLIT_RE breaks (an empty text is one empty line).
    static std::vector<std::string_view> SplitLines(std::string_view text);
    // Splits one line at SPLIT_RE separators, exactly as a regular-expression split would
    // (always at least one piece; empty pieces are kept).
    static std::vector<std::string_view> SplitFields(std::string_view line);
    // True when a line is a comment: without its spaces it begins with "//".
    static bool IsComment(std::string_view line);
    // One raw piece as a cell: trimmed, unescaped and tagged int / float / text.
    static CSVValue ParseCell(std::string_view piece);
};
