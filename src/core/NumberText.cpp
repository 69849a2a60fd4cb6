/*
 * Parses numbers strictly: surrounding blanks are stripped, then the whole remaining text must be
 * a number. The output is written only after the last check, which is what leaves it untouched on
 * failure. ToIntOr tries the integer parser first, because a float cannot hold every large int
 * exactly.
 */
#include "core/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view StripBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

bool NumberText::TryParseInt(std::string_view text, int& out) {
    std::string_view s = StripBlanks(text);
    // from_chars accepts a minus sign but no plus, so the plus is removed here.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty() || s.front() == '+') return false;
    long long value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    // Parsing in 64 bits lets 2147483648 be read and then refused here; longer overflows already
    // failed through ec.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

bool NumberText::TryParseFloat(std::string_view text, float& out) {
    std::string_view s = StripBlanks(text);
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    // Counts digits on both sides of the point, so "5." and ".5" pass while "." fails.
    std::size_t digits = 0;
    while (i < s.size() && IsDigit(s[i]))
        ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i]))
            ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < s.size() && IsDigit(s[i]))
            ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    if (i != s.size()) return false;
    // The syntax was checked above, so strtof only converts; the game never changes LC_NUMERIC,
    // so the decimal point is always '.'.
    std::string copy(s);
    // strtof needs a terminating zero, which a string_view does not promise, hence the copy.
    float value = std::strtof(copy.c_str(), nullptr);
    // A well-formed text can still overflow: "1e39" becomes infinity and is refused.
    if (!std::isfinite(value)) return false;
    out = value;
    return true;
}

int NumberText::ToIntOr(std::string_view text, int fallback) {
    int i = 0;
    if (TryParseInt(text, i)) return i;
    float f = 0.0f;
    // The upper bound is exclusive because 2147483648 does not fit an int; "3.9" gives 3,
    // "3000000000" the fallback.
    if (TryParseFloat(text, f) && f >= -2147483648.0f && f < 2147483648.0f) {
        return static_cast<int>(f);
    }
    return fallback;
}
