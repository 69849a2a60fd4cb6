#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// A text split into what a typing animation reveals: visible characters (UTF-8 code points) and,
// when rich, the tags <b>, <color=...>, <size=...> and their closings, which take no time.
// Anything else between angle brackets is ordinary text, as the text renderer shows it.
// Prefix(n) is the text up to the n-th visible character with every tag still open at that point
// closed, so each typed step is well-formed even when the source closes tags out of order or not
// at all (a stray closing tag is dropped).
class TypedText {
  public:
    TypedText() = default;
    // Splits `utf8`; with rich false every character is visible.
    explicit TypedText(const std::string& utf8, bool rich = true);

    // Number of visible characters.
    std::size_t VisibleCount() const { return m_visible; }
    // The well-formed text showing the first `visible` characters (clamped to VisibleCount()).
    std::string Prefix(std::size_t visible) const;
    // The same, written into `out` (its storage is reused: no allocation once it is large enough).
    void PrefixInto(std::size_t visible, std::string& out) const;

  private:
    // The source made well-formed (stray closings dropped, crossed ones closed in order, open
    // ones closed at the end); every prefix is cut from it.
    std::string m_text;
    // For k visible characters: where the prefix of m_text ends, and the closings it needs.
    std::vector<std::size_t> m_prefixEnd;
    std::vector<std::string> m_closers;
    std::size_t m_visible = 0;
};

}  // namespace engine
