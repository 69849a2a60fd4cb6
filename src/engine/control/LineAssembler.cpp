/*
 * Cuts a stream of bytes, arriving in pieces of any size, into lines. Append collects an
 * unfinished line in m_partial, EndLine moves it to the queue m_ready, and Take hands lines out in
 * order of arrival. Finish belongs at the end of the input.
 */
#include "engine/control/LineAssembler.h"

#include <cstring>

namespace engine {

void LineAssembler::EndLine() {
    InputLine line;
    line.overlong = m_dropping;
    if (!m_dropping) {
        // Drops the carriage return of a CRLF ending.
        if (!m_partial.empty() && m_partial.back() == '\r') m_partial.pop_back();
        line.text.swap(m_partial);
    }
    m_partial.clear();
    m_dropping = false;
    m_ready.push_back(std::move(line));
}

void LineAssembler::Append(std::string_view bytes) {
    while (!bytes.empty()) {
        const void* found = std::memchr(bytes.data(), '\n', bytes.size());
        const std::size_t end =
            found != nullptr
                ? static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data())
                : bytes.size();
        if (!m_dropping) {
            // A line of exactly kMaxLineBytes still fits; the newline is not counted.
            if (m_partial.size() + end > kMaxLineBytes) {
                // Give the memory back at once rather than when the line finally ends.
                std::string().swap(m_partial);
                m_dropping = true;
            } else {
                m_partial.append(bytes.data(), end);
            }
        }
        if (found == nullptr) return;
        EndLine();
        bytes.remove_prefix(end + 1);
    }
}

void LineAssembler::Finish() {
    if (m_finished) return;
    m_finished = true;
    // Delivers a last line that had no newline; input that ended with one adds no empty line.
    if (m_dropping || !m_partial.empty()) EndLine();
}

bool LineAssembler::Take(InputLine& line) {
    if (m_ready.empty()) return false;
    line = std::move(m_ready.front());
    m_ready.pop_front();
    return true;
}

}  // namespace engine
