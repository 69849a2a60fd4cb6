#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace engine {

// One line of control input as the client sent it.
struct InputLine {
    // The line without its line break (and without a CR before it); empty when overlong.
    std::string text;
    // True when the line was longer than LineAssembler::kMaxLineBytes: its bytes were dropped
    // as they came in, and only the fact that it was too long is kept.
    bool overlong = false;
};

// Cuts a stream of bytes into lines. Each byte is looked at once, so reading is linear in the
// input however the bytes arrive; a line longer than kMaxLineBytes is never held in memory: its
// bytes are dropped up to its line break and it comes out as one overlong line, so the client
// still gets exactly one answer per line. Used by the backend's reader of standard input.
class LineAssembler {
  public:
    // No command is anywhere near this long; a longer line is a runaway client.
    static constexpr std::size_t kMaxLineBytes = 1024 * 1024;

    // Adds bytes read from the input.
    void Append(std::string_view bytes);
    // Marks the end of the input: a last line without a line break still counts.
    void Finish();
    // Takes the oldest complete line; false when none is complete yet.
    bool Take(InputLine& line);
    // True once Finish was called and every line has been taken.
    bool AtEnd() const { return m_finished && m_ready.empty(); }

  private:
    void EndLine();

    std::deque<InputLine> m_ready;
    std::string m_partial;
    bool m_dropping = false;
    bool m_finished = false;
};

}  // namespace engine
