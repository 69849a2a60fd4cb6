#include "engine/backend/StdinLines.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

bool StdinLines::TakeLine(std::string& line) {
    std::size_t nl = m_buffer.find('\n');
    if (nl == std::string::npos) {
        // The last line of an input that ends without a newline still counts.
        if (!m_eof || m_buffer.empty()) return false;
        line.swap(m_buffer);
        m_buffer.clear();
        return true;
    }
    line.assign(m_buffer, 0, nl);
    m_buffer.erase(0, nl + 1);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

bool StdinLines::Next(std::string& line, int timeoutMs) {
    for (;;) {
        if (TakeLine(line)) return true;
        if (m_eof) return false;
        pollfd p{STDIN_FILENO, POLLIN, 0};
        int ready = poll(&p, 1, timeoutMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) {
            m_eof = true;
            continue;
        }
        if (ready == 0) return false;
        char chunk[4096];
        ssize_t n = read(STDIN_FILENO, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            m_eof = true;
            continue;
        }
        m_buffer.append(chunk, static_cast<std::size_t>(n));
    }
}

}  // namespace engine
