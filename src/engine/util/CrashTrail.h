#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// What the program did last, kept for a crash report: the newest control commands and log lines.
// Everything lives in fixed buffers allocated before main, so a crash handler can write the trail
// without allocating or locking (WriteTo uses write(2) only). Noting is safe from any thread; a
// line noted while the program crashes may come out torn, which a report can live with.
namespace engine::crashtrail {

// Commands and log lines kept; longer lines are cut at kLineBytes.
constexpr int kCommands = 16;
constexpr int kLogLines = 32;
constexpr int kLineBytes = 400;

// Remembers one control command line as the client sent it.
void NoteCommand(std::string_view line);
// Remembers one log line as it was written.
void NoteLogLine(std::string_view line);
// Writes the trail to an open file: the commands, then the log lines, oldest first, each block
// under its heading. Async-signal-safe.
void WriteTo(int fd);
// Writes bytes to an open file, retrying short writes, giving up on an error. Async-signal-safe:
// the crash handlers write their own lines with it.
void WriteBytes(int fd, const char* bytes, std::size_t length);
// The same text, for a report written outside a signal handler.
std::string Text();
// Forgets everything noted (tests).
void Clear();

}  // namespace engine::crashtrail
