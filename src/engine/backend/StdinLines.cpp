/*
 * Polls standard input and feeds the bytes it reads to a line assembler, which hands back one line
 * per call.
 */
#include "engine/backend/StdinLines.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

bool StdinLines::Next(InputLine& line, int timeoutMs) {
    for (;;) {
        if (m_lines.Take(line)) return true;
        if (m_eof) return false;
        pollfd p{STDIN_FILENO, POLLIN, 0};
        int ready = poll(&p, 1, timeoutMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) return false;
        char chunk[65536];
        ssize_t n = ready < 0 ? -1 : read(STDIN_FILENO, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        // End of input and a failed poll or read end the same way: the loop goes round once more,
        // so lines still held come out before false does.
        if (n <= 0) {
            m_eof = true;
            m_lines.Finish();
            continue;
        }
        m_lines.Append(std::string_view(chunk, static_cast<std::size_t>(n)));
    }
}

}  // namespace engine
