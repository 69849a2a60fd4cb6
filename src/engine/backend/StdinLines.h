#pragma once

#include "engine/control/LineAssembler.h"

namespace engine {

// Whole lines from the program's standard input without blocking the frame loop: the windowed
// game keeps pumping its events while it waits for the next control command.
class StdinLines {
  public:
    // Waits up to timeoutMs (-1: as long as it takes) for a complete line; true with the line,
    // false when none came in time or the input has ended.
    bool Next(InputLine& line, int timeoutMs);
    // True once standard input is closed and every complete line has been handed out.
    bool AtEnd() const { return m_lines.AtEnd(); }

  private:
    LineAssembler m_lines;
    bool m_eof = false;
};

}  // namespace engine
