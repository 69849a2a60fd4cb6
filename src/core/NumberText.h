#pragma once

#include <string_view>

// The one number syntax of the game's stored and tabled texts: optional blanks (space, tab)
// around, an optional sign, decimal digits, and for floats an optional fraction and exponent.
// Nothing else is a number (no thousands separators, no "NaN" or "Infinity").
class NumberText {
  public:
    NumberText() = delete;

    // Parses a 32-bit signed integer; false (out untouched) when the text is not one or does
    // not fit.
    static bool TryParseInt(std::string_view text, int& out);
    // Parses a finite single-precision float; false (out untouched) otherwise.
    static bool TryParseFloat(std::string_view text, float& out);
    // An int from a text that holds an int or a float (truncated toward zero); fallback when it
    // holds neither or does not fit.
    static int ToIntOr(std::string_view text, int fallback);
};
