/*
 * Turns comma-separated table text into typed rows. ParseTable does the work: it drops the
 * byte-order mark, cuts the text into lines and each line into pieces, then ParseCell types every
 * piece it stores in a row. Lines are cut before quotes are considered, so a quoted field cannot
 * span two lines. Lines and pieces are views into the caller's text, while finished cells own
 * their strings. The row getters share Find and log an error when a column is missing.
 */
#include "core/CSVReader.h"

#include <fmt/format.h>

#include "core/NumberText.h"
#include "engine/storage/Resources.h"
#include "engine/util/Log.h"

namespace {

// Both marks match exactly, inner space included: "</br>" stays as written.
constexpr std::string_view kLineBreakEscape = "</ br>";
constexpr std::string_view kCommaEscape = "</ comma>";

// Builds a new string rather than replacing in place: the in-place form trips a false
// -Wrestrict warning of GCC 12.
std::string ReplaceAll(const std::string& s, std::string_view from, std::string_view to) {
    // Resumes after each match, so inserted text is not searched again. The search text must not
    // be empty: it would match at the same position forever.
    std::string out;
    out.reserve(s.size());
    std::size_t start = 0;
    std::size_t pos = 0;
    while ((pos = s.find(from, start)) != std::string::npos) {
        out.append(s, start, pos - start);
        out.append(to);
        start = pos + from.size();
    }
    out.append(s, start, std::string::npos);
    return out;
}

}  // namespace

// ---- CSVValue ----

std::string CSVValue::ToString() const {
    if (const int* i = std::get_if<int>(&m_value)) return fmt::format("{}", *i);
    if (const float* f = std::get_if<float>(&m_value)) return fmt::format("{}", *f);
    return std::get<std::string>(m_value);
}

int CSVValue::ToInt(int fallback) const {
    if (const int* i = std::get_if<int>(&m_value)) return *i;
    if (const float* f = std::get_if<float>(&m_value)) {
        // Casting a float outside int's range is undefined. 2147483647 has no exact float, so the
        // upper bound is 2147483648, excluded; NaN fails both comparisons and gives the fallback.
        if (*f >= -2147483648.0f && *f < 2147483648.0f) return static_cast<int>(*f);
        return fallback;
    }
    return NumberText::ToIntOr(std::get<std::string>(m_value), fallback);
}

float CSVValue::ToFloat(float fallback) const {
    // Above 16777216 a float cannot hold every int: 16777217 becomes 16777216.
    if (const int* i = std::get_if<int>(&m_value)) return static_cast<float>(*i);
    if (const float* f = std::get_if<float>(&m_value)) return *f;
    float value = 0.0f;
    if (NumberText::TryParseFloat(std::get<std::string>(m_value), value)) return value;
    return fallback;
}

// ---- CSVRow ----

bool CSVRow::Has(std::string_view column) const {
    return m_cells.find(column) != m_cells.end();
}

const CSVValue* CSVRow::Find(std::string_view column) const {
    auto it = m_cells.find(column);
    return it == m_cells.end() ? nullptr : &it->second;
}

const CSVValue& CSVRow::operator[](std::string_view column) const {
    // Static, so the returned reference stays valid after the call; all rows share it.
    static const CSVValue kEmpty;
    if (const CSVValue* value = Find(column)) return *value;
    engine::log::Error("table row has no column \"{}\"", column);
    return kEmpty;
}

std::string CSVRow::GetString(std::string_view column) const {
    return (*this)[column].ToString();
}

int CSVRow::GetInt(std::string_view column, int fallback) const {
    // Uses Find instead of operator[], so a missing column gives the caller's fallback and not a
    // conversion of the empty cell.
    const CSVValue* value = Find(column);
    if (!value) {
        engine::log::Error("table row has no column \"{}\"", column);
        return fallback;
    }
    return value->ToInt(fallback);
}

float CSVRow::GetFloat(std::string_view column, float fallback) const {
    const CSVValue* value = Find(column);
    if (!value) {
        engine::log::Error("table row has no column \"{}\"", column);
        return fallback;
    }
    return value->ToFloat(fallback);
}

void CSVRow::Set(const std::string& column, CSVValue value) {
    // A repeated column name overwrites, so with two equal header names the rightmost piece wins.
    m_cells.insert_or_assign(column, std::move(value));
}

// ---- CSVReader ----

std::vector<std::string_view> CSVReader::SplitLines(std::string_view text) {
    // The alternatives of LINE_SPLIT_RE in their order: CR LF, LF CR, LF, CR.
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        lines.push_back(text.substr(start, i - start));
        // A two-character break is consumed whole, so "a\r\nb" gives two lines; "a\n\nb" gives
        // three, the middle one empty.
        bool pair = i + 1 < text.size() &&
                    ((c == '\r' && text[i + 1] == '\n') || (c == '\n' && text[i + 1] == '\r'));
        i += pair ? 2 : 1;
        start = i;
    }
    // The rest after the last break is always added, so a text ending in a break yields a final
    // empty line.
    lines.push_back(text.substr(start));
    return lines;
}

std::vector<std::string_view> CSVReader::SplitFields(std::string_view line) {
    // A comma separates when an even number of double quotes follows it to the end of the line,
    // which is what SPLIT_RE's look-ahead decides; counting quotes once gives the same cut in
    // linear time.
    std::size_t quotesAfter = 0;
    // Example: a,"b,c",d holds two quotes. The first comma has two after it and cuts, the second
    // has one and stays, the third has none and cuts, leaving three pieces with the quotes still
    // on the middle one.
    for (char c : line) {
        if (c == '"') ++quotesAfter;
    }
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') {
            --quotesAfter;
        } else if (line[i] == ',' && quotesAfter % 2 == 0) {
            pieces.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    pieces.push_back(line.substr(start));
    return pieces;
}

bool CSVReader::IsComment(std::string_view line) {
    int slashes = 0;
    for (char c : line) {
        // Spaces between the slashes are skipped too, so "/ / note" is a comment; a tab before
        // them makes the line data.
        if (c == ' ') continue;
        if (c != '/') return false;
        if (++slashes == 2) return true;
    }
    return false;
}

CSVValue CSVReader::ParseCell(std::string_view piece) {
    std::string_view trimmed = piece;
    while (!trimmed.empty() && trimmed.front() == '"')
        trimmed.remove_prefix(1);
    while (!trimmed.empty() && trimmed.back() == '"')
        trimmed.remove_suffix(1);
    std::string text;
    text.reserve(trimmed.size());
    for (char c : trimmed) {
        // Backslashes go after the outer quotes and before the escapes. A quote shielded by a
        // backslash therefore survives the trim, and "<\/ br>" still becomes a line feed.
        if (c != '\\') text.push_back(c);
    }
    text = ReplaceAll(ReplaceAll(text, kLineBreakEscape, "\n"), kCommaEscape, ",");

    int i = 0;
    // The integer test comes first, since "7" would also read as a float; "0.5" falls through to
    // the float test.
    if (NumberText::TryParseInt(text, i)) return CSVValue(i);
    float f = 0.0f;
    if (NumberText::TryParseFloat(text, f)) return CSVValue(f);
    return CSVValue(std::move(text));
}

std::string_view CSVReader::WithoutByteOrderMark(std::string_view text) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    // substr clamps its length, so a text shorter than the mark is simply compared and returned
    // unchanged.
    return text.substr(0, kMark.size()) == kMark ? text.substr(kMark.size()) : text;
}

CSVTable CSVReader::ParseTable(std::string_view text) {
    CSVTable table;
    std::vector<std::string_view> lines = SplitLines(WithoutByteOrderMark(text));
    // A header with no line break after it returns a table without even its columns; one trailing
    // break is enough to fill them.
    if (lines.size() < 2) return table;
    for (std::string_view name : SplitFields(lines[0]))
        table.columns.emplace_back(name);

    for (std::size_t l = 1; l < lines.size(); ++l) {
        std::string_view line = lines[l];
        if (IsComment(line)) continue;
        std::vector<std::string_view> pieces = SplitFields(line);
        // Tests the raw piece before trimming, so a line starting with a quoted empty field ("",5)
        // is kept as a row.
        if (pieces.empty() || pieces[0].empty()) continue;
        CSVRow row;
        for (std::size_t i = 0; i < table.columns.size() && i < pieces.size(); ++i) {
            row.Set(table.columns[i], ParseCell(pieces[i]));
        }
        table.rows.push_back(std::move(row));
        table.lineNumbers.push_back(static_cast<int>(l + 1));
        table.pieceCounts.push_back(static_cast<int>(pieces.size()));
    }
    return table;
}

std::vector<CSVRow> CSVReader::Parse(std::string_view text) {
    return ParseTable(text).rows;
}

std::vector<CSVRow> CSVReader::Read(const std::string& file) {
    std::optional<std::string> text = engine::Resources::LoadText("tables/" + file);
    if (!text) {
        engine::log::Error("table \"{}\" is missing from the game's content", file);
        return {};
    }
    // The rows copy what they keep, so they outlive the local text.
    return Parse(*text);
}

bool CSVReader::FileExist(const std::string& file) {
    // Listing the folder answers without logging a miss, which LoadText would.
    for (const std::string& name : engine::Resources::List("tables")) {
        if (name == file || name == file + ".csv" || name == file + ".txt") return true;
    }
    return false;
}
